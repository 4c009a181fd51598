// tavadmin: the firm administrator's command beside the program. "oppsett" makes a PostgreSQL server
// ready for the firm (firm role, database, schema, users) and hands existing tables to the firm role.
#include "admin/passwordinput.h"
#include "admin/serversetup.h"
#include "data/databaseconnection.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <iostream>

using namespace tav;

namespace {

void say(const QString& line)
{
    std::cout << line.toStdString() << '\n';
}

int fail(const QString& text)
{
    std::cerr << "tavadmin: " << text.toStdString() << '\n';
    return 1;
}

QString usage()
{
    return QStringLiteral(
        "Bruk: tavadmin oppsett [valg] [BRUKER ...]\n"
        "Setter opp PostgreSQL-serveren for firmaet: firmarollen, databasen og skjemaet, og brukerne som\n"
        "medlemmer av firmarollen. Passordene leses fra terminalen, eller en linje hver fra standard inn.\n"
        "Tabeller som eies av en bruker i dag, overføres til firmarollen. Kan kjøres flere ganger.");
}

int runSetup(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(usage());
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
    const QCommandLineOption database(QStringLiteral("database"), QStringLiteral("Databasen (tavlorinken)."),
                                      QStringLiteral("navn"), QStringLiteral("tavlorinken"));
    const QCommandLineOption firmRole(QStringLiteral("firmarolle"),
                                      QStringLiteral("Rollen som eier tabellene (samme som databasen)."),
                                      QStringLiteral("navn"));
    const QCommandLineOption newPasswords(QStringLiteral("nytt-passord"),
                                          QStringLiteral("Gi også brukere som finnes fra før nytt passord."));
    parser.addOptions({server, adminRole, database, firmRole, newPasswords});
    parser.addPositionalArgument(QStringLiteral("bruker"),
                                 QStringLiteral("Brukere som skal arbeide i databasen."),
                                 QStringLiteral("[BRUKER ...]"));
    if (!parser.parse(arguments))
        return fail(parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        say(parser.helpText());
        return 0;
    }

    admin::ServerSetupRequest request;
    if (parser.isSet(server)) {
        const ServerAddress address = parseServerName(parser.value(server));
        request.host = address.host;
        request.port = address.port;
    }
    request.adminUser = parser.value(adminRole);
    if (!request.adminUser.isEmpty())
        request.adminPassword =
            admin::readPassword(QStringLiteral("Passord for %1: ").arg(request.adminUser), false);
    request.database = parser.value(database).toLower();
    request.firmRole = (parser.isSet(firmRole) ? parser.value(firmRole) : request.database).toLower();
    for (const QString& name : parser.positionalArguments())
        request.users.push_back({name});
    request.newPasswords = parser.isSet(newPasswords);
    request.password = [](const QString& user) {
        return admin::readPassword(QStringLiteral("Nytt passord for %1: ").arg(user), true);
    };

    const QStringList changes = admin::setUpServer(request);
    for (const QString& change : changes)
        say(change);
    say(changes.isEmpty() ? QStringLiteral("Serveren var satt opp fra før; ingenting er endret.")
                          : QStringLiteral("Ferdig: %1 endringer.").arg(changes.size()));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QString command = arguments.value(1);
    try {
        if (command == QLatin1String("oppsett"))
            return runSetup(arguments.mid(1));
    } catch (const admin::SetupError& e) {
        return fail(e.text());
    }
    std::cerr << usage().toStdString() << '\n';
    return command.isEmpty() || command == QLatin1String("--help") ? 0 : 2;
}
