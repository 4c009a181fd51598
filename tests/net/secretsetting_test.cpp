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
        ASSERT_TRUE(settings().flush());
        settings().reset();
        settings().startUp({}, QStringLiteral("/opt/tav/bin/tavlorinken"));
    }
};

} // namespace

TEST_F(SecretSettingTest, PasswordsOfAnyLengthComeBackWhole)
{
    start();
    // 145 bytes was the most that used to survive; "æøå€" takes two or three bytes a character.
    for (const int length : {1, 145, 146, 200, 4096, 32767}) {
        QString password = QStringLiteral("pw-æøå€").repeated(length / 7 + 1).left(length);
        settings().setSection(QStringLiteral("SERVER-SETTING-FTP"));
        ASSERT_TRUE(writeSecretSetting(QStringLiteral("password"), password)) << length;
        settings().resetSection();
        restart();
        if (length > 1) {
            EXPECT_FALSE(iniText().contains(password.left(40)));
        }
        settings().setSection(QStringLiteral("SERVER-SETTING-FTP"));
        EXPECT_EQ(readSecretSetting(QStringLiteral("password")), password) << length;
        settings().resetSection();
    }
    EXPECT_TRUE(script.asked().isEmpty());
}

TEST_F(SecretSettingTest, APasswordThatCannotComeBackWholeIsRefusedWithAMessage)
{
    start();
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
