#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace tav::table {

class Connection;
class Table;

// How the session reaches its tables.
enum class Protocol {
    SingleUser, // "Single User": one SQLite file per alias folder, no server
    TcpIp       // "TCP/IP": a PostgreSQL server, one schema per alias
};

// The context in which tables are opened: the back end, the alias list (alias name -> folder) and the
// connections to the databases. One per data module; a second session is a second program's view.
// Used from one thread.
class Session
{
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    static QString protocolName(Protocol protocol);                        // "Single User", "TCP/IP"
    static bool protocolFromName(const QString& name, Protocol* protocol); // false for any other name

    void setProtocol(Protocol protocol); // only while disconnected
    Protocol protocol() const;
    // Server of the TCP/IP back end as a libpq conninfo text ("host=... port=... user=... dbname=...").
    void setServer(const QString& conninfo);
    QString server() const;
    // The role the TCP/IP back end works as (SET ROLE) on every connection it opens, so every schema,
    // table and sequence it creates belongs to the firm and every member reads and writes them; empty:
    // the login role itself.
    void setRole(const QString& role);
    QString role() const;
    // The memory (PostgreSQL's form: a whole number and kB, MB or GB) a sum added in a view's order may
    // sort its terms in on the TCP/IP back end, where the server's own setting is smaller; any other text
    // gives the default.
    static constexpr const char* kDefaultSortMemory = "64MB";
    void setSortMemory(const QString& amount);
    QString sortMemory() const;
    // Folder holding the alias list of the Single User back end ("aliaser.ini").
    void setAliasFolder(const QString& folder);
    QString aliasFolder() const;
    // Prefix of every schema the TCP/IP back end uses, so several sessions can share one server apart.
    void setSchemaPrefix(const QString& prefix);
    QString schemaPrefix() const;

    // Throws TableError(Connection) when the server or folder cannot be reached, TableError(Access)
    // when the login is no member of the role (or the role is missing), with the remedy as detail.
    void connect();
    void disconnect(); // closes every table of the session first
    bool isConnected() const;

    QStringList aliasNames();                                  // in the order they were added
    bool isAlias(const QString& name);                         // compared case-insensitively
    void addAlias(const QString& name, const QString& folder); // an existing name keeps its folder
    QString aliasFolder(const QString& name);                  // empty when no alias

    // The connection serving an alias (the table layer's own use); throws TableError(NoAlias).
    Connection& connection(const QString& alias);

private:
    friend class Table;
    void tableOpened(Table* table);
    void tableClosed(Table* table);
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace tav::table
