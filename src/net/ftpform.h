#pragma once

#include "net/ftpserver.h"
#include "net/ftptransfer.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QStatusBar;

namespace tav {

// The file-transfer window: the file name, a progress bar and a two-panel status bar (bytes moved;
// "Laster ned data" / "Laster opp data"). Shown while one file moves, closed when it is done.
class TFTPform : public QDialog, public FtpObserver
{
    Q_OBJECT
public:
    explicit TFTPform(QWidget* parent = nullptr);

    // With the server of the settings (asking "Oppsett FTP-server" while none is set); the result
    // codes of FtpTransfer.
    static int fetchFile(const QString& localPath);
    static int sendFile(const QString& localPath);

    int fetchFile(const FtpServer& server, const QString& localPath);
    int sendFile(const FtpServer& server, const QString& localPath);

    void transferStarted(const QString& fileName) override;
    void transferStatus(const QString& text) override;
    void transferProgress(qint64 done, qint64 total) override;

private:
    int run(const FtpServer& server, const QString& localPath, bool fetch);

    QLabel* m_fileName;
    QProgressBar* m_progress;
    QStatusBar* m_status;
    QLabel* m_bytes;
    QLabel* m_state;
};

// The login dialog's "Bruk oppsett på server" (and the settings dialog's "Hent fra server"), with
// the transfer window showing; see the four-argument form in net/serverconfiguration.h.
bool fetchServerConfiguration(const QString& server, const QString& user, const QString& password,
                              bool includeUserFile = true);

} // namespace tav
