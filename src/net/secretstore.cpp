/*
 * Turns a secret into a text fit for a settings file, and back again. store() tries the desktop
 * keyring first and returns a fixed marker; if the keyring is absent or refuses, seal() encrypts
 * the secret with libsodium under a key derived from the key file. read() picks its path by the
 * form of the stored text, not by the back end in use, so sealed boxes stay readable after a
 * keyring appears. The back end is settled once per object in m_resolved, and m_error is cleared
 * whenever store(), read() or remove() starts.
 */
#include "secretstore.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QStandardPaths>
#include <QTimer>

#include <qt6keychain/keychain.h>
#include <sodium.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tav {

namespace {

// Both prefixes end up in settings files. If either changed, values already stored would fall
// through to the unprotected forms in read() and be taken for passwords.
const QString kKeyringMarker = QStringLiteral("tav-keyring:");
const QString kBoxPrefix = QStringLiteral("tav-box:");
const QString kKeyFileName = QStringLiteral("secret.key");

// Asking the bus must never hang the program: a machine without a keyring answers within this.
constexpr int kBusProbeMs = 500;
// A keyring may ask the user to unlock it; beyond this the file back end takes over.
constexpr int kKeyringJobMs = 15000;

// seal() and open() must use the same options, or stored boxes no longer decode.
constexpr auto kBase64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

// sodium_init() gives 0 the first time, 1 when it has already run and -1 on failure, hence the
// test for zero or more.
bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Puts one of two questions to the bus itself, and their replies differ in shape: NameHasOwner
// takes the name and answers with a bool, the other method takes nothing and answers with a list
// to search. A time-out, an error or an empty reply counts as no.
bool busNameAnswers(QDBusConnection& bus, const QString& method, const QString& name)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                       QStringLiteral("/org/freedesktop/DBus"),
                                                       QStringLiteral("org.freedesktop.DBus"), method);
    if (method == QStringLiteral("NameHasOwner"))
        call << name;
    const QDBusMessage reply = bus.call(call, QDBus::Block, kBusProbeMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    if (method == QStringLiteral("NameHasOwner"))
        return reply.arguments().constFirst().toBool();
    return reply.arguments().constFirst().toStringList().contains(name);
}

bool sessionBusOffersSecrets()
{
    // Without an address in the environment the bus may still have its socket in the runtime
    // folder. If that is missing too, the answer is no without trying to connect.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (runtime.isEmpty() || !QFile::exists(runtime + QStringLiteral("/bus")))
            return false;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    const QString secrets = QStringLiteral("org.freedesktop.secrets");
    // A service that is not running yet counts as well, since the bus can start it when it is
    // first called.
    return busNameAnswers(bus, QStringLiteral("NameHasOwner"), secrets) ||
           busNameAnswers(bus, QStringLiteral("ListActivatableNames"), secrets);
}

// Runs a keyring job to its end or until the time-out; false on time-out or error.
bool runJob(QKeychain::Job* job, QString* error)
{
    // With auto-delete on, the job could be gone before its error or text is read. It also tells
    // the caller who owns the job afterwards: still off means the caller deletes it.
    job->setAutoDelete(false);
    bool finished = false;
    {
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        // The loop is the context object, so the connection ends with it and a late finished()
        // cannot write to the local flag.
        QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
            finished = true;
            loop.quit();
        });
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        timer.start(kKeyringJobMs);
        job->start();
        // If the job finished inside start(), quit() has already been called without effect and
        // exec() would wait for the full time-out.
        if (!finished)
            loop.exec();
    }
    if (!finished) {
        // Still pending: let it clean up after itself whenever the keyring answers.
        job->setAutoDelete(true);
        *error = QStringLiteral("Nøkkelringen svarte ikke");
        return false;
    }
    const bool ok = job->error() == QKeychain::NoError;
    if (!ok)
        *error = job->errorString();
    return ok;
}

// Writing, reading and deleting must all build this name the same way to reach the same entry.
QString keyringKey(const SecretId& id)
{
    return id.user + u'/' + id.key;
}

} // namespace

SecretStore::SecretStore(Backend wanted, const QString& keyFolder) : m_wanted(wanted), m_keyFolder(keyFolder)
{
    if (m_keyFolder.isEmpty())
        m_keyFolder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                      QStringLiteral("/Kvadrelo");
    // keyFilePath() joins folder and file name directly, so the folder must end in a slash.
    if (!m_keyFolder.endsWith(u'/'))
        m_keyFolder += u'/';
    // A back end named by the caller is settled here, so the session bus is not asked.
    if (m_wanted != Backend::Automatic)
        m_resolved = m_wanted;
}

SecretStore::Backend SecretStore::backend()
{
    // The answer is kept for the life of the object; a keyring that starts later is not noticed.
    if (!m_resolved)
        m_resolved = sessionBusOffersSecrets() ? Backend::Keyring : Backend::File;
    return *m_resolved;
}

bool SecretStore::keyringAvailable()
{
    return backend() == Backend::Keyring;
}

QString SecretStore::keyFilePath() const
{
    return m_keyFolder + kKeyFileName;
}

bool SecretStore::isProtectedForm(const QString& stored)
{
    return stored == kKeyringMarker || stored.startsWith(kBoxPrefix);
}

// Each character between the markers was raised by its position, counted from 1. "<bdf>" gives
// b-1, d-2, f-3, which is "abc". A result of zero or below means the text was not in this form,
// and read() then takes it as clear text.
std::optional<QString> SecretStore::decodeShifted(const QString& stored)
{
    if (stored.size() < 2 || stored.front() != shiftedLeadingMarker || stored.back() != shiftedTrailingMarker)
        return std::nullopt;
    QString clear;
    clear.reserve(stored.size() - 2);
    for (qsizetype i = 1; i + 1 < stored.size(); ++i) {
        const int code = int(stored.at(i).unicode()) - int(i);
        if (code <= 0)
            return std::nullopt;
        clear += QChar(char16_t(code));
    }
    return clear;
}

QString SecretStore::store(const SecretId& id, const QString& secret)
{
    m_error.clear();
    if (secret.isEmpty())
        return QStringLiteral("");
    if (keyringAvailable()) {
        if (keyringWrite(id, secret))
            return kKeyringMarker;
        // A keyring that refuses (locked, time-out) must not lose the password: seal it instead.
    }
    return seal(id, secret);
}

std::optional<QString> SecretStore::read(const SecretId& id, const QString& stored, bool* storeAgain)
{
    m_error.clear();
    if (storeAgain)
        *storeAgain = false;
    if (stored.isEmpty())
        return QStringLiteral("");
    if (stored == kKeyringMarker) {
        // The marker holds nothing of the secret itself, so without a keyring there is no other
        // way to get it back.
        if (!keyringAvailable()) {
            m_error = QStringLiteral("Passordet ligger i nøkkelringen, som ikke er tilgjengelig");
            return std::nullopt;
        }
        return keyringRead(id);
    }
    if (stored.startsWith(kBoxPrefix))
        return open(id, stored);
    // What is left is either the shifted form or plain text, and both should be replaced by a
    // protected form.
    if (storeAgain)
        *storeAgain = true;
    if (auto clear = decodeShifted(stored))
        return clear;
    return stored;
}

bool SecretStore::remove(const SecretId& id)
{
    m_error.clear();
    // Without a keyring there is no entry to delete, so this counts as success.
    if (!keyringAvailable())
        return true;
    return keyringDelete(id);
}

// Returns the content of the key file and creates it with random bytes when it does not exist. A
// file that is too short is reported as damaged and not replaced, because boxes sealed under the
// old key would not open with a new one.
std::optional<QByteArray> SecretStore::masterKey()
{
    if (!sodiumReady()) {
        m_error = QStringLiteral("Krypteringsbiblioteket kunne ikke startes");
        return std::nullopt;
    }
    const QByteArray path = QFile::encodeName(keyFilePath());
    QByteArray key(crypto_secretbox_KEYBYTES, Qt::Uninitialized);

    // O_NOFOLLOW refuses a symbolic link in place of the key file, and O_CLOEXEC keeps the
    // descriptor from programs started later.
    int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0 && errno == ENOENT) {
        QDir().mkpath(m_keyFolder);
        ::chmod(QFile::encodeName(m_keyFolder).constData(), S_IRWXU);
        // Created 0600 in one step, so the key is never readable by others, not even briefly.
        fd =
            ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
        if (fd >= 0) {
            randombytes_buf(key.data(), size_t(key.size()));
            const bool written = ::write(fd, key.constData(), size_t(key.size())) == key.size();
            ::close(fd);
            // A partly written file is removed below; left behind, it would be reported as damaged
            // on later calls.
            if (written)
                return key;
            ::unlink(path.constData());
            m_error = QStringLiteral("Kan ikke skrive nøkkelfilen ") + keyFilePath();
            return std::nullopt;
        }
        if (errno == EEXIST) // another instance made it just now
            fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd < 0) {
        m_error = QStringLiteral("Kan ikke åpne nøkkelfilen ") + keyFilePath() + QStringLiteral(": ") +
                  QString::fromLocal8Bit(std::strerror(errno));
        return std::nullopt;
    }
    struct stat info
    {
    };
    // Access for group or others is taken away again: mode 0644 leaves 044 under the mask, so the
    // file is set to 0600. Working on the descriptor makes sure it is the opened file that
    // changes.
    if (::fstat(fd, &info) == 0 && (info.st_mode & (S_IRWXG | S_IRWXO)))
        ::fchmod(fd, S_IRUSR | S_IWUSR);
    const bool complete = ::read(fd, key.data(), size_t(key.size())) == key.size();
    ::close(fd);
    if (!complete) {
        sodium_memzero(key.data(), size_t(key.size()));
        m_error = QStringLiteral("Nøkkelfilen er skadet: ") + keyFilePath();
        return std::nullopt;
    }
    return key;
}

// Each id gets its own key, so a box copied to another key or user does not open there.
QByteArray SecretStore::derivedKey(const QByteArray& master, const SecretId& id) const
{
    // The line breaks keep the parts apart, so key "ab" with user "c" differs from key "a" with
    // user "bc". Any change in the spelling of service, key or user gives another key, and boxes
    // sealed before no longer open.
    const QByteArray label = (id.service + u'\n' + id.key + u'\n' + id.user).toUtf8();
    QByteArray key(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
    crypto_generichash(reinterpret_cast<unsigned char*>(key.data()), size_t(key.size()),
                       reinterpret_cast<const unsigned char*>(label.constData()), size_t(label.size()),
                       reinterpret_cast<const unsigned char*>(master.constData()), size_t(master.size()));
    return key;
}

QString SecretStore::seal(const SecretId& id, const QString& secret)
{
    auto master = masterKey();
    if (!master)
        return QString();
    QByteArray key = derivedKey(*master, id);
    sodium_memzero(master->data(), size_t(master->size()));

    QByteArray clear = secret.toUtf8();
    // The layout is nonce, authentication tag, then ciphertext, as open() expects. A password of 8
    // UTF-8 bytes takes 24 + 16 + 8 = 48 bytes, which is 64 characters of base64 after the prefix.
    QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + clear.size(), Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(box.data());
    // A fresh nonce for each box means that the same password sealed twice gives two different
    // texts.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(clear.constData()), size_t(clear.size()),
                          nonce, reinterpret_cast<const unsigned char*>(key.constData()));
    sodium_memzero(clear.data(), size_t(clear.size()));
    sodium_memzero(key.data(), size_t(key.size()));
    return kBoxPrefix + QString::fromLatin1(box.toBase64(kBase64));
}

std::optional<QString> SecretStore::open(const SecretId& id, const QString& stored)
{
    const QByteArray box = QByteArray::fromBase64(stored.mid(kBoxPrefix.size()).toLatin1(), kBase64);
    const qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // Anything shorter than nonce and tag cannot be a box, and the size of the clear buffer below
    // would become negative.
    if (box.size() < overhead) {
        m_error = QStringLiteral("Det lagrede passordet er skadet");
        return std::nullopt;
    }
    auto master = masterKey();
    if (!master)
        return std::nullopt;
    QByteArray key = derivedKey(*master, id);
    sodium_memzero(master->data(), size_t(master->size()));

    const auto* nonce = reinterpret_cast<const unsigned char*>(box.constData());
    QByteArray clear(box.size() - overhead, Qt::Uninitialized);
    // The tag is checked before anything is decrypted. It fails when the box was altered, the key
    // file is another one or the id differs from the one used in seal(); these cases cannot be
    // told apart here.
    const bool opened =
        crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(clear.data()),
                                   nonce + crypto_secretbox_NONCEBYTES,
                                   size_t(box.size() - crypto_secretbox_NONCEBYTES), nonce,
                                   reinterpret_cast<const unsigned char*>(key.constData())) == 0;
    sodium_memzero(key.data(), size_t(key.size()));
    if (!opened) {
        m_error = QStringLiteral("Det lagrede passordet kan ikke leses med denne brukerens nøkkel");
        return std::nullopt;
    }
    QString result = QString::fromUtf8(clear);
    sodium_memzero(clear.data(), size_t(clear.size()));
    return result;
}

bool SecretStore::keyringWrite(const SecretId& id, const QString& secret)
{
    auto* job = new QKeychain::WritePasswordJob(id.service);
    job->setKey(keyringKey(id));
    job->setTextData(secret);
    const bool ok = runJob(job, &m_error);
    // After a time-out runJob() has turned auto-delete on, and the pending job must be left to
    // delete itself.
    if (!job->autoDelete())
        delete job;
    return ok;
}

std::optional<QString> SecretStore::keyringRead(const SecretId& id)
{
    auto* job = new QKeychain::ReadPasswordJob(id.service);
    job->setKey(keyringKey(id));
    std::optional<QString> result;
    if (runJob(job, &m_error))
        result = job->textData();
    if (!job->autoDelete())
        delete job;
    return result;
}

bool SecretStore::keyringDelete(const SecretId& id)
{
    auto* job = new QKeychain::DeletePasswordJob(id.service);
    job->setKey(keyringKey(id));
    // An entry that was not there needs no deleting, so that error counts as success.
    const bool ok = runJob(job, &m_error) || job->error() == QKeychain::EntryNotFound;
    if (!job->autoDelete())
        delete job;
    return ok;
}

namespace {
SecretStore* g_installed = nullptr;
}

SecretStore& secretStore()
{
    if (g_installed)
        return *g_installed;
    // Built at the first call that finds no installed store, and kept from then on. Installing
    // another store and later passing null brings back this same object with the back end it had
    // settled on.
    static SecretStore automatic;
    return automatic;
}

void setSecretStore(SecretStore* store)
{
    // The installed object must stay alive until it is replaced, as secretStore() hands out
    // references to it.
    g_installed = store;
}

} // namespace tav
