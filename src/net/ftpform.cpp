/*
 * Moves a file while a modal window shows its progress. Each transfer goes through run(), which
 * starts a worker thread and spins a local event loop until it ends. The worker never touches a
 * widget: QueuedObserver and the log callback post their events to the window's thread, where the
 * form's own observer methods update the labels and the bar. The static calls look up the server
 * in the settings first and create a window just for that file.
 */
#include "ftpform.h"

#include "core/log.h"
#include "net/ftpsettings.h"
#include "net/serverconfiguration.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QVBoxLayout>

#include <limits>
#include <thread>

namespace tav {

namespace {

// Repaint often enough to look alive without flooding the window with progress.
constexpr int kProgressEveryMs = 50;

// Runs in the transfer thread and hands every event to the window's thread, in order.
class QueuedObserver final : public FtpObserver
{
public:
    // The clock starts here, so a partial progress report in the first 50 ms is dropped too.
    explicit QueuedObserver(TFTPform* form) : m_form(form) { m_sinceProgress.start(); }
    void transferStarted(const QString& fileName) override
    {
        // The lambda keeps its own copy of the name and of the form pointer, because it runs after
        // this call has returned and must not reach back into the observer.
        post([f = m_form, fileName] { f->transferStarted(fileName); });
    }
    void transferStatus(const QString& text) override
    {
        post([f = m_form, text] { f->transferStatus(text); });
    }
    void transferProgress(qint64 done, qint64 total) override
    {
        // Equal counts pass at once, so the final report is not lost to the throttle. With partial
        // reports at 10, 30 and 60 ms only the one at 60 is posted, and the clock starts again
        // from there.
        if (done != total && m_sinceProgress.elapsed() < kProgressEveryMs)
            return;
        m_sinceProgress.restart();
        post([f = m_form, done, total] { f->transferProgress(done, total); });
    }

private:
    template <typename F> void post(F&& f)
    {
        // The form is the context object, so the call runs in the form's thread and is dropped if
        // the form is destroyed first.
        QMetaObject::invokeMethod(m_form, std::forward<F>(f), Qt::QueuedConnection);
    }
    TFTPform* m_form;
    QElapsedTimer m_sinceProgress;
};

} // namespace

TFTPform::TFTPform(QWidget* parent)
    : QDialog(parent), m_fileName(new QLabel(this)), m_progress(new QProgressBar(this)),
      m_status(new QStatusBar(this)), m_bytes(new QLabel(this)), m_state(new QLabel(this))
{
    setObjectName(QStringLiteral("TFTPform"));
    setWindowTitle(QStringLiteral("Filoverføring"));
    m_fileName->setObjectName(QStringLiteral("FilNavn"));
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    m_bytes->setObjectName(QStringLiteral("StatusPanel1"));
    m_state->setObjectName(QStringLiteral("StatusPanel2"));
    m_status->setSizeGripEnabled(false);
    m_status->addWidget(m_bytes, 1);
    m_status->addWidget(m_state, 1);
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_fileName);
    layout->addWidget(m_progress);
    layout->addWidget(m_status);
    resize(400, 110);
}

// Clears what the previous file left behind, since one window can serve several files in a row,
// and brings up the window that run() hides again.
void TFTPform::transferStarted(const QString& fileName)
{
    m_fileName->setText(fileName);
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_bytes->clear();
    m_state->clear();
    show();
}

void TFTPform::transferStatus(const QString& text)
{
    m_state->setText(text);
}

void TFTPform::transferProgress(qint64 done, qint64 total)
{
    // The bar counts in KB once a file outgrows its integer range.
    const qint64 scale = total > std::numeric_limits<int>::max() ? 1024 : 1;
    // At least 1, because a range of 0 to 0 turns the bar into a busy indicator. A total of
    // 3221225472 bytes gives scale 1024 and a range of 0 to 3145728.
    m_progress->setRange(0, int(qMax<qint64>(total / scale, 1)));
    // Capped at the total before scaling, as the bar does not take a value outside its range.
    m_progress->setValue(int(qMin(done, qMax<qint64>(total, 1)) / scale));
    m_bytes->setText(QString::number(done));
}

// The transfer runs in its own thread while this one keeps the window alive; log lines are still
// written here, in order, and the window blocks the rest of the program meanwhile.
int TFTPform::run(const FtpServer& server, const QString& localPath, bool fetch)
{
    // Must come before the window is shown, as a change of modality has no effect on a visible
    // window.
    setWindowModality(Qt::ApplicationModal);
    QueuedObserver observer(this);
    FtpTransfer transfer(server, &observer, [this](const QString& line) {
        QMetaObject::invokeMethod(
            this, [line] { log(line); }, Qt::QueuedConnection);
    });
    QEventLoop loop;
    int result = FtpOk;
    std::thread worker([&] {
        result = fetch ? transfer.fetchFile(localPath) : transfer.sendFile(localPath);
        // Queued, so a worker that finishes before exec() has begun still ends the loop; a direct
        // quit() at that point would be lost.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    // After the join it is safe to read result, and the locals the worker uses by reference can go
    // out of scope.
    worker.join();
    // Delivers whatever is still posted to the form before it is hidden, so no late event shows it
    // again and no log line dies with it.
    QCoreApplication::sendPostedEvents(this);
    hide();
    return result;
}

int TFTPform::fetchFile(const FtpServer& server, const QString& localPath)
{
    return run(server, localPath, true);
}

int TFTPform::sendFile(const FtpServer& server, const QString& localPath)
{
    return run(server, localPath, false);
}

// Ends with the connect error, and without a window, when the set-up prompt leaves no server to
// use.
int TFTPform::fetchFile(const QString& localPath)
{
    const auto server = ftpServerFromSettings();
    if (!server) {
        log(QStringLiteral("FTP: Ingen FTP-server er satt opp, henter ikke ") + localPath);
        return FtpFetchConnectFailed;
    }
    TFTPform form;
    return form.fetchFile(*server, localPath);
}

int TFTPform::sendFile(const QString& localPath)
{
    const auto server = ftpServerFromSettings();
    if (!server) {
        log(QStringLiteral("FTP: Ingen FTP-server er satt opp, sender ikke ") + localPath);
        return FtpSendConnectFailed;
    }
    TFTPform form;
    return form.sendFile(*server, localPath);
}

bool fetchServerConfiguration(const QString& server, const QString& user, const QString& password,
                              bool includeUserFile)
{
    TFTPform form;
    // One form serves every file fetched here, shown and hidden for each. The callback holds it by
    // reference and must not be called after this function returns.
    return fetchServerConfiguration(
        server, user, password,
        [&form](const FtpServer& ftp, const QString& path) { return form.fetchFile(ftp, path); },
        includeUserFile);
}

} // namespace tav
