#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace tav::table {
class Session;
}

namespace tav {

// The server name used when none is stored; also the word the hosts-file lookup searches for.
inline const QString kDefaultServerName = QStringLiteral("tavserver");
// The program's own database alias.
inline const QString kProgramAlias = QStringLiteral("Tavlorinken");
inline constexpr int kDefaultServerPort = 5432;

// Where a "TCP/IP" server name points: "name" or "name@address", either with an optional ":port".
struct ServerAddress
{
    QString name; // the part before "@" (without a port)
    QString host; // the address after "@", else the name
    int port = kDefaultServerPort;
};
ServerAddress parseServerName(const QString& server);

// A libpq conninfo text for the server; every value quoted, so a password or name can hold blanks,
// quotes or "=" without changing what the text means.
QString serverConnInfo(const ServerAddress& address, const QString& user, const QString& password,
                       const QString& database);

// True when something accepts a TCP connection on host:port within the time-out.
bool serverPortAnswers(const QString& host, int port, int timeoutMs);

// The connection of the data module: the client's engine (server name, protocol, user, active) over
// the table layer's session, and the procedure that brings both up at start.
class DatabaseConnection
{
public:
    enum class Outcome {
        Connected, // tables opened
        Terminate, // the application was asked to terminate (login refused, session failed)
        Exit       // the process was told to end with exitCode() (server not reached)
    };

    // What the procedure needs from outside it.
    struct Hooks
    {
        std::function<bool()> login;          // the login dialog "Pålogging": true when logged in
        std::function<QString()> password;    // the password of the user for a server login
        std::function<void()> openAllTables;  // the data module's open all tables
        std::function<void(int)> exitProcess; // ends the process (none: connect() returns Exit)
        std::function<void()> terminate;      // asks the application to terminate
    };

    explicit DatabaseConnection(table::Session& session);

    Outcome connect(const Hooks& hooks);
    int exitCode() const { return m_exitCode; }

    // The engine's state as the log and the error windows name it.
    QString serverName() const { return m_serverName; }
    QString protocolName() const { return m_protocolName; }
    QString userName() const { return m_userName; }
    bool isActive() const { return m_active; }

    // The names the login dialog offers (the platform has no "IPX/SPX").
    static QStringList protocolNames();
    // Database name on a PostgreSQL server: "Net_Database", default "tavlorinken".
    static QString serverDatabaseName();
    // The firm's role on that server, which owns every table and which each user works as:
    // "Net_Firmarolle", default the database name; lower case, as the server folds unquoted names.
    static QString firmRoleName();

    // Seconds the engine waits for a server to answer.
    static constexpr int kServerTimeoutMs = 5000;

private:
    Outcome fail(int code, const QString& text, const QString& detail, const Hooks& hooks);
    bool activateEngine(const Hooks& hooks);
    void checkAlias();

    table::Session& m_session;
    QString m_serverName;
    QString m_protocolName;
    QString m_userName;
    bool m_active = false;
    int m_exitCode = 0;
};

} // namespace tav
