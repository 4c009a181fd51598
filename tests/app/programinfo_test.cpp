// "--help" and "--version" of both programs: they answer and end with 0 before any folder or window
// exists, also without a display.

#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Answer
{
    int exitCode = -1;
    QString output;
    QStringList created; // everything found under the home and the working folder afterwards
};

// Runs the program in two fresh, empty folders, so whatever is found there afterwards was made by
// the program. The folders are removed on return, which is why the paths are gathered as text
// first.
Answer run(const QString& program, const QStringList& arguments)
{
    QTemporaryDir home;
    QTemporaryDir work;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    // These subfolders are only named, not made, so one that turns up counts as created.
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
    // The platform choice goes too: with "offscreen" inherited, a program that builds its window
    // system too early would still pass.
    for (const char* display : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(display));
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(work.path());
    p.start(program, arguments);
    EXPECT_TRUE(p.waitForFinished(30000));
    Answer a;
    // The exit code means something only after a normal exit; a crash is reported as -1.
    a.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    a.output = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString& folder : {home.path(), work.path()}) {
        // Hidden entries count, or a dot folder in the home would go unnoticed.
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            a.created.append(it.next());
    }
    return a;
}

} // namespace

TEST(ProgramInformation, AnswersWithoutCreatingAnything)
{
    const struct
    {
        const char* program;
        const char* argument;
        // A fragment that must occur in the output. The version texts end with a newline, so
        // nothing may follow the number on its line.
        const char* expected;
    } cases[] = {
        {TAVLORINKEN_PATH, "--help", "--demofirma"},
        {TAVLORINKEN_PATH, "-h", "-bruker:NAVN"},
        {TAVLORINKEN_PATH, "--version", "tavlorinken " TAV_VERSION "\n"},
        {FLYT32_PATH, "--help", "-log [logfilnavn]"},
        {FLYT32_PATH, "--version", "flyt32 " TAV_VERSION "\n"},
    };
    for (const auto& c : cases) {
        const Answer a = run(QString::fromUtf8(c.program), {QString::fromUtf8(c.argument)});
        EXPECT_EQ(a.exitCode, 0) << c.program << ' ' << c.argument;
        EXPECT_TRUE(a.output.contains(QString::fromUtf8(c.expected))) << a.output.toStdString();
        // Compared with an empty list rather than by size, so a failure prints the paths that were
        // made.
        EXPECT_EQ(a.created, QStringList()) << c.program << ' ' << c.argument;
    }
}
