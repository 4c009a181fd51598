/*
 * Moves the tables of an SQLite database to a PostgreSQL server in two phases. planMigration first
 * goes through the tables on both sides and throws before any row is copied if something does not
 * fit. copyTable then takes one Plan at a time: it has the table made, streams the rows through
 * CopyIn in key order while SourceSums adds up the same values, and commits only if targetSums
 * finds equal figures. The order of Plan::columns ties together the SELECT, the COPY column list
 * and both checksum lists, so all four must be built from it.
 */
#include "migration.h"

#include "data/catalogue/tablecatalogue.h"
#include "data/table/connection.h"
#include "data/table/session.h"
#include "data/table/table.h"
#include "data/table/tableerror.h"
#include "serversetup.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QSqlQuery>

#include <libpq-fe.h>

#include <optional>

namespace tav::admin {

namespace {

using table::Connection;
using table::FieldType;

// Rows are read and summed in the order of this column on both sides, and its sequence is set anew
// after the copy.
const QString kId = QStringLiteral("tav_id");
const QString kVersion = QStringLiteral("tav_versjon");
// Must agree with the shape in normalisedDate and the to_char pattern in targetSums, because date
// checksums are compared as text.
const QString kStoredDateTime = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");
constexpr qint64 kProgressEvery = 5000;
// A threshold of 1048576 bytes, not a cap: the buffer is tested after each whole row, so the last
// row may take it past this size.
constexpr qsizetype kCopyChunk = 1 << 20;

struct Column
{
    QString source; // the stored spelling in the embedded database
    QString target; // the spelling the program gives it on the server
    FieldType type = FieldType::Int32;
};

// One table to move, as planned before anything is copied.
struct Plan
{
    QString alias;
    QString folder;
    table::TableDef def;
    // The name as SQLite stores it, while the server table is looked up by def.name.
    QString sourceTable;
    std::vector<Column> columns;
    // Counted while planning, for the progress display only; the check after the copy uses the
    // number of rows actually read.
    qint64 rows = 0;
};

// The figures compared on both sides, per column: how many values, and a sum that changes when a
// value does (exact sums of numbers in key order, non-empty texts and their length, picture bytes).
using Checksums = QStringList;

// Skips the second half of a surrogate pair, so that the count agrees with char_length on the
// server: U+1F600 has size() 2 but counts as 1 here.
qint64 codePoints(const QString& text)
{
    qint64 n = 0;
    for (QChar c : text)
        n += c.isLowSurrogate() ? 0 : 1;
    return n;
}

// A value of the embedded database in PostgreSQL's COPY text form.
void appendCopyValue(QByteArray& out, const Column& column, const QVariant& v)
{
    // NULL is the two characters \N, while an empty text is written as nothing at all between the
    // separators, so the two stay apart on the server.
    if (v.isNull()) {
        out += "\\N";
        return;
    }
    switch (column.type) {
    // 17 significant digits bring a double back bit for bit, and the exact comparison of the float
    // sums depends on that.
    case FieldType::Float:
        out += QByteArray::number(v.toDouble(), 'g', 17);
        return;
    case FieldType::Picture:
        // This literal yields two backslashes and an x. COPY reads the pair as one backslash,
        // which leaves the hex input form of bytea: the bytes 01 FF go out as \\x01ff.
        out += "\\\\x";
        out += v.toByteArray().toHex();
        return;
    case FieldType::Boolean:
        out += v.toLongLong() != 0 ? "t" : "f";
        return;
    case FieldType::Text:
    case FieldType::Memo:
    case FieldType::DateTime:
        break;
    default:
        out += QByteArray::number(v.toLongLong());
        return;
    }
    const QByteArray text = v.toString().toUtf8();
    out.reserve(out.size() + text.size());
    // Tab separates columns, newline ends a row and backslash starts an escape, so they may not
    // appear bare in a value. Going byte by byte cannot split a character, since UTF-8 uses bytes
    // below 0x80 for ASCII only.
    for (char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
}

// A date as the server shows it, whatever form an older embedded database stored it in.
QVariant normalisedDate(const QVariant& v)
{
    if (v.isNull())
        return v;
    const QString t = v.toString();
    // The program's own form passes as it is; parsing every date would cost more than the copy.
    static const QString shape = QStringLiteral("dddd-dd-dd dd:dd:dd.ddd");
    // Tests the length, the digit positions and the separators, not the ranges of month or day.
    bool stored = t.size() == shape.size();
    for (qsizetype i = 0; stored && i < t.size(); ++i)
        stored = shape.at(i) == u'd' ? t.at(i).isDigit() : t.at(i) == shape.at(i);
    if (stored)
        return t;
    // Other spellings are parsed and rewritten with milliseconds: 2024-03-05T10:20:30 fails this
    // format, passes as ISO below and becomes 2024-03-05 10:20:30.000.
    QDateTime d = QDateTime::fromString(t, kStoredDateTime);
    if (!d.isValid())
        d = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!d.isValid())
        throw SetupError(QStringLiteral("Datoen «%1» kan ikke leses").arg(t));
    return d.toString(kStoredDateTime);
}

// Running checksums of the rows read from the embedded database.
class SourceSums
{
public:
    // Keeps a reference to the columns, so that vector must outlive this object; copyTable passes
    // the one in its Plan.
    explicit SourceSums(const std::vector<Column>& columns) : m_columns(columns), m_sums(columns.size()) {}
    // Must be given the same value that goes into the COPY text for column i. NULL changes no
    // figure, just as count() and sum() pass over it on the server.
    void add(int i, const QVariant& v)
    {
        Sum& s = m_sums[size_t(i)];
        if (v.isNull())
            return;
        ++s.count;
        switch (m_columns[size_t(i)].type) {
        case FieldType::Float:
            s.real += v.toDouble();
            break;
        case FieldType::Text:
        case FieldType::Memo: {
            // For the values "ab", "" and NULL a text column ends with count 2, whole 1 and length
            // 2, which result() writes as 2/1/2 after the name.
            const QString t = v.toString();
            s.whole += t.isEmpty() ? 0 : 1;
            s.length += codePoints(t);
            break;
        }
        case FieldType::DateTime:
            // Dates of fixed width with the year first sort as text in time order, so the greatest
            // string is the latest date.
            s.max = std::max(s.max, v.toString());
            break;
        case FieldType::Picture:
            s.length += v.toByteArray().size();
            break;
        default:
            // A nonzero boolean adds exactly 1, the same rule by which appendCopyValue writes t.
            s.whole +=
                m_columns[size_t(i)].type == FieldType::Boolean ? (v.toLongLong() != 0) : v.toLongLong();
        }
    }
    // Gives one string per column: target name, colon, figures. targetSums must build the same
    // text character for character, and copyTable cuts the name out at the colon for its error
    // message.
    Checksums result() const
    {
        Checksums out;
        for (size_t i = 0; i < m_sums.size(); ++i) {
            const Sum& s = m_sums[i];
            out << m_columns[i].target + u':' + QString::number(s.count) + u'/' +
                       (m_columns[i].type == FieldType::Float ? QString::number(s.real, 'g', 17)
                        : m_columns[i].type == FieldType::DateTime
                            ? s.max
                            : QString::number(s.whole) + u'/' + QString::number(s.length));
        }
        return out;
    }

private:
    struct Sum
    {
        qint64 count = 0;
        qint64 whole = 0;
        qint64 length = 0;
        double real = 0;
        QString max;
    };
    const std::vector<Column>& m_columns;
    std::vector<Sum> m_sums;
};

// The same checksums, computed by the server over what it now holds.
Checksums targetSums(Connection& dst, const QString& table, const std::vector<Column>& columns)
{
    // Each column adds count() and then one expression for floats and dates, or two for the other
    // types. The row reader below advances k in the same steps, so both must change together; a
    // constant 0 fills a slot the type does not use.
    QStringList parts;
    for (const Column& c : columns) {
        const QString q = Connection::quote(c.target);
        parts << QStringLiteral("count(%1)").arg(q);
        switch (c.type) {
        case FieldType::Float:
            parts << QStringLiteral("sum(%1)").arg(q);
            break;
        case FieldType::Text:
        case FieldType::Memo:
            parts << QStringLiteral("sum(CASE WHEN %1 <> '' THEN 1 ELSE 0 END)").arg(q)
                  << QStringLiteral("sum(char_length(%1))").arg(q);
            break;
        case FieldType::DateTime:
            parts << QStringLiteral("to_char(max(%1), 'YYYY-MM-DD HH24:MI:SS.MS')").arg(q);
            break;
        case FieldType::Picture:
            parts << QStringLiteral("0") << QStringLiteral("sum(octet_length(%1))").arg(q);
            break;
        case FieldType::Boolean:
            parts << QStringLiteral("sum(%1::int)").arg(q) << QStringLiteral("0");
            break;
        default:
            parts << QStringLiteral("sum(%1::bigint)").arg(q) << QStringLiteral("0");
        }
    }
    Checksums out;
    // One pass in key order: the sums of doubles add in the order the embedded side added them (a plain
    // aggregate takes its rows as the sorted subquery gives them; no parallel workers split it).
    dst.run(QStringLiteral("SET LOCAL max_parallel_workers_per_gather = 0"));
    // The setting above lasts until the transaction ends and does nothing outside one, so this
    // function belongs between begin() and commit(). The order matters because float addition is
    // not associative: (0.1 + 0.2) + 0.3 and 0.1 + (0.2 + 0.3) differ in the last digit, which
    // would fail the comparison.
    dst.run(QStringLiteral("SELECT %1 FROM (SELECT * FROM %2 ORDER BY %3) AS keyed")
                .arg(parts.join(u", "), dst.qualified(table), Connection::quote(kId)),
            {}, [&](const QSqlQuery& row) {
                int k = 0;
                for (const Column& c : columns) {
                    const QString count = row.value(k++).toString();
                    QString sum;
                    if (c.type == FieldType::Float) {
                        // With no values the server's sum is NULL and converts to 0, which equals
                        // a Sum that nothing was added to. The integer sums below rely on the same
                        // conversion.
                        sum = QString::number(row.value(k++).toDouble(), 'g', 17);
                    } else if (c.type == FieldType::DateTime) {
                        // The maximum of no values is NULL and reads as an empty string, like the
                        // initial Sum::max.
                        sum = row.value(k++).toString();
                    } else {
                        sum = QString::number(row.value(k).toLongLong()) + u'/' +
                              QString::number(row.value(k + 1).toLongLong());
                        k += 2;
                    }
                    out << c.target + u':' + count + u'/' + sum;
                }
            });
    return out;
}

PGconn* pgConnection(Connection& dst)
{
    // The handle is a QVariant that holds a PGconn pointer, so constData() gives the address of
    // that pointer and one dereference is needed. The connection still belongs to the driver and
    // must not be closed here.
    const QVariant handle = dst.link().database().driver()->handle();
    PGconn* conn = handle.isValid() ? *static_cast<PGconn* const*>(handle.constData()) : nullptr;
    if (!conn)
        throw SetupError(QStringLiteral("Kan ikke nå serverens tilkobling"));
    return conn;
}

QString pgError(PGconn* conn)
{
    return QString::fromUtf8(PQerrorMessage(conn)).trimmed();
}

// COPY ... FROM STDIN through the driver's own connection, inside the transaction it has open.
class CopyIn
{
public:
    // Puts the connection into copy mode. Until finish() has run it takes copy data only, so
    // copyTable sends no other statement on dst in between.
    CopyIn(Connection& dst, const QString& table, const std::vector<Column>& columns)
        : m_conn(pgConnection(dst))
    {
        QStringList names;
        for (const Column& c : columns)
            names << Connection::quote(c.target);
        const QString sql =
            QStringLiteral("COPY %1 (%2) FROM STDIN").arg(dst.qualified(table), names.join(u", "));
        PGresult* r = PQexec(m_conn, sql.toUtf8().constData());
        const bool ready = PQresultStatus(r) == PGRES_COPY_IN;
        PQclear(r);
        if (!ready)
            throw SetupError(
                QStringLiteral("Serveren tar ikke imot radene til «%1»: %2").arg(table, pgError(m_conn)));
    }
    // Empties the buffer after sending, so the caller can go on filling the same one. An empty
    // buffer, as for a table without rows, sends nothing.
    void send(QByteArray& buffer)
    {
        if (!buffer.isEmpty() && PQputCopyData(m_conn, buffer.constData(), int(buffer.size())) != 1)
            throw SetupError(QStringLiteral("Radene kan ikke sendes: ") + pgError(m_conn));
        buffer.clear();
    }
    void finish()
    {
        if (PQputCopyEnd(m_conn, nullptr) != 1)
            throw SetupError(QStringLiteral("Radene kan ikke sendes: ") + pgError(m_conn));
        QString failure;
        // Results must be read until PQgetResult returns null, or the connection will not take the
        // next command. The server's verdict on the rows arrives here, so successful calls to
        // send() do not yet mean that they were accepted.
        while (PGresult* r = PQgetResult(m_conn)) {
            if (PQresultStatus(r) != PGRES_COMMAND_OK)
                failure = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
            PQclear(r);
        }
        if (!failure.isEmpty())
            throw SetupError(QStringLiteral("Serveren avviste radene: ") + failure);
    }

private:
    PGconn* m_conn;
};

std::vector<Plan> planMigration(table::Session& source, table::Session& target, bool replace,
                                QStringList& skipped)
{
    // Tables that already hold data are collected over all aliases, so the message names every one
    // of them, while an unknown field stops the planning at once.
    std::vector<Plan> plans;
    QStringList holdingData;
    for (const QString& alias : source.aliasNames()) {
        Connection& src = source.connection(alias);
        QStringList tables;
        src.run(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
                           "AND name <> 'tav_indekser' ORDER BY name"),
            {}, [&](const QSqlQuery& q) { tables << q.value(0).toString(); });
        for (const QString& name : tables) {
            const std::optional<catalogue::TableSpec> spec = catalogue::tableSpec(name);
            // Without a specification there is no definition to make the table from, so it is
            // listed for the report and does not count as an error.
            if (!spec) {
                skipped << alias + u':' + name;
                continue;
            }
            Plan plan{alias, source.aliasFolder(alias), spec->def, name, {}, 0};
            for (const table::StoredColumn& stored : src.columns(name)) {
                Column c{stored.name, stored.name, FieldType::Int32};
                // The key and version columns are not looked up among the fields of the
                // definition. They keep their stored name and the Int32 set above, which has them
                // copied and summed as 64-bit integers.
                if (stored.name.compare(kId, Qt::CaseInsensitive) != 0 &&
                    stored.name.compare(kVersion, Qt::CaseInsensitive) != 0) {
                    const table::FieldDef* field = nullptr;
                    for (const table::FieldDef& f : plan.def.fields) {
                        // A calculated field never matches, so a stored column with the name of
                        // one is treated as unknown.
                        if (f.type != FieldType::Calculated &&
                            f.name.compare(stored.name, Qt::CaseInsensitive) == 0)
                            field = &f;
                    }
                    if (!field)
                        throw SetupError(
                            QStringLiteral("Feltet «%1» i tabellen «%2» (%3) er ukjent for programmet; "
                                           "ingenting er flyttet")
                                .arg(stored.name, name, alias));
                    c.target = field->name;
                    c.type = field->type;
                }
                plan.columns.push_back(c);
            }
            plan.rows =
                src.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(src.qualified(name))).toLongLong();
            target.addAlias(alias, plan.folder);
            Connection& dst = target.connection(alias);
            // One row is enough to show that the table holds data. A table that is absent or empty
            // on the server is no conflict.
            const QString existing = dst.storedTableName(plan.def.name);
            if (!existing.isEmpty() &&
                dst.scalar(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(dst.qualified(existing))).isValid())
                holdingData << alias + u':' + existing;
            plans.push_back(std::move(plan));
        }
    }
    if (!holdingData.isEmpty() && !replace)
        throw SetupError(QStringLiteral("Tabellene på serveren har data fra før (%1). Ingenting er flyttet; "
                                        "bruk --erstatt for å erstatte dem med de lokale tabellene.")
                             .arg(holdingData.join(QStringLiteral(", "))));
    return plans;
}

void copyTable(table::Session& source, table::Session& target, const Plan& plan, bool replace,
               MigrationProgress& step, const std::function<void(const MigrationProgress&)>& progress)
{
    // The table and its indexes as the program makes them, then the indexes added in the embedded one.
    {
        // Opening the table is what makes it on the server, so its stored name and its indexes are
        // looked up only after this block.
        table::Table t;
        t.setSession(&target);
        t.setDatabaseName(plan.alias);
        t.setDefinition(plan.def);
        t.open();
        t.close();
    }
    Connection& src = source.connection(plan.alias);
    Connection& dst = target.connection(plan.alias);
    const QString table = dst.storedTableName(plan.def.name);
    const std::vector<table::StoredIndex> have = dst.indexes(table);
    for (const table::StoredIndex& index : src.indexes(plan.sourceTable)) {
        bool present = false;
        // Indexes are matched by name alone, ignoring case; one with the same name but other
        // columns counts as present.
        for (const table::StoredIndex& h : have)
            present = present || h.name.compare(index.name, Qt::CaseInsensitive) == 0;
        if (!present)
            dst.addIndex(table, index);
    }

    // The transaction covers the delete, the rows, the sequence call and the checks, but not the
    // table and indexes made above. Deleting inside it means that a failed copy brings back the
    // rows that replace removed.
    dst.begin();
    try {
        if (replace)
            dst.run(QStringLiteral("DELETE FROM %1").arg(dst.qualified(table)));
        CopyIn copy(dst, table, plan.columns);
        SourceSums sums(plan.columns);
        QStringList names;
        for (const Column& c : plan.columns)
            names << Connection::quote(c.source);
        QByteArray buffer;
        const auto report = [&] {
            if (progress)
                progress(step);
        };
        src.run(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                    .arg(names.join(u", "), src.qualified(plan.sourceTable), Connection::quote(kId)),
                {}, [&](const QSqlQuery& q) {
                    for (int i = 0; i < int(plan.columns.size()); ++i) {
                        QVariant v = q.value(i);
                        // Done before the value goes to both the buffer and the sums, so that the
                        // source maximum has the form to_char gives on the server.
                        if (plan.columns[size_t(i)].type == FieldType::DateTime)
                            v = normalisedDate(v);
                        if (i > 0)
                            buffer += '\t';
                        appendCopyValue(buffer, plan.columns[size_t(i)], v);
                        sums.add(i, v);
                    }
                    buffer += '\n';
                    if (buffer.size() >= kCopyChunk)
                        copy.send(buffer);
                    // The increment counts every row, also when nothing is reported. With 12000
                    // rows the calls come at 5000 and 10000, and once more after the commit.
                    if (++step.rowsDone % kProgressEvery == 0)
                        report();
                });
        // Sends the rows gathered since the last full chunk; a small table goes out here in one
        // piece.
        copy.send(buffer);
        // The copy has to end before the connection can run the statements below. The false passed
        // to setval makes its value the next one issued: with 41 as the highest key a new record
        // gets 42, and in an empty table it gets 1.
        copy.finish();
        // New records continue after the highest copied key.
        dst.run(QStringLiteral(
                    "SELECT setval(pg_get_serial_sequence(?, ?), coalesce(max(%1), 0) + 1, false) FROM %2")
                    .arg(Connection::quote(kId), dst.qualified(table)),
                {dst.qualified(table), kId});
        const Checksums expected = sums.result();
        const Checksums found = targetSums(dst, table, plan.columns);
        const qint64 rows =
            dst.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(dst.qualified(table))).toLongLong();
        // A difference throws into the handlers below, which roll back, so the commit is reached
        // only with equal row counts and equal figures for every column.
        if (rows != step.rowsDone || found != expected) {
            QStringList differ;
            for (qsizetype i = 0; i < expected.size(); ++i) {
                if (found.value(i) != expected[i])
                    differ << expected[i].section(u':', 0, 0);
            }
            throw SetupError(
                QStringLiteral("Tabellen «%1» (%2) ble ikke lik på serveren (%3 av %4 rader; felt: %5); "
                               "den er ikke flyttet")
                    .arg(plan.def.name, plan.alias)
                    .arg(rows)
                    .arg(step.rowsDone)
                    .arg(differ.join(QStringLiteral(", "))));
        }
        dst.commit();
        report();
    } catch (const table::TableError& e) {
        // Adds the table and alias to the message. A SetupError, such as the one for differing
        // figures, goes through the last handler unchanged.
        dst.rollback();
        throw SetupError(QStringLiteral("Tabellen «%1» (%2) kan ikke flyttes: %3 %4")
                             .arg(plan.def.name, plan.alias, e.message(), e.detail()));
    } catch (...) {
        dst.rollback();
        throw;
    }
}

} // namespace

MigrationReport migrateToServer(table::Session& source, table::Session& target, bool replace,
                                const std::function<void(const MigrationProgress&)>& progress)
{
    // Tables are committed one by one, so a failure leaves the earlier ones moved. A new run
    // without replace then stops in planMigration if those hold rows.
    MigrationReport report;
    try {
        const std::vector<Plan> plans = planMigration(source, target, replace, report.skipped);
        MigrationProgress step;
        step.tableCount = int(plans.size());
        for (const Plan& plan : plans) {
            // The right side is built from the old step before the assignment, which carries the
            // table number and count onwards and sets rowsDone back to 0.
            step = MigrationProgress{plan.alias, plan.def.name, step.tableNumber + 1, step.tableCount,
                                     0,          plan.rows};
            copyTable(source, target, plan, replace, step, progress);
            report.tables.push_back({plan.alias, plan.def.name, step.rowsDone});
        }
    } catch (const table::TableError& e) {
        // Table errors from the planning and from the preparation before begin() end up here;
        // those inside the transaction have already become SetupError.
        throw SetupError(e.message() + u' ' + e.detail());
    }
    return report;
}

} // namespace tav::admin
