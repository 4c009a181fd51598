/*
 * Checks the parts that turn values into text and text into requests, without touching a folder.
 * Byte and file counts become display texts, comma lists become name filters, and command-line
 * arguments become a SyncRequest or a call for help or version. The tests fix the limits and the
 * handling of odd input that these parsers keep to.
 */
#include "sync/namelist.h"
#include "sync/synccounters.h"
#include "sync/syncrequest.h"

#include <gtest/gtest.h>

using namespace tav::sync;

TEST(SyncTexts, BytesShowAsKilobytesBelowOneMegabyte)
{
    // Sizes are cut down, not rounded: 500000 / 1024 is 488.28 and shows 488, and 3000000 bytes
    // are 2.86 MB and show 2. The last case is 5 * 2^40 bytes, which needs 64 bits and still shows
    // in MB, the largest unit used.
    const std::pair<qint64, const char*> cases[] = {
        {0, "0 KB"},
        {1023, "0 KB"},
        {500000, "488 KB"},
        {1048575, "1023 KB"},
        {1048576, "1 MB"},
        {3000000, "2 MB"},
        {qint64(5) << 40, "5242880 MB"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(bytesText(bytes), QString::fromLatin1(text)) << bytes;
    EXPECT_EQ(foldersText(3), QStringLiteral("3 mapper"));
    EXPECT_EQ(filesText(40), QStringLiteral("40 filer"));
    EXPECT_EQ(copiedText(2), QStringLiteral("2 kopiert"));
}

TEST(SyncTexts, NameListParsing)
{
    EXPECT_EQ(parseNameList(QStringLiteral("tmp,.bak")),
              (QStringList{QStringLiteral("tmp"), QStringLiteral(".bak")}));
    // Empty parts are dropped. An empty name would be found in every path and so match every file.
    EXPECT_EQ(parseNameList(QStringLiteral("tmp,,.bak,")),
              (QStringList{QStringLiteral("tmp"), QStringLiteral(".bak")}));
    EXPECT_EQ(parseNameList(QStringLiteral(" a")), QStringList{QStringLiteral(" a")}); // blanks are kept
    EXPECT_TRUE(parseNameList(QString()).isEmpty());
    // Names are cut to 20 characters, here a to t.
    EXPECT_EQ(parseNameList(QStringLiteral("abcdefghijklmnopqrstuvwxyz")).first(),
              QStringLiteral("abcdefghijklmnopqrst"));
    QStringList many;
    for (int i = 0; i < 40; ++i)
        many.append(QString::number(i));
    const QStringList parsed = parseNameList(many.join(QLatin1Char(',')));
    // At most 31 names are kept, 0 to 30; the other nine are dropped without an error.
    EXPECT_EQ(parsed.size(), 31);
    EXPECT_EQ(parsed.last(), QStringLiteral("30"));
}

TEST(SyncTexts, CommandLineSwitches)
{
    EXPECT_FALSE(requestFromArguments({QStringLiteral("/only/one")}).runnable());

    // One trailing slash or backslash is taken off each folder. The target also becomes
    // collectTarget, even without -D.
    SyncRequest r = requestFromArguments({QStringLiteral("/a/"), QStringLiteral("/b\\")});
    EXPECT_EQ(r.source, QStringLiteral("/a"));
    EXPECT_EQ(r.target, QStringLiteral("/b"));
    EXPECT_EQ(r.options.collectTarget, QStringLiteral("/b"));
    EXPECT_FALSE(r.options.recursive);
    EXPECT_FALSE(r.options.oneWay);
    EXPECT_TRUE(r.keepOpen);

    // There is no -R here, so recursion can come only from the name lists.
    r = requestFromArguments({QStringLiteral("/a"), QStringLiteral("/b"), QStringLiteral("-O"),
                              QStringLiteral("-fake"), QStringLiteral("-C"), QStringLiteral("-M"),
                              QStringLiteral("-log"), QStringLiteral("/var/log/f.log"), QStringLiteral("-E"),
                              QStringLiteral("tmp,.bak"), QStringLiteral("-I"), QStringLiteral(".doc")});
    EXPECT_TRUE(r.options.oneWay);
    EXPECT_TRUE(r.options.test);
    EXPECT_FALSE(r.keepOpen);
    EXPECT_TRUE(r.minimise);
    EXPECT_TRUE(r.options.log);
    EXPECT_EQ(r.logFile, QStringLiteral("/var/log/f.log"));
    EXPECT_EQ(r.options.exclude, (QStringList{QStringLiteral("tmp"), QStringLiteral(".bak")}));
    EXPECT_EQ(r.options.include, QStringList{QStringLiteral(".doc")});
    EXPECT_TRUE(r.options.recursive); // a name list always means a folder walk
    EXPECT_FALSE(r.options.collect);

    // -log at the end has no file name to take: logging is on and logFile stays empty. -D switches
    // on recursion as well, since collecting needs the sub-folders.
    r = requestFromArguments(
        {QStringLiteral("/a"), QStringLiteral("/b"), QStringLiteral("-D"), QStringLiteral("-log")});
    EXPECT_TRUE(r.options.collect);
    EXPECT_TRUE(r.options.recursive);
    EXPECT_TRUE(r.options.log);
    EXPECT_TRUE(r.logFile.isEmpty());

    r = requestFromArguments(
        {QStringLiteral("/a"), QStringLiteral("/b"), QStringLiteral("-R"), QStringLiteral("-r")});
    EXPECT_TRUE(r.options.recursive);
    EXPECT_FALSE(r.options.oneWay);
}

TEST(SyncTexts, UnknownOrIncompleteSwitchesAreIgnored)
{
    // -O stands after two unknown switches and must still be read. -I comes last without its list,
    // so it sets no names and, unlike a complete -I, does not turn on recursion.
    const SyncRequest r =
        requestFromArguments({QStringLiteral("/a"), QStringLiteral("/b"), QStringLiteral("-x"),
                              QStringLiteral("--nope"), QStringLiteral("-O"), QStringLiteral("-I")});
    EXPECT_TRUE(r.runnable());
    EXPECT_TRUE(r.options.oneWay);
    EXPECT_TRUE(r.options.include.isEmpty());
    EXPECT_FALSE(r.options.recursive);
}

TEST(SyncTexts, HelpAndVersionAreAskedAnywhere)
{
    EXPECT_EQ(infoRequestFromArguments({}), InfoRequest::None);
    EXPECT_EQ(infoRequestFromArguments({QStringLiteral("/a"), QStringLiteral("/b"), QStringLiteral("-R")}),
              InfoRequest::None);
    // No folders are needed to ask for help or the version, and the switch may also follow a
    // folder.
    EXPECT_EQ(infoRequestFromArguments({QStringLiteral("--help")}), InfoRequest::Help);
    EXPECT_EQ(infoRequestFromArguments({QStringLiteral("/a"), QStringLiteral("-h")}), InfoRequest::Help);
    EXPECT_EQ(infoRequestFromArguments({QStringLiteral("--version")}), InfoRequest::Version);
    const QString help = flyt32HelpText();
    // The help must show these spellings exactly, with their arguments.
    for (const char* spelling :
         {"-R", "-O", "-E type,type", "-I type,type", "-D", "-log [logfilnavn]", "-fake", "-C", "-M"})
        EXPECT_TRUE(help.contains(QLatin1String(spelling))) << spelling;
}
