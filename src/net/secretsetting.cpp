#include "secretsetting.h"

#include "core/settings.h"
#include "net/secretstore.h"

namespace tav {

namespace {

// Sections and keys compare without regard to case, so the secret's name does too.
SecretId idFor(const QString& key, const QString& user)
{
    return {QStringLiteral("Tavlorinken"), settings().section().toCaseFolded() + u'/' + key.toCaseFolded(),
            user.toUpper()};
}

} // namespace

QString readSecretSetting(const QString& key, const QString& user)
{
    Settings& s = settings();
    const SecretId id = idFor(key, user);
    bool storeAgain = false;
    const QString clear = secretStore().read(id, s.readString(key), &storeAgain).value_or(QString());
    if (storeAgain)
        writeSecretSetting(key, clear, user);
    return clear;
}

bool writeSecretSetting(const QString& key, const QString& clear, const QString& user)
{
    const QString stored = secretStore().store(idFor(key, user), clear);
    settings().writeString(key, stored);
    return !stored.isNull();
}

} // namespace tav
