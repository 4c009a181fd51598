/*
 * Hashes the admin password with libsodium, keeps the digest in the settings and holds the last
 * accepted entry in memory. verify ties the steps together: it reads the stored text, lets
 * isDigest decide whether a password exists, and then either stores a new digest or leaves the
 * answer to matches.
 */
#include "adminpassword.h"

#include "core/settings.h"

#include <sodium.h>

namespace tav {

namespace {
QString g_remembered;

QString storedDigest()
{
    return settings().readString(QString::fromLatin1(AdminPassword::kKey));
}
} // namespace

// Each call draws a new salt, so two digests of the same password differ and cannot be compared as
// texts; matches has to do it.
QString AdminPassword::digest(const QString& password)
{
    // sodium_init may be called repeatedly: it returns 1 when the library is already set up, and
    // only a negative result is a failure.
    if (sodium_init() < 0)
        return {};
    const QByteArray clear = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, clear.constData(), quint64(clear.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QString::fromLatin1(out);
}

// crypto_pwhash_STRBYTES counts the closing zero byte, so a valid digest text is strictly shorter.
bool AdminPassword::isDigest(const QString& stored)
{
    // The store cuts values at 255 characters; a digest is far shorter.
    return stored.startsWith(QLatin1String(crypto_pwhash_STRPREFIX)) &&
           stored.size() < qsizetype(crypto_pwhash_STRBYTES);
}

bool AdminPassword::matches(const QString& stored, const QString& password)
{
    if (!isDigest(stored) || sodium_init() < 0)
        return false;
    const QByteArray digestText = stored.toLatin1();
    const QByteArray clear = password.toUtf8();
    return crypto_pwhash_str_verify(digestText.constData(), clear.constData(), quint64(clear.size())) == 0;
}

bool AdminPassword::isSet()
{
    return isDigest(storedDigest());
}

bool AdminPassword::verify(const QString& entered)
{
    const QString stored = storedDigest();
    bool accepted = false;
    if (!isDigest(stored)) {
        if (!entered.isEmpty()) {
            const QString d = digest(entered);
            // An empty digest means hashing failed; nothing is stored then and the entry is
            // refused.
            if (!d.isEmpty()) {
                settings().writeString(QString::fromLatin1(kKey), d);
                settings().flush();
                accepted = true;
            }
        }
    } else {
        accepted = matches(stored, entered);
    }
    // A refused entry leaves the earlier remembered one in place.
    if (accepted)
        g_remembered = entered;
    return accepted;
}

QString AdminPassword::remembered()
{
    return g_remembered;
}

void AdminPassword::forget()
{
    g_remembered.clear();
}

} // namespace tav
