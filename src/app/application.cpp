#include "application.h"

#include "core/applicationidentity.h"
#include "core/commandline.h"
#include "core/qttranslation.h"
#include "startup.h"
#include "widgets/programwindows.h"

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
    const ProgramWindows windows;

    int code = 0;
    {
        Startup startup;
        if (startup.start(commandLine, QApplication::applicationFilePath()))
            QApplication::exec();
        code = startup.shutDown();
    }
    return code;
}

} // namespace tav
