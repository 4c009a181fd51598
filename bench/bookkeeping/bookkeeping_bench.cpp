// The bookkeeping windows' work over a year of postings, each through one query of the table layer,
// beside raw SQL doing the same: the balance of one account (the balance window), the result of a range
// of accounts over the list's year filter (the result window) and the search for a text that only the
// year's last posting holds (the postings list's search).
// Usage: bench_bookkeeping [postings (150000)] [accounts (200)] [rounds (5)]
// Runs on a throwaway SQLite database in a temporary folder; with TAV_TEST_PG set, on PostgreSQL.

#include "postingsfill.h"

#include "bookkeeping/accountresult.h"
#include "bookkeeping/postingfilters.h"
#include "bookkeeping/postingsearch.h"
#include "data/table/connection.h"
#include "data/tableoperations.h"
#include "support/benchfirm.h"
#include "support/benchtiming.h"

#include <QGuiApplication>
#include <QSqlQuery>

#include <cmath>
#include <cstdio>

using namespace Qt::StringLiterals;
using namespace tav;

namespace {

constexpr double kAccount = 1500;
constexpr double kFrom = 1500;
constexpr double kTo = 1990;

QString q(const QString& name)
{
    return table::Connection::quote(name);
}

// The year as the table stores its dates, for raw SQL.
const QString kLo = u"2011-01-01"_s;
const QString kHi = u"2012-01-01"_s;
QString inYear()
{
    return q(u"DATO"_s) + u" >= ? AND "_s + q(u"DATO"_s) + u" < ?"_s;
}

bookkeeping::AccountBalance rawBalance(table::Table& postings)
{
    table::Connection& c = postings.connection();
    const QString in = q(u"KONTOINN"_s), out = q(u"KONTOUT"_s), sum = q(u"POSTSUM"_s);
    const QString sql = u"SELECT SUM(CASE WHEN "_s + in + u" = ? THEN "_s + sum +
                        u" ELSE 0 END), SUM(CASE WHEN "_s + out + u" = ? THEN "_s + sum +
                        u" ELSE 0 END) FROM "_s + c.qualified(postings.tableName()) + u" WHERE ("_s + in +
                        u" = ? OR "_s + out + u" = ?) AND "_s + inYear();
    bookkeeping::AccountBalance b;
    c.run(sql, {kAccount, kAccount, kAccount, kAccount, kLo, kHi}, [&](const QSqlQuery& r) {
        b.in = r.value(0).toDouble();
        b.out = r.value(1).toDouble();
    });
    b.balance = b.in - b.out;
    return b;
}

bookkeeping::AccountResult rawResult(table::Table& postings)
{
    table::Connection& c = postings.connection();
    QString plain, negated, sums;
    for (int d = 1; d <= 8; ++d) {
        const QString f = q(u"FORDELING"_s + QString::number(d));
        plain += u", "_s + f + u" AS f"_s + QString::number(d);
        negated += u", -"_s + f;
        sums += u", SUM(f"_s + QString::number(d) + u")"_s;
    }
    const QString from = c.qualified(postings.tableName());
    const QString sql = u"SELECT SUM(s)"_s + sums + u" FROM (SELECT "_s + q(u"POSTSUM"_s) + u" AS s"_s +
                        plain + u" FROM "_s + from + u" WHERE "_s + inYear() + u" AND "_s + q(u"KONTOINN"_s) +
                        u" BETWEEN ? AND ? UNION ALL SELECT -"_s + q(u"POSTSUM"_s) + negated + u" FROM "_s +
                        from + u" WHERE "_s + inYear() + u" AND "_s + q(u"KONTOUT"_s) +
                        u" BETWEEN ? AND ?) AS u"_s;
    bookkeeping::AccountResult result;
    c.run(sql, {kLo, kHi, kFrom, kTo, kLo, kHi, kFrom, kTo}, [&](const QSqlQuery& r) {
        result.sums[8] = r.value(0).toDouble();
        for (size_t d = 0; d < 8; ++d)
            result.sums[d] = r.value(int(d) + 1).toDouble();
    });
    return result;
}

// The first posting of the year, in date order, that holds the text or has it as an account.
QString rawSearch(table::Table& postings, const QString& text)
{
    table::Connection& c = postings.connection();
    const QString sql = u"SELECT "_s + q(u"POSTTEKST"_s) + u" FROM "_s + c.qualified(postings.tableName()) +
                        u" WHERE "_s + inYear() + u" AND (UPPER("_s + q(u"NAVN"_s) + u") LIKE ? OR UPPER("_s +
                        q(u"POSTTEKST"_s) + u") LIKE ? OR "_s + q(u"KONTOUT"_s) + u" = ? OR "_s +
                        q(u"KONTOINN"_s) + u" = ?) ORDER BY "_s + q(u"DATO"_s) + u" LIMIT 1"_s;
    const QString like = u"%"_s + text + u"%"_s;
    QString found;
    c.run(sql, {kLo, kHi, like, like, -1.0, -1.0},
          [&](const QSqlQuery& r) { found = r.value(0).toString(); });
    return found;
}

bool near(double a, double b)
{
    return std::abs(a - b) <= 1e-6 * std::max(1.0, std::abs(a));
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int postings = argc > 1 ? std::atoi(argv[1]) : 150000;
    const int accounts = argc > 2 ? std::atoi(argv[2]) : 200;
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;

    bench::BenchFirm firm;
    TDataFiler& dm = firm.data();
    if (!firm.open({&dm.KontoTable, &dm.PosteringTable}))
        return 1;
    table::Table& p = dm.PosteringTable;
    const double written = bench::timedMs([&] { bench::fillPostings(dm, postings, accounts); });
    std::printf("%s: %d postings, %d accounts written in %.1f s\n", firm.backendName(), postings, accounts,
                written / 1000.0);

    // The list as the user leaves it: the year switch down, in date order.
    if (!tableops::setIndex(p, u"DATO"_s) || !tableops::filterTable(p, bookkeeping::yearCondition(u"2011"_s)))
        return 1;
    p.last();
    const QString wanted = p.field(u"POSTTEKST"_s).asString().toUpper();
    const int lastRow = p.recordCount() - 1;
    p.first();

    bench::Comparison balance{"balance of one account, one year", {}, {}};
    bench::Comparison result{"result of 50 accounts, one year", {}, {}};
    bench::Comparison search{"search of a text, one year", {}, {}};
    for (int r = 0; r < rounds; ++r) {
        bookkeeping::AccountBalance ourBalance, rawB;
        balance.timeWarm(
            [&] {
                ourBalance =
                    bookkeeping::accountBalance(p, kAccount, QDate(2011, 1, 1), QDate(2011, 12, 31), 0);
            },
            [&] { rawB = rawBalance(p); });
        if (!near(ourBalance.in, rawB.in) || !near(ourBalance.out, rawB.out)) {
            std::printf("balance differs: %.2f/%.2f against %.2f/%.2f\n", ourBalance.in, ourBalance.out,
                        rawB.in, rawB.out);
            return 1;
        }
        bookkeeping::AccountResult ourResult, rawR;
        result.time([&] { ourResult = bookkeeping::accountResult(p, kFrom, kTo); },
                    [&] { rawR = rawResult(p); });
        for (size_t i = 0; i < 9; ++i) {
            if (!near(ourResult.sums[i], rawR.sums[i])) {
                std::printf("result %zu differs: %.2f against %.2f\n", i, ourResult.sums[i], rawR.sums[i]);
                return 1;
            }
        }
        int row = -1;
        QString text;
        search.time([&] { row = bookkeeping::findPosting(p, wanted, 0); },
                    [&] { text = rawSearch(p, wanted); });
        if (row != lastRow || text.toUpper() != wanted) {
            std::printf("search differs: row %d of %d, \"%s\"\n", row, lastRow, qPrintable(text));
            return 1;
        }
    }
    std::printf("median of %d rounds\n", rounds);
    for (const bench::Comparison* c : {&balance, &result, &search})
        c->report();
    return 0;
}
