/*
 * Downloads a settings file, and optionally a per-user one, from an FTP server into a temporary
 * folder, compares each with its local counterpart and writes the confirmed differences into the
 * local settings. Both transfers are finished before the first question is asked, so a failed
 * download applies nothing. The order matters: the store is flushed before its files are read for
 * the comparison, and the main file's changes are applied and flushed before the user file is
 * opened for its own.
 */
#include "serverconfiguration.h"

#include "core/prompter.h"
#include "core/settings.h"
#include "net/ftptransfer.h"
#include "net/settingchanges.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace tav {

namespace {

const QString kCaption = QStringLiteral("Bruk oppsett på server");

void tell(PromptKind kind, const QString& text)
{
    PromptRequest r;
    r.kind = kind;
    r.caption = kCaption;
    r.texts = {text};
    r.buttons = {QStringLiteral("O&k")};
    prompter().ask(r);
}

QString failure(const QString& server, const QString& file, int code)
{
    return QStringLiteral("Kan ikke hente ") + file + QStringLiteral(" fra ") + server +
           QStringLiteral(" (feil nr. ") + QString::number(code) + QStringLiteral("). Se loggfilen.");
}

} // namespace

FtpServer configurationServer(const QString& typed, const QString& user, const QString& password)
{
    FtpServer server;
    server.name = QStringLiteral("Server for konfigurasjon");
    server.host = typed.trimmed();
    // "host:port"; a name with more colons is an IPv6 address.
    if (server.host.count(u':') == 1) {
        // Only a numeric port from 1 to 65535 is split off: "ftp.local:2121" gives host
        // "ftp.local" and port 2121, while "ftp.local:abc" stays whole as the host and the port
        // keeps its default.
        bool ok = false;
        const int port = server.host.section(u':', 1).toInt(&ok);
        if (ok && port > 0 && port < 65536) {
            server.port = port;
            server.host = server.host.section(u':', 0, 0);
        }
    }
    server.user = user.isEmpty() ? QStringLiteral("anonymous") : user;
    server.password = password.isEmpty() ? QStringLiteral("anonymous") : password;
    return server;
}

bool fetchServerConfiguration(const QString& server, const QString& user, const QString& password,
                              const FileFetcher& fetch, bool includeUserFile)
{
    const FtpServer ftp = configurationServer(server, user, password);
    if (ftp.host.isEmpty()) {
        tell(PromptKind::Error, QStringLiteral("Ingen server for konfigurasjon er angitt"));
        return false;
    }
    Settings& s = settings();
    s.flush(); // the comparison reads the files as the store would write them
    const QString mainPath = s.settingsFilePath();
    const QString userPath = s.userFilePath();

    // Removed with everything staged in it when this object goes out of scope, whichever return is
    // taken.
    QTemporaryDir staging;
    if (!staging.isValid()) {
        tell(PromptKind::Error, QStringLiteral("Kan ikke opprette en midlertidig mappe"));
        return false;
    }
    const QString mainName = QFileInfo(mainPath).fileName();
    const QString userName = QFileInfo(userPath).fileName();
    const QString stagedMain = staging.filePath(mainName);
    const QString stagedUser = staging.filePath(userName);

    const FileFetcher fetchFile = fetch ? fetch : [](const FtpServer& srv, const QString& path) {
        return FtpTransfer(srv).fetchFile(path);
    };
    const int mainResult = fetchFile(ftp, stagedMain);
    if (mainResult != FtpOk) {
        tell(PromptKind::Error, failure(ftp.host, mainName, mainResult));
        return false;
    }
    // A user file that was not asked for gets the same result as one absent from the server, so
    // both give an empty change list and neither is reported as an error.
    const int userResult = includeUserFile ? fetchFile(ftp, stagedUser) : FtpRemoteFileMissing;
    if (userResult != FtpOk && userResult != FtpRemoteFileMissing) {
        tell(PromptKind::Error, failure(ftp.host, userName, userResult));
        return false;
    }

    const QList<SettingChange> mainChanges = settingChanges(mainPath, stagedMain);
    const QList<SettingChange> userChanges =
        userResult == FtpOk ? settingChanges(userPath, stagedUser) : QList<SettingChange>();
    if (mainChanges.isEmpty() && userChanges.isEmpty()) {
        tell(PromptKind::Information, QStringLiteral("Oppsettet på ") + ftp.host +
                                          QStringLiteral(" er likt oppsettet på denne maskinen."));
        return false;
    }

    // The files are confirmed one by one: declining the first still offers the second, and one
    // accepted file is enough to return true.
    bool applied = false;
    if (!mainChanges.isEmpty() && confirmSettingChanges(mainChanges, mainName)) {
        applySettingChanges(mainChanges);
        s.flush();
        applied = true;
    }
    if (!userChanges.isEmpty() && confirmSettingChanges(userChanges, userName)) {
        // applySettingChanges writes to whichever file the store has loaded, so the user file must
        // be open during the call and closed again afterwards.
        s.openUserFile();
        applySettingChanges(userChanges);
        s.closeUserFile();
        applied = true;
    }
    return applied;
}

} // namespace tav
