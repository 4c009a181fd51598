#pragma once

#include <QString>

namespace tav {

// One FTP server as the transfers need it; the password is clear text in memory only.
struct FtpServer
{
    QString name;
    QString host;
    QString folder; // remote folder; empty means the login folder
    QString user;
    QString password;
    int port = 21;
};

} // namespace tav
