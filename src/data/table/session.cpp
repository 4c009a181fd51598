/*
 * Keeps the context tables are opened in, on one of two back ends: SQLite files listed in an ini
 * file, or schemas of one PostgreSQL database listed in a registry table. The alias functions and
 * connection() call connect() themselves, and it returns at once when the session is already
 * connected, so callers only choose protocol, server and folder first. connection() turns an alias
 * into a Connection, opens the database link behind it when there is none yet, and keeps both for
 * later calls. Tables report themselves opened and closed, because disconnect() has to close them
 * before it lets go of the connections and links.
 */
#include "session.h"

#include "connection.h"
#include "table.h"
#include "tableerror.h"
#include "textfold.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>

#include <map>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tav::table {

namespace {

// One file of this name lies in each alias folder, so two aliases with the same folder share one
// database.
const QString kSqliteFile = QStringLiteral("tabeller.sqlite");
const QString kAliasFile = QStringLiteral("aliaser.ini");
// The lock has a file of its own: QSettings may put a new file in the ini file's place when it
// saves, and a lock on the replaced file would hold nobody back.
const QString kAliasLockFile = QStringLiteral(".aliaser.lock");
// Shared by every session of the process and never lowered, so a connection name is not given out
// twice.
int g_connectionCounter = 0;

// Holds the alias list's lock file while the list is rewritten; waits for another program's turn.
class AliasFileLock
{
public:
    // The file is created when missing and stays afterwards; only the lock on it matters. LOCK_EX
    // blocks until the program holding the lock lets go.
    explicit AliasFileLock(const QString& path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666))
    {
        if (m_fd >= 0 && ::flock(m_fd, LOCK_EX) == 0)
            return;
        // A constructor that throws gets no destructor call, so the descriptor is closed here.
        if (m_fd >= 0)
            ::close(m_fd);
        throw TableError(ErrorKind::Connection, QStringLiteral("Kan ikke låse databaselisten"), path);
    }
    // Closing the descriptor also releases the lock.
    ~AliasFileLock() { ::close(m_fd); }
    // A copy would close the same descriptor a second time and release the lock while the other
    // object still counts on it.
    AliasFileLock(const AliasFileLock&) = delete;
    AliasFileLock& operator=(const AliasFileLock&) = delete;

private:
    // Valid for the whole life of the object, since the constructor throws otherwise.
    int m_fd;
};

// Qt finds a connection by its name, and adding one under a name in use replaces the old one; the
// rising number keeps the links apart.
QString nextConnectionName()
{
    return QStringLiteral("tav-table-%1").arg(++g_connectionCounter);
}

// Reads "key=value key='quoted value'" as libpq does.
QHash<QString, QString> parseConninfo(const QString& text)
{
    // "host=db port=5433 password='a b'" gives db, 5433 and "a b". A key given twice keeps its
    // last value, and a remainder without '=' ends the reading without an error.
    QHash<QString, QString> result;
    int i = 0;
    const int n = text.size();
    while (i < n) {
        while (i < n && text.at(i).isSpace())
            ++i;
        // The key is all text up to the next '=', trimmed, so spaces may stand on both sides of
        // the sign.
        int eq = text.indexOf(u'=', i);
        if (eq < 0)
            break;
        const QString key = text.mid(i, eq - i).trimmed();
        i = eq + 1;
        // Because spaces after '=' are skipped, an empty value has to be written as ''.
        while (i < n && text.at(i).isSpace())
            ++i;
        QString value;
        if (i < n && text.at(i) == u'\'') {
            ++i;
            while (i < n && text.at(i) != u'\'') {
                // Inside quotes a backslash takes the next character as it is, so 'it\'s' gives
                // it's.
                if (text.at(i) == u'\\' && i + 1 < n)
                    ++i;
                value += text.at(i++);
            }
            // Steps past the closing quote. Where the quote is never closed, i ends at n + 1,
            // which stops the outer loop as well.
            ++i;
        } else {
            while (i < n && !text.at(i).isSpace())
                value += text.at(i++);
        }
        result.insert(key, value);
    }
    return result;
}

} // namespace

// The state behind a Session. serverLink is used on TCP/IP and fileLinks on Single User. Members
// are destroyed in reverse order, so the connections go before the links they were made from.
struct Session::Private
{
    Protocol protocol = Protocol::SingleUser;
    QString server;
    QString role;
    QString sortMemory = QString::fromLatin1(kDefaultSortMemory);
    QString aliasFolder;
    QString schemaPrefix;
    // Set only when connect() has finished all its steps.
    bool connected = false;
    // One link serves all aliases on the server; each alias differs only by its schema.
    std::shared_ptr<DatabaseLink> serverLink;
    std::map<QString, std::shared_ptr<DatabaseLink>> fileLinks; // by database file
    std::map<QString, std::unique_ptr<Connection>> connections; // by alias in lower case
    // Not owned. tableOpened() and tableClosed() keep the list equal to the tables that are open.
    std::vector<Table*> openTables;

    QString registrySchema() const { return schemaPrefix + QStringLiteral("tav"); }
    // With the prefix "test_" the alias "Firma" lives in the schema test_firma. The prefix is
    // already in lower case from setSchemaPrefix().
    QString aliasSchema(const QString& alias) const { return schemaPrefix + alias.toLower(); }
    // Schema and name are quoted one by one; quoted together, the dot would become part of a
    // single name.
    QString registryTable() const
    {
        return Connection::quote(registrySchema()) + QStringLiteral(".") +
               Connection::quote(QStringLiteral("alias"));
    }
    // Needs serverLink, so it may be used only from the middle of connect() until disconnect().
    QSqlDatabase serverDb() const { return serverLink->database(); }
    // Works as the firm's role from here on; nothing resets it, so it holds for the whole connection.
    void setRole(const QString& user, const QString& database) const
    {
        QSqlQuery q(serverDb());
        // SET ROLE takes no bound values, so the role goes into the text as a quoted name.
        if (q.exec(QStringLiteral("SET ROLE %1").arg(Connection::quote(role))))
            return;
        const QString code = q.lastError().nativeErrorCode();
        // The command an administrator runs to set the server up, shown as part of the error
        // detail.
        const QString setUp =
            QStringLiteral("tavadmin oppsett --database %1 --firmarolle %2 %3").arg(database, role, user);
        // PostgreSQL's code for lacking privilege: the role exists, but the login is not a member
        // of it.
        if (code == QLatin1String("42501"))
            throw TableError(ErrorKind::Access, QStringLiteral("Ingen tilgang til firmaets database"),
                             QStringLiteral("Brukeren «%1» er ikke medlem av rollen «%2» på serveren. "
                                            "Administrator gir tilgang med: GRANT %3 TO %4; (eller: %5)")
                                 .arg(user, role, Connection::quote(role), Connection::quote(user), setUp));
        // PostgreSQL's code for an invalid parameter value, which SET ROLE gives for a role that
        // does not exist.
        if (code == QLatin1String("22023"))
            throw TableError(ErrorKind::Access, QStringLiteral("Ingen tilgang til firmaets database"),
                             QStringLiteral("Rollen «%1» finnes ikke på serveren. Administrator setter opp "
                                            "serveren med: %2")
                                 .arg(role, setUp));
        throw TableError(ErrorKind::Connection, QStringLiteral("Kan ikke bruke rollen «%1»").arg(role),
                         q.lastError().text());
    }
    // Runs one statement on the server link and throws on failure with the server's own text.
    // Values are bound to the '?' marks in list order.
    void exec(const QString& sql, const QVariantList& params = {}) const
    {
        QSqlQuery q(serverDb());
        bool ok = false;
        if (params.isEmpty()) {
            ok = q.exec(sql); // schema statements cannot be prepared
        } else {
            q.prepare(sql);
            for (const QVariant& p : params)
                q.addBindValue(p);
            ok = q.exec();
        }
        if (!ok)
            throw TableError(ErrorKind::Database, QStringLiteral("Databasefeil"), q.lastError().text());
    }
};

Session::Session() : d(std::make_unique<Private>()) {}

// Tables still open are closed while d exists, since closing them calls back into tableClosed().
Session::~Session()
{
    disconnect();
}

QString Session::protocolName(Protocol protocol)
{
    return protocol == Protocol::TcpIp ? QStringLiteral("TCP/IP") : QStringLiteral("Single User");
}

// Case is ignored but spaces are not trimmed. On false, *protocol is left as it was.
bool Session::protocolFromName(const QString& name, Protocol* protocol)
{
    if (name.compare(QStringLiteral("Single User"), Qt::CaseInsensitive) == 0) {
        *protocol = Protocol::SingleUser;
        return true;
    }
    if (name.compare(QStringLiteral("TCP/IP"), Qt::CaseInsensitive) == 0) {
        *protocol = Protocol::TcpIp;
        return true;
    }
    return false;
}

// The links and connections held belong to the protocol they were opened with, so a change has to
// wait for disconnect().
void Session::setProtocol(Protocol protocol)
{
    if (d->connected)
        throw TableError(ErrorKind::State,
                         QStringLiteral("Protokollen kan ikke endres mens databasen er tilkoblet"));
    d->protocol = protocol;
}

Protocol Session::protocol() const
{
    return d->protocol;
}

// Read by connect() only; a new text set while connected counts from the next connect().
void Session::setServer(const QString& conninfo)
{
    d->server = conninfo;
}

QString Session::server() const
{
    return d->server;
}

// Takes effect at the next connect(), which switches to the role before it creates anything.
void Session::setRole(const QString& role)
{
    d->role = role;
}

QString Session::role() const
{
    return d->role;
}

void Session::setSortMemory(const QString& amount)
{
    // "64MB" and "1GB" pass; "0MB", "64 MB", "64mb" and numbers of eight digits do not. The result
    // is copied to the server link in connect().
    static const QRegularExpression form(QStringLiteral("^[1-9][0-9]{0,6}(kB|MB|GB)$"));
    const QString given = amount.trimmed();
    d->sortMemory = form.match(given).hasMatch() ? given : QString::fromLatin1(kDefaultSortMemory);
}

QString Session::sortMemory() const
{
    return d->sortMemory;
}

void Session::setAliasFolder(const QString& folder)
{
    d->aliasFolder = folder;
}

QString Session::aliasFolder() const
{
    return d->aliasFolder;
}

// Lower case, as aliasSchema() makes the alias: quoted names are case-sensitive in PostgreSQL, so
// mixed case would lead to different schemas.
void Session::setSchemaPrefix(const QString& prefix)
{
    d->schemaPrefix = prefix.toLower();
}

QString Session::schemaPrefix() const
{
    return d->schemaPrefix;
}

void Session::connect()
{
    if (d->connected)
        return;
    // Only the folder is made ready here; each SQLite file is opened when connection() first needs
    // it.
    if (d->protocol == Protocol::SingleUser) {
        if (d->aliasFolder.isEmpty() || !QDir().mkpath(d->aliasFolder))
            throw TableError(ErrorKind::Connection, QStringLiteral("Finner ikke databasemappen"),
                             d->aliasFolder);
        d->connected = true;
        return;
    }
    const QHash<QString, QString> info = parseConninfo(d->server);
    auto link = std::make_shared<DatabaseLink>(Dialect::Postgres, nextConnectionName());
    {
        // Qt wants no handle left when a named connection is removed, so this one lives in a block
        // that ends before the link does, also when open() fails.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), link->connectionName);
        // Keys left out get the local machine, port 5432 and the default database name. Of the
        // parsed keys, only these five are used.
        db.setHostName(info.value(QStringLiteral("host"), QStringLiteral("127.0.0.1")));
        db.setPort(info.value(QStringLiteral("port"), QStringLiteral("5432")).toInt());
        db.setUserName(info.value(QStringLiteral("user")));
        db.setPassword(info.value(QStringLiteral("password")));
        db.setDatabaseName(info.value(QStringLiteral("dbname"), QStringLiteral("tavlorinken")));
        db.setConnectOptions(QStringLiteral("connect_timeout=5"));
        if (!db.open())
            throw TableError(ErrorKind::Connection, QStringLiteral("Finner ikke databaseserveren"),
                             db.lastError().text());
    }
    // Set before the session counts as connected, because setRole() and exec() reach the server
    // through it.
    d->serverLink = link;
    try {
        // The role is taken before the schema and table below are created, so that they belong to
        // the role and not to the login.
        if (!d->role.isEmpty())
            d->setRole(info.value(QStringLiteral("user")),
                       info.value(QStringLiteral("dbname"), QStringLiteral("tavlorinken")));
        link->role = d->role;
        link->sortMemory = d->sortMemory;
        // Keeps notices quiet, such as the one for a schema that already exists.
        d->exec(QStringLiteral("SET client_min_messages TO warning"));
        Connection registry(link, d->registrySchema(), QString());
        registry.ensureSchema();
        // The serial number keeps the order in which aliases were added, and the primary key gives
        // addAlias() a conflict to skip.
        registry.ensurePlainTable(QStringLiteral("alias"),
                                  QStringLiteral("nr serial, navn text PRIMARY KEY, mappe text NOT NULL"));
    } catch (...) {
        // A half-made connection is dropped, so the next connect() starts from the beginning.
        d->serverLink.reset();
        throw;
    }
    d->connected = true;
}

void Session::disconnect()
{
    // Each close() must take its table off the list through tableClosed(), or this loop would not
    // end. Taking the last one first keeps that removal cheap.
    while (!d->openTables.empty())
        d->openTables.back()->close();
    // References handed out by connection() end here. On a session that is not connected, all of
    // these steps do nothing.
    d->connections.clear();
    d->fileLinks.clear();
    d->serverLink.reset();
    d->connected = false;
}

bool Session::isConnected() const
{
    return d->connected;
}

// Names come back spelled as they were added, though look-ups ignore case.
QStringList Session::aliasNames()
{
    connect();
    QStringList names;
    if (d->protocol == Protocol::SingleUser) {
        QSettings ini(QDir(d->aliasFolder).filePath(kAliasFile), QSettings::IniFormat);
        const int n = ini.beginReadArray(QStringLiteral("aliaser"));
        for (int i = 0; i < n; ++i) {
            ini.setArrayIndex(i);
            names << ini.value(QStringLiteral("navn")).toString();
        }
        ini.endArray();
        return names;
    }
    QSqlQuery q(d->serverDb());
    if (!q.exec(QStringLiteral("SELECT navn FROM %1 ORDER BY nr").arg(d->registryTable())))
        throw TableError(ErrorKind::Database, QStringLiteral("Kan ikke lese databaselisten"),
                         q.lastError().text());
    while (q.next())
        names << q.value(0).toString();
    return names;
}

// An alias counts as existing only when it has a folder, which is why addAlias() does not store an
// empty one.
bool Session::isAlias(const QString& name)
{
    return !aliasFolder(name).isEmpty();
}

QString Session::aliasFolder(const QString& name)
{
    connect();
    if (d->protocol == Protocol::SingleUser) {
        QSettings ini(QDir(d->aliasFolder).filePath(kAliasFile), QSettings::IniFormat);
        const int n = ini.beginReadArray(QStringLiteral("aliaser"));
        QString folder;
        // Stops at the first matching name that has a folder.
        for (int i = 0; i < n && folder.isEmpty(); ++i) {
            ini.setArrayIndex(i);
            if (ini.value(QStringLiteral("navn")).toString().compare(name, Qt::CaseInsensitive) == 0)
                folder = ini.value(QStringLiteral("mappe")).toString();
        }
        ini.endArray();
        return folder;
    }
    QSqlQuery q(d->serverDb());
    q.prepare(QStringLiteral("SELECT mappe FROM %1 WHERE lower(navn) = lower(?)").arg(d->registryTable()));
    q.addBindValue(name);
    if (!q.exec())
        throw TableError(ErrorKind::Database, QStringLiteral("Kan ikke lese databaselisten"),
                         q.lastError().text());
    // An unknown name gives an empty text, not an error; connection() makes it one.
    return q.next() ? q.value(0).toString() : QString();
}

void Session::addAlias(const QString& name, const QString& folder)
{
    connect();
    // On the server a folder is optional, since the tables lie in a schema.
    if (name.trimmed().isEmpty() || (d->protocol == Protocol::SingleUser && folder.trimmed().isEmpty()))
        throw TableError(ErrorKind::NoAlias, QStringLiteral("En database må ha navn og mappe"));
    // A first look without the lock, so an alias already there costs no waiting.
    if (!aliasFolder(name).isEmpty())
        return;
    if (d->protocol == Protocol::SingleUser) {
        // Programs starting together all add the alias: under the lock each one looks again, and a
        // name another one added meanwhile is neither added twice nor lost to a second rewrite.
        const AliasFileLock lock(QDir(d->aliasFolder).filePath(kAliasLockFile));
        if (!aliasFolder(name).isEmpty())
            return;
        // The array is written anew as a whole, so the names and folders in it are read first,
        // under the lock.
        const QStringList names = aliasNames();
        QSettings ini(QDir(d->aliasFolder).filePath(kAliasFile), QSettings::IniFormat);
        QStringList folders;
        const int n = ini.beginReadArray(QStringLiteral("aliaser"));
        for (int i = 0; i < n; ++i) {
            ini.setArrayIndex(i);
            folders << ini.value(QStringLiteral("mappe")).toString();
        }
        ini.endArray();
        ini.beginWriteArray(QStringLiteral("aliaser"), n + 1);
        // Indexes 0 to n - 1 repeat the old entries in their order, and index n is the new one.
        for (int i = 0; i <= n; ++i) {
            ini.setArrayIndex(i);
            ini.setValue(QStringLiteral("navn"), i < n ? names.value(i) : name);
            ini.setValue(QStringLiteral("mappe"), i < n ? folders.value(i) : folder);
        }
        ini.endArray();
        // Puts the list into the file while the lock is still held, so the next program to get the
        // lock reads it complete.
        ini.sync();
        return;
    }
    // Another program may have added the name since the look above; the conflict is then skipped
    // and its folder kept. An empty folder is replaced by the name, as an empty one would read as
    // no alias.
    d->exec(QStringLiteral("INSERT INTO %1 (navn, mappe) VALUES (?, ?) ON CONFLICT DO NOTHING")
                .arg(d->registryTable()),
            {name, folder.isEmpty() ? name : folder});
}

Connection& Session::connection(const QString& alias)
{
    connect();
    // Keyed in lower case, so "Firma" and "FIRMA" give the same Connection.
    auto it = d->connections.find(alias.toLower());
    if (it != d->connections.end())
        return *it->second;
    const QString folder = aliasFolder(alias);
    if (folder.isEmpty())
        throw TableError(ErrorKind::NoAlias, QStringLiteral("Databasen «%1» finnes ikke").arg(alias));
    std::unique_ptr<Connection> conn;
    if (d->protocol == Protocol::SingleUser) {
        if (!QDir().mkpath(folder))
            throw TableError(ErrorKind::Connection, QStringLiteral("Finner ikke databasemappen"), folder);
        // The absolute path is the key of fileLinks, so a relative and an absolute spelling of a
        // folder meet in one link.
        const QString file = QFileInfo(QDir(folder).filePath(kSqliteFile)).absoluteFilePath();
        // Creates an empty entry when the file is new. If opening fails below, the entry stays
        // empty, and the next call tries again.
        std::shared_ptr<DatabaseLink>& link = d->fileLinks[file];
        if (!link) {
            auto fresh = std::make_shared<DatabaseLink>(Dialect::Sqlite, nextConnectionName());
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), fresh->connectionName);
            db.setDatabaseName(file);
            // Waits up to ten seconds for another program's lock before a statement fails as busy.
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
            if (!db.open())
                throw TableError(ErrorKind::Connection,
                                 QStringLiteral("Kan ikke åpne databasen «%1»").arg(alias),
                                 db.lastError().text());
            QSqlQuery q(db);
            // WAL lets readers work while one program writes. FULL syncs the log at every commit, so a
            // record reported saved also survives a power cut (NORMAL only survives a program crash).
            q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
            q.exec(QStringLiteral("PRAGMA synchronous=FULL"));
            // 16 MB of page cache: walking a view reads its records twice (keys, then pages), and the
            // default 2 MB let the second read go back to the file.
            q.exec(QStringLiteral("PRAGMA cache_size=-16384"));
            // SQLite keeps added functions per connection, so each new link needs this before a
            // text search can run on it.
            addSearchFold(sqliteHandle(db));
            // Stored only now, so a link found in the map is fully set up.
            link = fresh;
        }
        conn = std::make_unique<Connection>(link, QString(), QFileInfo(file).absolutePath());
    } else {
        // All aliases on the server share serverLink, and the schema is made on first use.
        conn = std::make_unique<Connection>(d->serverLink, d->aliasSchema(alias), folder);
        conn->ensureSchema();
    }
    // The reference is taken before the pointer moves into the map; the object itself stays in
    // place until disconnect().
    Connection& result = *conn;
    d->connections[alias.toLower()] = std::move(conn);
    return result;
}

// The session keeps only the pointer, so a table has to report its closing before it is destroyed.
void Session::tableOpened(Table* table)
{
    d->openTables.push_back(table);
}

void Session::tableClosed(Table* table)
{
    // A table that is not in the list changes nothing.
    auto& list = d->openTables;
    list.erase(std::remove(list.begin(), list.end(), table), list.end());
}

} // namespace tav::table
