#include "ftpform.h"

#include "app/log.h"
#include "net/ftpsettings.h"
#include "net/serverconfiguration.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QVBoxLayout>

#include <limits>

namespace tav {

namespace {
// Repaint often enough to look alive without spending the transfer on painting.
constexpr int kPaintEveryMs = 50;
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

void TFTPform::transferStarted(const QString& fileName)
{
    m_fileName->setText(fileName);
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_bytes->clear();
    m_state->clear();
    show();
    m_sincePaint.start();
    QCoreApplication::processEvents();
}

void TFTPform::transferStatus(const QString& text)
{
    m_state->setText(text);
    QCoreApplication::processEvents();
}

void TFTPform::transferProgress(qint64 done, qint64 total)
{
    // The bar counts in KB once a file outgrows its integer range.
    const qint64 scale = total > std::numeric_limits<int>::max() ? 1024 : 1;
    m_progress->setRange(0, int(qMax<qint64>(total / scale, 1)));
    m_progress->setValue(int(qMin(done, qMax<qint64>(total, 1)) / scale));
    m_bytes->setText(QString::number(done));
    if (m_sincePaint.elapsed() >= kPaintEveryMs) {
        QCoreApplication::processEvents();
        m_sincePaint.restart();
    }
}

int TFTPform::fetchFile(const FtpServer& server, const QString& localPath)
{
    FtpTransfer transfer(server, this);
    const int result = transfer.fetchFile(localPath);
    hide();
    return result;
}

int TFTPform::sendFile(const FtpServer& server, const QString& localPath)
{
    FtpTransfer transfer(server, this);
    const int result = transfer.sendFile(localPath);
    hide();
    return result;
}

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

bool fetchServerConfiguration(const QString& server, const QString& user, const QString& password)
{
    TFTPform form;
    const bool applied = fetchServerConfiguration(server, user, password, &form);
    form.hide();
    return applied;
}

} // namespace tav
