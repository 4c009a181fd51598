/*
 * Checks the desktop shortcut, the opening of a folder and the choice of one, with scripted
 * answers in place of a user at the windows. Answers are queued before the call that asks, and the
 * prompts shown are read from script.asked() afterwards.
 */
#include "desktop/desktoptools.h"
#include "support/appfixture.h"

using namespace tav;
using tav::test::AppTest;

namespace {
const QString kProgram = QStringLiteral("/opt/tav/bin/tavlorinken");
}

class DesktopToolsTest : public AppTest
{
};

TEST_F(DesktopToolsTest, DesktopShortcutIsALauncherInTheDesktopFolder)
{
    ASSERT_TRUE(createDesktopShortcut(kProgram));
    const QByteArray text = readAll(home.file(QStringLiteral("Desktop/tavlorinken.desktop")));
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(text.contains("Exec=\"/opt/tav/bin/tavlorinken\"\n"));
}

TEST_F(DesktopToolsTest, OpenFolderWithoutPathSaysSo)
{
    script.ok();
    EXPECT_FALSE(openFolder(QString()));
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_EQ(script.asked()[0].texts.value(0), QStringLiteral("Ingen mappe angitt!"));
}

TEST_F(DesktopToolsTest, ChooseFolderReturnsStartPathWhenCancelled)
{
    // Two answers for two calls: -1 cancels the first, and 0 accepts the second with the folder
    // given.
    script.answer(-1).answer(0, QStringLiteral("/valgt"));
    EXPECT_EQ(chooseFolder(QStringLiteral("/start")), QStringLiteral("/start"));
    EXPECT_EQ(chooseFolder(QStringLiteral("/start")), QStringLiteral("/valgt"));
    EXPECT_EQ(script.asked()[0].caption, QStringLiteral("Velg mappe"));
    EXPECT_EQ(script.asked()[0].kind, PromptKind::ChooseFolder);
}
