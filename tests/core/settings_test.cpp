/*
 * Takes the settings through start-up, reads, writes and shut-down against real files in the
 * fixture's folders. Tests begin either with startWith, which supplies the text of a settings
 * file, or with startUp on a home that has none. Written values live in memory until flush,
 * shutDown or a change of file saves them, so the file is read back after one of these. The
 * current section is shared state as well: a read looks in the section set last, and calls that
 * switch section or file inside must put it back.
 */
#include "support/appfixture.h"

#include <QDir>
#include <QFileInfo>

using namespace tav;
using tav::test::AppTest;

namespace {
// The documentation folder /opt/tav/doc/ and the log name tavlorinken.log expected below both
// follow from this path.
const QString kProgram = QStringLiteral("/opt/tav/bin/tavlorinken");
}

class SettingsTest : public AppTest
{
};

TEST_F(SettingsTest, WorkingFolderFileIsUsedAndRegisteredAsEtc)
{
    startWith("Firma_Navn=Elektro\n");
    // Folder values end with a slash, which absolutePath leaves off.
    const QString folder = QDir(work()).absolutePath() + QLatin1Char('/');
    EXPECT_EQ(settings().settingsFolder(), folder);
    EXPECT_EQ(settings().settingsFilePath(), folder + QStringLiteral("KVADRELO.INI"));
    // Key names match whatever their case: the file says Firma_Navn.
    EXPECT_EQ(settings().readString(QStringLiteral("firma_navn")), QStringLiteral("Elektro"));
    // Folders are registered in a section of their own, so reads have to be pointed there first.
    settings().setSection(QStringLiteral("FOLDERS"));
    EXPECT_EQ(settings().readString(QStringLiteral("etc_folder")), folder);
}

TEST_F(SettingsTest, FreshHomeGetsTheFolderTreeAndTheEtcFile)
{
    // No settings file has been supplied here, so start-up settles on the one in etc below the
    // data root and builds the folder tree.
    settings().startUp({}, kProgram);
    EXPECT_EQ(settings().appDataRoot(), root());
    EXPECT_EQ(settings().settingsFilePath(), root() + QStringLiteral("etc/KVADRELO.INI"));
    for (const char* sub : {"archive", "data/ff2", "export/html/varer", "maler/ff2", "tmp", "log"})
        EXPECT_TRUE(QFileInfo(root() + QString::fromLatin1(sub)).isDir()) << sub;
    settings().setSection(QStringLiteral("FOLDERS"));
    // The key of a nested folder holds a backslash, while the stored path uses slashes.
    EXPECT_EQ(settings().readString(QStringLiteral("DATA\\FF2_FOLDER")),
              root() + QStringLiteral("data/ff2/"));
    // This folder lies beside the program's bin folder and not below the data root.
    EXPECT_EQ(settings().readString(QStringLiteral("doc_folder")), QStringLiteral("/opt/tav/doc/"));
    settings().shutDown();
    EXPECT_TRUE(QFileInfo(root() + QStringLiteral("etc/KVADRELO.INI")).isFile());
}

TEST_F(SettingsTest, FolderCreatesAndStoresButBinNeverCreates)
{
    settings().setSection(QStringLiteral("Mine"));
    EXPECT_EQ(settings().folder(QStringLiteral("export")), root() + QStringLiteral("export/"));
    EXPECT_TRUE(QFileInfo(root() + QStringLiteral("export")).isDir());
    // The path is stored under FOLDERS, so folder has to leave the caller's section and return to
    // it. The previous section must not show that detour either.
    EXPECT_EQ(settings().section(), QStringLiteral("Mine")) << "the section is restored";
    EXPECT_EQ(settings().previousSection(), QStringLiteral("STANDARD"));
    EXPECT_EQ(settings().folder(QStringLiteral("bin")), root() + QStringLiteral("bin/"));
    EXPECT_FALSE(QFileInfo::exists(root() + QStringLiteral("bin")));
    // An empty name gives the root itself and must not be registered, or a key named just _folder
    // would appear, which is checked at the end.
    EXPECT_EQ(settings().folder(QString()), root());
    settings().setSection(QStringLiteral("FOLDERS"));
    EXPECT_EQ(settings().readString(QStringLiteral("export_folder")), root() + QStringLiteral("export/"));
    EXPECT_FALSE(settings().hasKey(QStringLiteral("_folder")));
}

TEST_F(SettingsTest, FolderOutsideTheTreeIsNotCreatedAndWindowsPathsFallBack)
{
    QDir().mkpath(root() + QStringLiteral("data")); // no fresh tree over the stored folders
    // The import path lies outside the data root: it is used as stored, with a slash added, but
    // not created. The export path has a drive letter and gives way to the default folder below
    // the root.
    startWith("x=1\n[FOLDERS]\nimport_folder=" + home.file(QStringLiteral("elsewhere")).toUtf8() +
              "\nexport_folder=C:\\Users\\ola\\Kvadrelo\\export\\\n");
    EXPECT_EQ(settings().folder(QStringLiteral("import")), home.file(QStringLiteral("elsewhere/")));
    EXPECT_FALSE(QFileInfo::exists(home.file(QStringLiteral("elsewhere"))));
    EXPECT_EQ(settings().folder(QStringLiteral("export")), root() + QStringLiteral("export/"));
}

TEST_F(SettingsTest, TypedReadsDefaultsAndCuts)
{
    startWith("Tekst=abc\nTall= 42 \nIkkeTall=12abc\nDesimal=12,5\nPunktum=0.25\nFlagg=1\nLang=" +
              QByteArray(300, 'y') + "\n");
    Settings& s = settings();
    EXPECT_EQ(s.readString(QStringLiteral("Mangler")), QString());
    EXPECT_EQ(s.readInt(QStringLiteral("Mangler")), 0);
    EXPECT_FALSE(s.readBool(QStringLiteral("Mangler")));
    EXPECT_EQ(s.readInt(QStringLiteral("Tall")), 42);
    // A value must be a number as a whole: 12abc gives 0 and not 12, whereas the blanks around 42
    // do no harm.
    EXPECT_EQ(s.readInt(QStringLiteral("IkkeTall")), 0);
    EXPECT_EQ(s.readInt(QStringLiteral("Tekst")), 0);
    // Reading takes a comma or a point as decimal sign; the value written below comes out with a
    // point.
    EXPECT_DOUBLE_EQ(s.readFloat(QStringLiteral("Desimal")), 12.5);
    EXPECT_DOUBLE_EQ(s.readFloat(QStringLiteral("Punktum")), 0.25);
    EXPECT_DOUBLE_EQ(s.readFloat(QStringLiteral("Tekst")), 0.0);
    EXPECT_TRUE(s.readBool(QStringLiteral("Flagg")));
    EXPECT_EQ(s.readString(QStringLiteral("Lang")).size(), 255);
    s.writeString(QStringLiteral("Ny"), QString(400, QLatin1Char('z')));
    // Both the 300 characters from the file and the 400 written here come back as 255.
    EXPECT_EQ(s.readString(QStringLiteral("Ny")).size(), 255);
    s.writeFloat(QStringLiteral("F"), 2.5);
    s.writeBool(QStringLiteral("B"), true);
    EXPECT_EQ(s.readString(QStringLiteral("F")), QStringLiteral("2.5"));
    EXPECT_EQ(s.readString(QStringLiteral("B")), QStringLiteral("1"));
}

TEST_F(SettingsTest, TenMegabyteValueReadsCutAndIsKeptOnFlush)
{
    const QByteArray big(10 * 1024 * 1024, 'v');
    startWith("Stor=" + big + "\n");
    EXPECT_EQ(settings().readString(QStringLiteral("Stor")), QString(255, QLatin1Char('v')));
    // A change to another key gives the flush something to save, so the file is rewritten with the
    // big value in it.
    settings().writeInt(QStringLiteral("Annen"), 1);
    ASSERT_TRUE(settings().flush());
    // The limit of 255 applies to what readString returns. The stored value keeps its full length,
    // or saving would destroy data the user never touched.
    EXPECT_TRUE(readAll(settings().settingsFilePath()).contains("Stor=" + big + "\n"));
}

TEST_F(SettingsTest, ReadOnlyFileIsNeverWrittenAndChangesLiveInMemory)
{
    startWith("LogToFile=1\nVerboseLogging=1\n");
    const QString file = settings().settingsFilePath();
    const QByteArray before = readAll(file);
    // The permission is taken away after start-up has read the file, so it is the saving that
    // meets the protection.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    settings().writeString(QStringLiteral("Endret"), QStringLiteral("ja"));
    EXPECT_FALSE(settings().flush());
    // Storing a window record in between must not change the settings file either.
    settings().storeWindowRecord(QStringLiteral("X"), QRect(1, 2, 3, 4), QString());
    EXPECT_EQ(settings().readString(QStringLiteral("Endret")), QStringLiteral("ja"));
    settings().shutDown();
    EXPECT_EQ(readAll(file), before);
    const QStringList lines = logLines();
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[lines.size() - 2], QStringLiteral("ADVARSEL: ") + file +
                                           QStringLiteral(" er skrivebeskyttet og vil ikke bli lagret."));
    // The warning is counted once, although both flush and shutDown met the protected file.
    EXPECT_EQ(lines.last(), QStringLiteral("AVSLUTTER PROGRAM. 0 feilmeldinger og 1 advarsler"));
}

TEST_F(SettingsTest, UnwritableFolderLosesNothingAndDoesNotCrash)
{
    // A file where the program's folder should be: nothing below it can be created, not even by root.
    QDir().mkpath(home.dataHome());
    // The root ends with a slash, which is cut off here to name a plain file in its place.
    writeFile(root().chopped(1), "not a folder");
    settings().startUp({}, kProgram);
    settings().writeString(QStringLiteral("Firma_Navn"), QStringLiteral("Elektro"));
    EXPECT_FALSE(settings().flush());
    // A failed flush must leave the values in memory, so the program can go on with them.
    EXPECT_EQ(settings().readString(QStringLiteral("Firma_Navn")), QStringLiteral("Elektro"));
    settings().shutDown();
    EXPECT_EQ(readAll(root().chopped(1)), QByteArray("not a folder"));
}

TEST_F(SettingsTest, UnreadableFileIsNotOverwritten)
{
    // A folder in place of the file stands for a file that cannot be read.
    QDir().mkpath(root() + QStringLiteral("etc/KVADRELO.INI"));
    settings().startUp({}, kProgram);
    settings().writeString(QStringLiteral("A"), QStringLiteral("b"));
    EXPECT_FALSE(settings().flush());
    settings().shutDown();
    EXPECT_TRUE(QFileInfo(root() + QStringLiteral("etc/KVADRELO.INI")).isDir());
}

TEST_F(SettingsTest, WindowRecordsLiveInTheUserFileAndRespectTheScreen)
{
    startWith("x=1\n", {QStringLiteral("--user"), QStringLiteral("ola")});
    const QSize screen(800, 600);
    const QRect designed(10, 10, 300, 200);

    WindowRecord fresh = settings().restoreWindowRecord(QStringLiteral("TEST"), designed, screen, 10);
    // With nothing stored yet the designed size is used, but the position is 0, 0 and not the
    // designed 10, 10.
    EXPECT_EQ(fresh.geometry, QRect(0, 0, 300, 200));

    settings().storeWindowRecord(QStringLiteral("TEST"), QRect(900, 700, 0, 250),
                                 QStringLiteral("abcdefghijkl"));
    EXPECT_EQ(settings().userFilePath(), settings().settingsFolder() + QStringLiteral("OLA.INI"));
    // The record is on disk straight after the call, without a flush, and in the user's file,
    // whose name is the user name in upper case.
    EXPECT_TRUE(readAll(settings().userFilePath()).contains("[VINDU-TEST]"));
    EXPECT_FALSE(readAll(settings().settingsFilePath()).contains("VINDU-TEST"));

    const WindowRecord r = settings().restoreWindowRecord(QStringLiteral("test"), designed, screen, 5);
    // The left edge 900 becomes 800 - 300 = 500, reckoned with the designed width as the stored
    // one is 0. The top 400 equals 600 less the designed height of 200, while the stored height
    // 250 is kept. The last argument, 5, is the length to which the extra text is cut.
    EXPECT_EQ(r.geometry, QRect(500, 400, 300, 250)) << "left/top pulled in, stored width 0 keeps the design";
    EXPECT_EQ(r.diverse, QStringLiteral("abcde"));
    // Storing and restoring work in another file and section, so both must be switched back, or
    // the next read would look in the user's file.
    EXPECT_EQ(settings().section(), QStringLiteral("STANDARD"));
    EXPECT_EQ(settings().readString(QStringLiteral("x")), QStringLiteral("1")) << "back on the settings file";
}

TEST_F(SettingsTest, UserNameCannotLeadTheUserFileElsewhere)
{
    startWith("x=1\n", {QStringLiteral("--user"), QStringLiteral("../../evil")});
    // Which characters replace the slashes is left open; what matters is that the file lies
    // directly in the settings folder.
    EXPECT_EQ(QFileInfo(settings().userFilePath()).absolutePath() + QLatin1Char('/'),
              settings().settingsFolder());
}

TEST_F(SettingsTest, QuickPlacements)
{
    const QSize s(1024, 768);
    // Halves are taken from the full screen, 768 / 2 = 384, but windows that reach the bottom stop
    // 26 short of it: 768 - 384 - 26 = 358, and 768 - 26 = 742. Placement 5 is the middle third,
    // 1024 / 3 = 341 and 768 / 3 = 256 in whole numbers.
    EXPECT_EQ(Settings::placement(1, s), QRect(0, 0, 1024, 384));
    EXPECT_EQ(Settings::placement(2, s), QRect(0, 384, 1024, 358));
    EXPECT_EQ(Settings::placement(3, s), QRect(0, 0, 512, 742));
    EXPECT_EQ(Settings::placement(4, s), QRect(512, 0, 512, 742));
    EXPECT_EQ(Settings::placement(5, s), QRect(341, 256, 341, 256));
}

TEST_F(SettingsTest, UserNameRule)
{
    // The first name wins, then the second, and BRUKER stands in when both are empty. The result
    // is in upper case, including letters such as å, and at most 63 characters long.
    EXPECT_EQ(chooseUserName(QString(), QString()), QStringLiteral("BRUKER"));
    EXPECT_EQ(chooseUserName(QStringLiteral("ola"), QStringLiteral("kari")), QStringLiteral("OLA"));
    EXPECT_EQ(chooseUserName(QString(), QStringLiteral("kåre")), QStringLiteral("KÅRE"));
    EXPECT_EQ(chooseUserName(QString(70, QLatin1Char('a')), QString()).size(), 63);

    startWith("x=1\n");
    settings().setUserName(QStringLiteral("Per"));
    EXPECT_EQ(settings().userName(), QStringLiteral("PER"));
    // The name is also kept as it was typed, beside the upper case form.
    EXPECT_EQ(settings().storedUserName(), QStringLiteral("Per"));
}

TEST_F(SettingsTest, DatesAndLastAccounts)
{
    // 1900 can be divided by 100 but not by 400, so it is no leap year, while 2000 is one.
    for (auto [year, leap] : {std::pair{2024, true}, {1900, false}, {2000, true}, {2023, false}})
        EXPECT_EQ(isLeapYear(year), leap) << year;
    EXPECT_EQ(addDays(1), QDate::currentDate().addDays(1));
    EXPECT_EQ(QDate(2024, 2, 28).addDays(1), QDate(2024, 2, 29));

    startWith("x=1\n");
    EXPECT_EQ(settings().lastAccountIn(), 0);
    settings().setLastAccountIn(1920);
    // Zero means no account and must not replace the remembered one, so 1920 stays. The outgoing
    // account follows the same rule with the text 0.
    settings().setLastAccountIn(0);
    settings().setLastAccountOut(QStringLiteral("3000"));
    settings().setLastAccountOut(QStringLiteral("0"));
    EXPECT_EQ(settings().lastAccountIn(), 1920);
    EXPECT_EQ(settings().lastAccountOut(), QStringLiteral("3000"));
}

TEST_F(SettingsTest, DeleteFolderContentsStaysInsideTheProgramTree)
{
    settings().startUp({}, kProgram);
    const QString tmp = settings().folder(QStringLiteral("tmp"));
    QDir().mkpath(tmp + QStringLiteral("a/b"));
    writeFile(tmp + QStringLiteral("a/b/f.txt"), "x");
    writeFile(tmp + QStringLiteral("g.txt"), "x");
    const QString outside = home.file(QStringLiteral("keep"));
    QDir().mkpath(outside);
    writeFile(outside + QStringLiteral("/precious.txt"), "x");
    // The link has a path inside tmp but leads to a folder outside the tree.
    QFile::link(outside, tmp + QStringLiteral("link"));

    // The three refusals come first, while there is still something to lose: a folder outside, a
    // link that leads outside, and the root of the program's own tree.
    EXPECT_FALSE(settings().deleteFolderContents(outside));
    EXPECT_FALSE(settings().deleteFolderContents(tmp + QStringLiteral("link")));
    EXPECT_FALSE(settings().deleteFolderContents(root()));
    // Empties the folder with its nested folders but keeps the folder itself. The link is removed
    // as a link, so the file it leads to must survive.
    EXPECT_TRUE(settings().deleteFolderContents(tmp));
    EXPECT_TRUE(QFileInfo(tmp).isDir());
    // Hidden and System widen the listing, so a leftover hidden file or broken link would fail the
    // test too.
    EXPECT_TRUE(QDir(tmp).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/precious.txt")));
}

TEST_F(SettingsTest, DeleteTemporaryFilesEmptiesOnlyTheProgramsTmp)
{
    startWith("DeleteTemporaryFiles=1\nDeleteSystemTemporaryFiles=1\n");
    const QString tmp = settings().folder(QStringLiteral("tmp"));
    writeFile(tmp + QStringLiteral("old.tmp"), "x");
    const QString fakeTemp = home.file(QStringLiteral("TEMP"));
    QDir().mkpath(fakeTemp);
    writeFile(fakeTemp + QStringLiteral("/mine.txt"), "x");
    // Both clean-up switches are on and TEMP points to a folder with a user's file, which must
    // still survive. The variable belongs to the whole process, so it is removed right after the
    // call.
    qputenv("TEMP", fakeTemp.toUtf8());
    settings().deleteTemporaryFiles(true);
    qunsetenv("TEMP");
    EXPECT_FALSE(QFileInfo::exists(tmp + QStringLiteral("old.tmp")));
    EXPECT_TRUE(QFileInfo::exists(fakeTemp + QStringLiteral("/mine.txt")));
}

TEST_F(SettingsTest, StartUpAndShutDownLogLines)
{
    startWith("LogToFile=1\nVerboseLogging=1\n",
              {QStringLiteral("-ip"), QStringLiteral("192.168.100.200999")});
    settings().userName();
    log(QStringLiteral("FEIL: noe gikk galt"));
    settings().writeString(QStringLiteral("Lagret"), QStringLiteral("1"));
    settings().shutDown();
    const QStringList lines = logLines();
    // The order is fixed by index below, so the count has to be right first. Index 4 is the test's
    // own FEIL line, which is also the 1 error in the closing summary.
    ASSERT_EQ(lines.size(), 7) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("START: ") + kProgram);
    EXPECT_EQ(lines[1], QStringLiteral("INIFIL: ") + settings().settingsFilePath());
    EXPECT_EQ(lines[2], QStringLiteral("BRUKER: ") + settings().userName());
    EXPECT_TRUE(
        lines[3].startsWith(QStringLiteral("LOGIN: ") + settings().userName() + QStringLiteral("  node: ")));
    EXPECT_TRUE(lines[3].endsWith(QStringLiteral(" IP:192.168.100.200"))) << "the -ip value is cut to 15";
    EXPECT_EQ(lines[5], QStringLiteral("Oppdaterer ") + settings().settingsFilePath());
    EXPECT_EQ(lines[6], QStringLiteral("AVSLUTTER PROGRAM. 1 feilmeldinger og 0 advarsler"));
    EXPECT_TRUE(readAll(settings().settingsFilePath()).contains("Lagret=1"));
    EXPECT_EQ(QFileInfo(Log::instance().filePath()).fileName(), QStringLiteral("tavlorinken.log"));
}

TEST_F(SettingsTest, LoggingOffWritesNoLog)
{
    startWith("LogToFile=0\nVerboseLogging=1\n");
    // VerboseLogging has no effect on its own; it needs LogToFile as well.
    EXPECT_FALSE(settings().verbose());
    EXPECT_EQ(log(QStringLiteral("x")), -1);
    settings().shutDown();
    EXPECT_FALSE(QFileInfo::exists(Log::instance().filePath()));
}

TEST_F(SettingsTest, DatabaseFileReplacesTheSettingsFileAfterAFlush)
{
    startWith("Firma_Navn=Elektro\n");
    // This value is still unsaved when the file is switched, so the switch has to save the old
    // file first or the change would be lost.
    settings().writeString(QStringLiteral("Lagret"), QStringLiteral("ja"));
    settings().switchToDatabaseFile(QStringLiteral("../Verksted"));
    // The slash in the name becomes an underscore, so the new file stays in the settings folder.
    EXPECT_EQ(settings().settingsFilePath(), settings().settingsFolder() + QStringLiteral(".._Verksted.ini"));
    // Nothing is carried over: a key known from the old file is empty until it is written to the
    // new one.
    EXPECT_EQ(settings().readString(QStringLiteral("Firma_Navn")), QString());
    EXPECT_TRUE(readAll(work() + QStringLiteral("/KVADRELO.INI")).contains("Lagret=ja"));
    settings().writeString(QStringLiteral("Firma_Navn"), QStringLiteral("Verksted"));
    settings().shutDown();
    EXPECT_TRUE(readAll(work() + QStringLiteral("/.._Verksted.ini")).contains("Firma_Navn=Verksted"));
}
