/*
 * Moves the local database to a PostgreSQL server and then points this PC's settings at that
 * server. The command reads its options, opens a source session on the embedded database and a
 * target session on the server, and passes both to migrateToServer, which calls showProgress along
 * the way. The switch of settings comes last, after the migration has returned, so an error on the
 * way leaves the stored protocol as it was. Progress goes to standard error, while the final
 * report is written with say().
 */
#include "admin/commands.h"
#include "admin/migration.h"
#include "admin/passwordinput.h"
#include "admin/serversetup.h"
#include "core/settings.h"
#include "data/databaseconnection.h"
#include "data/table/session.h"
#include "data/table/tableerror.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <iostream>
#include <unistd.h>

namespace tav::admin {

namespace {

QString migrateHelp()
{
    return QStringLiteral(
        "Bruk: tavadmin flytt --server SERVER [valg]\n"
        "Flytter den lokale databasen (alle aliaser, alle tabeller) til firmaets PostgreSQL-server, én\n"
        "transaksjon per tabell, og kontrollerer antall rader og kontrollsummer på begge sider. Ingenting\n"
        "slettes lokalt. Etterpå bruker innstillingene TCP/IP mot serveren. Passordet leses fra\n"
        "terminalen eller standard inn. Kjør som brukeren som eier den lokale databasen.");
}

// Shows where the move is: one line rewritten on a terminal, a line per table otherwise.
void showProgress(const MigrationProgress& p)
{
    // For example "[3/40] TIMER (Tavlorinken): 500 av 1200 rader" for the third of forty tables.
    const QString line = QStringLiteral("[%1/%2] %3 (%4): %5 av %6 rader")
                             .arg(p.tableNumber)
                             .arg(p.tableCount)
                             .arg(p.table, p.alias)
                             .arg(p.rowsDone)
                             .arg(p.rowCount);
    // The carriage return goes back to the start of the line and the escape sequence erases what a
    // longer earlier text left behind. The line break comes only when rowsDone reaches rowCount,
    // so the next table gets its own line. When the output is redirected, the unfinished counts
    // are dropped.
    if (isatty(STDERR_FILENO))
        std::cerr << '\r' << line.toStdString() << "\033[K" << (p.rowsDone == p.rowCount ? "\n" : "")
                  << std::flush;
    else if (p.rowsDone == p.rowCount)
        std::cerr << line.toStdString() << std::endl;
}

// The program on this PC (and its user) uses the server from now on.
void switchSettings(const QString& server, const QString& database, const QString& firmRole)
{
    Settings& ini = settings();
    // Run twice, once for each settings file. An empty database or role name is skipped, which
    // keeps the value already stored instead of blanking it.
    const auto write = [&] {
        ini.writeString(QStringLiteral("Net_Protokoll"), QStringLiteral("TCP/IP"));
        ini.writeString(QStringLiteral("Net_Servernavn"), server);
        if (!database.isEmpty())
            ini.writeString(QStringLiteral("Net_Database"), database);
        if (!firmRole.isEmpty())
            ini.writeString(QStringLiteral("Net_Firmarolle"), firmRole);
    };
    // Written before the user's file is opened, so that the settings outside that file change too.
    write();
    // The user's own file would otherwise bring "Single User" back at the next login.
    ini.openUserFile();
    write();
    ini.closeUserFile();
    ini.flush();
}

} // namespace

int runMigrate(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(migrateHelp());
    parser.addHelpOption();
    const QCommandLineOption server(
        QStringLiteral("server"),
        QStringLiteral("Serveren som i påloggingen: NAVN, NAVN@ADRESSE, med :PORT."),
        QStringLiteral("server"));
    const QCommandLineOption user(QStringLiteral("bruker"),
                                  QStringLiteral("Brukeren det logges på med (din egen)."),
                                  QStringLiteral("navn"));
    const QCommandLineOption database(QStringLiteral("database"), QStringLiteral("Databasen (tavlorinken)."),
                                      QStringLiteral("navn"));
    const QCommandLineOption firmRole(QStringLiteral("firmarolle"),
                                      QStringLiteral("Rollen som eier tabellene (samme som databasen)."),
                                      QStringLiteral("navn"));
    const QCommandLineOption replace(QStringLiteral("erstatt"),
                                     QStringLiteral("Erstatt tabeller som har data på serveren fra før."));
    parser.addOptions({server, user, database, firmRole, replace});
    // parse() leaves error reporting and the exit code to this function, where process() would end
    // the program.
    if (!parser.parse(arguments))
        return fail(parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        say(parser.helpText());
        return 0;
    }

    Settings& ini = settings();
    ini.startUp({}, QCoreApplication::applicationFilePath());
    // Without --server the name stored in the settings is used, so the option can be left out on a
    // PC that already has one.
    const QString serverName =
        parser.isSet(server) ? parser.value(server) : ini.readString(QStringLiteral("Net_Servernavn"));
    if (serverName.isEmpty())
        return fail(QStringLiteral("Oppgi serveren med --server"));
    // Stored ahead of the calls to serverDatabaseName() and firmRoleName() below, which take no
    // arguments and so cannot be handed the option's value.
    if (parser.isSet(database))
        ini.writeString(QStringLiteral("Net_Database"), parser.value(database));
    if (parser.isSet(firmRole))
        ini.writeString(QStringLiteral("Net_Firmarolle"), parser.value(firmRole));
    // PostgreSQL folds unquoted role names to lower case, so a login typed as KONTOR is sent as
    // kontor.
    const QString login = (parser.isSet(user) ? parser.value(user) : ini.userName()).toLower();

    // Two separate sessions, because both databases are open at once: rows are read from the one
    // and written to the other.
    table::Session source;
    source.setProtocol(table::Protocol::SingleUser);
    const QString folder = ini.folder(QStringLiteral("data\\ff2"));
    source.setAliasFolder(folder);
    table::Session target;
    target.setProtocol(table::Protocol::TcpIp);
    try {
        // The local database is opened before the password is asked for, so a failure there costs
        // the user no typing.
        source.connect();
        source.addAlias(kProgramAlias, folder); // as the program's first start does
        const QString password =
            readPassword(QStringLiteral("Passord for %1 på serveren: ").arg(login), false);
        // The server and role must be set before connect(), which uses them. The password goes
        // into the connection data only; the settings written by this command do not include it.
        target.setServer(serverConnInfo(parseServerName(serverName), login, password,
                                        DatabaseConnection::serverDatabaseName()));
        target.setRole(DatabaseConnection::firmRoleName());
        target.connect();
    } catch (const table::TableError& e) {
        return fail(e.message() + QStringLiteral(": ") + e.detail());
    }

    // Blocks until the move is over. Without --erstatt the third argument is false, so replacing
    // tables that already hold data on the server has to be asked for.
    const MigrationReport report = migrateToServer(source, target, parser.isSet(replace), showProgress);
    for (const MigratedTable& t : report.tables)
        say(QStringLiteral("%1 (%2): %3 rader flyttet og kontrollert").arg(t.table, t.alias).arg(t.rows));
    // These tables are named so the user knows that their rows exist only in the local database
    // after the switch.
    for (const QString& t : report.skipped)
        say(QStringLiteral("%1: ukjent tabell, ble værende lokalt").arg(t));
    // Neither option has a default, so one that was not given arrives as an empty string and
    // switchSettings leaves the stored value alone. The server name is passed as resolved above,
    // whether it was typed or came from the settings.
    switchSettings(serverName, parser.value(database), parser.value(firmRole));
    say(QStringLiteral(
            "Ferdig: %1 tabeller. Programmet bruker nå TCP/IP mot %2; ingenting er slettet lokalt.")
            .arg(report.tables.size())
            .arg(serverName));
    // Comes after the last use of the settings, as switchSettings still writes through them.
    ini.shutDown();
    return 0;
}

} // namespace tav::admin
