/*
 * Runs the built command-line program as a child process on two temporary folder trees and judges
 * it from outside: by exit code, error output, log file and the files it leaves. The fixture gives
 * each test a fresh home and the trees a and b. A test fills the trees with files of chosen ages,
 * calls flyt32() and then compares the trees.
 */
#include "support/testhome.h"
#include "synctree.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <sys/resource.h>

using tav::test::sameTime;
using tav::test::SyncTree;

namespace {

constexpr qint64 kDay = 24 * 3600;

struct Result
{
    int exitCode = -1;
    QString errors;
};

// Runs the built flyt32 with these arguments; fileSizeLimit > 0 kills it (SIGXFSZ) once a file it
// writes grows past that many bytes, which interrupts a copy half-way.
Result flyt32(const QStringList& arguments, rlim_t fileSizeLimit = 0)
{
    QProcess p;
    if (fileSizeLimit > 0) {
        // The modifier runs in the child between fork and exec, so the limit binds the program
        // under test and not the test process.
        p.setChildProcessModifier([fileSizeLimit] {
            const struct rlimit limit = {fileSizeLimit, fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    p.start(QStringLiteral(FLYT32_PATH), arguments);
    EXPECT_TRUE(p.waitForFinished(60000));
    Result r;
    // A killed process has no exit code of its own, so -1 sets it apart from the 0 and 2 the tests
    // expect.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.errors = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

class Flyt32Test : public ::testing::Test
{
protected:
    tav::test::TestHome home;
    SyncTree a;
    SyncTree b;
};

TEST_F(Flyt32Test, SynchronisesBothWaysFromTheCommandLine)
{
    a.write(QStringLiteral("x.doc"), "new x");
    a.write(QStringLiteral("sub/z.txt"), "z", kDay);
    b.write(QStringLiteral("x.doc"), "old x", 3 * kDay);
    b.write(QStringLiteral("y.doc"), "y", 2 * kDay);
    const QString logFile = home.file(QStringLiteral("flyt32.log"));

    // Without -O the run goes both ways. Three files are due: x.doc and sub/z.txt from a to b, and
    // y.doc from b to a, hence the count in the log.
    const Result r = flyt32({a.path(), b.path() + QLatin1Char('/'), QStringLiteral("-R"),
                             QStringLiteral("-C"), QStringLiteral("-log"), logFile});

    EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
    for (const SyncTree* t : {&a, &b}) {
        EXPECT_EQ(t->read(QStringLiteral("x.doc")), "new x");
        EXPECT_EQ(t->read(QStringLiteral("y.doc")), "y");
        EXPECT_EQ(t->read(QStringLiteral("sub/z.txt")), "z");
    }
    EXPECT_TRUE(sameTime(a.modified(QStringLiteral("y.doc")), b.modified(QStringLiteral("y.doc"))));
    QFile log(logFile);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_TRUE(text.contains("__STARTER SYNKRONISERING__"));
    EXPECT_TRUE(text.contains("3 filer kopiert"));
    EXPECT_TRUE(text.contains("__SYNKRONISERING FERDIG__"));
}

TEST_F(Flyt32Test, OneWayTestRunChangesNothing)
{
    a.write(QStringLiteral("x.doc"), "new x");
    b.write(QStringLiteral("only-b.txt"), "b");
    const QString logFile = home.file(QStringLiteral("fake.log"));
    const Result r = flyt32({a.path(), b.path(), QStringLiteral("-R"), QStringLiteral("-O"),
                             QStringLiteral("-fake"), QStringLiteral("-C"), QStringLiteral("-log"), logFile});
    EXPECT_EQ(r.exitCode, 0);
    // The log counts x.doc as copied, yet neither listing may change. entries() shows hidden files
    // too, so a stray temporary file would be noticed.
    EXPECT_EQ(b.entries(), QStringList{QStringLiteral("only-b.txt")});
    EXPECT_EQ(a.entries(), QStringList{QStringLiteral("x.doc")});
    QFile log(logFile);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_TRUE(text.contains("OBS! \"faking\""));
    EXPECT_TRUE(text.contains("1 filer kopiert"));
}

TEST_F(Flyt32Test, FailuresEndWithCodeTwo)
{
    EXPECT_EQ(
        flyt32({a.path(QStringLiteral("missing")), b.path(), QStringLiteral("-R"), QStringLiteral("-C")})
            .exitCode,
        2);

    // A target inside the source must be refused before anything is written, or the walk could
    // meet its own copies.
    a.write(QStringLiteral("inner/f.txt"), "f");
    const Result nested =
        flyt32({a.path(), a.path(QStringLiteral("inner")), QStringLiteral("-R"), QStringLiteral("-C")});
    EXPECT_EQ(nested.exitCode, 2);
    EXPECT_EQ(a.entries(), (QStringList{QStringLiteral("inner"), QStringLiteral("inner/f.txt")}));

    // blocked is a folder in a but a plain file in b, so f.txt has nowhere to go. The -E inner
    // switch leaves out the file kept from the step above.
    a.write(QStringLiteral("blocked/f.txt"), "f");
    b.write(QStringLiteral("blocked"), "a file where a folder should be");
    const Result failed = flyt32({a.path(), b.path(), QStringLiteral("-R"), QStringLiteral("-O"),
                                  QStringLiteral("-C"), QStringLiteral("-E"), QStringLiteral("inner")});
    EXPECT_EQ(failed.exitCode, 2);
    EXPECT_TRUE(failed.errors.contains(QStringLiteral("FEIL: kan ikke kopiere")))
        << failed.errors.toStdString();
}

TEST_F(Flyt32Test, InterruptedCopyLeavesTheOldTargetAndIsNotCopiedBack)
{
    // The source has 4 MiB and the limit below is 1 MiB, so the signal comes while data is still
    // being written.
    const QByteArray big(4 << 20, 'n');
    a.write(QStringLiteral("big.bin"), big);
    b.write(QStringLiteral("big.bin"), "good old version", kDay);
    const timespec oldTime = b.modified(QStringLiteral("big.bin"));

    // Killed half-way through writing the copy.
    const Result killed = flyt32({a.path(), b.path(), QStringLiteral("-R"), QStringLiteral("-C")}, 1 << 20);
    EXPECT_EQ(killed.exitCode, -1);
    EXPECT_EQ(b.read(QStringLiteral("big.bin")), "good old version");
    EXPECT_TRUE(sameTime(b.modified(QStringLiteral("big.bin")), oldTime));

    // The next run finishes the copy and leaves the unfinished one where it lies.
    EXPECT_EQ(flyt32({a.path(), b.path(), QStringLiteral("-R"), QStringLiteral("-C")}).exitCode, 0);
    EXPECT_EQ(b.read(QStringLiteral("big.bin")), big);
    // Whatever the killed run left in b is unknown to a, and the way back must not carry it over
    // as a new file.
    EXPECT_EQ(a.entries(), QStringList{QStringLiteral("big.bin")});
}

} // namespace
