#include "backendfixture.h"

#include "data/table/connection.h"
#include "data/table/forwardreader.h"
#include "data/table/tablemodel.h"
#include "data/table/transaction.h"

#include <QDateTime>

#include <algorithm>
#include <tuple>

using namespace tav::table;
using tav::test::BackendTest;

namespace {

constexpr int kRecords = 2600; // well past the records and keys read at a time

struct Stored
{
    qint64 id = 0;
    QDateTime date; // invalid: empty
    QString initials;
};

// A view read in windows of keys (the end read from the end, a record found by counting from it) must
// give the very order one walk from the first record gives, empty values and ties included.
class LongViewTest : public BackendTest
{
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        auto fill = makeTable(tav::test::hoursDef());
        fill->open();
        fill->addIndex(QStringLiteral("INIT"), {QStringLiteral("INITIALER")},
                       IndexDescending | IndexCaseInsensitive);
        Connection& conn = fill->connection();
        const QString sql =
            QStringLiteral("INSERT INTO %1 (\"DATO\", \"INITIALER\", \"TEKST\") VALUES (?, ?, ?)")
                .arg(conn.qualified(fill->tableName()));
        const QStringList initials{QStringLiteral("ab"), QStringLiteral("AB"), QStringLiteral("kl"),
                                   QString(), QStringLiteral("Zz")};
        Transaction transaction(*fill);
        for (int i = 0; i < kRecords; ++i) {
            // Seven records a day, and now and then one without a date.
            const QDateTime date =
                i % 53 == 0 ? QDateTime() : QDateTime(QDate(2011, 1, 1).addDays(i / 7), QTime());
            const QString who = initials.at(i % initials.size());
            conn.run(sql, {date.isValid() ? QVariant(date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")))
                                          : QVariant(),
                           who.isNull() ? QVariant() : QVariant(who), QStringLiteral("r%1").arg(i)});
        }
        transaction.commit();
    }

    std::unique_ptr<Table> opened(const QString& index)
    {
        auto t = makeTable(tav::test::hoursDef());
        t->setIndexName(index);
        t->open();
        return t;
    }

    static QStringList walk(Table& t)
    {
        QStringList seen;
        t.first();
        while (!t.eof()) {
            seen << t.field(QStringLiteral("TEKST")).asString();
            t.next();
        }
        return seen;
    }
};

TEST_P(LongViewTest, PositionedReadsAgreeWithOneWalk)
{
    for (const QString& index : {QStringLiteral("DATO"), QStringLiteral("INIT")}) {
        SCOPED_TRACE(index.toStdString());
        auto walker = opened(index);
        const QStringList order = walk(*walker);
        ASSERT_EQ(order.size(), kRecords);

        auto t = opened(index);
        EXPECT_EQ(t->recordCount(), kRecords);
        t->last();
        EXPECT_EQ(t->currentRow(), kRecords - 1);
        EXPECT_EQ(t->field(QStringLiteral("TEKST")).asString(), order.back());
        // Backwards from the end, across windows read from the end.
        QStringList back;
        for (int i = 0; i < 1500; ++i) {
            back.prepend(t->field(QStringLiteral("TEKST")).asString());
            t->prior();
        }
        EXPECT_EQ(back, order.mid(kRecords - 1500));

        for (int row : {2599, 1700, 13, 1001, 2200, 0}) {
            auto fresh = opened(index);
            ASSERT_TRUE(fresh->moveTo(row));
            EXPECT_EQ(fresh->field(QStringLiteral("TEKST")).asString(), order.at(row)) << row;
            // A record found by its identity stands on its row, and its neighbours are the walk's.
            const Bookmark mark = fresh->bookmark();
            auto other = opened(index);
            ASSERT_TRUE(other->gotoBookmark(mark));
            EXPECT_EQ(other->currentRow(), row);
            if (row > 0) {
                other->prior();
                EXPECT_EQ(other->field(QStringLiteral("TEKST")).asString(), order.at(row - 1));
                other->next();
            }
            if (row + 1 < kRecords) {
                other->next();
                EXPECT_EQ(other->field(QStringLiteral("TEKST")).asString(), order.at(row + 1));
            }
            // The grid's way: values of rows far from the cursor.
            const int text = other->field(QStringLiteral("TEKST")).index();
            for (int far : {0, kRecords - 1, kRecords / 2})
                EXPECT_EQ(other->valueAt(far, text).toString(), order.at(far)) << far;
        }
    }
}

// A walk reads its keys in windows that grow as it goes on: every record comes once, in the view's own
// order, across windows of every size, for a view filtered on one field and ordered by another.
TEST_P(LongViewTest, ALongWalkAcrossGrowingWindowsKeepsTheViewsOrder)
{
    {
        auto fill = opened(QStringLiteral("DATO"));
        Connection& conn = fill->connection();
        const QString sql =
            QStringLiteral("INSERT INTO %1 (\"DATO\", \"INITIALER\", \"TEKST\") VALUES (?, ?, ?)")
                .arg(conn.qualified(fill->tableName()));
        Transaction transaction(*fill);
        for (int i = 0; i < 6000; ++i)
            conn.run(sql, {QDateTime(QDate(2012, 1, 1).addDays(i / 9), QTime())
                               .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
                           i % 3 == 0 ? QVariant() : QVariant(QStringLiteral("x%1").arg(i % 17)),
                           QStringLiteral("n%1").arg(i)});
        transaction.commit();
    }
    auto t = opened(QStringLiteral("INIT"));
    t->setFilter(QStringLiteral("DATO >= 01.03.2011"));
    t->setFiltered(true);
    QStringList ordered;
    ForwardReader reader(*t, {QStringLiteral("TEKST")});
    while (reader.next())
        ordered << reader.values().at(0).toString();
    ASSERT_GT(ordered.size(), 7000);
    t->disableControls();
    const QStringList walked = walk(*t);
    t->enableControls();
    EXPECT_EQ(walked, ordered);
}

// A view that fits in one read after one that did is put in order by the program on SQLite: it must be
// the database's own order, empty values, case folding, descending parts and ties included.
TEST_P(LongViewTest, SmallViewsReadAgainKeepTheDatabasesOrder)
{
    for (const QString& index : {QStringLiteral("DATO"), QStringLiteral("INIT")}) {
        for (const QString& filter :
             {QStringLiteral("INITIALER='ab'"), QStringLiteral("DATO<='10.03.2011'")}) {
            SCOPED_TRACE((index + u' ' + filter).toStdString());
            auto t = opened(index);
            t->setFilter(filter);
            t->setFiltered(true);
            const QStringList first = walk(*t);
            ASSERT_GT(first.size(), 400);
            ASSERT_LT(first.size(), 1000);
            QStringList ordered;
            ForwardReader reader(*t, {QStringLiteral("TEKST")});
            while (reader.next())
                ordered << reader.values().at(0).toString();
            EXPECT_EQ(first, ordered);
            t->setFilter(filter);
            EXPECT_EQ(walk(*t), ordered);
            EXPECT_EQ(t->recordCount(), ordered.size());
        }
    }
}

TEST_P(LongViewTest, DateOrderIsTheStoredOrder)
{
    auto t = opened(QStringLiteral("DATO"));
    QList<std::tuple<bool, QDateTime, int>> expected;
    for (int i = 0; i < kRecords; ++i) {
        const bool dated = i % 53 != 0;
        expected << std::make_tuple(
            dated, dated ? QDateTime(QDate(2011, 1, 1).addDays(i / 7), QTime()) : QDateTime(), i);
    }
    std::sort(expected.begin(), expected.end()); // empty dates first, then by date, then as written
    t->findNearest({QDateTime(QDate(2011, 6, 1), QTime())});
    int row = t->currentRow();
    ASSERT_GT(row, 0);
    EXPECT_EQ(t->field(QStringLiteral("TEKST")).asString(),
              QStringLiteral("r%1").arg(std::get<2>(expected.at(row))));
    t->prior();
    EXPECT_EQ(t->field(QStringLiteral("TEKST")).asString(),
              QStringLiteral("r%1").arg(std::get<2>(expected.at(row - 1))));
    t->moveTo(40);
    EXPECT_EQ(t->field(QStringLiteral("TEKST")).asString(),
              QStringLiteral("r%1").arg(std::get<2>(expected.at(40))));
}

TEST_P(LongViewTest, WindowEdgesKeepTheWalksOrder)
{
    const QString text = QStringLiteral("TEKST");
    const QStringList order = walk(*opened(QStringLiteral("DATO")));
    ASSERT_EQ(order.size(), kRecords);
    auto standing = [&](int row) {
        auto probe = opened(QStringLiteral("DATO"));
        EXPECT_TRUE(probe->moveTo(row));
        auto t = opened(QStringLiteral("DATO"));
        EXPECT_TRUE(t->gotoBookmark(probe->bookmark()));
        EXPECT_EQ(t->currentRow(), row);
        return t;
    };

    // Rows past the keys read around the record, on both sides and across the stretches of memory.
    {
        auto t = standing(1300);
        const int f = t->field(text).index();
        for (int row : {2301, 2599, 299, 0, 1023, 1024, 2047, 2048, 2300, 300})
            EXPECT_EQ(t->valueAt(row, f).toString(), order.at(row)) << row;
        t->last();
        EXPECT_EQ(t->currentRow(), kRecords - 1);
        EXPECT_EQ(t->field(text).asString(), order.back());
    }

    // Deleting the record at either edge of the keys read leaves the cursor on the next one in order.
    QStringList expected = order;
    for (const auto& [row, keep] : {std::pair{2300, 1300}, std::pair{300, 1300}, std::pair{2597, 2597}}) {
        SCOPED_TRACE(row);
        auto t = standing(keep);
        ASSERT_TRUE(t->moveTo(row));
        ASSERT_TRUE(t->remove());
        expected.removeAt(row);
        EXPECT_EQ(t->recordCount(), expected.size());
        const int at = std::min(row, int(expected.size()) - 1);
        EXPECT_EQ(t->currentRow(), at);
        EXPECT_EQ(t->field(text).asString(), expected.at(at));
        t->prior();
        EXPECT_EQ(t->field(text).asString(), expected.at(at - 1));
        EXPECT_EQ(walk(*opened(QStringLiteral("DATO"))), expected);
    }
}

TEST_P(LongViewTest, PostedRecordsMoveAcrossWindowsToTheirPlace)
{
    const QString text = QStringLiteral("TEKST");
    const QString date = QStringLiteral("DATO");
    auto t = opened(date);
    TableModel grid(t.get()); // a grid wants the new record's row at once
    auto probe = opened(date);
    const QStringList before = walk(*probe);
    // A date shared with records far in the view's tail, never read: ties go by the record's identity.
    probe->moveTo(2500);
    const QDateTime tailDate = probe->field(date).asDateTime();
    ASSERT_TRUE(t->gotoBookmark(probe->bookmark()));
    ASSERT_TRUE(t->moveTo(1300));

    const std::vector<std::pair<QString, QVariant>> moves{
        {QStringLiteral("to the end"), QDateTime(QDate(2030, 1, 1), QTime())},
        {QStringLiteral("to the front, after the empty dates"), QDateTime(QDate(2000, 1, 1), QTime())},
        {QStringLiteral("among the tail's ties"), tailDate},
        {QStringLiteral("to the empty dates"), QVariant()},
    };
    for (const auto& [where, value] : moves) {
        SCOPED_TRACE(where.toStdString());
        const QString moved = t->field(text).asString();
        t->edit();
        t->setValue(date, value);
        ASSERT_TRUE(t->post());
        const QStringList order = walk(*opened(date));
        EXPECT_EQ(t->recordCount(), kRecords);
        EXPECT_EQ(t->currentRow(), order.indexOf(moved));
        EXPECT_EQ(t->field(text).asString(), moved);
        const int f = t->field(text).index();
        for (int row : {0, 49, 50, 1299, 1300, 1301, 2499, 2500, 2501, kRecords - 1})
            EXPECT_EQ(t->valueAt(row, f).toString(), order.at(row)) << row;
        EXPECT_EQ(grid.rowCount(), kRecords);
    }

    // A new record shown in the grid takes its place among keys not read.
    ASSERT_TRUE(t->moveTo(10));
    t->append();
    t->setValue(text, QStringLiteral("ny"));
    t->setValue(date, tailDate);
    ASSERT_TRUE(t->post());
    const QStringList order = walk(*opened(date));
    EXPECT_EQ(t->currentRow(), order.indexOf(QStringLiteral("ny")));
    EXPECT_EQ(t->recordCount(), kRecords + 1);
    EXPECT_EQ(grid.rowCount(), kRecords + 1);
    t->next();
    EXPECT_EQ(t->field(text).asString(), order.at(order.indexOf(QStringLiteral("ny")) + 1));
}

TAV_BACKEND_TESTS(LongViewTest);

} // namespace
