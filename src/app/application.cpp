#include "application.h"

#include "core/applicationidentity.h"
#include "core/commandline.h"
#include "core/progress.h"
#include "core/prompter.h"
#include "core/qttranslation.h"
#include "startup.h"
#include "widgets/windowprogress.h"
#include "widgets/windowprompter.h"

#include <QApplication>

namespace tav {

int runApplication(int argc, char** argv)
{
    setApplicationIdentity(QStringLiteral("tavlorinken"));
    setDesktopIdentity();
    const CommandLine early = parseCommandLine(argumentsAfterProgram(argc, argv));
    if (early.help || early.version) // before any folder or window exists, and without a display
        return answerOnTerminal(argc, argv, early.help ? commandLineHelpText : versionText);

    QApplication app(argc, argv);
    installQtTranslation();
    // Read again without the options Qt took for itself ("-platform", "-style" and the like).
    const CommandLine commandLine = parseCommandLine(QApplication::arguments().mid(1));
    WindowPrompter windowPrompter;
    setPrompter(&windowPrompter);
    WindowProgress windowProgress;
    setProgress(&windowProgress);

    int code = 0;
    {
        Startup startup;
        if (startup.start(commandLine, QApplication::applicationFilePath()))
            QApplication::exec();
        code = startup.shutDown();
    }
    setProgress(nullptr);
    setPrompter(nullptr);
    return code;
}

} // namespace tav
