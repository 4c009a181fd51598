#include "loginsettings.h"

#include "clientconfiguration.h"
#include "core/log.h"
#include "core/messages.h"
#include "core/settings.h"
#include "data/databaseconnection.h"
#include "net/secretsetting.h"
#include "net/secretstore.h"

#include <optional>

namespace tav {

namespace {
const QString kPasswordKey = QStringLiteral("Net_Passord");

std::optional<QString> g_typedPassword;

// The clear text behind the value in the file that is loaded; an old or unprotected form is
// written back protected.
QString readPassword(const QString& user)
{
    return readSecretSetting(kPasswordKey, user);
}

// The login's keys from the loaded file. With shared given (the settings file's values), a key the
// loaded user file leaves out or empty keeps the shared value: a new user sees the firm's server.
LoginSettings readLoaded(const QString& user, const LoginSettings* shared = nullptr)
{
    Settings& ini = settings();
    const auto text = [&](const char* key, const QString& fallback) {
        const QString value = ini.readString(QLatin1String(key));
        return value.isEmpty() && shared ? fallback : value;
    };
    const auto flag = [&](const char* key, bool fallback) {
        return shared && !ini.hasKey(QLatin1String(key)) ? fallback : ini.readBool(QLatin1String(key));
    };
    LoginSettings s;
    s.protocol = text("Net_Protokoll", shared ? shared->protocol : QString());
    s.server = text("Net_Servernavn", shared ? shared->server : QString());
    s.alias = text("Net_Alias", shared ? shared->alias : QString());
    if (s.alias.isEmpty())
        s.alias = kProgramAlias;
    s.password = readPassword(user);
    s.iniAlias = shared && !ini.hasKey(QStringLiteral("INI_ALIAS"))
                     ? shared->iniAlias
                     : ini.readString(QStringLiteral("INI_ALIAS")) == QLatin1String("1");
    s.useConfigServer = flag("UseConfigServer", shared && shared->useConfigServer);
    s.configServer = text("ConfigServer", shared ? shared->configServer : QString());
    return s;
}
} // namespace

LoginSettings LoginSettings::fromSettingsFile()
{
    return readLoaded(settings().userName());
}

LoginSettings LoginSettings::fromUserFile(const QString& user)
{
    Settings& ini = settings();
    if (!user.isEmpty() && user.toUpper() != ini.userName())
        ini.setUserName(user);
    LoginSettings shared = readLoaded(ini.userName());
    shared.password.clear(); // a password is the user's own, never the firm's
    ini.openUserFile();
    LoginSettings s = readLoaded(ini.userName(), &shared);
    ini.closeUserFile();
    return s;
}

bool LoginSettings::save(const QString& user, bool remember) const
{
    Settings& ini = settings();
    const QString iniAliasText = iniAlias ? QStringLiteral("1") : QStringLiteral("0");
    ini.writeString(QStringLiteral("INI_ALIAS"), iniAliasText);
    if (iniAlias)
        ini.switchToDatabaseFile(alias);

    ini.setUserName(user);
    ini.writeBool(QStringLiteral("Login_Remember"), remember);

    // An empty value never replaces the firm's value in the settings file.
    const auto writePlain = [&](bool keepShared) {
        const auto put = [&](const QString& key, const QString& value) {
            if (!keepShared || !value.isEmpty())
                ini.writeString(key, value);
        };
        put(QStringLiteral("Net_Alias"), alias);
        put(QStringLiteral("Net_Protokoll"), protocol);
        put(QStringLiteral("Net_Servernavn"), server);
        put(QStringLiteral("INI_ALIAS"), iniAliasText);
    };
    ini.openUserFile();
    writePlain(false);
    if (!writeSecretSetting(kPasswordKey, password, ini.userName()))
        log(QStringLiteral("FEIL: passordet til ") + ini.userName() + QStringLiteral(" kan ikke lagres: ") +
            secretStore().lastError());
    ini.closeUserFile();
    writePlain(true);
    // Earlier versions kept the password in the settings file too; it lives in the user's file now.
    if (!ini.readString(kPasswordKey).isEmpty())
        ini.writeString(kPasswordKey, QString());

    const bool written = ClientConfiguration::write(server, protocol);
    if (!written)
        showError(0, QStringLiteral("Kan ikke skrive til registeret"),
                  QStringLiteral("Mangler rettigheter for bruker, kontakt Administrator"));
    ini.flush();
    return written;
}

QString loginPassword()
{
    if (g_typedPassword)
        return *g_typedPassword;
    Settings& ini = settings();
    ini.openUserFile();
    const QString password = readPassword(ini.userName());
    ini.closeUserFile();
    return password;
}

void setTypedLoginPassword(const QString& password)
{
    g_typedPassword = password;
}

void clearTypedLoginPassword()
{
    g_typedPassword.reset();
}

} // namespace tav
