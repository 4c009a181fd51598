/*
 * Checks how FTP server settings and login secrets are read, given defaults and stored in the ini
 * file, and what the transfer window shows after a download. The tests seed the ini text through
 * the fixture, call the settings functions and compare the returned values with the raw ini text,
 * because a secret must come back in clear while the file holds it only in boxed form. Answers to
 * prompts are queued before the call that asks. The window test needs a real FTP server and is
 * skipped when TAV_TEST_FTP is unset.
 */
#include "net/ftpform.h"
#include "net/ftpsettings.h"
#include "net/secretsetting.h"
#include "netfixture.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QUrl>

using namespace tav;

namespace {

// Builds a password in the old form: the character at index i is raised by i + 1 and the result is
// put between the two markers. For example, "abc" becomes "bdf" between the markers.
QString shifted(const QString& clear)
{
    QString out(SecretStore::shiftedLeadingMarker);
    for (qsizetype i = 0; i < clear.size(); ++i)
        out += QChar(char16_t(clear.at(i).unicode() + i + 1));
    return out + SecretStore::shiftedTrailingMarker;
}

class FtpSettingsTest : public test::NetTest
{
};

} // namespace

TEST_F(FtpSettingsTest, NoServerWritesDefaultsAndAsksForTheServer)
{
    start();
    // The answer gives only the host, the password and the port, so the name and the user checked
    // below must come from the defaults.
    script.answer(
        0, QStringLiteral("ftp.firma.no"),
        {{QStringLiteral("password"), QStringLiteral("topp-hemmelig")}, {QStringLiteral("port"), 2121}});
    const auto server = ftpServerFromSettings();
    ASSERT_TRUE(server.has_value());
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_EQ(script.asked().first().caption, QStringLiteral("Oppsett FTP-server"));
    EXPECT_EQ(script.asked().first().details.value(QStringLiteral("username")).toString(),
              QStringLiteral("anonymous"));
    EXPECT_EQ(server->host, QStringLiteral("ftp.firma.no"));
    EXPECT_EQ(server->name, QStringLiteral("Kvadrelo FTP-server"));
    EXPECT_EQ(server->user, QStringLiteral("anonymous"));
    EXPECT_EQ(server->password, QStringLiteral("topp-hemmelig"));
    EXPECT_EQ(server->port, 2121);
    // The settings object has a current section; the call must leave it at STANDARD for the code
    // that reads next.
    EXPECT_EQ(settings().section(), QStringLiteral("STANDARD"));

    const QString ini = iniText();
    EXPECT_TRUE(ini.contains(QStringLiteral("server=ftp.firma.no")));
    EXPECT_FALSE(ini.contains(QStringLiteral("topp-hemmelig")));
    EXPECT_TRUE(ini.contains(QStringLiteral("password=tav-box:")));

    // Once a server is set, nothing is asked.
    EXPECT_EQ(ftpServerFromSettings()->password, QStringLiteral("topp-hemmelig"));
    EXPECT_EQ(script.asked().size(), 1);
}

TEST_F(FtpSettingsTest, CancelledSetUpGivesNoServerAndTheWindowFailsWithTheConnectCodes)
{
    start();
    // One refusal for each of the two transfers below, since neither finds a server.
    script.no().no();
    EXPECT_EQ(TFTPform::fetchFile(work() + QStringLiteral("/KVADRELO.INI")), FtpFetchConnectFailed);
    EXPECT_EQ(TFTPform::sendFile(work() + QStringLiteral("/KVADRELO.INI")), FtpSendConnectFailed);
    EXPECT_TRUE(logLines().contains(QStringLiteral("FTP: Ingen FTP-server er satt opp, henter ikke ") +
                                    work() + QStringLiteral("/KVADRELO.INI")));
    const QString ini = iniText(); // the defaults are in place, the password protected
    EXPECT_TRUE(ini.contains(QStringLiteral("name=Kvadrelo FTP-server")));
    EXPECT_TRUE(ini.contains(QStringLiteral("username=anonymous")));
    EXPECT_FALSE(ini.contains(QStringLiteral("password=anonymous")));
}

TEST_F(FtpSettingsTest, OldShiftedPasswordIsReadAndStoredAgainProtected)
{
    start(QByteArray(), "[SERVER-SETTING-FTP]\nserver=ftp.firma.no\nusername=ola\npassword=" +
                            shifted(QStringLiteral("gammelt-pw")).toUtf8() + "\n");
    const FtpServer server = readFtpServer();
    EXPECT_EQ(server.password, QStringLiteral("gammelt-pw"));
    // The seeded section has no port, so 21 is the default.
    EXPECT_EQ(server.port, 21);
    const QString ini = iniText();
    EXPECT_TRUE(ini.contains(QStringLiteral("password=tav-box:")));
    EXPECT_FALSE(ini.contains(shifted(QStringLiteral("gammelt-pw"))));
    // This read starts from the rewritten tav-box value, so it shows that the conversion kept the
    // password.
    EXPECT_EQ(readFtpServer().password, QStringLiteral("gammelt-pw"));
}

TEST_F(FtpSettingsTest, EmptyUserAndPasswordBecomeAnonymous)
{
    // The keys are present but empty, which is another case than missing keys; both must end in
    // anonymous.
    start(QByteArray(), "[SERVER-SETTING-FTP]\nserver=ftp.firma.no\nusername=\npassword=\n");
    const FtpServer server = readFtpServer();
    EXPECT_EQ(server.user, QStringLiteral("anonymous"));
    EXPECT_EQ(server.password, QStringLiteral("anonymous"));
}

TEST_F(FtpSettingsTest, WindowShowsTheTransfer)
{
    const QByteArray url = qgetenv("TAV_TEST_FTP");
    if (url.isEmpty())
        GTEST_SKIP() << "TAV_TEST_FTP er ikke satt";
    start();
    const QUrl u(QString::fromUtf8(url));
    // The process id keeps this remote folder apart from that of another run against the same
    // server.
    const QString folder = QStringLiteral("vindu-") + QString::number(QCoreApplication::applicationPid());
    storeFtpServer({QStringLiteral("Test"), u.host(), folder, u.userName(), u.password(), u.port(21)});
    const QString file = home.file(QStringLiteral("rapport.txt"));
    writeFile(file, QByteArray(300000, 'r'));
    // The static call takes no server, so it depends on the settings stored just above.
    ASSERT_EQ(TFTPform::sendFile(file), FtpOk);

    TFTPform form;
    const QString target = work() + QStringLiteral("/rapport.txt");
    ASSERT_EQ(form.fetchFile(readFtpServer(), target), FtpOk);
    EXPECT_EQ(readAll(target).size(), 300000);
    // The widgets are found by object name, so renaming one in the form breaks these lookups.
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("FilNavn"))->text(), QStringLiteral("rapport.txt"));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("StatusPanel2"))->text(),
              QStringLiteral("Laster ned data"));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("StatusPanel1"))->text(), QStringLiteral("300000"));
    const auto* bar = form.findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_FALSE(form.isVisible());
}

TEST_F(FtpSettingsTest, LoginPasswordInTheOldFormIsDecodedOnceAndStoredProtected)
{
    start("Net_Passord=" + shifted(QStringLiteral("Vinter2011")).toUtf8() + "\n");
    // The key is seeded as Net_Passord and read as net_passord, and the login is given as ola here
    // and OLA further down: case must not matter for either.
    EXPECT_EQ(readSecretSetting(QStringLiteral("net_passord"), QStringLiteral("ola")),
              QStringLiteral("Vinter2011"));
    const QString ini = iniText();
    EXPECT_FALSE(ini.contains(shifted(QStringLiteral("Vinter2011"))));
    EXPECT_FALSE(ini.contains(QStringLiteral("Vinter2011")));
    EXPECT_TRUE(ini.contains(QStringLiteral("Net_Passord=tav-box:")));
    EXPECT_EQ(readSecretSetting(QStringLiteral("Net_Passord"), QStringLiteral("OLA")),
              QStringLiteral("Vinter2011"));
    // Another login's box does not open for this one.
    EXPECT_EQ(readSecretSetting(QStringLiteral("Net_Passord"), QStringLiteral("KARI")), QString());

    EXPECT_TRUE(writeSecretSetting(QStringLiteral("Net_Passord"), QStringLiteral("Sommer2012"),
                                   QStringLiteral("OLA")));
    EXPECT_FALSE(iniText().contains(QStringLiteral("Sommer2012")));
    EXPECT_EQ(readSecretSetting(QStringLiteral("Net_Passord"), QStringLiteral("OLA")),
              QStringLiteral("Sommer2012"));
}
