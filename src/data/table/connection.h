#pragma once

#include "heldsaves.h"
#include "tabledef.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tav::table {

struct AheadCount;
class CountWorker;
class ResultRow;

enum class Dialect { Sqlite, Postgres };

// The SQLite driver's own handle of an open connection; null for another driver or a closed one.
sqlite3* sqliteHandle(const QSqlDatabase& db);

// What the connection needs to know about one stored column.
struct StoredColumn
{
    QString name;
    int textLength = -1; // declared length of a text column, -1 when unknown or not text
    bool text = false;
};

// An index as recorded beside the tables, so every program sees the indexes every other one added.
struct StoredIndex
{
    QString name;
    QStringList fields;
    int options = 0;
};

// Whether a stored index orders by the defined fields first, whatever their letter case. An index only
// grows: one a newer program stored with more fields serves an older definition as it is.
bool servesIndexFields(const QStringList& stored, const QStringList& defined);

// One open database link (a SQLite file, or a PostgreSQL connection shared by every alias of a session)
// with its transaction depth and its cache of prepared statements.
struct DatabaseLink
{
    DatabaseLink(Dialect dialect, const QString& connectionName);
    ~DatabaseLink();
    Dialect dialect;
    QString connectionName;
    int depth = 0;
    quint64 transactions = 0;        // outermost transactions begun, so a read can tell which one it was in
    bool failed = false;             // an inner guard rolled back: the outermost one must not commit
    bool handingRows = false;        // a statement's rows are going to a caller; no other statement may run
    int collectors = 0;              // guards now collecting the saves of posted records
    std::vector<HeldSave> heldSaves; // PostgreSQL: updates not sent yet, in the order they were posted
    QHash<QString, QSqlQuery> statements;
    sqlite3* sqliteHandle = nullptr;                // the SQLite driver's own handle, once asked for
    QHash<QString, sqlite3_stmt*> sqliteStatements; // prepared on that handle for Connection::read
    QHash<QString, int> sharedLocks; // in-process holders per lock key (PostgreSQL locks stack per link)
    QHash<QString, bool> exclusiveLocks;
    QString role;                         // PostgreSQL: the role the link works as (SET ROLE), if any
    QString sortMemory;                   // PostgreSQL: the least work memory of a statement that sorts
    std::unique_ptr<CountWorker> counter; // PostgreSQL: counts views ahead on a second connection
    std::optional<bool> serverFold;       // whether the database folds texts for searches (textfold.h)
    QSqlDatabase database() const { return QSqlDatabase::database(connectionName, false); }
};

class TableLock;

// The table layer's only door to SQL: one alias on one database link. Identifiers are always quoted and
// values always bound; callers pass SQL built from quoted identifiers and placeholders only.
class Connection
{
public:
    Connection(std::shared_ptr<DatabaseLink> link, const QString& schema, const QString& folder);
    ~Connection();

    Dialect dialect() const { return m_link->dialect; }
    QString schema() const { return m_schema; }
    QString folder() const { return m_folder; }
    DatabaseLink& link() const { return *m_link; }

    static QString quote(const QString& identifier);
    QString qualified(const QString& table) const; // the table's name as SQL, with its schema

    // Runs a statement with bound values; each row goes to perRow. Throws TableError(Database).
    void run(const QString& sql, const QVariantList& params = {},
             const std::function<void(const QSqlQuery&)>& perRow = {});
    // The same for a query whose rows are read cell by cell: on SQLite the statement is stepped on the
    // driver's handle, so no value is made that perRow does not ask for.
    void read(const QString& sql, const QVariantList& params,
              const std::function<void(const ResultRow&)>& perRow);
    // The same for a query that sorts many rows: on PostgreSQL, outside a transaction, in one of its own
    // with the link's sort memory where the server's setting is smaller, so the sort is not written out,
    // and sorting in parallel where the table is large (SqlBuilder::sortSettings).
    void runSorting(const QString& sql, const QVariantList& params,
                    const std::function<void(const QSqlQuery&)>& perRow);
    int runCount(const QString& sql, const QVariantList& params = {}); // rows affected
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // Runs an INSERT and gives the new record's identity: the statement's RETURNING row on PostgreSQL,
    // the last row id on SQLite (whose RETURNING costs a temporary table per statement).
    QVariant insert(const QString& sql, const QVariantList& params);
    void forget(); // drops prepared statements after the schema changed

    // Starts a view's count on the link's second connection (PostgreSQL, outside a transaction), so it
    // may be ready when the view is first read; sql gives the count and the snapshot it was taken in
    // (SqlBuilder::countAndSnapshot). Null where no count can be begun.
    std::shared_ptr<AheadCount> countAhead(const QString& sql, const QVariantList& params);
    // The count begun ahead when it is done and nothing has been committed on the server since it was
    // taken (the snapshot is the same), so it is what counting now would give; empty when it is not done,
    // failed, something was committed since or a transaction is open, and the caller counts itself.
    std::optional<qint64> takeAheadCount(AheadCount& ahead);

    void begin();
    void commit(); // sends the held saves first; when that fails, the transaction stays open
    void rollback();
    // Inside a transaction the saves of posted records may be collected (while any collector is on): on
    // PostgreSQL each update is then held and sent together with the others before the next statement or
    // the commit, in the order posted. A held record that another user changed meanwhile fails the whole
    // transaction with the usual message; nothing of it is stored.
    void collectSaves(bool on);
    bool holdsSaves() const;
    void holdSave(HeldSave save);
    bool inTransaction() const { return m_link->depth > 0; }
    // The number of the transaction now open (each outermost one gets the next), 0 outside one.
    quint64 transactionNumber() const { return m_link->depth > 0 ? m_link->transactions : 0; }

    // Schema.
    QString storedTableName(const QString& name); // the stored spelling of a table, empty when missing
    std::vector<StoredColumn> columns(const QString& storedTable);
    // Creates the table or adds its missing fields; returns the stored table name.
    QString ensureTable(const TableDef& def);
    // Creates the connection's schema when it is missing (PostgreSQL; nothing on SQLite).
    void ensureSchema();
    // Creates a table of the layer's own (not a defined table) when it is missing.
    void ensurePlainTable(const QString& table, const QString& columnsSql);
    // Runs a change of the schema in a transaction under the lock every program takes for that (the
    // write lock on SQLite, an advisory lock per schema on PostgreSQL); the change looks again at what
    // exists, since another program may have made it while this one waited.
    void changeSchema(const std::function<void()>& change);
    QString sqlType(const FieldDef& field) const;
    std::vector<StoredIndex> indexes(const QString& storedTable);
    // Adds the index (or makes a stored one unique that was not); an empty text, or when the records
    // hold a doubled key the warning that the index was made without uniqueness.
    QString addIndex(const QString& storedTable, const StoredIndex& index);

    // Locks that other programs see; throws TableError(Locked).
    std::unique_ptr<TableLock> lockTable(const QString& storedTable, bool exclusive);
    // Serialises taking a number of one field across programs until the transaction ends.
    void lockNumber(const QString& storedTable, const QString& field);

private:
    void ensureIndexCatalogue();
    QString createStatement(const TableDef& def, const std::vector<const FieldDef*>& stored) const;
    // The statements that bring a stored table up to the definition's fields; empty when it is.
    QStringList tableChanges(const QString& storedTable, const std::vector<const FieldDef*>& stored);
    // A statement started while another hands out its rows would lose the outer result (PostgreSQL's
    // driver) or reset or finalize a statement still being stepped (the caches here): refused.
    void refuseWhileHandingRows() const;
    QSqlQuery& prepared(const QString& sql);
    sqlite3_stmt* sqliteStatement(const QString& sql);
    // The first key (its values joined) that more than one record holds; empty when none does.
    QString doubledKey(const QString& storedTable, const QStringList& keys);
    // Runs a prepared statement with its values, again while another program's schema change gets in its
    // way; the query is ready to read its rows.
    QSqlQuery& execPrepared(const QString& sql, const QVariantList& params);
    // Sends the held saves: one statement per run of records of one table with the same fields written.
    void sendHeldSaves();
    // Runs a statement without values, again while another program's schema change gets in its way.
    void execDirect(QSqlQuery& query, const QString& sql);

    std::shared_ptr<DatabaseLink> m_link;
    QString m_schema;
    QString m_folder;
    bool m_catalogueReady = false;
};

} // namespace tav::table
