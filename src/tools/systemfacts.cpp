/*
 * Gathers facts about the program, its database and its tables as label and text pairs for
 * display. The program's facts come from the settings and the system, the others from the data
 * module's session. Database errors become text in the result, so the rest of the facts can still
 * be shown.
 */
#include "systemfacts.h"

#include "core/applicationidentity.h"
#include "core/appstate.h"
#include "core/log.h"
#include "core/settings.h"
#include "data/datafiler.h"
#include "data/table/connection.h"
#include "data/table/session.h"
#include "data/table/storagefacts.h"
#include "data/table/table.h"
#include "data/table/tableerror.h"

#include <QHash>
#include <QLocale>
#include <QSysInfo>

using namespace Qt::StringLiterals;

namespace tav::tools {

namespace {

// The key=value pairs of a connection text; values may be single-quoted with backslash escapes.
QHash<QString, QString> connInfoPairs(const QString& info)
{
    QHash<QString, QString> pairs;
    qsizetype i = 0;
    const qsizetype n = info.size();
    while (i < n) {
        while (i < n && info[i].isSpace())
            ++i;
        const qsizetype eq = info.indexOf(u'=', i);
        // Without another "=" there are no more pairs, and any text left over is dropped.
        if (eq < 0)
            break;
        const QString key = info.mid(i, eq - i).trimmed();
        i = eq + 1;
        QString value;
        if (i < n && info[i] == u'\'') {
            for (++i; i < n && info[i] != u'\''; ++i) {
                // The backslash is skipped and the character after it taken as it is, so 'a\'b'
                // gives a'b and an escaped quote does not end the value.
                if (info[i] == u'\\' && i + 1 < n)
                    ++i;
                value += info[i];
            }
            ++i;
        } else {
            while (i < n && !info[i].isSpace())
                value += info[i++];
        }
        // When a key is repeated, the last value counts.
        pairs.insert(key, value);
    }
    return pairs;
}

} // namespace

QString shownServer(const QString& connInfo)
{
    // Only the named keys are picked out, so a password in the connection text is not shown.
    // "host=db port=5432 dbname=tav user=kontor" becomes "db:5432, database tav, bruker kontor".
    const QHash<QString, QString> p = connInfoPairs(connInfo);
    // hostaddr is used when there is no host key.
    QString host = p.value(u"host"_s, p.value(u"hostaddr"_s));
    if (p.contains(u"port"_s))
        host += u':' + p.value(u"port"_s);
    QStringList parts{host};
    if (p.contains(u"dbname"_s))
        parts << u"database "_s + p.value(u"dbname"_s);
    if (p.contains(u"user"_s))
        parts << u"bruker "_s + p.value(u"user"_s);
    return parts.join(u", "_s);
}

QString byteText(qint64 bytes)
{
    // A negative size gives an empty text, not a number.
    if (bytes < 0)
        return QString();
    const QLocale nb(QLocale::NorwegianBokmal, QLocale::Norway);
    if (bytes < 1024)
        return QString::number(bytes) + u" byte"_s;
    // Kilobytes are rounded to whole numbers and megabytes have one decimal with the Norwegian
    // comma: 2048 bytes give "2 kB" and 1572864 give "1,5 MB".
    if (bytes < 1024 * 1024)
        return nb.toString(bytes / 1024.0, 'f', 0) + u" kB"_s;
    return nb.toString(bytes / (1024.0 * 1024.0), 'f', 1) + u" MB"_s;
}

QList<SystemFact> programFacts()
{
    Settings& s = settings();
    return {
        {u"Program"_s, versionLine()},
        {u"Programdel"_s, appState().programPart},
        {u"Oppsettfil"_s, s.settingsFilePath()},
        {u"Brukerfil"_s, s.userFilePath()},
        {u"Programmappe"_s, s.appDataRoot()},
        {u"Datamappe"_s, s.folder(u"data"_s)},
        {u"Dokumentmappe"_s, s.folder(u"data\\docs"_s)},
        {u"Loggfil"_s, Log::instance().enabled() ? Log::instance().filePath() : u"(logging er av)"_s},
        {u"Qt"_s, QString::fromLatin1(qVersion())},
        {u"Operativsystem"_s, QSysInfo::prettyProductName() + u", kjerne "_s + QSysInfo::kernelVersion()},
        {u"Maskin"_s, s.computerName()},
        {u"Bruker"_s, s.userName()},
    };
}

QList<SystemFact> databaseFacts(TDataFiler& module)
{
    table::Session& session = module.session();
    const bool server = session.protocol() == table::Protocol::TcpIp;
    QList<SystemFact> facts{{u"Protokoll"_s, table::Session::protocolName(session.protocol())}};
    // Over TCP/IP the server is shown; otherwise the folder of the first alias is.
    if (server)
        facts.append({u"Server"_s, shownServer(session.server())});
    const QStringList aliases = session.aliasNames();
    facts.append({u"Database (alias)"_s, aliases.join(u", "_s)});
    if (!server && !aliases.isEmpty())
        facts.append({u"Databasemappe"_s, session.aliasFolder(aliases.first())});
    facts.append({u"Antall tabeller"_s, QString::number(module.tables().size())});
    // The engine and the size need a live connection, so without one the list ends with the facts
    // known so far.
    if (!session.isConnected() || aliases.isEmpty())
        return facts;
    try {
        table::Connection& c = session.connection(aliases.first());
        facts.append({u"Databasemotor"_s, table::engineVersion(c)});
        facts.append({u"Databasestørrelse"_s, byteText(table::databaseBytes(c))});
    } catch (const table::TableError& e) {
        // The error's message takes the engine's place in the list instead of reaching the caller.
        facts.append({u"Databasemotor"_s, e.message()});
    }
    return facts;
}

QList<TableFact> tableFacts(TDataFiler& module)
{
    QList<TableFact> facts;
    table::Session& session = module.session();
    for (table::Table* t : module.tables()) {
        TableFact f{t->tableName(), t->databaseName(), QString(), QString()};
        // The try stands inside the loop, so one table that cannot be read is marked as
        // unavailable, with an empty size, and the others are still listed.
        try {
            const table::StoredTableSize size =
                table::storedTableSize(session.connection(t->databaseName()), t->tableName());
            f.rows = size.stored ? QString::number(size.rows) : u"ikke opprettet"_s;
            f.size = byteText(size.bytes);
        } catch (const table::TableError&) {
            f.rows = u"ikke tilgjengelig"_s;
        }
        facts.append(f);
    }
    return facts;
}

} // namespace tav::tools
