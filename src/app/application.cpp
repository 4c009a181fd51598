#include "application.h"

#include "appstate.h"
#include "progress.h"
#include "prompter.h"
#include "settings.h"
#include "windowprogress.h"
#include "windowprompter.h"

#include <QApplication>
#include <QMainWindow>

namespace tav {

int runApplication(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments();
    if (!args.isEmpty())
        args.removeFirst();
    appState().arguments = args;
    WindowPrompter windowPrompter;
    setPrompter(&windowPrompter);
    WindowProgress windowProgress;
    setProgress(&windowProgress);
    // The settings store and the log come up before any window exists.
    settings().startUp(args, QApplication::applicationFilePath());
    initWorkingPeriod();
    QApplication::setApplicationDisplayName(appState().title);

    int code = 0;
    {
        QMainWindow main;
        main.setObjectName(QStringLiteral("TProsjektForm"));
        main.setWindowTitle(appState().title);
        main.resize(1000, 700);
        main.show();
        code = QApplication::exec();
    }
    settings().shutDown();
    setProgress(nullptr);
    setPrompter(nullptr);
    return code;
}

} // namespace tav
