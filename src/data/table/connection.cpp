/*
 * Runs SQL for the tables on one database link, SQLite or PostgreSQL, and keeps the stored schema
 * in line with the table definitions. Statements are prepared once and cached on the link by their
 * SQL text; read steps SQLite statements directly and otherwise goes through run. The link also
 * holds the transaction depth, so nested begin, commit and rollback calls act as one transaction.
 * Changes to tables and indexes go through changeSchema, which takes a lock, lets the caller look
 * again at what exists, and then drops the cached statements.
 */
#include "connection.h"

#include "countworker.h"
#include "resultrow.h"
#include "sqlbuilder.h"
#include "tableerror.h"
#include "tablelock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>

#include <sqlite3.h>

#include <algorithm>

namespace tav::table {

namespace {

// The hidden columns every table carries: the record's identity and its version for lost-update checks.
const QString kId = QStringLiteral("tav_id");
const QString kVersion = QStringLiteral("tav_versjon");
const QString kIndexCatalogue = QStringLiteral("tav_indekser");
// The two lock classes are the first key of PostgreSQL's two-key advisory locks. Since they
// differ, a number lock and a schema lock never block each other, even when hashtext gives the
// same value for both names.
constexpr int kNumberLockClass = 874202;
constexpr int kSchemaLockClass = 874203;

// The stored types a text or memo field is created with (SQLite's declared type, PostgreSQL's data_type).
bool isTextColumnType(const QString& type)
{
    // SQLite reports the type as it was declared, length included, as in VARCHAR(20), so only the
    // start is compared. PostgreSQL reports the bare type name and gives the length in a column of
    // its own.
    return type.startsWith(u"VARCHAR", Qt::CaseInsensitive) ||
           type.compare(u"TEXT", Qt::CaseInsensitive) == 0 || type == u"character varying";
}

// SQLite gives up with "database schema has changed" when other programs keep changing the schema while
// it prepares a statement again, as when several programs create their tables at once. The statement has
// not run then, so trying again is safe.
constexpr int kSchemaRetries = 20;

bool schemaChanged(Dialect dialect, const QSqlError& error)
{
    return dialect == Dialect::Sqlite && error.nativeErrorCode() == u"17"; // SQLITE_SCHEMA
}

TableError databaseError(const QString& what, const QSqlError& error)
{
    QString detail = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    const bool lost = error.type() == QSqlError::ConnectionError;
    return TableError(lost ? ErrorKind::Connection : ErrorKind::Database, what, detail.trimmed());
}

// The stored columns of a definition: the stored order first, then any defined field it leaves out.
std::vector<const FieldDef*> storedFields(const TableDef& def)
{
    std::vector<const FieldDef*> stored;
    // Stored order B, A with defined fields A, B, C gives B, A, C. Names in the order that match
    // no field are skipped, and calculated fields have no column. The pointers refer into
    // def.fields, so the definition must outlive the result.
    for (const QString& name : def.storedOrder) {
        for (const FieldDef& f : def.fields) {
            if (f.type != FieldType::Calculated && f.name.compare(name, Qt::CaseInsensitive) == 0) {
                stored.push_back(&f);
                break;
            }
        }
    }
    for (const FieldDef& f : def.fields) {
        if (f.type != FieldType::Calculated && std::find(stored.begin(), stored.end(), &f) == stored.end())
            stored.push_back(&f);
    }
    return stored;
}

// The driver's result of a PostgreSQL query; null for another driver.
const pg_result* postgresResult(const QSqlQuery& q)
{
    // The variant holds a pointer to the result, so constData gives the address of that pointer
    // and one more dereference is needed below. The result still belongs to the query and must not
    // be cleared or kept beyond it.
    const QVariant handle = q.result() ? q.result()->handle() : QVariant();
    // The type's name as the driver declared it, or as the compiler spells it.
    if (!handle.isValid() ||
        (qstrcmp(handle.typeName(), "PGresult*") != 0 && qstrcmp(handle.typeName(), "pg_result*") != 0))
        return nullptr;
    return *static_cast<pg_result* const*>(handle.constData());
}

// Every pointer taken from this cache is dead afterwards and must be fetched again through
// sqliteStatement.
void finalizeAll(QHash<QString, sqlite3_stmt*>& statements)
{
    for (sqlite3_stmt* statement : std::as_const(statements))
        sqlite3_finalize(statement);
    statements.clear();
}

// Binds the values as the Qt driver binds them; false for a type it binds in a way of its own (dates,
// times and other types it turns into text), which the caller leaves to the driver.
bool bindLikeDriver(sqlite3_stmt* statement, const QVariantList& params)
{
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params.at(i);
        // SQLite numbers its parameters from 1, the list from 0.
        const int place = i + 1;
        int rc = SQLITE_OK;
        // A variant that holds a null QString or QByteArray is not itself null, so the value
        // inside is asked too. An empty string that is not null is still bound as text.
        if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isNull()) ||
            (v.typeId() == QMetaType::QByteArray && v.toByteArray().isNull())) {
            rc = sqlite3_bind_null(statement, place);
        } else {
            switch (v.typeId()) {
            case QMetaType::QByteArray: {
                const QByteArray bytes = v.toByteArray();
                // SQLITE_TRANSIENT makes SQLite copy the bytes at once; the local array is gone
                // before the statement is stepped. The text case below needs the same.
                rc = sqlite3_bind_blob(statement, place, bytes.constData(), int(bytes.size()),
                                       SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::Int:
            case QMetaType::Bool:
                rc = sqlite3_bind_int(statement, place, v.toInt());
                break;
            case QMetaType::Double:
                rc = sqlite3_bind_double(statement, place, v.toDouble());
                break;
            case QMetaType::UInt:
            case QMetaType::LongLong:
                // An unsigned value such as 3000000000 does not fit a 32-bit int, so it is bound
                // as 64 bits.
                rc = sqlite3_bind_int64(statement, place, v.toLongLong());
                break;
            case QMetaType::QString: {
                const QByteArray text = v.toString().toUtf8();
                rc =
                    sqlite3_bind_text(statement, place, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                break;
            }
            default:
                return false;
            }
        }
        if (rc != SQLITE_OK)
            return false;
    }
    return true;
}

// Leaves a statement ready for its next use however the reading ends, so it keeps no read open.
struct StatementReset
{
    sqlite3_stmt* statement;
    ~StatementReset()
    {
        // Resetting a statement does not clear its bound values, so both calls are needed before
        // the cached statement is used again.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

// Marks the link as handing out rows for as long as a caller's row handler may run.
struct HandingRows
{
    // The flag is a plain bool, not a counter, so two of these must not overlap on one link;
    // refuseWhileHandingRows is called before each one is made. The destructor clears the flag
    // also when the row handler throws.
    explicit HandingRows(DatabaseLink& l) : link(l) { link.handingRows = true; }
    ~HandingRows() { link.handingRows = false; }
    HandingRows(const HandingRows&) = delete;
    HandingRows& operator=(const HandingRows&) = delete;
    DatabaseLink& link;
};

} // namespace

sqlite3* sqliteHandle(const QSqlDatabase& db)
{
    // An invalid database or another driver gives null. The handle belongs to Qt's driver and must
    // not be closed by the caller.
    const QVariant handle = db.isValid() ? db.driver()->handle() : QVariant();
    return handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
               ? *static_cast<sqlite3* const*>(handle.constData())
               : nullptr;
}

DatabaseLink::DatabaseLink(Dialect d, const QString& name) : dialect(d), connectionName(name) {}

DatabaseLink::~DatabaseLink()
{
    counter.reset(); // its connection is a copy of this one's
    statements.clear();
    // SQLite will not fully close a connection that still has unfinalized statements, so both
    // caches are emptied before the close below.
    finalizeAll(sqliteStatements);
    {
        // The block ends this QSqlDatabase copy before removeDatabase, which expects no copy of
        // the connection to be in use.
        QSqlDatabase db = database();
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

Connection::Connection(std::shared_ptr<DatabaseLink> link, const QString& schema, const QString& folder)
    : m_link(std::move(link)), m_schema(schema), m_folder(folder)
{}

Connection::~Connection() = default;

QString Connection::quote(const QString& identifier)
{
    QString doubled = identifier;
    // A quote inside a name is doubled, so the whole name stays one identifier: a"b becomes
    // "a""b".
    doubled.replace(u'"', QStringLiteral("\"\""));
    return u'"' + doubled + u'"';
}

QString Connection::qualified(const QString& table) const
{
    return m_schema.isEmpty() ? quote(table) : quote(m_schema) + u'.' + quote(table);
}

void Connection::refuseWhileHandingRows() const
{
    // A row handler that ran the same SQL would rebind the cached statement whose rows are still
    // being read, and one with other SQL could grow or empty the cache while the outer loop holds
    // a reference into it. Handlers must therefore collect what they need and query afterwards.
    if (m_link->handingRows)
        throw TableError(
            ErrorKind::Database,
            QStringLiteral("Intern feil: en spørring ble startet mens en annen leste radene sine"));
}

QSqlQuery& Connection::prepared(const QString& sql)
{
    // The returned reference points into the hash, so it holds only until the next statement is
    // added or removed.
    auto it = m_link->statements.find(sql);
    if (it != m_link->statements.end())
        return *it;
    // The check comes before the insert, so the cache grows to 201 statements; the next new one
    // empties it and starts again from one.
    if (m_link->statements.size() > 200)
        m_link->statements.clear();
    QSqlQuery q(m_link->database());
    // PostgreSQL's driver reads a forward-only result row by row, a result object of libpq's for each;
    // the statements with values read pages and windows of keys, so their rows come in one piece.
    q.setForwardOnly(dialect() == Dialect::Sqlite);
    // Attempt 0 is the first try, so a changing schema allows 20 retries, 21 tries in all. Any
    // other error is thrown at once.
    for (int attempt = 0; !q.prepare(sql); ++attempt) {
        if (attempt == kSchemaRetries || !schemaChanged(dialect(), q.lastError()))
            throw databaseError(QStringLiteral("Databasen godtar ikke spørringen"), q.lastError());
    }
    return *m_link->statements.insert(sql, q);
}

void Connection::execDirect(QSqlQuery& query, const QString& sql)
{
    // Saves held back on the link go out first, so this statement meets a database that already
    // has them. execPrepared keeps the same order.
    if (!m_link->heldSaves.empty())
        sendHeldSaves();
    for (int attempt = 0; !query.exec(sql); ++attempt) {
        if (attempt == kSchemaRetries || !schemaChanged(dialect(), query.lastError()))
            throw databaseError(QStringLiteral("Databasefeil"), query.lastError());
    }
}

QSqlQuery& Connection::execPrepared(const QString& sql, const QVariantList& params)
{
    if (!m_link->heldSaves.empty())
        sendHeldSaves();
    for (int attempt = 0;; ++attempt) {
        // The statement is fetched inside the loop, because a failed try removes it from the cache
        // and the next round must prepare and bind it afresh. On success the query is still
        // active, so the caller reads its result and then calls finish.
        QSqlQuery& q = prepared(sql);
        for (int i = 0; i < params.size(); ++i)
            q.bindValue(i, params.at(i));
        if (q.exec())
            return q;
        // Copied before finish, which clears the query's own error.
        const QSqlError error = q.lastError();
        q.finish();
        if (attempt == kSchemaRetries || !schemaChanged(dialect(), error))
            throw databaseError(QStringLiteral("Databasefeil"), error);
        m_link->statements.remove(sql); // prepared against the schema before the change
    }
}

void Connection::run(const QString& sql, const QVariantList& params,
                     const std::function<void(const QSqlQuery&)>& perRow)
{
    refuseWhileHandingRows();
    if (params.isEmpty()) {
        // Statements without values run directly: the server cannot prepare schema changes.
        QSqlQuery direct(m_link->database());
        direct.setForwardOnly(true);
        execDirect(direct, sql);
        if (perRow) {
            // The flag covers the reading loop, not the execution before it, since the held saves
            // sent there may need the link themselves.
            const HandingRows handing(*m_link);
            while (direct.next())
                perRow(direct);
        }
        return;
    }
    QSqlQuery& q = execPrepared(sql, params);
    if (perRow) {
        const HandingRows handing(*m_link);
        while (q.next())
            perRow(q);
    }
    // Ends the read but keeps the statement prepared in the cache for its next use.
    q.finish();
}

// The native counterpart of prepared, with the same cache limit and retries. The statement stays
// owned by the cache, so callers reset it and never finalize it.
sqlite3_stmt* Connection::sqliteStatement(const QString& sql)
{
    auto it = m_link->sqliteStatements.find(sql);
    if (it != m_link->sqliteStatements.end())
        return *it;
    // The handle is looked up once and then kept on the link.
    if (!m_link->sqliteHandle) {
        m_link->sqliteHandle = sqliteHandle(m_link->database());
        if (!m_link->sqliteHandle)
            throw TableError(ErrorKind::Connection, QStringLiteral("Databasen er ikke åpen"));
    }
    if (m_link->sqliteStatements.size() > 200)
        finalizeAll(m_link->sqliteStatements);
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    for (int attempt = 0;; ++attempt) {
        const int rc =
            sqlite3_prepare_v2(m_link->sqliteHandle, text.constData(), int(text.size()), &statement, nullptr);
        if (rc == SQLITE_OK)
            break;
        if (attempt == kSchemaRetries || rc != SQLITE_SCHEMA)
            throw TableError(ErrorKind::Database, QStringLiteral("Databasen godtar ikke spørringen"),
                             QString::fromUtf8(sqlite3_errmsg(m_link->sqliteHandle)));
    }
    return *m_link->sqliteStatements.insert(sql, statement);
}

void Connection::read(const QString& sql, const QVariantList& params,
                      const std::function<void(const ResultRow&)>& perRow)
{
    refuseWhileHandingRows();
    if (dialect() == Dialect::Sqlite) {
        sqlite3_stmt* statement = sqliteStatement(sql);
        const StatementReset reset{statement};
        // A value of a type left to the driver, such as a QDateTime, ends up in run below. No step
        // has been taken by then, so no row is handed out twice, and the reset clears the values
        // already bound.
        if (bindLikeDriver(statement, params)) {
            const ResultRow row(statement);
            const HandingRows handing(*m_link);
            for (;;) {
                const int rc = sqlite3_step(statement);
                if (rc == SQLITE_ROW) {
                    // The same ResultRow is passed for each row and reads from the statement
                    // itself, so a handler must take its values before it returns.
                    perRow(row);
                    continue;
                }
                if (rc == SQLITE_DONE)
                    return;
                throw TableError(ErrorKind::Database, QStringLiteral("Databasefeil"),
                                 QString::fromUtf8(sqlite3_errmsg(m_link->sqliteHandle)));
            }
        }
    }
    // A PostgreSQL result held whole is read from libpq's cells; one read row by row takes the driver's.
    const pg_result* whole = nullptr;
    bool looked = false;
    run(sql, params, [&](const QSqlQuery& q) {
        // The choice is made at the first row, when the result exists, and then holds for the
        // rest. On PostgreSQL it follows from run: a query without values is forward-only and
        // takes the driver's row, one with values is held whole and read from the cells.
        if (!looked) {
            looked = true;
            whole = q.isForwardOnly() ? nullptr : postgresResult(q);
        }
        perRow(whole ? ResultRow(q, whole, q.at()) : ResultRow(q));
    });
}

void Connection::runSorting(const QString& sql, const QVariantList& params,
                            const std::function<void(const QSqlQuery&)>& perRow)
{
    // Inside a caller's transaction the setting would outlast the statement: the server's own holds.
    if (dialect() != Dialect::Postgres || m_link->sortMemory.isEmpty() || m_link->depth > 0) {
        run(sql, params, perRow);
        return;
    }
    // Outside a caller's transaction the settings and the sorting statement get one of their own,
    // so the settings end together with it. If either fails, the rollback ends them too and the
    // error goes on to the caller.
    begin();
    try {
        run(SqlBuilder::sortSettings(), {m_link->sortMemory, m_link->sortMemory});
        run(sql, params, perRow);
    } catch (...) {
        rollback();
        throw;
    }
    commit();
}

int Connection::runCount(const QString& sql, const QVariantList& params)
{
    refuseWhileHandingRows();
    if (params.isEmpty()) {
        QSqlQuery direct(m_link->database());
        execDirect(direct, sql);
        return direct.numRowsAffected();
    }
    QSqlQuery& q = execPrepared(sql, params);
    // Read before finish; an inactive query reports -1 rows.
    const int n = q.numRowsAffected();
    q.finish();
    return n;
}

QVariant Connection::insert(const QString& sql, const QVariantList& params)
{
    refuseWhileHandingRows();
    QSqlQuery& q = execPrepared(sql, params);
    // PostgreSQL hands the identity back as the statement's one row, SQLite as its last row id.
    QVariant id;
    // The identity must be fetched before finish in both cases. For PostgreSQL the SQL itself has
    // to return it, as with a RETURNING clause; if no row comes back the result is an invalid
    // variant.
    if (dialect() != Dialect::Postgres)
        id = q.lastInsertId();
    else if (q.next())
        id = q.value(0);
    q.finish();
    return id;
}

QVariant Connection::scalar(const QString& sql, const QVariantList& params)
{
    QVariant result;
    run(sql, params, [&](const QSqlQuery& q) {
        // The first column of the first row is kept and later rows do not replace it. Without rows
        // the result stays invalid, which is what ensureSchema tests for.
        if (!result.isValid())
            result = q.value(0);
    });
    return result;
}

void Connection::forget()
{
    // Both caches hold statements prepared against the tables as they were; the next use prepares
    // them again.
    m_link->statements.clear();
    finalizeAll(m_link->sqliteStatements);
}

// A null result means that no count was started and the caller has to count for itself. The worker
// with its own connection is made at the first count and then kept on the link.
std::shared_ptr<AheadCount> Connection::countAhead(const QString& sql, const QVariantList& params)
{
    // Inside a transaction the other connection would not see what this one wrote.
    if (dialect() != Dialect::Postgres || m_link->depth > 0)
        return nullptr;
    if (!m_link->counter)
        m_link->counter = std::make_unique<CountWorker>(m_link->connectionName, m_link->role);
    return m_link->counter->start(sql, params);
}

std::optional<qint64> Connection::takeAheadCount(AheadCount& ahead)
{
    if (m_link->depth > 0)
        return std::nullopt;
    {
        // A count still under way is left to run out: counting here costs no more than waiting for it, and
        // its snapshot might not hold when it ends.
        const std::lock_guard lock(ahead.mutex);
        // The mutex is released before the snapshot query below, so the worker is not held up by a
        // round trip to the server. The count and snapshot are then read without it, which
        // requires that they no longer change once done is set.
        if (!ahead.done || !ahead.ok)
            return std::nullopt;
    }
    // The same snapshot means no transaction has ended since, here or in any other program.
    if (scalar(SqlBuilder::currentSnapshot()).toString() != ahead.snapshot)
        return std::nullopt;
    return ahead.count;
}

void Connection::begin()
{
    refuseWhileHandingRows();
    // Only the step from depth 0 to 1 starts a transaction; deeper calls just count. Each begin
    // therefore needs exactly one commit or rollback.
    if (m_link->depth++ > 0)
        return;
    m_link->failed = false;
    ++m_link->transactions;
    QSqlDatabase db = m_link->database();
    if (!db.transaction()) {
        // Nothing was started, so the depth goes back to 0 and a later begin tries again instead
        // of counting itself as nested.
        m_link->depth = 0;
        throw databaseError(QStringLiteral("Kan ikke starte en transaksjon"), db.lastError());
    }
}

void Connection::commit()
{
    refuseWhileHandingRows();
    if (m_link->depth <= 0)
        return;
    // Sent before the depth is lowered, so they still belong to this transaction. If sending
    // throws, the depth is unchanged and the caller's rollback undoes the whole.
    if (!m_link->heldSaves.empty())
        sendHeldSaves();
    if (--m_link->depth > 0)
        return;
    QSqlDatabase db = m_link->database();
    // An inner rollback cannot undo its own part alone, so it marks the whole as failed. With
    // begin, begin, rollback, commit the last call rolls everything back and throws. The depth is
    // already 0 then, so a rollback called from the caller's catch block does nothing more.
    if (m_link->failed) {
        db.rollback();
        throw TableError(ErrorKind::Database, QStringLiteral("Endringene ble rullet tilbake"));
    }
    if (!db.commit()) {
        const QSqlError error = db.lastError();
        db.rollback();
        throw databaseError(QStringLiteral("Kan ikke lagre endringene"), error);
    }
}

void Connection::rollback()
{
    if (m_link->depth <= 0)
        return;
    m_link->heldSaves.clear(); // the transaction they belong to is not stored
    // At an inner level the database is left alone; the outermost commit or rollback ends the
    // transaction.
    if (--m_link->depth > 0) {
        m_link->failed = true;
        return;
    }
    m_link->statements.clear(); // no statement may keep a read of the abandoned transaction
    m_link->database().rollback();
}

QString Connection::storedTableName(const QString& name)
{
    QString found;
    if (dialect() == Dialect::Sqlite) {
        run(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)"),
            {name}, [&](const QSqlQuery& q) { found = q.value(0).toString(); });
    } else {
        run(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = ? "
                           "AND lower(table_name) = lower(?)"),
            {m_schema, name}, [&](const QSqlQuery& q) {
                // PostgreSQL can hold several tables whose names differ only in case. The first
                // one found is taken, and an exact match replaces it whatever order the rows come
                // in.
                if (found.isEmpty() || q.value(0).toString() == name)
                    found = q.value(0).toString();
            });
    }
    return found;
}

std::vector<StoredColumn> Connection::columns(const QString& storedTable)
{
    std::vector<StoredColumn> result;
    if (dialect() == Dialect::Sqlite) {
        run(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {storedTable},
            [&](const QSqlQuery& q) {
                // SQLite does not enforce a declared text length, so -1 is stored for no known
                // limit. PostgreSQL columns without a maximum length get the same value below.
                result.push_back({q.value(0).toString(), -1, isTextColumnType(q.value(1).toString())});
            });
    } else {
        run(QStringLiteral(
                "SELECT column_name, character_maximum_length, data_type FROM information_schema.columns "
                "WHERE table_schema = ? AND table_name = ? ORDER BY ordinal_position"),
            {m_schema, storedTable}, [&](const QSqlQuery& q) {
                result.push_back({q.value(0).toString(), q.value(1).isNull() ? -1 : q.value(1).toInt(),
                                  isTextColumnType(q.value(2).toString())});
            });
    }
    return result;
}

QString Connection::sqlType(const FieldDef& field) const
{
    const bool pg = dialect() == Dialect::Postgres;
    // A field without a size gets 20 characters; tableChanges uses the same fallback when it
    // compares lengths, and the two must agree.
    const int size = field.size > 0 ? field.size : 20;
    switch (field.type) {
    case FieldType::Text:
        // The C collation compares by bytes, so sorting and index order do not depend on the
        // locale the server was set up with.
        return pg ? QStringLiteral("varchar(%1) COLLATE \"C\"").arg(size)
                  : QStringLiteral("VARCHAR(%1)").arg(size);
    case FieldType::Float:
        return pg ? QStringLiteral("double precision") : QStringLiteral("DOUBLE");
    case FieldType::Int16:
        return pg ? QStringLiteral("smallint") : QStringLiteral("SMALLINT");
    case FieldType::Int32:
    case FieldType::Word:
    case FieldType::AutoInc:
        return pg ? QStringLiteral("integer") : QStringLiteral("INTEGER");
    case FieldType::Boolean:
        return pg ? QStringLiteral("boolean") : QStringLiteral("BOOLEAN");
    case FieldType::DateTime:
        return pg ? QStringLiteral("timestamp(3)") : QStringLiteral("TIMESTAMP");
    case FieldType::Memo:
        return pg ? QStringLiteral("text COLLATE \"C\"") : QStringLiteral("TEXT");
    case FieldType::Picture:
        return pg ? QStringLiteral("bytea") : QStringLiteral("BLOB");
    case FieldType::Calculated:
        // A calculated field has no column type. storedFields leaves such fields out, so the empty
        // text does not reach a statement.
        break;
    }
    return QString();
}

void Connection::changeSchema(const std::function<void()>& change)
{
    if (dialect() == Dialect::Sqlite && m_link->depth == 0) {
        // The write lock from the start: no other program can change the schema between our look at
        // what exists and the change.
        run(QStringLiteral("BEGIN IMMEDIATE"));
        // The transaction was opened by plain SQL, so the bookkeeping of begin is done by hand
        // here. From then on commit and rollback treat it like any other. If BEGIN fails, run
        // throws before the depth changes, and there is nothing to roll back.
        m_link->depth = 1;
        m_link->failed = false;
        ++m_link->transactions;
    } else {
        begin();
    }
    try {
        // Programs changing the same schema wait here for one another. The server releases the
        // lock when the transaction ends, on commit as well as on rollback.
        if (dialect() == Dialect::Postgres)
            run(QStringLiteral("SELECT pg_advisory_xact_lock(%1, hashtext(?))").arg(kSchemaLockClass),
                {m_schema});
        change();
        commit();
    } catch (...) {
        rollback();
        throw;
    }
    forget();
}

void Connection::ensureSchema()
{
    if (dialect() != Dialect::Postgres || m_schema.isEmpty())
        return;
    const QString exists = QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = ?");
    if (scalar(exists, {m_schema}).isValid())
        return;
    // The first look costs no lock when the schema is there already. The second, under the lock,
    // finds a schema that another program made in the meantime.
    changeSchema([&] {
        if (!scalar(exists, {m_schema}).isValid())
            run(QStringLiteral("CREATE SCHEMA %1").arg(quote(m_schema)));
    });
}

void Connection::ensurePlainTable(const QString& table, const QString& columnsSql)
{
    if (!storedTableName(table).isEmpty())
        return;
    // Checked again under the lock, as in ensureSchema, so two programs starting together do not
    // both create the table.
    changeSchema([&] {
        if (storedTableName(table).isEmpty())
            run(QStringLiteral("CREATE TABLE %1 (%2)").arg(qualified(table), columnsSql));
    });
}

QString Connection::createStatement(const TableDef& def, const std::vector<const FieldDef*>& stored) const
{
    const bool pg = dialect() == Dialect::Postgres;
    QStringList columns;
    // SQLite makes an INTEGER PRIMARY KEY the row id itself, so the last row id that insert
    // returns is this column. BY DEFAULT lets PostgreSQL number the records while still accepting
    // an identity given in the statement.
    columns << quote(kId) + (pg ? QStringLiteral(" bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")
                                : QStringLiteral(" INTEGER PRIMARY KEY"));
    columns << quote(kVersion) + QStringLiteral(" INTEGER NOT NULL DEFAULT 1");
    for (const FieldDef* f : stored)
        columns << quote(f->name) + u' ' + sqlType(*f);
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(qualified(def.name), columns.join(u", "));
}

QStringList Connection::tableChanges(const QString& storedTable, const std::vector<const FieldDef*>& stored)
{
    // An empty result means the table is up to date, which ensureTable uses to skip the lock.
    // Stored columns that the definition does not name are left alone.
    const std::vector<StoredColumn> existing = columns(storedTable);
    auto findColumn = [&](const QString& column) -> const StoredColumn* {
        for (const StoredColumn& c : existing) {
            if (c.name.compare(column, Qt::CaseInsensitive) == 0)
                return &c;
        }
        return nullptr;
    };
    QStringList changes;
    if (!findColumn(kVersion))
        changes << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 INTEGER NOT NULL DEFAULT 1")
                       .arg(qualified(storedTable), quote(kVersion));
    for (const FieldDef* f : stored) {
        const StoredColumn* c = findColumn(f->name);
        if (!c) {
            // A column varchar(20) is widened when the field's size is 30 and left when it is 10.
            // In that case the stored spelling of the column name is used, since quoted names are
            // case-sensitive in PostgreSQL.
            changes << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                           .arg(qualified(storedTable), quote(f->name), sqlType(*f));
        } else if (dialect() == Dialect::Postgres && f->type == FieldType::Text && c->textLength >= 0 &&
                   c->textLength < (f->size > 0 ? f->size : 20)) {
            // A text field made longer: widen the stored column, never narrow it.
            changes << QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3")
                           .arg(qualified(storedTable), quote(c->name), sqlType(*f));
        }
    }
    return changes;
}

QString Connection::ensureTable(const TableDef& def)
{
    const std::vector<const FieldDef*> stored = storedFields(def);
    QString name = storedTableName(def.name);
    if (!name.isEmpty() && tableChanges(name, stored).isEmpty())
        return name;
    // Several programs may start at once on a fresh database or after an update added a field: what is
    // missing is looked at again under the lock, so each change is made once.
    changeSchema([&] {
        name = storedTableName(def.name);
        const QStringList changes =
            name.isEmpty() ? QStringList{createStatement(def, stored)} : tableChanges(name, stored);
        for (const QString& sql : changes)
            run(sql);
        // After a creation the name is read back, so callers get it as the database stores it.
        if (name.isEmpty())
            name = storedTableName(def.name);
    });
    return name.isEmpty() ? def.name : name;
}

void Connection::ensureIndexCatalogue()
{
    if (m_catalogueReady)
        return;
    // The primary key on tabell and navn is what the upsert in addIndex relies on to replace an
    // entry instead of adding a second one. The flag below is set after this call, so a failure
    // here is tried again next time.
    ensurePlainTable(
        kIndexCatalogue,
        QStringLiteral("tabell varchar(128) NOT NULL, navn varchar(128) NOT NULL, "
                       "visnavn varchar(128) NOT NULL, felt text NOT NULL, valg integer NOT NULL, "
                       "PRIMARY KEY (tabell, navn)"));
    m_catalogueReady = true;
}

std::vector<StoredIndex> Connection::indexes(const QString& storedTable)
{
    ensureIndexCatalogue();
    std::vector<StoredIndex> result;
    run(QStringLiteral("SELECT visnavn, felt, valg FROM %1 WHERE tabell = ? ORDER BY visnavn")
            .arg(qualified(kIndexCatalogue)),
        {storedTable.toLower()}, [&](const QSqlQuery& q) {
            // The field list is stored as one text joined with semicolons, as addIndex writes it;
            // tabell holds the table name in lower case.
            result.push_back({q.value(0).toString(), q.value(1).toString().split(u';'), q.value(2).toInt()});
        });
    return result;
}

QString Connection::doubledKey(const QString& storedTable, const QStringList& keys)
{
    QStringList notEmpty;
    // A unique index lets several records have NULL in a key, so records with a NULL in any of the
    // keys are not counted as doubled.
    for (const QString& key : keys)
        notEmpty << key + QStringLiteral(" IS NOT NULL");
    QStringList values;
    // The keys are ready SQL, either quoted columns or lower() expressions. Under a
    // case-insensitive index Ola and OLA therefore form one group, and the value reported is ola.
    run(QStringLiteral("SELECT %1 FROM %2 WHERE %3 GROUP BY %1 HAVING COUNT(*) > 1 LIMIT 1")
            .arg(keys.join(u", "), qualified(storedTable), notEmpty.join(QStringLiteral(" AND "))),
        {}, [&](const QSqlQuery& q) {
            for (int i = 0; i < keys.size(); ++i)
                values << q.value(i).toString();
        });
    return values.join(u", ");
}

bool servesIndexFields(const QStringList& stored, const QStringList& defined)
{
    // The defined fields must be the leading fields of the stored index. Stored A, B, C serves the
    // definition A, B, but stored A does not, and neither does stored B, A.
    if (stored.size() < defined.size())
        return false;
    for (int i = 0; i < defined.size(); ++i) {
        if (stored[i].compare(defined[i], Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

QString Connection::addIndex(const QString& storedTable, const StoredIndex& index)
{
    ensureIndexCatalogue();
    QString warning;
    // Another program may add the same index at the same moment; under the lock the second one finds it.
    changeSchema([&] {
        const bool pg = dialect() == Dialect::Postgres;
        const std::vector<StoredColumn> existing = columns(storedTable);
        QStringList keys;
        QStringList parts;
        for (const QString& field : index.fields) {
            QString column;
            bool text = false;
            for (const StoredColumn& c : existing) {
                if (c.name.compare(field, Qt::CaseInsensitive) == 0) {
                    column = c.name;
                    text = c.text;
                }
            }
            if (column.isEmpty())
                throw TableError(
                    ErrorKind::UnknownField,
                    QStringLiteral("Kan ikke lage indeksen «%1»: feltet «%2» finnes ikke i tabellen «%3»")
                        .arg(index.name, field, storedTable));
            // Only text columns are wrapped in lower(), whatever the options say. The inner
            // parentheses mark the key as an expression, and the stored spelling of the column is
            // quoted rather than the definition's.
            const QString key = (index.options & IndexCaseInsensitive) && text
                                    ? QStringLiteral("(lower(%1))").arg(quote(column))
                                    : quote(column);
            // The bare keys go to doubledKey for grouping; the parts, with their direction, go
            // into the index.
            keys << key;
            parts << key + ((index.options & IndexDescending) ? QStringLiteral(" DESC NULLS LAST")
                                                              : QStringLiteral(" ASC NULLS FIRST"));
        }
        // An older database may hold two records with one key. The table must still open: the index
        // is made without uniqueness and the user told which key is doubled; the next open tries again.
        int options = index.options;
        bool storedWithoutUniqueness = false;
        // An index stored by an older definition, with other or fewer fields, is made again under its name.
        bool storedWithOtherFields = false;
        for (const StoredIndex& stored : indexes(storedTable)) {
            if (stored.name.compare(index.name, Qt::CaseInsensitive) != 0)
                continue;
            // An index with the wrong fields is rebuilt in any case, so the question of uniqueness
            // is asked only for one whose fields still serve.
            storedWithOtherFields = !servesIndexFields(stored.fields, index.fields);
            storedWithoutUniqueness =
                !storedWithOtherFields && (options & IndexUnique) && !(stored.options & IndexUnique);
        }
        if (options & IndexUnique) {
            const QString doubled = doubledKey(storedTable, keys);
            if (!doubled.isEmpty()) {
                options &= ~IndexUnique;
                warning = QStringLiteral("Verdien «%1» i «%2» finnes i flere poster i tabellen «%3». Gi hver "
                                         "post sin egen verdi: til da lages indeksen «%4» uten kontroll av "
                                         "like verdier.")
                              .arg(doubled, index.fields.join(u", "), storedTable, index.name);
                // The index without uniqueness is already in place and the values are still
                // doubled, so rebuilding it would change nothing. The warning is returned all the
                // same.
                if (storedWithoutUniqueness)
                    return;
            }
        }
        // The record's identity gives equal keys a fixed order. A unique index must not have it,
        // since no two entries would then be equal and doubled keys would be let through.
        if (!(options & IndexUnique))
            parts << quote(kId);
        // SQL index names are shared by all tables of a schema; a short digest keeps them apart and in
        // bounds.
        const QByteArray digest =
            QCryptographicHash::hash((storedTable.toLower() + u'/' + index.name.toLower()).toUtf8(),
                                     QCryptographicHash::Sha1)
                .toHex()
                .left(10);
        // The name is at most 34 characters: 3 for the prefix, 20 of the table name, an underscore
        // and 10 of the digest. The digest covers both full names in lower case, so the same index
        // gets the same name each time.
        const QString sqlName =
            QStringLiteral("ix_%1_%2").arg(storedTable.left(20), QString::fromLatin1(digest));
        // CREATE INDEX IF NOT EXISTS looks only at the name and would keep the old index, so that
        // one has to go first.
        if (storedWithoutUniqueness || storedWithOtherFields)
            run(QStringLiteral("DROP INDEX IF EXISTS %1").arg(qualified(sqlName)));
        // PostgreSQL takes no schema in front of the new index's name and puts the index in its
        // table's schema, so the name is quoted here but qualified in the DROP above.
        QString sql = QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                          .arg((options & IndexUnique) ? QStringLiteral("UNIQUE ") : QString(),
                               quote(sqlName), qualified(storedTable), parts.join(u", "));
        // SQLite does not accept these words in an index. It sorts NULL first when ascending and
        // last when descending by itself, so both databases end up with the same order.
        if (!pg)
            sql.replace(QStringLiteral(" NULLS FIRST"), QString())
                .replace(QStringLiteral(" NULLS LAST"), QString());
        run(sql);
        const QString upsert =
            pg ? QStringLiteral("INSERT INTO %1 (tabell, navn, visnavn, felt, valg) VALUES (?, ?, ?, ?, ?) "
                                "ON CONFLICT (tabell, navn) DO UPDATE SET visnavn = EXCLUDED.visnavn, "
                                "felt = EXCLUDED.felt, valg = EXCLUDED.valg")
               : QStringLiteral("INSERT OR REPLACE INTO %1 (tabell, navn, visnavn, felt, valg) "
                                "VALUES (?, ?, ?, ?, ?)");
        // The options stored are those the index was really made with. When uniqueness was left
        // out, a later call sees the difference and makes the index unique once the doubled values
        // are gone.
        run(upsert.arg(qualified(kIndexCatalogue)),
            {storedTable.toLower(), index.name.toLower(), index.name, index.fields.join(u';'), options});
    });
    return warning;
}

std::unique_ptr<TableLock> Connection::lockTable(const QString& storedTable, bool exclusive)
{
    // SQLite tables are locked through a file in the data folder, for example .lever.lock for the
    // table Lever; PostgreSQL tables through the server. Both use the name in lower case, so
    // programs that spell it differently meet at the same lock.
    if (dialect() == Dialect::Sqlite)
        return TableLock::onFile(
            QDir(m_folder).filePath(QStringLiteral(".%1.lock").arg(storedTable.toLower())), exclusive,
            storedTable);
    return TableLock::onServer(*m_link, m_schema + u'.' + storedTable.toLower(), exclusive, storedTable);
}

// Call this inside the transaction that reads the highest number and inserts the record. The lock
// lasts until that transaction ends; without one it would be released as soon as the statement
// finished.
void Connection::lockNumber(const QString& storedTable, const QString& field)
{
    if (dialect() == Dialect::Postgres) {
        // The key names schema, table and field, so numbering one field does not normally hold up
        // another. The SQLite branch updates no row, but needs the index catalogue to exist.
        run(QStringLiteral("SELECT pg_advisory_xact_lock(%1, hashtext(?))").arg(kNumberLockClass),
            {m_schema + u'.' + storedTable.toLower() + u'.' + field.toLower()});
    } else {
        // Taking the write lock now makes the read of the highest number and the insert one step.
        run(QStringLiteral("UPDATE %1 SET valg = valg WHERE 0 = 1").arg(qualified(kIndexCatalogue)));
    }
}

} // namespace tav::table
