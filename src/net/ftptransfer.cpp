/*
 * Fetches or sends one file per call through libcurl and blocks the calling thread until it is
 * done. Each call checks that the host fits into a URL and then opens a Session, which owns the
 * curl handle and carries the file, the expected size and the observer to curl's static callbacks.
 * A fetch asks for the size first, downloads into a temporary file, checks its length and then
 * swaps it in; a send streams the opened local file. Observer and log sink are called in the
 * thread that runs the transfer, so they must cope with that.
 */
#include "ftptransfer.h"

#include "core/foldersync.h"
#include "core/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <curl/curl.h>

#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace tav {

namespace {

constexpr long kConnectTimeoutSeconds = 20;
constexpr long kResponseTimeoutSeconds = 30;
// A transfer that moves nothing for this long is given up rather than left hanging.
constexpr long kStallSeconds = 60;

// The static local makes the global set-up run once per process, even when two threads get here
// together; later calls cost nothing.
void initCurlOnce()
{
    static const bool done = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Q_UNUSED(done);
}

// Failures that mean the server was never reached or refused the login, as opposed to a file or
// transfer problem after a good login.
bool isConnectFailure(CURLcode code)
{
    switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_FTP_WEIRD_SERVER_REPLY:
    case CURLE_LOGIN_DENIED:
    // TLS is negotiated before the user name is sent, so these failures also mean that no login
    // took place.
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_USE_SSL_FAILED:
        return true;
    default:
        return false;
    }
}

// Access denied belongs here because libcurl reports it for FTP when the remote folder cannot be
// entered, which happens after a good login.
bool isMissingFile(CURLcode code)
{
    return code == CURLE_REMOTE_FILE_NOT_FOUND || code == CURLE_FTP_COULDNT_RETR_FILE ||
           code == CURLE_REMOTE_ACCESS_DENIED;
}

// A host name goes into the URL's authority; anything that could move it elsewhere is refused.
bool isPlainHost(const QString& host)
{
    if (host.isEmpty())
        return false;
    // A colon is let through because IPv6 addresses need it; Session puts such a host in brackets.
    for (const QChar c : host) {
        if (c.isSpace() || c == u'/' || c == u'@' || c == u'?' || c == u'#' || c == u'\\' || c == u'%')
            return false;
    }
    return true;
}

// Encodes each path part by itself, so the slashes between them stay separators while characters
// like "#" or "?" in a file name do not end the path. "/pub/a b.txt" becomes "%2Fpub/a%20b.txt",
// and "pub/a b.txt" becomes "pub/a%20b.txt".
QByteArray encodedPath(const QString& remote)
{
    QByteArray out;
    QString rest = remote;
    // An absolute folder needs an encoded leading slash, else the path is taken from the login folder.
    if (rest.startsWith(u'/')) {
        out = "%2F";
        while (rest.startsWith(u'/'))
            rest.remove(0, 1);
    }
    const QStringList parts = rest.split(u'/');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i)
            out += '/';
        out += QUrl::toPercentEncoding(parts.at(i));
    }
    return out;
}

} // namespace

// One curl handle with its options and the state its callbacks need. curl holds pointers to this
// object and to its error buffer, so a Session must stay where it is and cannot be copied.
struct FtpTransfer::Session
{
    CURL* curl = nullptr;
    // curl writes here during a transfer and does not copy the buffer, so it has to live as long
    // as the handle.
    char error[CURL_ERROR_SIZE] = {};
    FtpObserver* observer = nullptr;
    // The expected size in bytes; 0 means not known, and progress then uses curl's own totals.
    qint64 total = 0;
    // Not owned. It must be open and set before a transfer that reads or writes data.
    QFile* file = nullptr;

    Session(const FtpServer& server, FtpObserver* obs, const QString& remote) : observer(obs)
    {
        initCurlOnce();
        curl = curl_easy_init();
        // International names go out in their ASCII form; a name that toAce() rejects comes back
        // empty and is used as typed.
        QByteArray host = QUrl::toAce(server.host);
        if (server.host.contains(u':')) // an IPv6 address
            host = '[' + server.host.toLatin1() + ']';
        else if (host.isEmpty())
            host = server.host.toUtf8();
        const QByteArray url = "ftp://" + host + ':' +
                               QByteArray::number(server.port > 0 ? server.port : 21) + '/' +
                               encodedPath(remote);
        const QByteArray user = server.user.toUtf8();
        const QByteArray password = server.password.toUtf8();
        // curl copies string options, so these local byte arrays may go when the constructor ends.
        curl_easy_setopt(curl, CURLOPT_URL, url.constData());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
        // Keeps curl from using signals for its timeouts, which would be unsafe with the transfer
        // in a worker thread.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
        curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, kResponseTimeoutSeconds);
        // Works together with the time below: less than 1 byte per second for 60 seconds ends the
        // transfer.
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
        // Progress is off by default in curl, and the callback would not be called without this.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Session::onProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    }
    ~Session()
    {
        if (curl)
            curl_easy_cleanup(curl); // sends QUIT on a live connection
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Can run more than once on the same handle, which lets curl reuse the connection. The error
    // text is cleared first so that a message from an earlier run is not reported for this one.
    CURLcode perform()
    {
        error[0] = 0;
        return curl_easy_perform(curl);
    }
    // Prefers the detailed message of the last run and falls back to curl's general text for the
    // code.
    QString errorText(CURLcode code) const
    {
        return QString::fromUtf8(error[0] ? error : curl_easy_strerror(code));
    }

    static int onProgress(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal,
                          curl_off_t ulNow)
    {
        auto* s = static_cast<Session*>(self);
        if (s->observer) {
            // The download count stays 0 during an upload, so the upload count is taken then.
            const qint64 now = qint64(dlNow > 0 ? dlNow : ulNow);
            const qint64 total = s->total > 0 ? s->total : qint64(dlTotal > 0 ? dlTotal : ulTotal);
            s->observer->transferProgress(now, total);
        }
        // Any other value would make curl abort the transfer.
        return 0;
    }
    // Returning fewer bytes than were offered stops curl with CURLE_WRITE_ERROR. If the disk takes
    // only 4096 of 16384 bytes, this returns 0 and the download fails.
    static size_t onWrite(char* data, size_t size, size_t count, void* self)
    {
        auto* s = static_cast<Session*>(self);
        const qint64 n = qint64(size * count);
        return s->file->write(data, n) == n ? size_t(n) : 0;
    }
    // A return of 0 tells curl that the file has ended, so a read error needs the separate abort
    // code.
    static size_t onRead(char* data, size_t size, size_t count, void* self)
    {
        auto* s = static_cast<Session*>(self);
        const qint64 n = s->file->read(data, qint64(size * count));
        return n < 0 ? CURL_READFUNC_ABORT : size_t(n);
    }
};

FtpTransfer::FtpTransfer(FtpServer server, FtpObserver* observer, LogSink log)
    : m_server(std::move(server)), m_observer(observer), m_log(std::move(log))
{
    // The namespace is spelled out because a plain "log" would mean the constructor's parameter
    // here.
    if (!m_log)
        m_log = [](const QString& line) { tav::log(line); };
}

void FtpTransfer::log(const QString& line) const
{
    m_log(line);
}

// A folder of "/" keeps its slash, so "/" and "a.txt" give "/a.txt", while "pub//" and "/a.txt"
// give "pub/a.txt". Without a folder the name stays relative to the login folder.
QString FtpTransfer::remotePath(const QString& folder, const QString& fileName)
{
    QString f = folder;
    while (f.endsWith(u'/') && f.size() > 1)
        f.chop(1);
    QString name = fileName;
    while (name.startsWith(u'/'))
        name.remove(0, 1);
    if (f.isEmpty())
        return name;
    if (f == u"/")
        return f + name;
    return f + u'/' + name;
}

// The dot counts only when it lies in the file name and is not its first character. "/a.b/file"
// becomes "/a.b/file.tmp" and "/d/.profile" becomes "/d/.profile.tmp", so neither a folder name
// nor a hidden file's name is cut.
QString FtpTransfer::withExtension(const QString& path, const QString& extension)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    const QString stem = dot > slash + 1 ? path.left(dot) : path;
    return stem + u'.' + extension;
}

// Leaves the local file untouched until a complete, non-empty download lies beside it. Failures
// after the download step remove the temporary file again.
int FtpTransfer::fetchFile(const QString& localPath)
{
    const QFileInfo local(localPath);
    const QString target = local.absoluteFilePath();
    const QString fileName = local.fileName();
    if (m_observer)
        m_observer->transferStarted(fileName);
    log(QStringLiteral("FTP: Starter ny sesjon for nedlasting av ") + fileName + QStringLiteral(" til ") +
        QDir::toNativeSeparators(local.absolutePath()));

    const QString remote = remotePath(m_server.folder, fileName);
    QString tmpPath = withExtension(target, QStringLiteral("tmp"));
    QString oldPath = withExtension(target, QStringLiteral("old"));
    // A file that already ends in ".tmp" or ".old" must never be its own temporary or old copy.
    if (tmpPath == target)
        tmpPath = target + QStringLiteral(".tmp");
    if (oldPath == target)
        oldPath = target + QStringLiteral(".old");

    const QString refusedLogin = QStringLiteral("FTP: Feil nr. 501, kunne ikke koble til ") + m_server.host +
                                 QStringLiteral(" med brukernavn ") + m_server.user;
    // Checked before a Session exists, as the host is pasted into the URL there.
    if (!isPlainHost(m_server.host)) {
        log(refusedLogin);
        return FtpFetchConnectFailed;
    }

    int result = FtpOk;
    qint64 written = -1;
    {
        Session session(m_server, m_observer, remote);
        // Asks for the file's details without its content, which tests the login and gives the
        // size to check the download against.
        curl_easy_setopt(session.curl, CURLOPT_NOBODY, 1L);
        const CURLcode probe = session.perform();
        curl_off_t size = -1;
        if (probe == CURLE_OK)
            curl_easy_getinfo(session.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size);
        // Apart from a missing file, every failure of this first request is reported as a failed
        // connection.
        if (probe != CURLE_OK && !isMissingFile(probe)) {
            log(refusedLogin);
            log(QStringLiteral("FTP: ") + session.errorText(probe));
            return FtpFetchConnectFailed;
        }
        // Still -1 when the file was not found or the server told no size; without a size the
        // download could not be checked.
        if (size < 0) {
            log(QStringLiteral("FTP: finner ikke filen ") + remote +
                QStringLiteral(", avbryter forbindelse"));
            log(QStringLiteral("FTP: ") + m_server.host + QStringLiteral(" frakoblet"));
            return FtpRemoteFileMissing;
        }
        log(QStringLiteral("FTP: filstørrelse ") + QString::number(qint64(size)));
        log(QStringLiteral("FTP: Tilkoblet, henter filen ") + remote);
        if (m_observer)
            m_observer->transferStatus(QStringLiteral("Laster ned data"));

        QFile tmp(tmpPath);
        // Starts as a failure, so a temporary file that cannot be opened ends like a failed write.
        CURLcode code = CURLE_WRITE_ERROR;
        if (tmp.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            session.total = qint64(size);
            session.file = &tmp;
            // Turns the content back on; the second run uses the same handle and so can use the
            // open connection.
            curl_easy_setopt(session.curl, CURLOPT_NOBODY, 0L);
            curl_easy_setopt(session.curl, CURLOPT_WRITEFUNCTION, &Session::onWrite);
            curl_easy_setopt(session.curl, CURLOPT_WRITEDATA, &session);
            code = session.perform();
            // On disk before it is renamed over the local file, so a power cut cannot leave an empty one.
            if (!tmp.flush() || ::fsync(tmp.handle()) != 0)
                code = CURLE_WRITE_ERROR;
            written = tmp.size();
            tmp.close();
        }
        // A short file is a broken transfer even when the server closed politely.
        if (code != CURLE_OK || written != qint64(size)) {
            log(QStringLiteral("FTP: Feil nr. 500, kan ikke laste ned filen ") +
                QDir::toNativeSeparators(target) + QStringLiteral(". Sjekk at filen ikke er i bruk."));
            if (code != CURLE_OK)
                log(QStringLiteral("FTP: ") + session.errorText(code));
            result = FtpDownloadFailed;
        }
    }
    // The block above has ended, so the Session is gone and the connection closed before this is
    // logged.
    log(QStringLiteral("FTP: Kobler fra."));

    // An empty remote file passes the length check, 0 against 0, and has to be caught here before
    // it replaces a good local one.
    if (result == FtpOk && written == 0) {
        log(QStringLiteral("FTP: Feil nr. 505, filen ") + remote + QStringLiteral(" er tom, beholder ") +
            QDir::toNativeSeparators(target));
        result = FtpEmptyDownload;
    }
    if (result != FtpOk) {
        QFile::remove(tmpPath);
        return result;
    }

    const QString failed = QStringLiteral("FTP: Feil nr. 500, kan ikke laste ned filen ") +
                           QDir::toNativeSeparators(target) +
                           QStringLiteral(". Sjekk at filen ikke er i bruk.");
    // Both link() and QFile::copy() refuse an existing destination, so the older copy must go
    // first. If it cannot be removed, the fetch fails below with the local file unchanged.
    if (QFile::exists(oldPath) && QFile::remove(oldPath))
        log(QStringLiteral("FTP: slettet midlertidig fil: ") + QDir::toNativeSeparators(oldPath));
    // The previous version is kept as a second name of the same file (a copy where the file system has no
    // links), never by moving it away: the local file stays at its path until the new one replaces it in one
    // rename, so a crash at any moment leaves a whole version there.
    if (QFile::exists(target)) {
        // After a link both names lead to the same content, and the rename below redirects only
        // the target's name, so the old content stays under oldPath.
        const bool kept =
            ::link(QFile::encodeName(target).constData(), QFile::encodeName(oldPath).constData()) == 0 ||
            QFile::copy(target, oldPath);
        if (!kept) {
            log(failed);
            QFile::remove(tmpPath);
            return FtpDownloadFailed;
        }
        log(QStringLiteral("FTP: beholder forrige versjon som ") + QDir::toNativeSeparators(oldPath));
    }
    // The system call replaces an existing file in one step, where QFile::rename() would refuse.
    // The temporary file lies in the same folder, so the rename does not cross file systems.
    if (::rename(QFile::encodeName(tmpPath).constData(), QFile::encodeName(target).constData()) != 0) {
        log(failed);
        QFile::remove(tmpPath);
        return FtpDownloadFailed;
    }
    syncFolder(local.absolutePath());
    log(QStringLiteral("FTP: endret navn på ") + QDir::toNativeSeparators(tmpPath) + QStringLiteral(" til ") +
        QDir::toNativeSeparators(target));
    return FtpOk;
}

// Opens the local file before connecting, so a missing or unreadable file, or a folder, ends with
// FtpLocalSizeUnknown without contacting the server.
int FtpTransfer::sendFile(const QString& localPath)
{
    const QFileInfo local(localPath);
    if (m_observer)
        m_observer->transferStarted(local.fileName());
    log(QStringLiteral("FTP: Starter ny sesjon for opplasting av ") + QDir::toNativeSeparators(localPath));

    QFile file(local.absoluteFilePath());
    if (!local.isFile() || !file.open(QIODevice::ReadOnly)) {
        log(QStringLiteral("FTP: Kan ikke finne filstørrelse, avbryter."));
        return FtpLocalSizeUnknown;
    }
    const qint64 size = file.size();

    log(QStringLiteral("FTP: Kobler til ") + m_server.host + QStringLiteral(" som bruker ") + m_server.user);
    if (!isPlainHost(m_server.host)) {
        log(QStringLiteral("FTP: Feil nr. 502, kunne ikke koble til"));
        return FtpSendConnectFailed;
    }
    int result = FtpOk;
    {
        Session session(m_server, m_observer, remotePath(m_server.folder, local.fileName()));
        // Set before the run so that progress has its total from the first report.
        session.total = size;
        session.file = &file;
        curl_easy_setopt(session.curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(session.curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(size));
        curl_easy_setopt(session.curl, CURLOPT_READFUNCTION, &Session::onRead);
        curl_easy_setopt(session.curl, CURLOPT_READDATA, &session);
        // Creates missing remote folders, and tries once more to enter a folder when creating it
        // fails, as when another client has just made it.
        curl_easy_setopt(session.curl, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));
        if (m_observer)
            m_observer->transferStatus(QStringLiteral("Laster opp data"));
        const CURLcode code = session.perform();
        if (code != CURLE_OK) {
            // There is no separate request before an upload, so the code of this single run has to
            // tell a failed connection from a failed transfer.
            if (isConnectFailure(code)) {
                log(QStringLiteral("FTP: Feil nr. 502, kunne ikke koble til"));
                result = FtpSendConnectFailed;
            } else {
                log(QStringLiteral("FTP: Feil nr. 506, kan ikke laste opp filen ") +
                    QDir::toNativeSeparators(localPath));
                result = FtpUploadFailed;
            }
            log(QStringLiteral("FTP: ") + session.errorText(code));
        }
    }
    log(QStringLiteral("FTP: Kobler fra."));
    return result;
}

} // namespace tav
