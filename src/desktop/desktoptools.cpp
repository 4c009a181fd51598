/*
 * Carries out requests to the desktop session through Qt: writing a launcher, powering off over
 * D-Bus, starting the updater, opening files and picking a folder. The functions hold no state of
 * their own and can be called in any order. Most report success as a bool that covers only handing
 * the request over, so a true result does not mean the updater or the opened application finished
 * its work. The folder picker instead returns a path, falling back to the one it was given.
 */
#include "desktoptools.h"

#include "core/log.h"
#include "core/messages.h"
#include "core/prompter.h"
#include "core/settings.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

namespace tav {

namespace {
// Quoting of an Exec argument in a desktop entry.
QString desktopExecArgument(const QString& path)
{
    QString quoted;
    // Each of the four characters gets a backslash in front, then the whole is wrapped in double
    // quotes: /opt/a$b becomes "/opt/a\$b".
    for (const QChar c : path) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}
} // namespace

bool createDesktopShortcut(const QString& programPath)
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (desktop.isEmpty() || !QDir().mkpath(desktop))
        return false;
    const QFileInfo program(programPath);
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failure
    // leaves an existing launcher as it was. completeBaseName() drops just the last suffix:
    // tool.1.bin gives tool.1.desktop.
    QSaveFile file(desktop + QLatin1Char('/') + program.completeBaseName() + QStringLiteral(".desktop"));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=") +
                         program.completeBaseName() + QStringLiteral("\nExec=") +
                         desktopExecArgument(program.absoluteFilePath()) + QStringLiteral("\nPath=") +
                         program.absolutePath() + QStringLiteral("\nTerminal=false\n");
    // The result needs no check here, because QSaveFile remembers a write error and commit() then
    // returns false.
    file.write(text.toUtf8());
    if (!file.commit())
        return false;
    // Desktops start only launchers that are marked executable.
    QFile launcher(file.fileName());
    // The execute bits are added to the present permissions, so read and write access stay
    // unchanged. False here still leaves the launcher file in place.
    return launcher.setPermissions(launcher.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

bool powerOff()
{
    // The login manager decides, and may ask the user to authenticate (interactive = true).
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PowerOff"));
    call << true;
    // Blocks until the reply comes or the call times out; a missing bus or a refusal gives an
    // error message, and so false.
    const QDBusMessage reply = QDBusConnection::systemBus().call(call);
    return reply.type() == QDBusMessage::ReplyMessage;
}

bool updateProgram()
{
    Settings& s = settings();
    const QString bin = s.binFolder();
    // The name is appended without a separator, so binFolder() must end with one.
    const QString updater = bin + QStringLiteral("oppdater");
    log(QStringLiteral("Starter oppdatering av programmet..."));
    // Detached, so the updater outlives this process. It gets the program path as its argument and
    // the bin folder as its working directory.
    if (!QProcess::startDetached(updater, {s.programPath()}, bin)) {
        log(QStringLiteral("FEIL: kan ikke starte ") + updater);
        return false;
    }
    log(QStringLiteral("Avslutter ") + s.programPath() + QStringLiteral(" for å oppdatere i fra internett."));
    // Queued, so quitting happens once control is back in the event loop and the caller still
    // receives true.
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
    return true;
}

bool openFolder(const QString& path)
{
    if (path.isEmpty()) {
        message(QStringLiteral("Ingen mappe angitt!"));
        return false;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool openDocument(const QString& path)
{
    // A relative path is resolved against the current directory first, since a file URL needs an
    // absolute path.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

QString chooseFolder(const QString& startPath)
{
    PromptRequest r;
    r.kind = PromptKind::ChooseFolder;
    r.caption = QStringLiteral("Velg mappe");
    r.input = startPath;
    const PromptAnswer a = prompter().ask(r);
    // The caller cannot tell a cancelled prompt from choosing the start folder again.
    return a.confirmed() && !a.input.isEmpty() ? a.input : startPath;
}

} // namespace tav
