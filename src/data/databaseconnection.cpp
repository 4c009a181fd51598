/*
 * Brings the database connection up at program start and turns each failure into an error window
 * and an outcome. connect runs the steps in a fixed order: login, dropping an old connection,
 * choosing server, protocol and user, activateEngine, the session's own connect, the alias check,
 * and last the opening of tables. activateEngine reads the names connect has just stored in the
 * members, so they must be set before it runs. Failures after the login go through fail, which
 * decides by its code whether the application is asked to quit or the process is told to exit.
 */
#include "databaseconnection.h"

#include "core/appstate.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/progress.h"
#include "core/settings.h"
#include "data/rules/lastentry.h"
#include "data/rules/timesettings.h"
#include "data/table/session.h"
#include "data/table/tableerror.h"

#include <QCoreApplication>
#include <QDate>
#include <QMetaObject>
#include <QTcpSocket>

#include <cstdlib>

namespace tav {

namespace {

const QString kSingleUser = QStringLiteral("Single User");
const QString kTcpIp = QStringLiteral("TCP/IP");

// A conninfo value in single quotes with backslash and quote escaped, as libpq reads it.
QString quoted(const QString& value)
{
    QString v = value;
    // Backslashes are doubled first; done after the quotes, this would also double the backslash
    // that escapes each quote. The value o'b comes out as 'o\'b'.
    v.replace(u'\\', QStringLiteral("\\\\"));
    v.replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + v + u'\'';
}

// Splits an optional ":port" off the end; a port that is not a number 1..65535 stays part of the name.
QString takePort(QString text, int* port)
{
    // The last colon is the one tried: "tav@db1:5433" sets the port to 5433 and returns "tav@db1".
    // When no valid port follows, *port keeps the value the caller gave it.
    const qsizetype colon = text.lastIndexOf(u':');
    if (colon < 0)
        return text;
    bool ok = false;
    const int p = text.mid(colon + 1).toInt(&ok);
    if (ok && p > 0 && p <= 65535) {
        *port = p;
        text.truncate(colon);
    }
    return text;
}

} // namespace

// The port comes off first, so it ends up in neither name nor host: "tav@db1:5433" gives name
// "tav", host "db1" and port 5433. A plain "tav" serves as both name and host, and so does "tav@",
// whose address is empty.
ServerAddress parseServerName(const QString& server)
{
    ServerAddress a;
    const QString text = takePort(server.trimmed(), &a.port);
    const qsizetype at = text.indexOf(u'@');
    a.name = at < 0 ? text : text.left(at);
    a.host = at < 0 ? text : text.mid(at + 1);
    if (a.host.isEmpty())
        a.host = a.name;
    return a;
}

QString serverConnInfo(const ServerAddress& address, const QString& user, const QString& password,
                       const QString& database)
{
    QString info = QStringLiteral("host=") + quoted(address.host) + QStringLiteral(" port=") +
                   QString::number(address.port) + QStringLiteral(" user=") + quoted(user) +
                   QStringLiteral(" dbname=") + quoted(database);
    // An empty password is left out rather than sent as an empty value, so libpq can still find
    // one in its own sources, such as a password file.
    if (!password.isEmpty())
        info += QStringLiteral(" password=") + quoted(password);
    return info;
}

bool serverPortAnswers(const QString& host, int port, int timeoutMs)
{
    if (host.isEmpty())
        return false;
    QTcpSocket socket;
    // The cast keeps the number whole for ports from parseServerName, which are 1 to 65535. The
    // wait below blocks the calling thread for up to timeoutMs.
    socket.connectToHost(host, quint16(port));
    const bool answered = socket.waitForConnected(timeoutMs);
    socket.abort();
    return answered;
}

DatabaseConnection::DatabaseConnection(table::Session& session) : m_session(session) {}

QStringList DatabaseConnection::protocolNames()
{
    return {kSingleUser, kTcpIp};
}

QString DatabaseConnection::serverDatabaseName()
{
    const QString name = settings().readString(QStringLiteral("Net_Database"));
    return name.isEmpty() ? QStringLiteral("tavlorinken") : name;
}

QString DatabaseConnection::firmRoleName()
{
    const QString role = settings().readString(QStringLiteral("Net_Firmarolle"));
    return (role.isEmpty() ? serverDatabaseName() : role).toLower();
}

// Shared end of the failing steps of connect: 4097 when the old connection cannot be dropped, 4098
// when the engine does not come up, 4099 when the session cannot connect. It closes the progress
// display itself, so connect can return its result directly.
DatabaseConnection::Outcome DatabaseConnection::fail(int code, const QString& text, const QString& detail,
                                                     const Hooks& hooks)
{
    showError(code, text, detail);
    progress().end();
    if (code == 4099) {
        // Without a hook the quit is queued, because a direct call before the event loop runs has
        // no effect. The queued one is carried out once the loop starts, after connect has
        // returned.
        if (hooks.terminate)
            hooks.terminate();
        else if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
        return Outcome::Terminate;
    }
    // Kept for exitCode(), since without an exitProcess hook the caller gets Outcome::Exit and has
    // to end the process itself. The 4099 path above leaves it unchanged.
    m_exitCode = code;
    // Ending the process is the composition root's: the start-up always gives this hook.
    if (hooks.exitProcess)
        hooks.exitProcess(code);
    return Outcome::Exit;
}

bool DatabaseConnection::activateEngine(const Hooks& hooks)
{
    // Needs m_protocolName, m_serverName and m_userName set by connect. It returns false when the
    // server cannot be reached and may also throw a TableError, which connect treats the same way.
    table::Protocol protocol = m_session.protocol();
    if (m_protocolName == QLatin1String("IPX/SPX"))
        return false; // no such network here: as good as a server that does not answer
    // The session's protocol is replaced only when the name is recognised; otherwise the one it
    // already has stays in force and decides the branch below.
    if (table::Session::protocolFromName(m_protocolName, &protocol))
        m_session.setProtocol(protocol);
    m_session.setAliasFolder(settings().folder(QStringLiteral("data\\ff2")));
    if (m_session.protocol() == table::Protocol::TcpIp) {
        const ServerAddress address = parseServerName(m_serverName);
        // A short probe of the port comes before the login details are put together, so an
        // unreachable server is reported after at most kServerTimeoutMs and no password is asked
        // for.
        if (!serverPortAnswers(address.host, address.port, kServerTimeoutMs))
            return false;
        // Role names on the server follow its folding of unquoted names: lower case.
        const QString password = hooks.password ? hooks.password() : QString();
        m_session.setServer(serverConnInfo(address, m_userName.toLower(), password, serverDatabaseName()));
        m_session.setRole(firmRoleName());
        m_session.setSortMemory(settings().readString(QStringLiteral("Net_Sorteringsminne")));
    }
    // Active means only that the engine is set up; the session itself is connected later, in step
    // 7 of connect.
    m_active = true;
    return true;
}

DatabaseConnection::Outcome DatabaseConnection::connect(const Hooks& hooks)
{
    Settings& ini = settings();
    const CommandLine& commandLine = appState().commandLine;

    // 1. The next hours entry starts on today's date.
    rules::lastEntry().date = QDateTime(QDate::currentDate(), QTime(0, 0));

    // 2. Login.
    const bool autologon = commandLine.autologon || ini.readBool(QStringLiteral("autologon"));
    // Either autologon source skips the dialog. Without autologon a missing login hook counts as a
    // refused login. The progress display has not begun yet, so this return has none to end.
    if (!autologon && !(hooks.login && hooks.login())) {
        if (hooks.terminate)
            hooks.terminate();
        else if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
        return Outcome::Terminate;
    }

    // 3.
    log(QStringLiteral("FF: Klargjør tilkobling til databaseserver"));
    QString server = ini.readString(QStringLiteral("Net_Servernavn"));
    progress().begin(QStringLiteral("Kobler til server, vent ......"), QString());
    if (server.isEmpty())
        server = kDefaultServerName;
    log(QStringLiteral("FF: Serv=") + server);

    // 4. Reset an old connection.
    progress().setValue(10);
    progress().setLabel(QStringLiteral("Kobler fra ") + server);
    // Either sign is enough: after a session connect that failed, the engine is still marked
    // active though the session may not be connected.
    if (m_active || m_session.isConnected()) {
        try {
            m_session.disconnect();
            m_active = false;
        } catch (const table::TableError&) {
            // m_serverName still holds the name from an earlier connect, as the new one is not
            // stored until step 6.
            return fail(4097, m_serverName, server, hooks);
        }
    }
    log(QStringLiteral("FF: DravlundEngine.Active=False"));

    // 5. A server named on the command line wins; the last one counts.
    progress().setValue(30);
    // Each argument overwrites the one before: with "a" and then "b" on the command line, "b" is
    // used and both are logged.
    for (const ServerArgument& argument : commandLine.servers) {
        server = argument.name;
        log(QStringLiteral("FF: ParamStr(") + QString::number(argument.position) + QStringLiteral(") Serv=") +
            server);
    }

    // 6. The engine: server, protocol, user, active.
    progress().setLabel(QStringLiteral("setter servernavn til: ") + server);
    m_serverName = server;
    log(QStringLiteral("FF: DravlundEngine.ServerName=") + server);
    QString protocol = ini.readString(QStringLiteral("Net_Protokoll"));
    if (protocol.isEmpty())
        protocol = kSingleUser; // a new install works without a server
    progress().setLabel(QStringLiteral("setter protokoll: ") + protocol);
    log(QStringLiteral("FF: DravlundEngine.Protocol=") + protocol);
    progress().setValue(50);
    m_protocolName = protocol;
    m_userName = ini.userName();
    progress().setLabel(QStringLiteral("Setter bruker til: ") + m_userName);
    log(QStringLiteral("FF: DravlundEngine.UserName=") + m_userName);
    progress().setLabel(QStringLiteral("Aktiviserer database: ") + protocol);
    bool active = false;
    // An exception and a plain false end alike, in error 4098, so a failed set-up never escapes
    // connect as an exception.
    try {
        active = activateEngine(hooks);
    } catch (const table::TableError&) {
        active = false;
    }
    if (!active)
        return fail(4098, protocol, m_serverName, hooks);
    log(QStringLiteral("FF: DravlundEngine.Active=True"));
    progress().setValue(70);

    // 7. The session.
    progress().setLabel(QStringLiteral("Aktiverer sesjon på ") + m_serverName);
    try {
        m_session.connect();
    } catch (const table::TableError& e) {
        // The log gets both message and detail whatever the kind of error, while the window shows
        // the detail only for an access error and the server name otherwise.
        log(QStringLiteral("FEIL: ") + e.message() + QStringLiteral(" ") + e.detail());
        // A login that may not work as the firm is told what the administrator must grant.
        return fail(4099, protocol, e.kind() == table::ErrorKind::Access ? e.detail() : server, hooks);
    }
    log(QStringLiteral("FF: ServerSession.Active=True"));
    progress().setValue(100);

    // 8.
    progress().end();

    // 9.
    checkAlias();

    // 10.
    if (hooks.openAllTables)
        hooks.openAllTables();

    // 11.
    rules::loadTimeRuleSettings();
    return Outcome::Connected;
}

void DatabaseConnection::checkAlias()
{
    // Needs a connected session. The comparison ignores case, so an alias stored in another
    // spelling is found and no second one is added.
    for (const QString& alias : m_session.aliasNames()) {
        if (alias.toUpper() == QLatin1String("TAVLORINKEN")) {
            log(QStringLiteral("FF: Tavlorinken eksisterer på server"));
            return;
        }
    }
    try {
        // A failure here is only logged; the start goes on to open the tables without the alias.
        m_session.addAlias(kProgramAlias, settings().folder(QStringLiteral("data\\ff2")));
        log(QStringLiteral("FF: Opprettet Alias:Tavlorinken"));
    } catch (const table::TableError&) {
        log(QStringLiteral("FF: Kan ikke opprette Alias:Tavlorinken"));
    }
}

} // namespace tav
