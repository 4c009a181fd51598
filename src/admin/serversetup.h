#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>
#include <vector>

namespace tav::admin {

// A user of the firm to add; the password is asked only for a role the server does not have yet
// (or when it is to be replaced), never taken from the command line.
struct FirmUser
{
    QString name;
};

// What the administrator asks for: a connection to the server as a role that may create roles and
// databases, the firm's database and role, and the users who work in it.
struct ServerSetupRequest
{
    QString host; // empty: the local server's socket
    int port = 5432;
    QString adminUser;     // empty: the system user's own role (peer login on the server's machine)
    QString adminPassword; // empty: none, or what ~/.pgpass holds
    QString database;      // lower case
    QString firmRole;      // lower case
    std::vector<FirmUser> users;
    bool newPasswords = false; // replace the passwords of users who exist already
    // Asked once per user that needs a password; an empty answer stops the set-up.
    std::function<QString(const QString& user)> password;
};

// A set-up that could not be done; the text is Norwegian and names what to do.
class SetupError : public std::runtime_error
{
public:
    explicit SetupError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

// Makes the server ready for the firm and hands every object of the firm's database to the firm
// role, so every member reads and writes the same tables; returns one Norwegian line per change,
// none when the server was set up already. Throws SetupError.
QStringList setUpServer(const ServerSetupRequest& request);

} // namespace tav::admin
