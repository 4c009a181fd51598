#pragma once

#include <QString>

namespace tav {

// The network settings of the login dialog: loaded from the settings file or from a user's own
// file, saved into both. The password is kept only in the protected form of the secret store.
struct LoginSettings
{
    QString protocol;
    QString server;
    QString alias; // "Tavlorinken" when none is stored
    QString password;
    bool iniAlias = false; // "Oppsett etter database": the settings follow the database
    bool useConfigServer = false;
    QString configServer;

    // From the loaded settings file (section "STANDARD").
    static LoginSettings fromSettingsFile();
    // From the per-user file of user; that name becomes the user name of the run.
    static LoginSettings fromUserFile(const QString& user);

    // The login dialog's save: database file, user name and "Login_Remember", the per-user keys
    // with the protected password, the plain keys in the settings file, the client configuration
    // (false when it cannot be written; the error window has been shown) and a flush.
    bool save(const QString& user, bool remember) const;
};

// The password to log in to a server with: the one typed in the login dialog of this run, else the
// one stored for the user (an autologon).
QString loginPassword();
void setTypedLoginPassword(const QString& password);
void clearTypedLoginPassword(); // tests start from a clean run

} // namespace tav
