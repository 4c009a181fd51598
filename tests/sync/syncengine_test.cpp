/*
 * Drives the synchronising engine directly on temporary trees, without a child process. Tests fill
 * the trees a and b, set options and usually call both(), which scans one way and then back like a
 * full run. They then compare file contents, exact times, the counters and the lines the log sink
 * collected. Counters and log are shared by all runs within one test and are not reset between
 * them, so later expectations build on earlier figures. Single-file copying, moving and the folder
 * overlap check are called directly.
 */
#include "sync/efcantmove.h"
#include "sync/syncengine.h"
#include "synctree.h"

#include <QFile>

#include <gtest/gtest.h>

#include <array>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tav::sync;
using tav::test::sameTime;
using tav::test::SyncTree;

namespace {

constexpr qint64 kDay = 24 * 3600;

class SyncEngineTest : public ::testing::Test
{
protected:
    // The engine is built on counters and reports its figures there, so counters must stay
    // declared before engine.
    SyncEngineTest() : engine(counters)
    {
        engine.setLogSink([this](const QString& line) { log.append(line); });
    }

    // Scans a into b and then, unless one way is set, b into a. Files the first scan has just
    // copied carry their source's time, so the second scan finds them equal and does not copy them
    // back.
    void both(const SyncOptions& options = recursiveOptions())
    {
        engine.setOptions(options);
        engine.Scan(a.path(), b.path());
        if (!options.oneWay)
            engine.Scan(b.path(), a.path());
    }

    // Recursion is the sole change from the defaults; tests add their own switches to this.
    static SyncOptions recursiveOptions()
    {
        SyncOptions o;
        o.recursive = true;
        return o;
    }

    SyncTree a;
    SyncTree b;
    SyncCounters counters;
    SyncEngine engine;
    QStringList log;
};

TEST_F(SyncEngineTest, NewestWinsBothWaysAndKeepsTheSourceTime)
{
    a.write(QStringLiteral("x.doc"), "new x");
    a.write(QStringLiteral("sub/deeper/z.txt"), "z", kDay);
    b.write(QStringLiteral("x.doc"), "old x", 3 * kDay);
    b.write(QStringLiteral("y.doc"), "y", 2 * kDay);
    b.write(QStringLiteral("same.txt"), "b side", kDay);
    // write() reads the clock anew on each call, so the two files would differ slightly in time
    // even with the same age. The call below gives a's file the exact time of b's.
    a.write(QStringLiteral("same.txt"), "a side", kDay);
    ::utimensat(AT_FDCWD, QFile::encodeName(a.path(QStringLiteral("same.txt"))).constData(),
                std::array<timespec, 2>{b.modified(QStringLiteral("same.txt")),
                                        b.modified(QStringLiteral("same.txt"))}
                    .data(),
                0);

    both();

    for (const SyncTree* t : {&a, &b}) {
        EXPECT_EQ(t->read(QStringLiteral("x.doc")), "new x");
        EXPECT_EQ(t->read(QStringLiteral("y.doc")), "y");
        EXPECT_EQ(t->read(QStringLiteral("sub/deeper/z.txt")), "z");
    }
    EXPECT_TRUE(sameTime(b.modified(QStringLiteral("x.doc")), a.modified(QStringLiteral("x.doc"))));
    EXPECT_TRUE(sameTime(a.modified(QStringLiteral("y.doc")), b.modified(QStringLiteral("y.doc"))));
    EXPECT_TRUE(sameTime(b.modified(QStringLiteral("sub/deeper/z.txt")),
                         a.modified(QStringLiteral("sub/deeper/z.txt"))));
    // Equal times: nothing is copied, whatever the contents.
    EXPECT_EQ(a.read(QStringLiteral("same.txt")), "a side");
    EXPECT_EQ(b.read(QStringLiteral("same.txt")), "b side");

    EXPECT_EQ(counters.copied, 3);
    EXPECT_EQ(counters.failed, 0);
    // "new x" has 5 bytes, "z" and "y" have 1 each.
    EXPECT_EQ(counters.bytes, 5 + 1 + 1);
    EXPECT_EQ(counters.folders, 6); // a, a/sub, a/sub/deeper and the same three of b
    // The scan of a sees x.doc, same.txt and z.txt. The scan of b sees those three, z.txt having
    // just arrived, and y.doc.
    EXPECT_EQ(counters.files, 3 + 4);
    EXPECT_EQ(a.entries(), b.entries()); // no temporary file left behind

    // A second run finds nothing to do, and the counters keep the first run's figures.
    both();
    EXPECT_EQ(counters.copied, 3);
    // By now a and b hold four files each, so the second run adds 8 to the earlier 7.
    EXPECT_EQ(counters.files, 7 + 8);
}

TEST_F(SyncEngineTest, ProgressLinesOnlyWithTheLogFlag)
{
    a.write(QStringLiteral("f.txt"), "f");
    both();
    // A copy was made, but without the flag it leaves no line. Failures are reported even so, as
    // ReadErrorIsAFailureAndLeavesTheTargetAlone shows.
    EXPECT_TRUE(log.isEmpty());

    a.write(QStringLiteral("g.txt"), "g");
    SyncOptions o = recursiveOptions();
    o.log = true;
    both(o);
    EXPECT_TRUE(
        log.contains(QStringLiteral("Synkroniserer ") + a.path() + QStringLiteral(" med ") + b.path()));
    EXPECT_TRUE(log.contains(QStringLiteral("Kopierer ") + a.path(QStringLiteral("g.txt")) +
                             QStringLiteral(" til ") + b.path(QStringLiteral("g.txt"))));
}

TEST_F(SyncEngineTest, TestModeCountsButChangesNothing)
{
    a.write(QStringLiteral("x.doc"), "12345", 0);
    a.write(QStringLiteral("sub/y.doc"), "123", 0);
    b.write(QStringLiteral("x.doc"), "old", kDay);
    b.write(QStringLiteral("only-b.txt"), "bb", 0);
    const QStringList before = b.entries();
    SyncOptions o = recursiveOptions();
    o.test = true;

    both(o);

    // As a real run would: the way back does not count x.doc a second time.
    EXPECT_EQ(counters.copied, 3);
    // x.doc gives 5 bytes and sub/y.doc 3 on the way to b; only-b.txt gives 2 on the way back.
    EXPECT_EQ(counters.bytes, 5 + 3 + 2);
    EXPECT_EQ(b.read(QStringLiteral("x.doc")), "old");
    EXPECT_EQ(b.entries(), before); // not even the sub-folder is created
    EXPECT_FALSE(a.exists(QStringLiteral("only-b.txt")));
}

TEST_F(SyncEngineTest, ExcludeAndIncludeMatchAnywhereBelowTheRoots)
{
    a.write(QStringLiteral("keep.doc"), "k");
    a.write(QStringLiteral("old.bak"), "b");
    a.write(QStringLiteral("notes.tmp"), "t");
    a.write(QStringLiteral("mytmpfiles/inner.doc"), "i"); // "tmp" only in a folder higher up
    a.write(QStringLiteral("Tmp/upper.doc"), "u");        // the test is case-sensitive
    SyncOptions o = recursiveOptions();
    // The names are searched for in the path below the root, folders included. The roots
    // themselves must not count: temporary folders commonly lie under /tmp, and a match there
    // would exclude every file.
    o.exclude = {QStringLiteral("tmp"), QStringLiteral(".bak")};

    both(o);

    EXPECT_TRUE(b.exists(QStringLiteral("keep.doc")));
    EXPECT_TRUE(b.exists(QStringLiteral("Tmp/upper.doc")));
    EXPECT_FALSE(b.exists(QStringLiteral("old.bak")));
    EXPECT_FALSE(b.exists(QStringLiteral("notes.tmp")));
    EXPECT_FALSE(b.exists(QStringLiteral("mytmpfiles/inner.doc")));
    // keep.doc and Tmp/upper.doc are the two; the way back finds them equal and adds nothing.
    EXPECT_EQ(counters.copied, 2);

    // A fresh target is needed, since b already holds files from the first run. With a non-empty
    // include list a file is copied only if one of the names matches, so keep.doc stays behind.
    SyncTree c;
    o.exclude.clear();
    o.include = {QStringLiteral(".bak"), QStringLiteral("inner")};
    engine.setOptions(o);
    engine.Scan(a.path(), c.path());
    EXPECT_TRUE(c.exists(QStringLiteral("old.bak")));
    EXPECT_TRUE(c.exists(QStringLiteral("mytmpfiles/inner.doc")));
    EXPECT_FALSE(c.exists(QStringLiteral("keep.doc")));
}

TEST_F(SyncEngineTest, OneWayNeverWritesIntoTheSource)
{
    a.write(QStringLiteral("a.txt"), "a");
    a.write(QStringLiteral("shared.txt"), "older in a", kDay);
    // The copy in b is newer, so a run both ways would bring it into a. One way it must neither go
    // back nor be overwritten by the older one.
    b.write(QStringLiteral("shared.txt"), "newer in b", 0);
    b.write(QStringLiteral("only-b.txt"), "b");
    SyncOptions o = recursiveOptions();
    o.oneWay = true;

    both(o);

    EXPECT_EQ(b.read(QStringLiteral("a.txt")), "a");
    EXPECT_TRUE(b.exists(QStringLiteral("only-b.txt")));
    EXPECT_FALSE(a.exists(QStringLiteral("only-b.txt")));
    EXPECT_EQ(a.read(QStringLiteral("shared.txt")), "older in a");
    EXPECT_EQ(b.read(QStringLiteral("shared.txt")), "newer in b");

    // Single files, one way: a missing first file is not created from the second.
    engine.Synkroniser(a.path(QStringLiteral("missing.txt")), b.path(QStringLiteral("only-b.txt")));
    EXPECT_FALSE(a.exists(QStringLiteral("missing.txt")));
    // The same call with one way off creates the missing first file, which shows that the option
    // alone held it back.
    o.oneWay = false;
    engine.setOptions(o);
    engine.Synkroniser(a.path(QStringLiteral("missing.txt")), b.path(QStringLiteral("only-b.txt")));
    EXPECT_EQ(a.read(QStringLiteral("missing.txt")), "b");
}

TEST_F(SyncEngineTest, CollectPutsEveryFileInTheTargetRoot)
{
    a.write(QStringLiteral("top.txt"), "t");
    a.write(QStringLiteral("one/two/deep.txt"), "d");
    SyncOptions o = recursiveOptions();
    o.collect = true;
    o.oneWay = true;
    // The engine takes the flat target from collectTarget, so the test sets it to the root it also
    // scans into.
    o.collectTarget = b.path();
    both(o);
    // Folders would be listed as well, so this also proves that one/two was not created in b.
    EXPECT_EQ(b.entries(), (QStringList{QStringLiteral("deep.txt"), QStringLiteral("top.txt")}));
}

TEST_F(SyncEngineTest, ReadErrorIsAFailureAndLeavesTheTargetAlone)
{
    // Reading /proc/self/mem from offset 0 fails with an I/O error on the first block.
    b.write(QStringLiteral("mem"), "good old copy", kDay);
    const timespec before = b.modified(QStringLiteral("mem"));
    // The defaults leave the log flag off, and the failure line is still expected below.
    SyncOptions o;
    engine.setOptions(o);

    EXPECT_FALSE(engine.CopyFile(QStringLiteral("/proc/self/mem"), b.path(QStringLiteral("mem"))));

    EXPECT_EQ(b.read(QStringLiteral("mem")), "good old copy");
    EXPECT_TRUE(sameTime(b.modified(QStringLiteral("mem")), before));
    // The listing shows that no partial copy stays beside the target after the failure.
    EXPECT_EQ(b.entries(), QStringList{QStringLiteral("mem")});
    EXPECT_EQ(counters.copied, 0);
    EXPECT_EQ(counters.failed, 1);
    EXPECT_EQ(counters.bytes, 0);
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log.first().startsWith(QStringLiteral("FEIL: kan ikke kopiere /proc/self/mem til ")));
}

TEST_F(SyncEngineTest, TargetThatCannotBeWrittenIsCountedAsFailed)
{
    a.write(QStringLiteral("blocked/f.txt"), "f");
    a.write(QStringLiteral("fine.txt"), "ok");
    b.write(QStringLiteral("blocked"), "a file where a folder should be");
    SyncOptions o = recursiveOptions();
    // One way keeps the way back out of the count, where the file blocked would meet a folder of
    // that name in a.
    o.oneWay = true;
    both(o);
    // One failure does not end the run: fine.txt is still copied, and its 2 bytes are all that is
    // counted.
    EXPECT_EQ(counters.copied, 1);
    EXPECT_EQ(counters.failed, 1);
    EXPECT_EQ(counters.bytes, 2);
    EXPECT_EQ(b.read(QStringLiteral("blocked")), "a file where a folder should be");
}

TEST_F(SyncEngineTest, SymbolicLinksAreNotFollowed)
{
    SyncTree outside;
    // The linked files are a day old, so by age alone x.txt in a would be due to replace what the
    // link in b points to.
    outside.write(QStringLiteral("secret.txt"), "outside", kDay);
    outside.write(QStringLiteral("folder/inner.txt"), "inner", kDay);
    ASSERT_EQ(::symlink(QFile::encodeName(outside.path(QStringLiteral("secret.txt"))).constData(),
                        QFile::encodeName(a.path(QStringLiteral("filelink"))).constData()),
              0);
    ASSERT_EQ(::symlink(QFile::encodeName(outside.path(QStringLiteral("folder"))).constData(),
                        QFile::encodeName(a.path(QStringLiteral("folderlink"))).constData()),
              0);
    // A link in the target pointing out of the tree is not written through either.
    a.write(QStringLiteral("x.txt"), "newer x");
    ASSERT_EQ(::symlink(QFile::encodeName(outside.path(QStringLiteral("secret.txt"))).constData(),
                        QFile::encodeName(b.path(QStringLiteral("x.txt"))).constData()),
              0);

    both();

    // exists() looks at the entry itself, so a link copied as a link would be caught here too.
    EXPECT_FALSE(b.exists(QStringLiteral("filelink")));
    EXPECT_FALSE(b.exists(QStringLiteral("folderlink")));
    EXPECT_EQ(outside.read(QStringLiteral("secret.txt")), "outside");
    EXPECT_EQ(outside.entries(), (QStringList{QStringLiteral("folder"), QStringLiteral("folder/inner.txt"),
                                              QStringLiteral("secret.txt")}));
    EXPECT_EQ(counters.copied, 0);
}

TEST_F(SyncEngineTest, LeftoverCopiesAreRemovedCopiesInUseSkippedAndLookalikesSynchronised)
{
    b.write(QStringLiteral(".flyt32-AbC123.tmp"), "torn half of a copy"); // of a run that was killed
    a.write(QStringLiteral(".flyt32-Xy9876.tmp"), "a copy another run is writing");
    const int held =
        ::open(QFile::encodeName(a.path(QStringLiteral(".flyt32-Xy9876.tmp"))).constData(), O_RDONLY);
    ASSERT_GE(held, 0);
    // The lock plays the part of a run still writing its copy. flock ties it to this open file, so
    // the engine meets it as a conflict even within the same process.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    // A user's own files that merely look like one.
    const QStringList lookalikes = {QStringLiteral(".flyt32-notmine.txt"), QStringLiteral(".flyt32-AbC123"),
                                    QStringLiteral(".flyt32-AbC12.tmp"),
                                    QStringLiteral(".flyt32-AbC_23.tmp")};
    for (const QString& name : lookalikes)
        a.write(name, "a user's own file");

    SyncOptions test = recursiveOptions();
    test.test = true;
    both(test); // a test run changes nothing, leftovers included
    EXPECT_TRUE(b.exists(QStringLiteral(".flyt32-AbC123.tmp")));

    SyncOptions logged = recursiveOptions();
    logged.log = true;
    // The lock must be held until both scans are over; released earlier, the file in a would pass
    // for a leftover and be deleted.
    both(logged);
    ::close(held);
    EXPECT_FALSE(b.exists(QStringLiteral(".flyt32-AbC123.tmp")));
    // The leftover is deleted from b and must not have been copied to a on the way.
    EXPECT_FALSE(a.exists(QStringLiteral(".flyt32-AbC123.tmp")));
    EXPECT_TRUE(log.contains(QStringLiteral("Sletter ") + b.path(QStringLiteral(".flyt32-AbC123.tmp"))));
    EXPECT_TRUE(a.exists(QStringLiteral(".flyt32-Xy9876.tmp")));
    EXPECT_FALSE(b.exists(QStringLiteral(".flyt32-Xy9876.tmp")));
    for (const QString& name : lookalikes)
        EXPECT_EQ(b.read(name), "a user's own file") << name.toStdString();
    // After the run the trees differ by one name, the copy in use, which stays in a and is not
    // carried to b.
    QStringList expected = b.entries();
    expected << QStringLiteral(".flyt32-Xy9876.tmp");
    expected.sort();
    EXPECT_EQ(a.entries(), expected);
}

TEST_F(SyncEngineTest, CancelStopsBetweenEntries)
{
    for (int i = 0; i < 5; ++i)
        a.write(QStringLiteral("f%1.txt").arg(i), "x");
    // Cancelling from within the sink strikes while f0.txt is being handled. That copy is still
    // completed and counted, and f1.txt to f4.txt are not begun.
    engine.setPairSink([this](const QString&, const QString&, PairState state) {
        if (state == PairState::Copying)
            engine.cancel();
    });
    both();
    EXPECT_EQ(counters.copied, 1);
    EXPECT_EQ(b.entries(), QStringList{QStringLiteral("f0.txt")});
}

TEST_F(SyncEngineTest, MoveFileRenamesOrCopiesThenDeletes)
{
    a.write(QStringLiteral("m.txt"), "move me");
    EXPECT_TRUE(engine.MoveFile(a.path(QStringLiteral("m.txt")), b.path(QStringLiteral("m.txt"))));
    EXPECT_FALSE(a.exists(QStringLiteral("m.txt")));
    EXPECT_EQ(b.read(QStringLiteral("m.txt")), "move me");

    // A copy that cannot be made keeps the source.
    a.write(QStringLiteral("stay.txt"), "stay");
    // The folder no/such does not exist in b and is not created, so neither a rename nor a copy
    // can succeed.
    EXPECT_FALSE(
        engine.MoveFile(a.path(QStringLiteral("stay.txt")), b.path(QStringLiteral("no/such/stay.txt"))));
    EXPECT_EQ(a.read(QStringLiteral("stay.txt")), "stay");

    ::chmod(QFile::encodeName(a.path(QStringLiteral("stay.txt"))).constData(), 0444);
    try {
        // The call is the same as before, but the source is now read-only, which is reported by an
        // exception instead of false.
        engine.MoveFile(a.path(QStringLiteral("stay.txt")), b.path(QStringLiteral("no/such/stay.txt")));
        ADD_FAILURE() << "no EFCantMove";
    } catch (const EFCantMove& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Kan ikke flytte filen  ") + a.path(QStringLiteral("stay.txt")));
    }
}

// Checks the overlap test in both directions. onetwo begins with the letters of one but is a
// separate folder, so comparing bare text would be wrong. alias is a link to one/two and must
// count as lying inside one. A trailing slash makes no difference, and one/missing overlaps
// although it does not exist.
TEST(SyncFolders, OverlapTable)
{
    SyncTree t;
    t.write(QStringLiteral("one/two/f.txt"), "f");
    t.write(QStringLiteral("onetwo/f.txt"), "f");
    ::symlink(QFile::encodeName(t.path(QStringLiteral("one/two"))).constData(),
              QFile::encodeName(t.path(QStringLiteral("alias"))).constData());
    struct Case
    {
        const char* a;
        const char* b;
        bool overlap;
    } cases[] = {
        {"one", "one", true},         {"one", "one/two", true},     {"one/two", "one", true},
        {"one", "onetwo", false},     {"alias", "one", true},       {"one/two/", "one/two", true},
        {"onetwo", "one/two", false}, {"one/missing", "one", true}, {"missing", "one", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            SyncEngine::foldersOverlap(t.path(QString::fromLatin1(c.a)), t.path(QString::fromLatin1(c.b))),
            c.overlap)
            << c.a << " / " << c.b;
}

} // namespace
