#pragma once

#include "net/ftpserver.h"

#include <optional>

namespace tav {

// The file-transfer server of section "SERVER-SETTING-FTP". The password is kept with the secret
// store; a value in the old character-shift form is read and stored again protected.
FtpServer readFtpServer();
void storeFtpServer(const FtpServer& server);

// The server to use. While no server is set, the missing keys get their defaults and the set-up
// prompt "Oppsett FTP-server" is asked; nullopt when it is cancelled or still names no server.
// The prompt (an input of the server name) carries the other fields in its details under
// "name", "folder", "username", "password" and "port"; an answer may change them there.
std::optional<FtpServer> ftpServerFromSettings();

} // namespace tav
