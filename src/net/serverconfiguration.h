#pragma once

#include "net/ftpserver.h"

#include <QString>

#include <functional>

namespace tav {

// Fetches one file into a local path with the result codes of FtpTransfer.
using FileFetcher = std::function<int(const FtpServer& server, const QString& localPath)>;

// The configuration server as typed ("host" or "host:port"), with "anonymous" as user and password
// where none is given.
FtpServer configurationServer(const QString& typed, const QString& user, const QString& password);

// "Bruk oppsett på server": fetches the settings file and then (unless includeUserFile is false) the
// per-user file of the current user from the configuration server (logged in with the user name and password
// as typed; a server may be written "host:port"), shows per file the keys that would change and writes them
// into the local files only when the user confirms. The system's hosts files are never fetched or written.
// True when at least one change was applied (the caller then reloads what it shows); false when
// nothing changed, the user declined, or the transfer failed (the user has been told).
// fetch moves the files (the transfer window's); empty means a plain transfer without a window.
bool fetchServerConfiguration(const QString& server, const QString& user, const QString& password,
                              const FileFetcher& fetch, bool includeUserFile = true);

} // namespace tav
