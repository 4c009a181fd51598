#include "secretsetting.h"

#include "core/messages.h"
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
    const QString clear = secretStore().read(id, s.readWholeString(key), &storeAgain).value_or(QString());
    if (storeAgain)
        writeSecretSetting(key, clear, user);
    return clear;
}

bool writeSecretSetting(const QString& key, const QString& clear, const QString& user)
{
    SecretStore& store = secretStore();
    const SecretId id = idFor(key, user);
    QString stored = store.store(id, clear);
    QString reason = store.lastError();
    // Read back before it is kept: a password that would not come back whole is refused, never cut.
    if (!stored.isNull() && store.read(id, stored) != clear) {
        stored = QString();
        reason = QStringLiteral("Passordet inneholder tegn som ikke kan lagres");
    }
    settings().writeWholeString(key, stored.isNull() ? QStringLiteral("") : stored);
    if (stored.isNull())
        showError(0, QStringLiteral("Kan ikke lagre passordet"), reason);
    return !stored.isNull();
}

} // namespace tav
