#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tav {

// Names one stored secret: the program (service), the settings key it belongs to and whose it is.
struct SecretId
{
    QString service; // e.g. "Tavlorinken"
    QString key;     // e.g. "Net_Passord" or "SERVER-SETTING-FTP/password"
    QString user;    // e.g. the login name, or the FTP user
};

// Keeps passwords out of the settings files. The desktop keyring holds the secret where a Secret
// Service answers on the session bus; elsewhere (headless machines, CI) it is sealed with a per-user
// key file readable only by the user. The settings file keeps only the text store() returns: a
// keyring reference or the sealed box, never the clear text. Nothing here logs a secret.
//
// Stored forms:
//   "tav-keyring:"          the keyring holds the secret under (service, user + "/" + key)
//   "tav-box:" + base64url  nonce and secretbox, under a key derived from the key file and the id
//   "<" + shifted + ">"     the old character-shift form of earlier versions: read only
//   anything else           a clear text typed into the file by hand: read only
class SecretStore
{
public:
    enum class Backend { Automatic, Keyring, File };

    // keyFolder: where the key file lives (default: the XDG config folder + "Kvadrelo/").
    explicit SecretStore(Backend wanted = Backend::Automatic, const QString& keyFolder = QString());

    // The back end in use; Automatic asks the session bus once, with a short time-out.
    Backend backend();
    QString keyFilePath() const;

    // Protects secret and returns the text to keep in the settings file in its place; an empty
    // secret stays empty. A null string on failure (see lastError()).
    QString store(const SecretId& id, const QString& secret);

    // The clear text behind a settings value. storeAgain is set when the value was in an old or
    // unprotected form, so the caller stores it again with store(). nullopt when it cannot be read.
    std::optional<QString> read(const SecretId& id, const QString& stored, bool* storeAgain = nullptr);

    // Forgets the secret (the keyring entry; a sealed box vanishes with its settings value).
    bool remove(const SecretId& id);

    QString lastError() const { return m_error; }

    static bool isProtectedForm(const QString& stored);
    // Decodes the old character-shift form; nullopt when stored is not in that form.
    static std::optional<QString> decodeShifted(const QString& stored);

    static constexpr QChar shiftedLeadingMarker = u'<';
    static constexpr QChar shiftedTrailingMarker = u'>';

private:
    bool keyringAvailable();
    std::optional<QByteArray> masterKey();
    QByteArray derivedKey(const QByteArray& master, const SecretId& id) const;
    QString seal(const SecretId& id, const QString& secret);
    std::optional<QString> open(const SecretId& id, const QString& stored);
    bool keyringWrite(const SecretId& id, const QString& secret);
    std::optional<QString> keyringRead(const SecretId& id);
    bool keyringDelete(const SecretId& id);

    Backend m_wanted;
    std::optional<Backend> m_resolved;
    QString m_keyFolder;
    QString m_error;
};

// The process-wide store (automatic back end); tests install one of their own.
SecretStore& secretStore();
void setSecretStore(SecretStore* store); // not owned; null restores the default

} // namespace tav
