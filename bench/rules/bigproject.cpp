/*
 * Fills the database with one project of fixed size by letting SQL generate the rows, and tells
 * from row counts whether that has already been done. Each table gets one recursive INSERT whose
 * values are computed from the row number alone, so both back ends and repeated runs get the same
 * figures. The child rows reach their project and part through two shared text fragments, which
 * keeps them in step with the project and part rows.
 */
#include "bigproject.h"

#include "data/datafiler.h"
#include "data/table/connection.h"
#include "data/table/table.h"
#include "data/table/transaction.h"

using namespace Qt::StringLiterals;

namespace tav::bench {

namespace {

using table::Connection;
using table::Dialect;
using table::Table;

// A day `offset` days (an SQL expression) after the start of 2019, as each back end stores dates.
QString dayAfter2019(const Connection& conn, const QString& offset)
{
    if (conn.dialect() == Dialect::Postgres)
        return u"timestamp '2019-01-01' + (%1) * interval '1 day'"_s.arg(offset);
    // SQLite binds || tighter than %, so an offset such as i % 730 needs its parentheses. For i =
    // 731 the offset is 1 and the text becomes 2019-01-02 00:00:00.000.
    return u"strftime('%Y-%m-%d 00:00:00.000', '2019-01-01', '+' || (%1) || ' days')"_s.arg(offset);
}

// Inserts `rows` generated rows: `values` is a SELECT list over the row number i (1..rows).
void bulkInsert(Table& t, const QString& columns, const QString& values, int rows)
{
    Connection& conn = t.connection();
    table::Transaction tx(t);
    // The values go in last because they hold % signs of their own, which no later arg() may scan.
    // The first row is made before the limit is tested, so rows = 1 gives exactly one row and 0
    // would give one too.
    conn.run(u"INSERT INTO %1 (%2) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
             u"WHERE i < %3) SELECT %4 FROM n"_s.arg(conn.qualified(t.tableName()), columns)
                 .arg(rows)
                 .arg(values));
    tx.commit();
    // Fresh planner statistics after the mass insert; PostgreSQL is told the table, SQLite goes
    // through the whole database.
    conn.run(conn.dialect() == Dialect::Postgres ? u"ANALYZE %1"_s.arg(conn.qualified(t.tableName()))
                                                 : u"ANALYZE"_s);
}

double count(Table& t, const QString& where)
{
    Connection& conn = t.connection();
    return conn.scalar(u"SELECT COUNT(*) FROM %1 WHERE %2"_s.arg(conn.qualified(t.tableName()), where))
        .toDouble();
}

const QString kProject = QString::number(kBigProject);
// Runs through 1 to 200: row 199 lands on part 200, row 200 on part 1 again.
const QString kPart = u"1 + i % "_s + QString::number(kBigProjectParts);

} // namespace

bool holdsBigProject(TDataFiler& m, int firmRecords)
{
    const QString mine = u"\"PROSJEKTNR\" = "_s + kProject;
    // The counts must match exactly, so a different number of firm records also makes this false
    // and leads to a rebuild.
    return count(m.TidTable, mine) == kBigProjectHours &&
           count(m.TidTable, u"\"PROSJEKTNR\" <> "_s + kProject) == firmRecords &&
           count(m.SystemTable, mine) == kBigProjectParts && count(m.ProsjektTable, mine) == 1;
}

void loadBigProject(TDataFiler& m)
{
    const QString project = kProject;
    bulkInsert(m.ProsjektTable, u"\"PROSJEKTNR\", \"PROSNAVN\", \"TIMEPRIS\", \"CALTIMEPRI\", \"REST\""_s,
               project + u", 'Ny kai Nordvik', 650, 620, 25000"_s, 1);
    bulkInsert(m.SystemTable,
               u"\"PROSJEKTNR\", \"SYSTEMNR\", \"TEKST\", \"CALARBEID\", \"CALVARER\", \"CALINNFAKT\", "
               u"\"CALUTFAKT\""_s,
               project + u", i, 'Del ' || i, 40 + i % 7, 1000 + i, 500, 3000"_s, kBigProjectParts);
    // Two years of hours spread evenly over the parts; the halves and quarters add up exactly.
    const Connection& hours = m.TidTable.connection();
    // 50,000 rows over 200 parts make 250 records a part. Row 5 goes to part 6 with 5.5 + 2 + 1.25
    // = 8.75 hours. Every amount is a multiple of a quarter, which a double holds exactly, so the
    // order of adding cannot change a total.
    bulkInsert(m.TidTable,
               u"\"DATO\", \"FRA\", \"TIL\", \"TEKST\", \"INITIALER\", \"TIMER\", \"OVERTID_50\", "
               u"\"OVERTID_10\", \"PROSJEKTNR\", \"SYSTEMNR\", \"UTSTYRNR\", \"TYPE\", \"TIMETYPE2\""_s,
               dayAfter2019(hours, u"i % 730"_s) +
                   u", '07:00', '15:00', 'Kai nr. ' || i, 'A' || (i % 30), "_s +
                   u"(i % 8) + 0.5, i % 3, CASE WHEN i % 5 = 0 THEN 1.25 ELSE 0 END, "_s + project + u", "_s +
                   kPart + u", 0, i % 4, i % 8"_s,
               kBigProjectHours);
    bulkInsert(m.VareTable, u"\"PROSJEKTNR\", \"SYSTEMNR\", \"SUM\", \"ANTALL\", \"TOTAL\""_s,
               project + u", "_s + kPart + u", (i % 50) * 10.25, 2, (i % 50) * 20.5"_s, 4000);
    // Every posting type, the unknown 7 included, and credit notes.
    bulkInsert(m.PosteringTable, u"\"PROSJEKTNR\", \"SYSTEMNR\", \"POSTTYPE\", \"POSTSUM\""_s,
               project + u", "_s + kPart +
                   u", CASE i % 7 WHEN 0 THEN 1 WHEN 1 THEN 2 WHEN 2 THEN 3 WHEN 3 THEN 4 WHEN 4 THEN 6 "
                   u"WHEN 5 THEN 10 ELSE 7 END, 100 + i % 900"_s,
               2000);
    // KMTOTAL equals KMSLUTT less KMSTART: row 5 drives from 1000 to 1015, 15 km, with a trailer
    // and two passengers.
    bulkInsert(m.KmTable,
               u"\"PROSJEKTNR\", \"SYSTEMNR\", \"KMSTART\", \"KMSLUTT\", \"KMTOTAL\", \"HENGER\", "
               u"\"UTSTYRFRAK\", \"PASSASJERE\", \"SKOGSVEI\""_s,
               project + u", "_s + kPart +
                   u", 1000, 1010 + i % 90, 10 + i % 90, i % 4 = 1, i % 5 = 1, i % 3, i % 6 = 0"_s,
               1000);
    bulkInsert(m.ReiseTable, u"\"PROSJEKTNR\", \"SYSTEMNR\", \"SUMUTGIFT\""_s,
               project + u", "_s + kPart + u", 50 + i % 200"_s, 400);
}

} // namespace tav::bench
