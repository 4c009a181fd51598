/*
 * Follows a configuration from a server to the local settings files. settingChanges compares two
 * ini files, confirmSettingChanges shows the differences and asks, and fetchServerConfiguration
 * joins these steps with the transfer. The first test works on files alone, the second on a port
 * where nothing listens, and the third on a real FTP server named by an environment variable. The
 * scripted prompter supplies the answers in order and keeps each request, so answers must be
 * queued before the call that asks.
 */
#include "net/ftpform.h"
#include "net/ftptransfer.h"
#include "net/settingchanges.h"
#include "netfixture.h"

#include <QTcpServer>
#include <QUrl>

using namespace tav;

namespace {

class ServerConfigurationTest : public test::NetTest
{
protected:
    // Gives a path in the test home, also for the files that play the server's side.
    QString local(const QString& name) const { return home.file(name); }
};

// Turns the changes into the lines a user would read, so a whole list can be compared at once and
// a failure shows readable text.
QStringList described(const QList<SettingChange>& changes)
{
    QStringList out;
    for (const SettingChange& c : changes)
        out << describeChange(c);
    return out;
}

} // namespace

TEST_F(ServerConfigurationTest, ChangesAreListedWithRiskyKeysMarkedAndSecretsHidden)
{
    writeFile(local(QStringLiteral("lokal.ini")), "[STANDARD]\nFirma_Navn=Gammel AS\nfirma_telefon=1\n"
                                                  "Regneark=calc\nConfigPassord=<pw>\nBortfalt=ja\n");
    // The section and two keys differ from the local file only in letter case, so they must be
    // matched without regard to it. Firma_Telefon and Regneark hold equal values and must not be
    // listed.
    writeFile(local(QStringLiteral("server.ini")),
              "[standard]\nFIRMA_NAVN=Ny AS\nFirma_Telefon=1\nRegneark=calc\n"
              "Tekstbehandling=/usr/bin/skrivemaskin\nConfigPassord=<xy>\n"
              "Net_Passord=tav-box:AAAA\n[FOLDERS]\ntmp_folder=/\n"
              "[FLYT32_OPTION]\nSynkStoppPC=1\n");
    const QList<SettingChange> changes =
        settingChanges(local(QStringLiteral("lokal.ini")), local(QStringLiteral("server.ini")));
    // Changes come in the order of the server's file, and keys found only in the local file follow
    // at the end with an empty new value. Net_Passord, which only the server has and in sealed
    // form, is not listed. Both values of ConfigPassord are replaced by a fixed word, yet the
    // change itself is still shown.
    EXPECT_EQ(described(changes),
              (QStringList{
                  QStringLiteral("[standard] FIRMA_NAVN: Gammel AS -> Ny AS"),
                  QStringLiteral("(!) [standard] Tekstbehandling:  -> /usr/bin/skrivemaskin"),
                  QStringLiteral("[standard] ConfigPassord: (skjult) -> (skjult)"),
                  QStringLiteral("(!) [FOLDERS] tmp_folder:  -> /"),
                  QStringLiteral("(!) [FLYT32_OPTION] SynkStoppPC:  -> 1"),
                  QStringLiteral("[STANDARD] Bortfalt: ja -> "),
              }));
    EXPECT_EQ(settingChanges(local(QStringLiteral("lokal.ini")), local(QStringLiteral("lokal.ini"))).size(),
              0);

    script.no();
    EXPECT_FALSE(confirmSettingChanges(changes, QStringLiteral("KVADRELO.INI")));
    const PromptRequest& asked = script.asked().first();
    EXPECT_EQ(asked.caption, QStringLiteral("Bruk oppsett på server"));
    // The count covers all six changes, not just the three risky ones.
    EXPECT_EQ(asked.texts.first(),
              QStringLiteral("Oppsettet fra serveren endrer 6 innstillinger i KVADRELO.INI:"));
    EXPECT_FALSE(asked.texts.join(u'\n').contains(QStringLiteral("<xy>")));
    const QVariantList details = asked.details.value(QStringLiteral("changes")).toList();
    ASSERT_EQ(details.size(), 6);
    QStringList keys;
    for (const QVariant& d : details)
        keys << d.toMap().value(QStringLiteral("key")).toString();
    // The prompt puts the risky changes first and keeps the earlier order within each group, so
    // Tekstbehandling moves ahead of FIRMA_NAVN.
    EXPECT_EQ(keys, (QStringList{QStringLiteral("Tekstbehandling"), QStringLiteral("tmp_folder"),
                                 QStringLiteral("SynkStoppPC"), QStringLiteral("FIRMA_NAVN"),
                                 QStringLiteral("ConfigPassord"), QStringLiteral("Bortfalt")}));
    // Index 0 is the first risky change and index 3 the first ordinary one after the three risky.
    EXPECT_TRUE(details.at(0).toMap().value(QStringLiteral("risky")).toBool());
    EXPECT_FALSE(details.at(3).toMap().value(QStringLiteral("risky")).toBool());
    EXPECT_EQ(details.at(4).toMap().value(QStringLiteral("new")).toString(), QString()); // the secret
    EXPECT_EQ(asked.texts.at(1), QStringLiteral("(!) [standard] Tekstbehandling:  -> /usr/bin/skrivemaskin"));
}

TEST_F(ServerConfigurationTest, UnreachableServerIsReportedAndChangesNothing)
{
    start("Firma_Navn=Gammel AS\n");
    // Listening for a moment makes the system hand out a free port. The number must be read before
    // close(), since a closed server reports port 0, and afterwards a connection to it should be
    // refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const QString server = QStringLiteral("127.0.0.1:") + QString::number(probe.serverPort());
    probe.close();
    script.ok();
    EXPECT_FALSE(fetchServerConfiguration(server, QStringLiteral("ola"), QStringLiteral("pw")));
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_EQ(script.asked().first().kind, PromptKind::Error);
    // The message names the host without the port, although the server text held both.
    EXPECT_EQ(script.asked().first().texts.first(),
              QStringLiteral("Kan ikke hente KVADRELO.INI fra 127.0.0.1 (feil nr. 501). Se loggfilen."));
    EXPECT_EQ(settings().readString(QStringLiteral("Firma_Navn")), QStringLiteral("Gammel AS"));
}

// The only test that uses the login folder of the test server, where the configuration files live.
TEST_F(ServerConfigurationTest, FetchedSettingsApplyOnlyWhenConfirmed)
{
    // Needs a real server, so the test is skipped unless the variable holds its URL. Port 21, the
    // usual FTP port, is used when the URL names none.
    const QByteArray url = qgetenv("TAV_TEST_FTP");
    if (url.isEmpty())
        GTEST_SKIP() << "TAV_TEST_FTP er ikke satt";
    const QUrl u(QString::fromUtf8(url));
    const QString server = u.host() + u':' + QString::number(u.port(21));

    QDir().mkpath(local(QStringLiteral("server")));
    const QString serverMain = local(QStringLiteral("server/KVADRELO.INI"));
    const QString serverUser = local(QStringLiteral("server/OLA.INI"));
    writeFile(serverMain, "[STANDARD]\nLogToFile=1\nFirma_Navn=Ny AS\nTekstbehandling=/usr/bin/skriv\n");
    writeFile(serverUser, "[VINDU-PROSJEKTREGISTER]\nLeft=100\n");
    // Puts both files on the server before the fetch, so the test does not depend on what an
    // earlier run left there.
    FtpTransfer upload({QStringLiteral("Test"), u.host(), QString(), u.userName(), u.password(), u.port(21)});
    ASSERT_EQ(upload.sendFile(serverMain), FtpOk);
    ASSERT_EQ(upload.sendFile(serverUser), FtpOk);

    start("Firma_Navn=Gammel AS\n", QByteArray());
    settings().setUserName(QStringLiteral("OLA"));
    // Kept as raw bytes, to show later that the accepted fetch really changed the file on disk.
    const QByteArray mainBefore = readAll(settings().settingsFilePath());

    // Two answers are needed because refusing the main file does not stop the question about the
    // user file. With both refused, the fetch returns false and the old value stays.
    script.no().no();
    EXPECT_FALSE(fetchServerConfiguration(server, u.userName(), u.password()));
    EXPECT_EQ(script.asked().size(), 2);
    EXPECT_TRUE(
        script.asked().first().texts.contains(QStringLiteral("[STANDARD] Firma_Navn: Gammel AS -> Ny AS")));
    EXPECT_TRUE(script.asked().first().texts.contains(
        QStringLiteral("(!) [STANDARD] Tekstbehandling:  -> /usr/bin/skriv")));
    EXPECT_EQ(settings().readString(QStringLiteral("Firma_Navn")), QStringLiteral("Gammel AS"));

    // The files are accepted one by one: the main file is taken and the user file is not. One
    // accepted file is enough for the fetch to return true.
    script.yes().no();
    EXPECT_TRUE(fetchServerConfiguration(server, u.userName(), u.password()));
    EXPECT_EQ(settings().readString(QStringLiteral("Firma_Navn")), QStringLiteral("Ny AS"));
    EXPECT_EQ(settings().readString(QStringLiteral("Tekstbehandling")), QStringLiteral("/usr/bin/skriv"));
    EXPECT_NE(readAll(settings().settingsFilePath()), mainBefore);
    EXPECT_FALSE(readAll(settings().userFilePath()).contains("Left=100"));
    // The fetch must leave the standard section selected, since later reads depend on the current
    // section.
    EXPECT_EQ(settings().section(), QStringLiteral("STANDARD"));
    // Nothing was fetched beside the settings files.
    EXPECT_FALSE(QFile::exists(work() + QStringLiteral("/KVADRELO.old")));
}
