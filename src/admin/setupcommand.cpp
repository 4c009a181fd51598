/*
 * Turns the command line of "oppsett" into a ServerSetupRequest and hands it to setUpServer, which
 * does the work and returns one line per change. The options are declared first, then parsed, then
 * read into the request. The administrator's password is asked for before setUpServer is called,
 * while the users' passwords are left to a callback that runs during the set-up. A SetupError is
 * not caught here; it passes up to main, which prints it and returns 1.
 */
#include "admin/commands.h"

#include "admin/passwordinput.h"
#include "admin/serversetup.h"
#include "data/databaseconnection.h"

#include <QCommandLineParser>

namespace tav::admin {

namespace {

QString setupHelp()
{
    return QStringLiteral(
        "Bruk: tavadmin oppsett [valg] [BRUKER ...]\n"
        "Setter opp PostgreSQL-serveren for firmaet: firmarollen, databasen og skjemaet, og brukerne som\n"
        "medlemmer av firmarollen. Passordene leses fra terminalen, eller en linje hver fra standard inn.\n"
        "Tabeller som eies av en bruker i dag, overføres til firmarollen. Kan kjøres flere ganger.");
}

} // namespace

int runSetup(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(setupHelp());
    parser.addHelpOption();
    const QCommandLineOption server(
        QStringLiteral("server"),
        QStringLiteral("Serveren som VERT eller VERT:PORT (uten: serveren på denne maskinen)."),
        QStringLiteral("vert"));
    const QCommandLineOption adminRole(
        QStringLiteral("admin"),
        QStringLiteral("Rollen det logges på med; passordet spørres etter (uten: "
                       "systembrukerens egen rolle)."),
        QStringLiteral("rolle"));
    // The last argument is the default: without the option, value() gives "tavlorinken" although
    // isSet() is false.
    const QCommandLineOption database(QStringLiteral("database"), QStringLiteral("Databasen (tavlorinken)."),
                                      QStringLiteral("navn"), QStringLiteral("tavlorinken"));
    const QCommandLineOption firmRole(QStringLiteral("firmarolle"),
                                      QStringLiteral("Rollen som eier tabellene (samme som databasen)."),
                                      QStringLiteral("navn"));
    // Has no value name, so it is a plain switch that isSet() reads.
    const QCommandLineOption newPasswords(QStringLiteral("nytt-passord"),
                                          QStringLiteral("Gi også brukere som finnes fra før nytt passord."));
    parser.addOptions({server, adminRole, database, firmRole, newPasswords});
    parser.addPositionalArgument(QStringLiteral("bruker"),
                                 QStringLiteral("Brukere som skal arbeide i databasen."),
                                 QStringLiteral("[BRUKER ...]"));
    // parse() takes the first entry for the program's name and skips it; main leaves the word
    // "oppsett" in that place. Unlike process(), it does not end the program on an error or on
    // --help, so both are handled here by return codes.
    if (!parser.parse(arguments))
        return fail(parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        say(parser.helpText());
        return 0;
    }

    ServerSetupRequest request;
    // Without the option the host stays empty and the port 5432, which the request takes as the
    // local server's socket.
    if (parser.isSet(server)) {
        const ServerAddress address = parseServerName(parser.value(server));
        request.host = address.host;
        request.port = address.port;
    }
    request.adminUser = parser.value(adminRole);
    if (!request.adminUser.isEmpty())
        request.adminPassword =
            readPassword(QStringLiteral("Passord for %1: ").arg(request.adminUser), false);
    request.database = parser.value(database).toLower();
    // Falls back on the database name already in lower case, so the database has to be read first.
    // "--database Firma" alone gives "firma" for both. PostgreSQL folds unquoted names to lower
    // case in the same way.
    request.firmRole = (parser.isSet(firmRole) ? parser.value(firmRole) : request.database).toLower();
    for (const QString& name : parser.positionalArguments())
        request.users.push_back({name});
    request.newPasswords = parser.isSet(newPasswords);
    request.password = [](const QString& user) {
        return readPassword(QStringLiteral("Nytt passord for %1: ").arg(user), true);
    };

    const QStringList changes = setUpServer(request);
    for (const QString& change : changes)
        say(change);
    say(changes.isEmpty() ? QStringLiteral("Serveren var satt opp fra før; ingenting er endret.")
                          : QStringLiteral("Ferdig: %1 endringer.").arg(changes.size()));
    return 0;
}

} // namespace tav::admin
