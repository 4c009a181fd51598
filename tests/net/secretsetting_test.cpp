/*
 * Checks secrets as they pass through the settings files: long passwords must survive a reload
 * from disk, a password that cannot be encoded is refused with a message, and clear or shifted
 * secrets in a fetched configuration are sealed before they reach disk. The tests write with
 * writeSecretSetting or fetchServerConfiguration, and restart() drops the loaded settings so that
 * readSecretSetting has to work from the files alone. Section, user name and open user file are
 * state of the shared settings store, so tests select them again after a restart.
 */
#include "net/ftptransfer.h"
#include "net/secretsetting.h"
#include "net/serverconfiguration.h"
#include "netfixture.h"

using namespace tav;

namespace {

class SecretSettingTest : public test::NetTest
{
protected:
    // Drops the store and loads the settings file again from disk, as the next run would.
    void restart()
    {
        // The flush has to come before reset(), which drops the store, or the reload would miss
        // unsaved values. A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(settings().flush());
        settings().reset();
        settings().startUp({}, QStringLiteral("/opt/tav/bin/tavlorinken"));
    }
};

// Gives the old stored form of a secret, used here as input for the fetch. Since i counts from 0,
// the raise is i + 1: "aaa" becomes "bcd" between the two markers.
QString shifted(const QString& clear)
{
    QString out(SecretStore::shiftedLeadingMarker);
    for (qsizetype i = 0; i < clear.size(); ++i)
        out += QChar(char16_t(clear.at(i).unicode() + i + 1));
    return out + SecretStore::shiftedTrailingMarker;
}

} // namespace

TEST_F(SecretSettingTest, PasswordsOfAnyLengthComeBackWhole)
{
    start();
    // 145 bytes was the most that used to survive; "æøå€" takes two or three bytes a character.
    for (const int length : {1, 145, 146, 200, 4096, 32767}) {
        // The pattern is 7 characters, so length / 7 + 1 copies are at least long enough before
        // the cut: 145 gives 21 copies, 147 characters, cut to 145.
        QString password = QStringLiteral("pw-æøå€").repeated(length / 7 + 1).left(length);
        settings().setSection(QStringLiteral("SERVER-SETTING-FTP"));
        ASSERT_TRUE(writeSecretSetting(QStringLiteral("password"), password)) << length;
        settings().resetSection();
        restart();
        // A password of length 1 is just "p", which also occurs in the key name "password", so
        // searching the file for it would prove nothing.
        if (length > 1) {
            EXPECT_FALSE(iniText().contains(password.left(40)));
        }
        settings().setSection(QStringLiteral("SERVER-SETTING-FTP"));
        EXPECT_EQ(readSecretSetting(QStringLiteral("password")), password) << length;
        settings().resetSection();
    }
    // No prompt may have appeared, since a refused password is reported through one.
    EXPECT_TRUE(script.asked().isEmpty());
}

TEST_F(SecretSettingTest, APasswordThatCannotComeBackWholeIsRefusedWithAMessage)
{
    start();
    // An earlier password is stored first, so the last check can tell that a refused write does
    // not leave the old one in force.
    ASSERT_TRUE(writeSecretSetting(QStringLiteral("ConfigPassord"), QStringLiteral("gammelt")));
    script.ok();
    // A lone surrogate has no UTF-8 form, so it could only come back changed.
    EXPECT_FALSE(writeSecretSetting(QStringLiteral("ConfigPassord"), QStringLiteral("ab") + QChar(0xD800)));
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_EQ(script.asked().first().texts,
              QStringList({QStringLiteral("Kan ikke lagre passordet"),
                           QStringLiteral("Passordet inneholder tegn som ikke kan lagres")}));
    EXPECT_EQ(readSecretSetting(QStringLiteral("ConfigPassord")), QString());
}

TEST_F(SecretSettingTest, FetchedPasswordsAreSealedNeverWrittenInClear)
{
    start("Firma_Navn=Gammel AS\n");
    settings().setUserName(QStringLiteral("OLA"));
    const QString shiftedLogin = shifted(QStringLiteral("innlogging-pw"));
    const QByteArray fetchedMain = "[STANDARD]\nLogToFile=1\nFirma_Navn=Ny AS\nConfigPassord=klar-tekst-pw\n"
                                   "[SERVER-SETTING-FTP]\nserver=ftp.firma.no\npassword=ftp-klartekst\n";
    const QByteArray fetchedUser = "[STANDARD]\nNet_Passord=" + shiftedLogin.toUtf8() + "\n";
    // Takes the place of the FTP transfer: it writes the wanted text to the given path and reports
    // success. The user file is recognised by its name, and other paths get the main file.
    const auto fetch = [&](const FtpServer&, const QString& path) {
        writeFile(path, path.endsWith(QStringLiteral("OLA.INI")) ? fetchedUser : fetchedMain);
        return int(FtpOk);
    };
    // One yes for each of the two files, since their changes are confirmed separately.
    script.yes().yes();
    ASSERT_TRUE(fetchServerConfiguration(QStringLiteral("konfig.firma.no"), QStringLiteral("ola"),
                                         QStringLiteral("pw"), fetch));
    const QString main = iniText();
    const QString user = QString::fromUtf8(readAll(settings().userFilePath()));
    // The shifted login is searched for as well as the clear ones, because the shifted form can be
    // undone without a key.
    for (const QString& clear : {QStringLiteral("klar-tekst-pw"), QStringLiteral("ftp-klartekst"),
                                 QStringLiteral("innlogging-pw"), shiftedLogin})
        EXPECT_FALSE(main.contains(clear) || user.contains(clear)) << clear.toStdString();
    EXPECT_TRUE(main.contains(QStringLiteral("Firma_Navn=Ny AS")));

    restart();
    settings().setUserName(QStringLiteral("OLA"));
    EXPECT_EQ(readSecretSetting(QStringLiteral("ConfigPassord")), QStringLiteral("klar-tekst-pw"));
    settings().setSection(QStringLiteral("SERVER-SETTING-FTP"));
    EXPECT_EQ(readSecretSetting(QStringLiteral("password")), QStringLiteral("ftp-klartekst"));
    settings().resetSection();
    // Net_Passord came with the user's file, so that file must be open while it is read.
    settings().openUserFile();
    EXPECT_EQ(readSecretSetting(QStringLiteral("Net_Passord"), QStringLiteral("OLA")),
              QStringLiteral("innlogging-pw"));
    settings().closeUserFile();
}
