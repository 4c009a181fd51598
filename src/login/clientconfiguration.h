#pragma once

#include <QString>

namespace tav {

// The database client's own configuration: the server and protocol it uses when nothing else says,
// kept per user in "KLIENT.INI" in the settings folder.
class ClientConfiguration
{
public:
    static QString filePath();
    static QString protocol(); // "Single User" when none is configured
    static QString serverName();
    // False when the file cannot be written.
    static bool write(const QString& serverName, const QString& protocol);

    // The first word of the first hosts-file line that names host (letter case ignored; comments
    // skipped); empty when no line does.
    static QString hostsAddress(const QString& hostsText, const QString& host);
    static QString readHostsFile(); // /etc/hosts
};

} // namespace tav
