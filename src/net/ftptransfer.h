#pragma once

#include "net/ftpserver.h"

#include <QString>

#include <functional>

namespace tav {

// The result codes of a transfer. 500-502 are the long-standing ones; the others mark failures that
// used to end as success.
enum FtpResult : int {
    FtpOk = 0,
    FtpDownloadFailed = 500,
    FtpFetchConnectFailed = 501,
    FtpSendConnectFailed = 502,
    FtpRemoteFileMissing = 503,
    FtpLocalSizeUnknown = 504,
    FtpEmptyDownload = 505,
    FtpUploadFailed = 506,
};

// What the transfer window shows while a file moves.
class FtpObserver
{
public:
    virtual ~FtpObserver() = default;
    virtual void transferStarted(const QString& fileName) = 0;
    virtual void transferStatus(const QString& text) = 0;         // "Laster ned data" / "Laster opp data"
    virtual void transferProgress(qint64 done, qint64 total) = 0; // total 0 when not known
};

// Moves single files to and from one FTP server through libcurl: explicit TLS where the server
// offers it, passive mode, every step logged. A fetched file replaces the local one only when it
// arrived complete and non-empty; the previous version stays beside it with the extension "old".
class FtpTransfer
{
public:
    using LogSink = std::function<void(const QString&)>;

    explicit FtpTransfer(FtpServer server, FtpObserver* observer = nullptr, LogSink log = {});

    int fetchFile(const QString& localPath); // remote folder + file name of localPath
    int sendFile(const QString& localPath);  // into the remote folder under its own name

    // folder + "/" + name with exactly one "/" between them (none when the folder is empty).
    static QString remotePath(const QString& folder, const QString& fileName);
    // The path with its last extension replaced ("KVADRELO.INI" -> "KVADRELO.tmp").
    static QString withExtension(const QString& path, const QString& extension);

private:
    struct Session;
    void log(const QString& line) const;

    FtpServer m_server;
    FtpObserver* m_observer;
    LogSink m_log;
};

} // namespace tav
