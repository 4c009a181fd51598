// flyt32: the folder synchroniser as a program of its own, for scripts and scheduled runs.

#include "core/applicationidentity.h"
#include "core/commandline.h"
#include "core/log.h"
#include "core/qttranslation.h"
#include "core/settings.h"
#include "syncform.h"
#include "syncrequest.h"
#include "syncsettingsrequest.h"
#include "synkoption.h"
#include "tools/toolwindows.h"
#include "widgets/programwindows.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

using namespace tav;
using namespace tav::sync;

int main(int argc, char** argv)
{
    setApplicationIdentity(QStringLiteral("flyt32"));
    // "--help" and "--version" answer before any folder or window exists.
    if (const InfoRequest info = infoRequestFromArguments(argumentsAfterProgram(argc, argv));
        info != InfoRequest::None)
        return answerOnTerminal(argc, argv, info == InfoRequest::Help ? flyt32HelpText : versionText);

    // Without a display (cron, a service) the program runs unseen and ends after its run.
    const bool headless = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
                          qEnvironmentVariableIsEmpty("DISPLAY") &&
                          qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (headless)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installQtTranslation();
    // The questions ("Ny" asks for the profile's name) and the folder chooser of the "..." buttons.
    const ProgramWindows windows;
    installSystemInformation(nullptr);
    app.setQuitOnLastWindowClosed(false);
    const QStringList arguments = QApplication::arguments().mid(1);

    // The program's own arguments are folders and switches, never the suite's start-up options.
    settings().startUp({}, QApplication::applicationFilePath());
    const SyncRequest fromArguments = requestFromArguments(arguments);
    const SyncRequest request = fromArguments.runnable() ? fromArguments : requestFromSettings();
    Log::instance().configure(request.options.log, request.logFile.isEmpty()
                                                       ? settings().logFolder() + QStringLiteral("flyt32.log")
                                                       : request.logFile);
    if (headless && !request.runnable()) {
        std::fprintf(stderr, "Ingen kilde og mål: flyt32 FraFilEllerMappe TilFileEllerMappe [brytere]\n");
        settings().shutDown();
        return 2;
    }

    int exitCode = -1;
    TSyncForm form(TSyncForm::Mode::Program, arguments);
    TSynkOption options(true);
    form.setOptionWindow(&options);
    form.setCloseWhenDone(headless);
    options.setSyncForm(&form);
    QObject::connect(&options, &TSynkOption::leaveProgram, &app, [&](int code) {
        exitCode = code;
        QApplication::exit(code);
    });
    QObject::connect(&form, &TSyncForm::closed, &app, [&] {
        if (exitCode < 0)
            QApplication::exit(form.exitCode());
    });

    form.show();
    if (!request.runnable())
        options.show(); // nothing to run yet: let the user set it up
    else
        QTimer::singleShot(0, &form, &TSyncForm::activateOnce);
    const int result = QApplication::exec();
    settings().shutDown();
    return exitCode >= 0 ? exitCode : result;
}
