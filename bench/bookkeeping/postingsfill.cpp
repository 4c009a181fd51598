/*
 * Fills the accounts and postings tables in two ways. Both first call addAccounts, then write to
 * PosteringTable: fillPostings appends row by row from a seeded generator, while loadPostings runs
 * one recursive INSERT whose columns are computed from the row number. Both pick accounts as 1000
 * plus ten times an index below the account count, the rule addAccounts numbers by, so that count
 * must be at least 1.
 */
#include "postingsfill.h"

#include "data/datafiler.h"
#include "data/table/connection.h"
#include "data/table/transaction.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace tav::bench {

namespace {

// With 200 accounts the numbers run from 1000 to 2990, and KONTOLIKVI is set on 1000, 1200, 1400
// and so on.
void addAccounts(table::Table& k, int accounts)
{
    table::Transaction guard(k);
    for (int a = 0; a < accounts; ++a) {
        k.append();
        k.setValue(u"KONTONR"_s, 1000.0 + a * 10);
        k.setValue(u"KONTOLIKVI"_s, a % 20 == 0);
        k.post();
    }
    guard.commit();
}

// A number spread over 0 .. range-1 by the posting's number i (an SQL expression).
QString spread(qint64 factor, qint64 offset, int range)
{
    // Posting 1 with factor 7919, offset 3 and range 730 gives 7922 % 730 = 622, as a day offset
    // 15 September 2011.
    return u"((i * %1 + %2) % %3)"_s.arg(factor).arg(offset).arg(range);
}

} // namespace

void loadPostings(TDataFiler& dm, int postings, int accounts)
{
    addAccounts(dm.KontoTable, accounts);
    table::Table& p = dm.PosteringTable;
    table::Connection& conn = p.connection();
    const bool pg = conn.dialect() == table::Dialect::Postgres;
    // Two years from the start of 2010, so the period filter leaves half of them out.
    const QString day = spread(7919, 3, 730);
    const QString date =
        pg ? u"timestamp '2010-01-01' + %1 * interval '1 day'"_s.arg(day)
           : u"strftime('%Y-%m-%d 00:00:00.000', '2010-01-01', '+' || %1 || ' days')"_s.arg(day);
    QStringList columns{u"REGNR"_s,   u"DATO"_s,       u"NR"_s,       u"NAVN"_s,   u"POSTTEKST"_s,
                        u"POSTSUM"_s, u"MVAPROSENT"_s, u"KONTOINN"_s, u"KONTOUT"_s};
    // The values follow the order of the columns. Dividing by 100.0 rather than 100 keeps the
    // decimals: posting 1 gets 48106 / 100.0 = 481.06.
    QStringList values{u"i"_s,
                       date,
                       u"1 + "_s + spread(31, 0, 2000),
                       u"'Firma ' || "_s + spread(17, 5, 2000) + u" || ' Bygg & Sønn'"_s,
                       u"'Faktura ' || i || ' for arbeid og materiell'"_s,
                       spread(2654435761, 12345, 100000) + u" / 100.0"_s,
                       u"25"_s,
                       u"1000 + 10 * "_s + spread(40503, 1, accounts),
                       u"1000 + 10 * "_s + spread(69069, 7, accounts)};
    for (int d = 1; d <= 8; ++d) {
        columns << u"FORDELING"_s + QString::number(d);
        values << spread(7 * d + 13, d, 1000) + u" / 10.0"_s;
    }
    QStringList quoted;
    for (const QString& c : columns)
        quoted << table::Connection::quote(c);
    const QString from = conn.qualified(conn.storedTableName(p.tableName()));
    {
        table::Transaction guard(p);
        // The BIGINT seed keeps the products in 64 bits on PostgreSQL, as 40503 * i passes the
        // 32-bit range at i = 53021. The values go in last, so their percent signs are not read as
        // place markers.
        conn.run(
            u"INSERT INTO %1 (%2) WITH RECURSIVE n(i) AS (SELECT CAST(1 AS BIGINT) UNION ALL SELECT i + 1 "
            u"FROM n WHERE i < %3) SELECT %4 FROM n"_s.arg(from, quoted.join(u", "))
                .arg(postings)
                .arg(values.join(u", ")));
        guard.commit();
    }
    conn.run(pg ? u"ANALYZE %1"_s.arg(from) : u"ANALYZE"_s);
    p.refresh();
}

void fillPostings(TDataFiler& dm, int postings, int accounts)
{
    addAccounts(dm.KontoTable, accounts);
    table::Table& p = dm.PosteringTable;
    // The fixed seed gives the same postings for the same arguments; an added or moved draw
    // changes the values after it.
    QRandomGenerator random(42);
    table::Transaction guard(p);
    for (int i = 0; i < postings; ++i) {
        p.append();
        // Two years, so the period filter leaves half of them out.
        p.setValue(u"DATO"_s, QDateTime(QDate(2010, 1, 1).addDays(random.bounded(730)), QTime(0, 0)));
        p.setValue(u"NR"_s, double(1 + random.bounded(2000)));
        p.setValue(u"NAVN"_s, u"Firma %1 Bygg & Sønn"_s.arg(random.bounded(2000)));
        // The number makes each text unique, which the search in bookkeeping_bench.cpp depends on.
        p.setValue(u"POSTTEKST"_s, u"Faktura %1 for arbeid og materiell"_s.arg(i));
        p.setValue(u"POSTSUM"_s, random.bounded(100000) / 100.0);
        p.setValue(u"MVAPROSENT"_s, 25.0);
        p.setValue(u"KONTOINN"_s, 1000.0 + random.bounded(accounts) * 10);
        p.setValue(u"KONTOUT"_s, 1000.0 + random.bounded(accounts) * 10);
        for (int d = 1; d <= 8; ++d)
            p.setValue(u"FORDELING"_s + QString::number(d), random.bounded(1000) / 10.0);
        p.post();
    }
    guard.commit();
}

} // namespace tav::bench
