#include "application.h"

#include "appstate.h"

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
    initWorkingPeriod();
    QApplication::setApplicationDisplayName(appState().title);

    QMainWindow main;
    main.setObjectName(QStringLiteral("TProsjektForm"));
    main.setWindowTitle(appState().title);
    main.resize(1000, 700);
    main.show();
    return QApplication::exec();
}

} // namespace tav
