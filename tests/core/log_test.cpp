/*
 * Drives the shared Log object and the TextFile routines against real files in the fixture's home
 * folder, then reads those files back and compares bytes, return codes and counters. Log is one
 * instance for the whole process, so a test that logs first sets it up through configure or
 * startWith. Boxes that a failure would show go to the scripted prompter, and its list of recorded
 * requests tells whether a failure reached the user.
 */
#include "support/appfixture.h"

#include "core/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

using namespace tav;
using tav::test::AppTest;

class LogTest : public AppTest
{
protected:
    QString logPath() const { return home.file(QStringLiteral("log/tav.log")); }
    // Makes the folder first, so a test that calls this starts from a path that can be written.
    // The failing case has its own test further down.
    void enable()
    {
        QDir().mkpath(home.file(QStringLiteral("log")));
        Log::instance().configure(true, logPath());
    }
};

TEST_F(LogTest, OffReturnsMinusOneAndCreatesNothing)
{
    Log::instance().configure(false, logPath());
    // With logging off the return value is -1, against 0 for a written line, and the FEIL: prefix
    // is not counted either.
    EXPECT_EQ(log(QStringLiteral("FEIL: x")), -1);
    EXPECT_FALSE(QFileInfo::exists(logPath()));
    EXPECT_EQ(Log::instance().errorCount(), 0);
}

TEST_F(LogTest, LineFormatAndPrefixCounts)
{
    enable();
    struct Case
    {
        const char* message;
        int errors;
        int warnings;
    };
    // A prefix counts only at the very start of the text and with its colon right after the word.
    // A leading blank, FEIL: at the end, or FEIL NR.4098: therefore leaves both counters at 0.
    const Case cases[] = {{"FEIL: kan ikke slette filen x", 1, 0},
                          {"ERROR: y", 1, 0},
                          {"Kan ikke ... FEIL:", 0, 0},
                          {"ADVARSEL: z", 0, 1},
                          {"WARNING: w", 0, 1},
                          {"FEIL NR.4098: ff srv", 0, 0},
                          {"FEILMELDING (OLA): a b c", 0, 0},
                          {" FEIL: leading blank", 0, 0}};
    for (const Case& c : cases) {
        // The counters add up from line to line, so without this reset the second case would see 2
        // errors instead of 1.
        Log::instance().resetCounts();
        EXPECT_EQ(log(QString::fromUtf8(c.message)), 0);
        EXPECT_EQ(Log::instance().errorCount(), c.errors) << c.message;
        EXPECT_EQ(Log::instance().warningCount(), c.warnings) << c.message;
    }
    const QStringList lines =
        QString::fromUtf8(readAll(logPath())).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Lines that raise no counter are still written, so all cases must be in the file. The assert
    // also guards the lines[0] lookup below.
    ASSERT_EQ(lines.size(), int(std::size(cases)));
    const QRegularExpression stamp(
        QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d FEIL: kan ikke"));
    EXPECT_TRUE(stamp.match(lines[0]).hasMatch()) << lines[0].toStdString();
}

TEST_F(LogTest, NorwegianTextIsWrittenAsUtf8)
{
    enable();
    log(QStringLiteral("Sletter mappen /tmp/æøå"));
    // Compares raw bytes, so both the encoding and the line end are checked: the last letter is
    // followed directly by a line feed, with no carriage return between.
    EXPECT_TRUE(readAll(logPath()).endsWith(" Sletter mappen /tmp/æøå\n"));
}

TEST_F(LogTest, ClearLeavesOneLineAndResetsOnlyTheErrorCount)
{
    enable();
    log(QStringLiteral("FEIL: a"));
    log(QStringLiteral("ADVARSEL: b"));
    Log::instance().clear();
    const QStringList lines =
        QString::fromUtf8(readAll(logPath())).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One line and not zero, because clear writes its own notice into the emptied file.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" LOGGFIL TØMT (TextFile.ClearLog).")));
    EXPECT_EQ(Log::instance().errorCount(), 0);
    EXPECT_EQ(Log::instance().warningCount(), 1);
}

TEST_F(LogTest, LogFolderThatCannotBeCreatedShowsFeilBoxPerLineAndGoesOn)
{
    // A file where the log folder should be.
    startWith("LogToFile=1\n");
    script.setFallback(0);
    const QString blocked = home.file(QStringLiteral("blocked"));
    writeFile(blocked, "x");
    Log::instance().configure(true, blocked + QStringLiteral("/tav.log"));
    // Start-up may have shown boxes of its own, so the two log calls are measured against this
    // count.
    const int before = int(script.asked().size());
    EXPECT_NE(log(QStringLiteral("first")), 0);
    EXPECT_NE(log(QStringLiteral("second")), 0);
    ASSERT_EQ(int(script.asked().size()), before + 2);
    const PromptRequest& box = script.asked().last();
    EXPECT_EQ(box.caption, QStringLiteral("FEIL"));
    EXPECT_EQ(box.buttons, QStringList{QStringLiteral("OK")});
    // The number in parentheses is the same code that lastError gives afterwards.
    EXPECT_EQ(box.texts.value(0), QStringLiteral("Feil under oppretting av ny fil: ") + blocked +
                                      QStringLiteral("/tav.log  (3)"));
    EXPECT_EQ(TextFile::lastError(), 3);
}

TEST_F(LogTest, StartUpWithUncreatableLogFolderKeepsRunning)
{
    // The blocking file has to be in place before startWith, since start-up is what tries to use
    // the log folder.
    QDir().mkpath(root());
    writeFile(root() + QStringLiteral("log"), "a file, not a folder");
    script.setFallback(0);
    startWith("LogToFile=1\nFirma_Navn=Elektro\n");
    EXPECT_EQ(settings().readString(QStringLiteral("Firma_Navn")), QStringLiteral("Elektro"));
    EXPECT_FALSE(script.asked().isEmpty());
    EXPECT_EQ(script.asked()[0].caption, QStringLiteral("FEIL"));
    settings().shutDown();
    EXPECT_TRUE(readAll(settings().settingsFilePath()).contains("Firma_Navn=Elektro"));
}

TEST_F(LogTest, TextFileRoutinesReportTheirFailures)
{
    script.setFallback(0);
    TextFile f;
    const QString missing = home.file(QStringLiteral("nope.txt"));
    // A missing file gives 2 for reading and for appending: openAppend does not create it, while
    // appendLine below does.
    EXPECT_EQ(f.openRead(missing), 2);
    EXPECT_EQ(script.asked().last().texts.value(0),
              QStringLiteral("Feil under åpning av ") + missing + QStringLiteral("  (2)"));
    EXPECT_EQ(f.openAppend(missing), 2);

    const QString path = home.file(QStringLiteral("ok.txt"));
    const int asked = int(script.asked().size());
    EXPECT_EQ(TextFile::appendLine(path, QStringLiteral("  en  ")), 0);
    EXPECT_EQ(TextFile::appendLine(path, QStringLiteral("to")), 0);
    TextFile r;
    ASSERT_EQ(r.openRead(path), 0);
    QString line;
    EXPECT_EQ(r.readLine(line), 0);
    // The blanks written around the text are gone when the line is read back.
    EXPECT_EQ(line, QStringLiteral("en"));
    EXPECT_EQ(r.readLine(line), 0);
    EXPECT_EQ(line, QStringLiteral("to"));
    EXPECT_EQ(r.close(), 0);
    EXPECT_EQ(int(script.asked().size()), asked);
}

TEST_F(LogTest, LoginLineForm)
{
    startWith("LogToFile=1\n", {QStringLiteral("--user"), QStringLiteral("kari"), QStringLiteral("-ip"),
                                QStringLiteral("192.168.1.20")});
    // The name is given as kari and logged as KARI. The comparison is exact, which works because
    // logLines leaves out the time stamp.
    Log::instance().loginLine();
    const QString last = logLines().last();
    EXPECT_EQ(last, QStringLiteral("LOGIN: KARI  node: ") + settings().computerName() + QLatin1Char('.') +
                        settings().domain() + QStringLiteral(" IP:192.168.1.20"));
}
