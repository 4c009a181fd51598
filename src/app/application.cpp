#include "application.h"

#include "core/progress.h"
#include "core/prompter.h"
#include "startup.h"
#include "widgets/windowprogress.h"
#include "widgets/windowprompter.h"

#include <QApplication>

namespace tav {

int runApplication(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments();
    if (!args.isEmpty())
        args.removeFirst();
    WindowPrompter windowPrompter;
    setPrompter(&windowPrompter);
    WindowProgress windowProgress;
    setProgress(&windowProgress);

    int code = 0;
    {
        Startup startup;
        if (startup.start(args, QApplication::applicationFilePath()))
            QApplication::exec();
        code = startup.shutDown();
    }
    setProgress(nullptr);
    setPrompter(nullptr);
    return code;
}

} // namespace tav
