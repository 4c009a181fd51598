/*
 * Opens the benchmark database and fills it with a reproducible hours table. openSession()
 * connects to either back end, hoursTable() describes the table, and generateFirmDatabase() has
 * the table layer create it, then loads it with a single INSERT from a SELECT. The values are
 * computed from the entry number, so both back ends get matching entries.
 */
#include "firmdatabase.h"

#include "data/table/connection.h"
#include "data/table/table.h"

#include <QDir>

namespace tav::bench {

using namespace tav::table;

std::unique_ptr<Session> BenchTarget::openSession() const
{
    auto session = std::make_unique<Session>();
    if (postgres) {
        session->setProtocol(Protocol::TcpIp);
        session->setServer(conninfo);
        // The prefix is fixed, so a later run finds the schemas an earlier generate filled.
        session->setSchemaPrefix(QStringLiteral("bench_"));
    } else {
        session->setAliasFolder(folder);
    }
    session->connect();
    // An empty folder would make QDir use the current directory, so the system's temporary folder
    // takes its place.
    session->addAlias(QStringLiteral("Tavlorinken"),
                      QDir(folder.isEmpty() ? QDir::tempPath() : folder).filePath(QStringLiteral("data")));
    return session;
}

TableDef hoursTable(const QString& name)
{
    TableDef def;
    def.name = name;
    auto add = [&](const char* field, FieldType type, int size = 0) {
        FieldDef f;
        f.name = QString::fromLatin1(field);
        f.type = type;
        f.size = size;
        def.fields.push_back(f);
    };
    add("DATO", FieldType::DateTime);
    add("FRA", FieldType::Text, 5);
    add("TIL", FieldType::Text, 5);
    add("TEKST", FieldType::Text, 40);
    add("INITIALER", FieldType::Text, 4);
    add("TIMER", FieldType::Float);
    add("OVERTID_50", FieldType::Float);
    add("OVERTID_10", FieldType::Float);
    add("PROSJEKTNR", FieldType::Float);
    add("SYSTEMNR", FieldType::Float);
    add("UTSTYRNR", FieldType::Float);
    add("TYPE", FieldType::Int16);
    add("AVLEST", FieldType::Boolean);
    add("TIMETYPE2", FieldType::Int16);
    def.indexes.push_back(IndexDef{QStringLiteral("DATO"), {QStringLiteral("DATO")}, 0});
    def.indexes.push_back(IndexDef{QStringLiteral("PROSJEKTNR"), {QStringLiteral("PROSJEKTNR")}, 0});
    def.indexes.push_back(IndexDef{QStringLiteral("INITIALER"), {QStringLiteral("INITIALER")}, 0});
    def.defaultIndex = QStringLiteral("DATO");
    return def;
}

void generateFirmDatabase(const BenchTarget& target, int records)
{
    // Declared before the table, which is given only a raw pointer to it, so the session is
    // destroyed last.
    std::unique_ptr<Session> session = target.openSession();
    Table table;
    table.setSession(session.get());
    table.setDatabaseName(QStringLiteral("Tavlorinken"));
    table.setDefinition(hoursTable());
    table.open();
    // Generating again replaces the earlier entries instead of adding to them.
    table.emptyTable();
    Connection& conn = table.connection();
    const QString into = conn.qualified(QStringLiteral("TIMER"));
    // Both SELECT lists below must keep this order, since INSERT pairs values with columns by
    // position.
    const QString columns =
        QStringLiteral("\"DATO\", \"FRA\", \"TIL\", \"TEKST\", \"INITIALER\", \"TIMER\", "
                       "\"OVERTID_50\", \"OVERTID_10\", \"PROSJEKTNR\", \"SYSTEMNR\", \"UTSTYRNR\", "
                       "\"TYPE\", \"AVLEST\", \"TIMETYPE2\"");
    // Entry i: day i mod 3650 from 1 January 2011, employee i mod 30, project spread by a prime over 2,000.
    if (target.postgres) {
        // Entry 10 falls on 11 January 2011 for A10 with 2.5 hours, on project 1 + 79190 % 2000 =
        // 1191. The series is bigint because i * 7919 overflows 32 bits from entry 271,182 on. The
        // space after each modulo sign keeps arg() from reading it as a place marker.
        conn.run(QStringLiteral(
                     "INSERT INTO %1 (%2) SELECT timestamp '2011-01-01' + (i % 3650) * interval '1 day', "
                     "'07:00', '15:00', 'Arbeid nr. ' || i, 'A' || (i % 30), (i % 8) + 0.5, i % 3, "
                     "CASE WHEN i % 5 = 0 THEN 1 ELSE 0 END, 1 + (i * 7919) % 2000, 1 + i % 5, 0, i % 4, "
                     "i % 2 = 0, i % 8 FROM generate_series(1::bigint, %3) AS i")
                     .arg(into, columns)
                     .arg(records));
        // A live server's autovacuum keeps a table vacuumed and analysed: without it the first reads after
        // the bulk load set every row's hint bits, and a count cannot use an index-only scan.
        conn.run(QStringLiteral("VACUUM ANALYZE %1").arg(into));
    } else {
        // The recursive query counts up to the record count in place of generate_series. Dates are
        // written year first at a fixed width, so comparing them as text follows date order.
        conn.run(QStringLiteral(
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %3) "
                     "INSERT INTO %1 (%2) SELECT strftime('%Y-%m-%d 00:00:00.000', '2011-01-01', "
                     "'+' || (i % 3650) || ' days'), '07:00', '15:00', 'Arbeid nr. ' || i, 'A' || (i % 30), "
                     "(i % 8) + 0.5, i % 3, CASE WHEN i % 5 = 0 THEN 1 ELSE 0 END, 1 + (i * 7919) % 2000, "
                     "1 + i % 5, 0, i % 4, i % 2 = 0, i % 8 FROM n")
                     .arg(into, columns)
                     .arg(records));
        conn.run(QStringLiteral("ANALYZE"));
    }
    table.close();
}

} // namespace tav::bench
