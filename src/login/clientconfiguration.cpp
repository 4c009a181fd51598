/*
 * Keeps the database client's server name and protocol in an INI file and finds a host's address
 * in hosts-file text. Nothing is cached: each getter loads the file anew, so a successful write()
 * shows at the next read.
 */
#include "clientconfiguration.h"

#include "core/inifile.h"
#include "core/settings.h"

#include <QFile>
#include <QRegularExpression>

namespace tav {

namespace {
const QString kSection = QStringLiteral("KLIENT");

IniFile load()
{
    IniFile ini;
    ini.load(ClientConfiguration::filePath());
    return ini;
}
} // namespace

QString ClientConfiguration::filePath()
{
    return settings().settingsFolder() + QStringLiteral("KLIENT.INI");
}

QString ClientConfiguration::protocol()
{
    const QString p = load().value(kSection, QStringLiteral("Protokoll"));
    return p.isEmpty() ? QStringLiteral("Single User") : p;
}

QString ClientConfiguration::serverName()
{
    return load().value(kSection, QStringLiteral("Servernavn"));
}

bool ClientConfiguration::write(const QString& serverName, const QString& protocol)
{
    // Starts from the file as it stands, so its other entries are carried into the save.
    IniFile ini = load();
    ini.setValue(kSection, QStringLiteral("Servernavn"), serverName);
    ini.setValue(kSection, QStringLiteral("Protokoll"), protocol);
    return ini.save(filePath());
}

QString ClientConfiguration::hostsAddress(const QString& hostsText, const QString& host)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList lines = hostsText.split(u'\n');
    for (const QString& raw : lines) {
        const QString line = raw.section(u'#', 0, 0).trimmed();
        if (line.isEmpty() || !line.contains(host, Qt::CaseInsensitive))
            continue;
        // Hosts lines put the address first, so "ADDRESS  name alias" yields "ADDRESS".
        return line.split(blanks, Qt::SkipEmptyParts).value(0);
    }
    return {};
}

QString ClientConfiguration::readHostsFile()
{
    QFile f(QStringLiteral("/etc/hosts"));
    // An unreadable file gives an empty text, in which hostsAddress() finds no line.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace tav
