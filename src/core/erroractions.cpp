#include "erroractions.h"

#include "appstate.h"
#include "log.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMetaObject>
#include <QUrl>

#include <cstdlib>

namespace tav {

void quitProgram()
{
    appState().closing = true;
    // Queued, so the modal window that asked can close first.
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
}

void abortProgram()
{
    appState().closing = true;
    // The log is closed after every line, so nothing written is lost by ending here.
    std::_Exit(0);
}

bool showLogFile()
{
    const QString path = Log::instance().filePath();
    return !path.isEmpty() && QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace tav
