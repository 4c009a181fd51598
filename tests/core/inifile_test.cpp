/*
 * Checks how IniFile reads settings text, changes values and writes the text back. Most tests
 * parse a byte string, look values up or set them, and compare toUtf8 with the exact bytes
 * expected; two go through real files in a temporary home. The rule behind them is that a rewrite
 * touches only what was set, apart from encoding, line ends and byte order marks, and that reading
 * the result again gives the same values.
 */
#include "core/inifile.h"

#include "support/testhome.h"

#include <QFile>

#include <ostream>

// googletest finds this through the argument type and prints a failing QString as readable text
// instead of a list of characters.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

#include <gtest/gtest.h>

using namespace tav;

TEST(IniFile, SectionsAndKeysIgnoreLetterCaseAlsoForNorwegianLetters)
{
    IniFile ini;
    ini.parse("[Søknad]\nÆrlig_Øre=1\nArbeid_ArbeidsTidSlutt=16:00\n");
    EXPECT_EQ(ini.value(QStringLiteral("SØKNAD"), QStringLiteral("ærlig_øre")), QStringLiteral("1"));
    EXPECT_EQ(ini.value(QStringLiteral("søknad"), QStringLiteral("Arbeid_ArbeidstidSlutt")),
              QStringLiteral("16:00"));
    // Setting a key in other letters must find the existing line and replace only its value. The
    // file's own spelling stays, and no second line or section appears.
    ini.setValue(QStringLiteral("SØKNAD"), QStringLiteral("ÆRLIG_ØRE"), QStringLiteral("2"));
    EXPECT_EQ(ini.toUtf8(), QByteArray("[Søknad]\nÆrlig_Øre=2\nArbeid_ArbeidsTidSlutt=16:00\n"));
}

TEST(IniFile, RewriteKeepsCommentsOrderSpellingAndBackslashes)
{
    // The first key has spaces around its equals sign and a value ending in a backslash. Lookup
    // leaves the spaces out of key and value, while the rewrite keeps them, and the backslash does
    // not join the next line.
    const QByteArray text = "; settings of the firm\n"
                            "[FOLDERS]\n"
                            "data\\ff2_folder = C:\\Data\\ff2\\\n"
                            "# a comment inside\n"
                            "Export_Folder=/x/\n"
                            "\n"
                            "[STANDARD]\n"
                            "Firma_Navn=Elektro AS\n";
    IniFile ini;
    ini.parse(text);
    EXPECT_EQ(ini.value(QStringLiteral("folders"), QStringLiteral("DATA\\FF2_FOLDER")),
              QStringLiteral("C:\\Data\\ff2\\"));
    EXPECT_EQ(ini.toUtf8(), text) << "an unchanged file is written back byte for byte";

    // An existing key changes where it stands. A new key goes after the last entry of its section,
    // before the blank line, and a new section goes to the end with a blank line in front.
    ini.setValue(QStringLiteral("FOLDERS"), QStringLiteral("export_folder"), QStringLiteral("/y/"));
    ini.setValue(QStringLiteral("FOLDERS"), QStringLiteral("tmp_folder"), QStringLiteral("/t/"));
    ini.setValue(QStringLiteral("Smtp"), QStringLiteral("Host"), QStringLiteral("mail"));
    EXPECT_EQ(ini.toUtf8(), QByteArray("; settings of the firm\n"
                                       "[FOLDERS]\n"
                                       "data\\ff2_folder = C:\\Data\\ff2\\\n"
                                       "# a comment inside\n"
                                       "Export_Folder=/y/\n"
                                       "tmp_folder=/t/\n"
                                       "\n"
                                       "[STANDARD]\n"
                                       "Firma_Navn=Elektro AS\n"
                                       "\n"
                                       "[Smtp]\n"
                                       "Host=mail\n"));
}

TEST(IniFile, WindowsFileInCp1252WithCrLfLoadsAndIsWrittenAsUtf8)
{
    test::TestHome home;
    const QString path = home.file(QStringLiteral("KVADRELO.INI"));
    {
        // The inner block closes the file, which puts the bytes on disk before load reads them.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The literals are broken after \xe5 because the following "b" or "f" would otherwise be
        // read as more hex digits. The bytes are not valid UTF-8, and \x80 is the euro sign in
        // cp1252 but a control character in Latin-1, so the test tells those two apart.
        f.write("[STANDARD]\r\nFirma_Navn=Bl\xe5"
                "b\xe6r \xd8st \x80\r\n[VINDU-Sj\xe5"
                "f\xf8r]\r\nLeft=5\r\n");
    }
    IniFile ini;
    ASSERT_TRUE(ini.load(path));
    EXPECT_EQ(ini.value(QStringLiteral("standard"), QStringLiteral("firma_navn")),
              QStringLiteral("Blåbær Øst €"));
    EXPECT_EQ(ini.value(QStringLiteral("VINDU-SJÅFØR"), QStringLiteral("LEFT")), QStringLiteral("5"));
    // Saving changes the encoding to UTF-8 and the line ends to a bare line feed; nothing else in
    // the file differs.
    ASSERT_TRUE(ini.save(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("[STANDARD]\nFirma_Navn=Blåbær Øst €\n[VINDU-Sjåfør]\nLeft=5\n"));
}

TEST(IniFile, MalformedLinesAreKeptAndIgnored)
{
    // Each line is broken in its own way. "[unclosed" does not begin a section, so Good still
    // belongs to STANDARD, and of the two Good lines the first counts. The rewrite must return the
    // text unchanged, duplicates and all.
    const QByteArray text = "stray=before any section\n"
                            "[STANDARD]\n"
                            "no equals sign here\n"
                            "=no key\n"
                            "[unclosed\n"
                            "Good=1\n"
                            "Good=2\n"
                            "[]\n"
                            "X=3\n";
    IniFile ini;
    ini.parse(text);
    EXPECT_EQ(ini.value(QStringLiteral("STANDARD"), QStringLiteral("Good")), QStringLiteral("1"))
        << "first wins";
    EXPECT_FALSE(ini.contains(QStringLiteral("STANDARD"), QStringLiteral("stray")));
    EXPECT_FALSE(ini.contains(QStringLiteral("STANDARD"), QString()));
    EXPECT_EQ(ini.toUtf8(), text);
}

// Stray carriage returns before a line break and repeated byte order marks come off at the first
// rewrite, not one more at each save.
TEST(IniFile, StrayCarriageReturnsAndByteOrderMarksLeaveAtTheFirstRewrite)
{
    IniFile ini;
    // Carriage returns go only where they stand directly before the line feed; the one inside
    // "stray\rline" is content and stays.
    ini.parse("[A]\r\r\nK=1\r\r\r\nstray\rline\r\n");
    const QByteArray once = ini.toUtf8();
    EXPECT_EQ(once, QByteArray("[A]\nK=1\nstray\rline\n"));
    IniFile again;
    // Parsing the result and writing it again must change nothing more, so repeated saves do not
    // keep altering the file.
    again.parse(once);
    EXPECT_EQ(again.toUtf8(), once);
    EXPECT_EQ(again.value(QStringLiteral("A"), QStringLiteral("K")), QStringLiteral("1"));

    // Parsing into an object that already holds text replaces it: the old K=1 and the stray line
    // are gone. Both marks must come off, or the first line would not be seen as a section.
    ini.parse("\xEF\xBB\xBF\xEF\xBB\xBF[A]\nK=2\n"); // a byte order mark written twice
    EXPECT_EQ(ini.toUtf8(), QByteArray("[A]\nK=2\n"));
    EXPECT_EQ(ini.value(QStringLiteral("A"), QStringLiteral("K")), QStringLiteral("2"));
}

TEST(IniFile, ValuesCannotAddLinesOfTheirOwn)
{
    IniFile ini;
    // Each line break character becomes one space, so "\n" leaves one and "\r\n" two, as the value
    // read back below shows.
    ini.setValue(QStringLiteral("STANDARD"), QStringLiteral("Notat"),
                 QStringLiteral("a\n[FOLDERS]\r\ntmp_folder=/"));
    EXPECT_FALSE(ini.contains(QStringLiteral("FOLDERS"), QStringLiteral("tmp_folder")));
    IniFile again;
    // The text is parsed again because a line slipped in through a value would only count as a
    // section once the file is next read.
    again.parse(ini.toUtf8());
    EXPECT_FALSE(again.contains(QStringLiteral("FOLDERS"), QStringLiteral("tmp_folder")));
    EXPECT_EQ(again.value(QStringLiteral("STANDARD"), QStringLiteral("Notat")),
              QStringLiteral("a [FOLDERS]  tmp_folder=/"));
}

TEST(IniFile, TenMegabyteValueSurvivesARewrite)
{
    // Small stands after the big value, so changing it shows that the long line was read to its
    // end and written back whole.
    const QByteArray big(10 * 1024 * 1024, 'x');
    IniFile ini;
    ini.parse("[STANDARD]\nBig=" + big + "\nSmall=1\n");
    EXPECT_EQ(ini.value(QStringLiteral("STANDARD"), QStringLiteral("Big")).size(), big.size());
    ini.setValue(QStringLiteral("STANDARD"), QStringLiteral("Small"), QStringLiteral("2"));
    EXPECT_EQ(ini.toUtf8(), "[STANDARD]\nBig=" + big + "\nSmall=2\n");
}

TEST(IniFile, SaveIntoMissingFolderFailsAndLoadOfMissingFileIsEmpty)
{
    test::TestHome home;
    IniFile ini;
    // A missing file counts as an empty one and loading succeeds, so a first start needs no file.
    EXPECT_TRUE(ini.load(home.file(QStringLiteral("none.ini"))));
    ini.setValue(QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c"));
    // Saving does not create folders; it reports the failure through its result.
    EXPECT_FALSE(ini.save(home.file(QStringLiteral("missing/folder/x.ini"))));
}

TEST(IniFile, ASectionNameRunsToTheLastBracket)
{
    IniFile ini;
    // Ending the name at the first closing bracket would lose the last one and give
    // "FLYT32_OPTION_Kontor [gammel", which no lookup by the full name would find.
    ini.parse("[FLYT32_OPTION_Kontor [gammel]]\nSynkKilde=/a\n");
    EXPECT_EQ(ini.value(QStringLiteral("FLYT32_OPTION_Kontor [gammel]"), QStringLiteral("SynkKilde")),
              QStringLiteral("/a"));
    // A name that itself begins and ends with brackets must survive too: the brackets written
    // around it are taken off when reading, its own are kept.
    ini.setValue(QStringLiteral("[x] og [y]"), QStringLiteral("k"), QStringLiteral("1"));
    IniFile again;
    again.parse(ini.toUtf8());
    EXPECT_EQ(again.value(QStringLiteral("flyt32_option_kontor [GAMMEL]"), QStringLiteral("synkkilde")),
              QStringLiteral("/a"));
    EXPECT_EQ(again.value(QStringLiteral("[x] og [y]"), QStringLiteral("k")), QStringLiteral("1"));
}
