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

LoginSettings readLoaded(const QString& user)
{
    Settings& ini = settings();
    LoginSettings s;
    s.protocol = ini.readString(QStringLiteral("Net_Protokoll"));
    s.server = ini.readString(QStringLiteral("Net_Servernavn"));
    s.alias = ini.readString(QStringLiteral("Net_Alias"));
    if (s.alias.isEmpty())
        s.alias = kProgramAlias;
    s.password = readPassword(user);
    s.iniAlias = ini.readString(QStringLiteral("INI_ALIAS")) == QLatin1String("1");
    s.useConfigServer = ini.readBool(QStringLiteral("UseConfigServer"));
    s.configServer = ini.readString(QStringLiteral("ConfigServer"));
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
    ini.openUserFile();
    LoginSettings s = readLoaded(ini.userName());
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

    const auto writePlain = [&] {
        ini.writeString(QStringLiteral("Net_Alias"), alias);
        ini.writeString(QStringLiteral("Net_Protokoll"), protocol);
        ini.writeString(QStringLiteral("Net_Servernavn"), server);
        ini.writeString(QStringLiteral("INI_ALIAS"), iniAliasText);
    };
    ini.openUserFile();
    writePlain();
    if (!writeSecretSetting(kPasswordKey, password, ini.userName()))
        log(QStringLiteral("FEIL: passordet til ") + ini.userName() + QStringLiteral(" kan ikke lagres: ") +
            secretStore().lastError());
    ini.closeUserFile();
    writePlain();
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
