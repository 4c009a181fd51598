/*
 * Runs the backup and restore commands on the local database and turns their outcome into printed
 * lines and an exit code. Both parse their arguments first, so a usage error or a help request
 * ends before the database is touched. They then construct an EmbeddedDatabase, which starts the
 * settings and connects the session, and hand that session to the functions that copy files. The
 * settings must stay started while the backup folder is looked up, so the object lives through the
 * whole operation.
 */
#include "admin/commands.h"
#include "admin/embeddedbackup.h"
#include "core/settings.h"
#include "data/databaseconnection.h"
#include "data/table/session.h"
#include "data/table/tableerror.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace tav::admin {

namespace {

// The embedded database of this PC's user, as the program finds it.
struct EmbeddedDatabase
{
    EmbeddedDatabase()
    {
        // The settings must be started before the folder is asked for, and the session needs its
        // protocol and folder before it connects.
        settings().startUp({}, QCoreApplication::applicationFilePath());
        const QString folder = settings().folder(QStringLiteral("data\\ff2"));
        session.setProtocol(table::Protocol::SingleUser);
        session.setAliasFolder(folder);
        session.connect();
        session.addAlias(kProgramAlias, folder);
    }
    // The body runs before the members are destroyed, so the settings shut down while the session
    // still exists.
    ~EmbeddedDatabase() { settings().shutDown(); }
    table::Session session;
};

// False means the command is over, either by an error or by a help request; only then is exitCode
// written, so the caller returns it as it stands.
bool parse(QCommandLineParser& parser, const QStringList& arguments, const QString& help, int* exitCode)
{
    parser.setApplicationDescription(help);
    parser.addHelpOption();
    // parse() reports errors to the caller, whereas process() would end the program itself.
    if (!parser.parse(arguments)) {
        *exitCode = fail(parser.errorText());
        return false;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        say(parser.helpText());
        *exitCode = 0;
        return false;
    }
    return true;
}

} // namespace

int runBackup(const QStringList& arguments)
{
    QCommandLineParser parser;
    int code = 0;
    if (!parse(parser, arguments,
               QStringLiteral(
                   "Bruk: tavadmin kopi\nTar en hel kopi av den lokale databasen (alle aliaser) i mappen "
                   "«backup», også mens programmet er i bruk."),
               &code))
        return code;
    try {
        // Constructed inside the try so that a failure to connect is reported like a failure to
        // copy.
        EmbeddedDatabase embedded;
        // The paths are printed only after the whole backup has returned; a failure midway lists
        // none of them.
        for (const QString& file :
             backUpEmbedded(embedded.session, settings().folder(QStringLiteral("backup"))))
            say(QStringLiteral("Kopi: ") + file);
    } catch (const table::TableError& e) {
        return fail(e.message() + u' ' + e.detail());
    }
    return 0;
}

int runRestore(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption alias(QStringLiteral("alias"),
                                   QStringLiteral("Databasen som gjenopprettes (Tavlorinken)."),
                                   QStringLiteral("navn"), kProgramAlias);
    parser.addOption(alias);
    parser.addPositionalArgument(QStringLiteral("fil"), QStringLiteral("Kopien som legges tilbake."));
    int code = 0;
    if (!parse(parser, arguments,
               QStringLiteral(
                   "Bruk: tavadmin gjenopprett FIL [--alias NAVN]\nLegger en kopi fra «tavadmin kopi» "
                   "tilbake; det databasen har nå, lagres først i mappen «backup»."),
               &code))
        return code;
    // The command's own name comes first in arguments and the parser skips it as the program name,
    // so a correct call leaves exactly one positional argument, the file.
    if (parser.positionalArguments().size() != 1)
        return fail(QStringLiteral("Oppgi én kopi som skal legges tilbake"));
    try {
        EmbeddedDatabase embedded;
        const QString before =
            restoreEmbedded(embedded.session, parser.value(alias), parser.positionalArguments()[0],
                            settings().folder(QStringLiteral("backup")));
        say(QStringLiteral("Gjenopprettet «%1». Det databasen hadde før, ligger i %2")
                .arg(parser.value(alias), before));
    } catch (const table::TableError& e) {
        return fail(e.message() + u' ' + e.detail());
    }
    return 0;
}

} // namespace tav::admin
