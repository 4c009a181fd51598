#include "backendfixture.h"

#include "data/table/connection.h"

#include <cmath>
#include <map>

using namespace tav::table;
using tav::test::BackendTest;

namespace {

// Sums the server adds per group must be, bit for bit, what a walk of the view in its order adds: the
// values are chosen so that any other order of adding changes the result.
class OrderedSumsTest : public BackendTest
{
protected:
    struct Record
    {
        QVariant project; // the group of the first side
        double part;      // the group of the second side, subtracted
        QVariant number;  // the view's descending order key; some empty
        double hours;
        int type;
        QVariant date;
    };

    std::unique_ptr<Table> filled(const std::vector<Record>& records)
    {
        TableDef def = tav::test::hoursDef();
        def.indexes.push_back(
            IndexDef{QStringLiteral("NUMMER"), {QStringLiteral("REG_NR")}, IndexDescending});
        auto t = makeTable(def);
        t->open();
        for (const Record& r : records) {
            t->append();
            t->setValue(QStringLiteral("PROSJEKTNR"), r.project);
            t->setValue(QStringLiteral("SYSTEMNR"), r.part);
            t->setValue(QStringLiteral("REG_NR"), r.number);
            t->setValue(QStringLiteral("TIMER"), r.hours);
            t->setValue(QStringLiteral("TYPE"), r.type);
            t->setValue(QStringLiteral("DATO"), r.date);
            t->post();
        }
        t->setIndexName(QStringLiteral("NUMMER"));
        return t;
    }
};

QVariant day(int d)
{
    return QDateTime(QDate(2012, 5, d), QTime(8, 0));
}

TEST_P(OrderedSumsTest, EachGroupAddsItsTermsInTheViewsOrderOnBothSides)
{
    const double v[] = {1e16, 0.1, -1e16, 0.1, 0.7, -0.3, 3e15};
    std::vector<Record> records;
    for (int i = 0; i < 21; ++i) {
        // Groups 1 and 2 gather both sides; project 7 holds one record, project 3 only records no
        // conditional term takes; the numbers run against the order written, some of them empty.
        const double project = i == 20 ? 7 : i % 5 == 4 ? 3 : 1 + i % 2;
        const QVariant number = i % 6 == 0 ? QVariant() : QVariant(double((i * 7) % 11));
        records.push_back({project, double(1 + i % 2), number, v[i % 7], project == 3 ? 9 : 1 + i % 3,
                           i % 4 == 0 ? QVariant() : day(1 + i)});
    }
    auto t = filled(records);
    // The settings a sum changes for its own transaction, as the server has them.
    auto serverSettings = [&] {
        return t->connection().dialect() == Dialect::Postgres
                   ? t->connection()
                         .scalar(QStringLiteral("SELECT current_setting('work_mem') || ' ' || "
                                                "current_setting('parallel_setup_cost') || ' ' || "
                                                "current_setting('parallel_tuple_cost')"))
                         .toString()
                   : QString();
    };
    const QString before = serverSettings();
    const std::vector<OrderedSum> sums{
        {SumTerm({QStringLiteral("TIMER")})},
        {SumTerm({QStringLiteral("TIMER")}).onlyWhen(QStringLiteral("TYPE=1")),
         SumTerm({QStringLiteral("TIMER")}).onlyWhen(QStringLiteral("TYPE=2")).subtracted()}};
    const auto totals =
        t->orderedSums(QString(), {{QStringLiteral("PROSJEKTNR"), false}, {QStringLiteral("SYSTEMNR"), true}},
                       sums, {QStringLiteral("DATO")});
    if (!totals)
        GTEST_SKIP() << "the program adds on this back end";

    struct Walked
    {
        double all = 0, typed = 0;
        QDateTime first, last;
    };
    std::map<double, Walked> want;
    for (t->first(); !t->eof(); t->next()) {
        const double hours = t->field(QStringLiteral("TIMER")).asFloat();
        const int type = t->field(QStringLiteral("TYPE")).asInteger();
        const QDateTime date = t->field(QStringLiteral("DATO")).asDateTime();
        for (auto [group, sign] :
             {std::pair{QStringLiteral("PROSJEKTNR"), 1.0}, {QStringLiteral("SYSTEMNR"), -1.0}}) {
            Walked& w = want[t->field(group).asFloat()];
            w.all += sign * hours;
            if (type == 1)
                w.typed += sign * hours;
            else if (type == 2)
                w.typed -= sign * hours;
            if (date.isValid() && (!w.first.isValid() || date < w.first))
                w.first = date;
            if (date.isValid() && (!w.last.isValid() || date > w.last))
                w.last = date;
        }
    }
    // A single sum takes another form of query than several: the same sums either way.
    std::vector<GroupedTotals> alone;
    for (const OrderedSum& sum : sums) {
        const auto single = t->orderedSums(
            QString(), {{QStringLiteral("PROSJEKTNR"), false}, {QStringLiteral("SYSTEMNR"), true}}, {sum},
            {QStringLiteral("DATO")});
        ASSERT_TRUE(single);
        ASSERT_EQ(single->size(), want.size());
        alone.push_back(*single);
    }
    ASSERT_EQ(totals->size(), want.size());
    // The sums sorted with settings of their own; the connection's are the server's again after.
    EXPECT_EQ(serverSettings(), before);
    for (const auto& [group, w] : want) {
        EXPECT_EQ(alone[0].at(group).sums[0], w.all) << group;
        EXPECT_EQ(alone[1].at(group).sums[0], w.typed) << group;
        EXPECT_EQ(alone[0].at(group).highest[0].toDateTime(), w.last) << group;
        const GroupTotals& got = totals->at(group);
        EXPECT_EQ(got.sums[0], w.all) << group;
        EXPECT_EQ(got.sums[1], w.typed) << group;
        EXPECT_EQ(got.lowest[0].toDateTime(), w.first) << group;
        EXPECT_EQ(got.highest[0].toDateTime(), w.last) << group;
    }
    // No term took a record of project 3: a plain zero, as the walk leaves it.
    EXPECT_EQ(totals->at(3).sums[1], 0);
    EXPECT_FALSE(std::signbit(totals->at(3).sums[1]));
    EXPECT_FALSE(std::signbit(alone[1].at(3).sums[0]));
    EXPECT_EQ(totals->at(7).sums[0], v[20 % 7]);
}

// A read grouped by a field gives each group's records together, each group in the view's order (records
// without a group among group 0's), with every value as the walk reads it (dates, empty and repeated).
TEST_P(OrderedSumsTest, AGroupedReadGivesEachGroupInTheViewsOrder)
{
    std::vector<Record> records;
    for (int i = 0; i < 15; ++i) {
        const QVariant number = i % 5 == 0 ? QVariant() : QVariant(double((i * 7) % 11));
        // Some records without a group: they belong to group 0, as a filter on 0 takes them.
        const QVariant project = i % 7 == 3 ? QVariant() : QVariant(double(i % 3));
        records.push_back({project, 0, number, 0.5 * i, 1, i % 4 == 0 ? QVariant() : day(1 + i % 3)});
    }
    auto t = filled(records);
    const QStringList fields{QStringLiteral("REG_NR"), QStringLiteral("DATO"), QStringLiteral("TIMER"),
                             QStringLiteral("PROSJEKTNR")};
    std::map<double, std::vector<QVariantList>> want;
    for (t->first(); !t->eof(); t->next()) {
        if (t->field(QStringLiteral("TIMER")).asFloat() <= 0)
            continue; // left out by the read's filter below
        QVariantList row;
        for (const QString& f : fields)
            row << t->field(f).value();
        want[t->field(QStringLiteral("PROSJEKTNR")).asFloat()].push_back(row);
    }
    std::vector<QVariantList> wanted;
    for (const auto& [project, rows] : want)
        wanted.insert(wanted.end(), rows.begin(), rows.end());

    std::vector<QVariantList> read;
    t->readInOrder(
        QStringLiteral("TIMER>0"), fields,
        [&](const std::vector<QVariant>& v) { read.push_back(QVariantList(v.begin(), v.end())); },
        QStringLiteral("PROSJEKTNR"));
    ASSERT_EQ(read.size(), wanted.size());
    for (size_t i = 0; i < read.size(); ++i)
        EXPECT_EQ(read[i], wanted[i]) << i;
}

TAV_BACKEND_TESTS(OrderedSumsTest);

// The sort memory comes from the settings file: a text the server would refuse gives the default, so a
// mistyped setting never stops a sum.
TEST(SortMemorySetting, TakesTheServersFormElseTheDefault)
{
    const QString fallback = QString::fromLatin1(Session::kDefaultSortMemory);
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("128MB"), QStringLiteral("128MB")},
        {QStringLiteral(" 512kB "), QStringLiteral("512kB")},
        {QStringLiteral("2GB"), QStringLiteral("2GB")},
        {QString(), fallback},
        {QStringLiteral("64 MB"), fallback},
        {QStringLiteral("64mb"), fallback},
        {QStringLiteral("0MB"), fallback},
        {QStringLiteral("1TB"), fallback},
        {QStringLiteral("64MB'; DROP TABLE x; --"), fallback},
    };
    for (const auto& [given, kept] : cases) {
        Session session;
        session.setSortMemory(given);
        EXPECT_EQ(session.sortMemory(), kept) << given.toStdString();
    }
}

} // namespace
