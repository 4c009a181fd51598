/*
 * Checks that a table read once for a single field still answers for its other fields. Each test
 * first sums the hours with a walk that asks for TIMER alone, then has the view read anew by a
 * changed filter or a refresh, and only then asks for other fields. The answers are compared with
 * a freshly opened table or with values reckoned from the twelve records written in SetUp, so the
 * narrow walk must come first.
 */
#include "backendfixture.h"

#include "data/table/transaction.h"

#include <QDateTime>

using namespace tav::table;
using tav::test::BackendTest;

namespace {

// Once a table's records were read for some fields only, a view read anew holds only those: every other
// field asked for afterwards must still give what is stored, and an edit must start from the whole record.
class NarrowReadTest : public BackendTest
{
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        auto fill = makeTable(tav::test::hoursDef());
        fill->open();
        // Even i gives project 1 and "ab", odd i project 2 and "KL". Record 3 is thus dated 4
        // March, with 3.5 hours in project 2. Hours ending in .5 are exact as doubles, so sums can
        // be compared for equality.
        for (int i = 0; i < 12; ++i) {
            ASSERT_TRUE(fill->append());
            fill->setValue(QStringLiteral("DATO"), QDateTime(QDate(2020, 3, 1 + i), QTime(0, 0)));
            fill->setValue(QStringLiteral("INITIALER"), i % 2 ? QStringLiteral("KL") : QStringLiteral("ab"));
            fill->setValue(QStringLiteral("TEKST"), QStringLiteral("post %1").arg(i));
            fill->setValue(QStringLiteral("TIMER"), 0.5 + i);
            fill->setValue(QStringLiteral("PROSJEKTNR"), double(1 + i % 2));
            fill->setValue(QStringLiteral("TYPE"), i);
            fill->setValue(QStringLiteral("AVLEST"), i % 3 == 0);
            ASSERT_TRUE(fill->post());
        }
    }

    // Ordering by DATO gives the order written, which lets the tests reckon rows: under
    // PROSJEKTNR=1 row r holds "post 2r", under PROSJEKTNR=2 "post 2r+1".
    std::unique_ptr<Table> filtered(const QString& filter, Session* in = nullptr)
    {
        auto t = makeTable(tav::test::hoursDef(), in);
        t->setIndexName(QStringLiteral("DATO"));
        t->open();
        t->setFilter(filter);
        t->setFiltered(true);
        return t;
    }

    // Asks for no field but TIMER, and leaves the cursor past the last record.
    static double sumHours(Table& t)
    {
        double sum = 0;
        for (t.first(); !t.eof(); t.next())
            sum += t.field(QStringLiteral("TIMER")).asFloat();
        return sum;
    }

    // Every field of every record of the view, through the cursor and through the grid's reads.
    static QStringList everything(Table& t)
    {
        QStringList seen;
        for (t.first(); !t.eof(); t.next()) {
            QStringList fields;
            for (int f = 0; f < t.fieldCount(); ++f)
                fields << t.field(f).asString() + u'|' + t.displayTextAt(t.currentRow(), f);
            seen << fields.join(u';');
        }
        return seen;
    }
};

TEST_P(NarrowReadTest, FieldsNotReadBeforeStillGiveWhatIsStored)
{
    auto t = filtered(QStringLiteral("PROSJEKTNR=1"));
    EXPECT_EQ(sumHours(*t), 0.5 + 2.5 + 4.5 + 6.5 + 8.5 + 10.5);
    // Read anew for the hours alone; another program changes a record and adds one meanwhile.
    t->setFilter(QStringLiteral("PROSJEKTNR=2"));
    EXPECT_EQ(sumHours(*t), 1.5 + 3.5 + 5.5 + 7.5 + 9.5 + 11.5);
    auto session = newSession();
    auto other = filtered(QStringLiteral("PROSJEKTNR=2"), session.get());
    // The last record of project 2 is "post 11" at row 5. The one added is dated 1 April, after
    // all the others, so it becomes row 6 and the view holds seven.
    other->last();
    other->edit();
    other->setValue(QStringLiteral("TEKST"), QStringLiteral("endret"));
    ASSERT_TRUE(other->post());
    ASSERT_TRUE(other->append());
    other->setValue(QStringLiteral("DATO"), QDateTime(QDate(2020, 4, 1), QTime(0, 0)));
    other->setValue(QStringLiteral("TEKST"), QStringLiteral("ny"));
    other->setValue(QStringLiteral("PROSJEKTNR"), 2.0);
    ASSERT_TRUE(other->post());

    // The other session's changes came after this view was read, so it must be read again before
    // the two can agree.
    t->refresh();
    auto fresh = filtered(QStringLiteral("PROSJEKTNR=2"));
    const QStringList expected = everything(*fresh);
    ASSERT_EQ(expected.size(), 7);
    EXPECT_TRUE(expected.at(5).contains(QStringLiteral("endret")));
    EXPECT_EQ(everything(*t), expected);
    // The grid's reads of a view read for one field alone.
    t->setFilter(QStringLiteral("PROSJEKTNR=1"));
    // Row 2 of project 1 is record 4. The cursor stays on the first record, as its date on the
    // next line shows.
    EXPECT_EQ(t->displayTextAt(2, t->field(QStringLiteral("TEKST")).index()), QStringLiteral("post 4"));
    EXPECT_EQ(t->field(QStringLiteral("DATO")).asDateTime(), QDateTime(QDate(2020, 3, 1), QTime(0, 0)));
}

TEST_P(NarrowReadTest, EditInATransactionStartsFromTheWholeRecord)
{
    auto t = filtered(QStringLiteral("PROSJEKTNR=1"));
    sumHours(*t);
    {
        Transaction transaction(*t);
        // The new filter makes the view read again inside the transaction, after the walk for
        // hours alone.
        t->setFilter(QStringLiteral("PROSJEKTNR=2"));
        QStringList edited;
        for (t->first(); !t->eof(); t->next()) {
            t->edit();
            edited << t->field(QStringLiteral("TEKST")).asString();
            // TIMER is neither filtered on nor part of the order, so posting moves no record and
            // the loop meets each of the six once.
            t->setValue(QStringLiteral("TIMER"), t->field(QStringLiteral("TIMER")).asFloat() + 1);
            ASSERT_TRUE(t->post());
        }
        transaction.commit();
        EXPECT_EQ(edited, (QStringList{QStringLiteral("post 1"), QStringLiteral("post 3"),
                                       QStringLiteral("post 5"), QStringLiteral("post 7"),
                                       QStringLiteral("post 9"), QStringLiteral("post 11")}));
    }
    auto fresh = filtered(QStringLiteral("PROSJEKTNR=2"));
    EXPECT_EQ(everything(*t), everything(*fresh));
    fresh->first();
    EXPECT_EQ(fresh->field(QStringLiteral("TEKST")).asString(), QStringLiteral("post 1"));
    // Record 1 was written with 1.5 hours and raised by one.
    EXPECT_EQ(fresh->field(QStringLiteral("TIMER")).asFloat(), 2.5);
    EXPECT_EQ(fresh->field(QStringLiteral("INITIALER")).asString(), QStringLiteral("KL"));
}

TEST_P(NarrowReadTest, CalculatedFieldOfARowReadsItsOtherFields)
{
    TableDef def = tav::test::hoursDef();
    FieldDef label = tav::test::fieldDef(QStringLiteral("MERKE"), FieldType::Calculated);
    // The caller names only MERKE; the two fields it is built from are asked for in here, and the
    // walk for hours read neither.
    label.calculate = [](const Table& t) {
        return QVariant(t.field(QStringLiteral("INITIALER")).asString() + u':' +
                        t.field(QStringLiteral("TEKST")).asString());
    };
    def.fields.push_back(label);
    auto t = makeTable(def);
    t->setIndexName(QStringLiteral("DATO"));
    t->open();
    sumHours(*t);
    t->refresh();
    // No filter is set, so row 3 is record 3, read here without moving the cursor to it; row 4
    // below is read through the cursor.
    EXPECT_EQ(t->displayTextAt(3, t->field(QStringLiteral("MERKE")).index()), QStringLiteral("KL:post 3"));
    t->moveTo(4);
    EXPECT_EQ(t->field(QStringLiteral("MERKE")).asString(), QStringLiteral("ab:post 4"));
}

TAV_BACKEND_TESTS(NarrowReadTest);

} // namespace
