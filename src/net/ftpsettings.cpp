/*
 * Reads and writes the FTP server kept in one section of the settings, and asks the user for it
 * while no host is stored. Reading also repairs: blanks are trimmed, a bad port becomes 21 and an
 * empty user or password becomes the anonymous login. The prompt path therefore stores the answer
 * and reads it back, so callers get the same cleaned values either way. The current section is
 * state of the shared settings object, so each function selects it before touching a key and
 * resets it afterwards.
 */
#include "ftpsettings.h"

#include "core/prompter.h"
#include "core/settings.h"
#include "net/secretsetting.h"

namespace tav {

namespace {

const QString kSection = QStringLiteral("SERVER-SETTING-FTP");
const QString kAnonymous = QStringLiteral("anonymous");

// Expects the section to be selected already. A key that exists is left alone even when its value
// is empty.
void writeMissingDefaults(Settings& s)
{
    if (!s.hasKey(QStringLiteral("name")))
        s.writeString(QStringLiteral("name"), QStringLiteral("Kvadrelo FTP-server"));
    if (!s.hasKey(QStringLiteral("server")))
        s.writeString(QStringLiteral("server"), QString());
    if (!s.hasKey(QStringLiteral("folder")))
        s.writeString(QStringLiteral("folder"), QString());
    if (!s.hasKey(QStringLiteral("username")))
        s.writeString(QStringLiteral("username"), kAnonymous);
    // Goes through the secret store like the other password accesses here, not as a plain string.
    if (!s.hasKey(QStringLiteral("password")))
        writeSecretSetting(QStringLiteral("password"), kAnonymous);
    if (!s.hasKey(QStringLiteral("port")))
        s.writeInt(QStringLiteral("port"), 21);
}

} // namespace

FtpServer readFtpServer()
{
    Settings& s = settings();
    s.setSection(kSection);
    FtpServer server;
    server.name = s.readString(QStringLiteral("name"));
    server.host = s.readString(QStringLiteral("server")).trimmed();
    server.folder = s.readString(QStringLiteral("folder")).trimmed();
    server.user = s.readString(QStringLiteral("username"));
    const int port = s.readInt(QStringLiteral("port"));
    // 0, negative numbers and anything above 65535 fall back to the standard FTP port; 2121 is
    // kept.
    server.port = port > 0 && port < 65536 ? port : 21;
    // Read before resetSection(), as the key is given without its section.
    server.password = readSecretSetting(QStringLiteral("password"));
    s.resetSection();
    // User and password fall back separately, so a named user with no stored password is sent with
    // "anonymous" as the password.
    if (server.user.isEmpty())
        server.user = kAnonymous;
    if (server.password.isEmpty())
        server.password = kAnonymous;
    return server;
}

void storeFtpServer(const FtpServer& server)
{
    Settings& s = settings();
    s.setSection(kSection);
    s.writeString(QStringLiteral("name"), server.name);
    s.writeString(QStringLiteral("server"), server.host);
    s.writeString(QStringLiteral("folder"), server.folder);
    s.writeString(QStringLiteral("username"), server.user);
    writeSecretSetting(QStringLiteral("password"), server.password);
    s.writeInt(QStringLiteral("port"), server.port);
    s.resetSection();
}

std::optional<FtpServer> ftpServerFromSettings()
{
    FtpServer server = readFtpServer();
    // The host is already trimmed, so one of blanks alone also leads to the prompt.
    if (!server.host.isEmpty())
        return server;

    Settings& s = settings();
    s.setSection(kSection);
    writeMissingDefaults(s);
    s.resetSection();
    // Read again so the prompt starts from the defaults just written, such as the server name.
    server = readFtpServer();

    PromptRequest r;
    r.kind = PromptKind::Input;
    r.caption = QStringLiteral("Oppsett FTP-server");
    r.texts = {QStringLiteral("Servernavn:")};
    r.buttons = {QStringLiteral("O&k"), QStringLiteral("&Avbryt")};
    r.input = server.host;
    // The password is left out of the request; an answer that does not supply one keeps the value
    // read above.
    r.details = {{QStringLiteral("name"), server.name},
                 {QStringLiteral("folder"), server.folder},
                 {QStringLiteral("username"), server.user},
                 {QStringLiteral("port"), server.port}};
    const PromptAnswer a = prompter().ask(r);
    // The defaults written above stay in the settings after a cancel, but the host is still empty,
    // so the next call asks again.
    if (!a.confirmed())
        return std::nullopt;
    server.host = a.input.trimmed();
    server.name = a.details.value(QStringLiteral("name"), server.name).toString();
    server.folder = a.details.value(QStringLiteral("folder"), server.folder).toString();
    server.user = a.details.value(QStringLiteral("username"), server.user).toString();
    server.password = a.details.value(QStringLiteral("password"), server.password).toString();
    // Text that is no number becomes 0 here and 21 when the settings are read back below.
    server.port = a.details.value(QStringLiteral("port"), server.port).toInt();
    storeFtpServer(server);
    server = readFtpServer();
    if (server.host.isEmpty())
        return std::nullopt;
    return server;
}

} // namespace tav
