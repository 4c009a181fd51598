/*
 * Keeps a small dialog that is built once and then shown, updated and hidden for each job. begin()
 * sets the texts, puts the bar back to 0 and shows the window, setLabel() and setValue() change it
 * while the job runs, and end() hides it for the next begin().
 */
#include "windowprogress.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWidget>

namespace tav {

WindowProgress::WindowProgress() : m_window(std::make_unique<QWidget>(nullptr, Qt::Dialog))
{
    m_window->setObjectName(QStringLiteral("ProgressWindow"));
    m_label = new QLabel(m_window.get());
    m_label->setObjectName(QStringLiteral("ProgressLabel"));
    m_label->setAlignment(Qt::AlignCenter);
    QFont bold = m_label->font();
    bold.setBold(true);
    m_label->setFont(bold);
    m_bar = new QProgressBar(m_window.get());
    m_bar->setObjectName(QStringLiteral("ProgressBar"));
    m_bar->setRange(0, 100);
    auto* layout = new QVBoxLayout(m_window.get());
    layout->addWidget(m_label);
    layout->addWidget(m_bar);
    m_window->resize(360, 90);
}

WindowProgress::~WindowProgress() = default;

void WindowProgress::begin(const QString& caption, const QString& label)
{
    m_window->setWindowTitle(caption);
    m_label->setText(label);
    m_bar->setValue(0);
    m_window->show();
    repaintNow();
}

void WindowProgress::setLabel(const QString& label)
{
    m_label->setText(label);
    repaintNow();
}

void WindowProgress::setValue(int value)
{
    // QProgressBar ignores a value outside its range, so 130 is cut to 100 here instead of leaving
    // the bar where it was.
    m_bar->setValue(qBound(0, value, 100));
    repaintNow();
}

void WindowProgress::end()
{
    m_window->hide();
}

// The work runs on the one UI thread, so the window is painted here or not at all.
void WindowProgress::repaintNow()
{
    // Clicks and keys stay queued, but timers and posted events can run inside this call.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace tav
