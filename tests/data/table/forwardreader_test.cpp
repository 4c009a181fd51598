/*
 * Checks that a ForwardReader hands out a table's current view, with its index order, filter and
 * range, without moving the table's cursor. Each test fills a table, shapes the view and then
 * reads it to the end, comparing the values with what the table itself gives or with what was
 * written.
 */
#include "backendfixture.h"

#include "data/table/forwardreader.h"

using namespace tav::table;
using tav::test::BackendTest;

namespace {

class ForwardReaderTest : public BackendTest
{
protected:
    // Every value follows from the insertion number: record 23 has TIMER 23, PROSJEKTNR 2 and
    // TEKST «rad 23».
    std::unique_ptr<Table> filledTable(int records)
    {
        TableDef def = tav::test::hoursDef();
        FieldDef shown;
        shown.name = QStringLiteral("VIST");
        shown.type = FieldType::Calculated;
        // Never empty, so an empty value from the reader shows that this was not called for it.
        shown.calculate = [](const Table&) { return QVariant(QStringLiteral("x")); };
        def.fields.push_back(shown);
        auto t = makeTable(def);
        t->open();
        for (int i = 0; i < records; ++i) {
            t->append();
            t->setValue(QStringLiteral("TIMER"), i);
            t->setValue(QStringLiteral("PROSJEKTNR"), double(i % 7));
            t->setValue(QStringLiteral("TEKST"), QStringLiteral("rad %1").arg(i));
            t->post();
        }
        return t;
    }

    static std::vector<std::vector<QVariant>> readAll(Table& t, const QStringList& fields, int page)
    {
        ForwardReader reader(t, fields, page);
        std::vector<std::vector<QVariant>> rows;
        while (reader.next())
            rows.push_back(reader.values());
        // After the last record, the number read must agree with the total announced.
        EXPECT_EQ(reader.read(), reader.total());
        return rows;
    }
};

TEST_P(ForwardReaderTest, ReadsTheViewInItsOrderAcrossPagesAndLeavesTheCursor)
{
    auto t = filledTable(250);
    t->setIndexName(QStringLiteral("PROSJEKT"));
    t->setFilter(QStringLiteral("TIMER>=20"));
    t->setFiltered(true);
    t->setRangeStart({2.0});
    t->setRangeEnd({3.0});
    t->applyRange();
    // Off the first row, so that a cursor reset by the reader would be noticed.
    t->moveTo(5);
    const int row = t->currentRow();
    const int count = t->recordCount();
    // TIMER 20 to 249 with PROSJEKTNR 2 or 3 leaves 33 records each, 66 in all: seven full pages
    // of nine and one of three.
    ASSERT_GT(count, 40);

    // A page smaller than the view, and one larger: the same records in the same order.
    const auto small = readAll(*t, {QStringLiteral("PROSJEKTNR"), QStringLiteral("TIMER")}, 9);
    const auto large = readAll(*t, {QStringLiteral("PROSJEKTNR"), QStringLiteral("TIMER")}, 1000);
    // Must hold before the loop below indexes the rows by the table's count.
    ASSERT_EQ(int(small.size()), count);
    EXPECT_EQ(small, large);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(small[size_t(i)][0], t->valueAt(i, t->field(QStringLiteral("PROSJEKTNR")).index())) << i;
        EXPECT_EQ(small[size_t(i)][1], t->valueAt(i, t->field(QStringLiteral("TIMER")).index())) << i;
        EXPECT_GE(small[size_t(i)][1].toDouble(), 20.0);
    }
    EXPECT_EQ(t->currentRow(), row);
}

TEST_P(ForwardReaderTest, ReadsOnlyTheFieldsAskedAndACalculatedOneEmpty)
{
    auto t = filledTable(3);
    // Three records with a page of two, so the last record comes from a second, partly filled
    // page.
    const auto rows = readAll(*t, {QStringLiteral("TEKST"), QStringLiteral("VIST")}, 2);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2][0].toString(), QStringLiteral("rad 2"));
    // The calculated field keeps its column, so positions still match the list asked for, but its
    // value is invalid.
    EXPECT_FALSE(rows[2][1].isValid());
    ASSERT_EQ(rows[0].size(), 2u);
}

TEST_P(ForwardReaderTest, AnEmptyViewReadsNothing)
{
    auto t = filledTable(4);
    // TIMER runs from 0 to 3 here, so no record passes.
    t->setFilter(QStringLiteral("TIMER>100"));
    t->setFiltered(true);
    ForwardReader reader(*t, {QStringLiteral("TIMER")});
    EXPECT_EQ(reader.total(), 0);
    EXPECT_FALSE(reader.next());
}

TAV_BACKEND_TESTS(ForwardReaderTest);

} // namespace
