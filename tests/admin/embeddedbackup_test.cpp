/*
 * Checks the backup and restore of the embedded SQLite database against real files in a temporary
 * home. The fixture fills TIMER with 50 records through the program's own table layer, while the
 * checks read the files over separate connections, past that layer. One test takes a snapshot
 * during another thread's writes and restores it; the other offers unusable files and expects the
 * data to survive.
 */
#include "admin/embeddedbackup.h"
#include "admin/serversetup.h"
#include "core/settings.h"
#include "data/catalogue/tablecatalogue.h"
#include "data/table/table.h"
#include "support/testdatabase.h"
#include "support/testhome.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace tav;

namespace {

const QString kAlias = QStringLiteral("Tavlorinken");

class EmbeddedBackupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings().reset();
        session = test::openTestSession(test::Backend::Sqlite, home.file(QStringLiteral("db")), QString());
        hours.setSession(session.get());
        hours.setDatabaseName(kAlias);
        hours.setDefinition(catalogue::tableSpec(QStringLiteral("TIMER"))->def);
        hours.open();
        // The records run from "før 1" to "før 50"; the tests rely on both the count and the
        // texts.
        for (int i = 1; i <= 50; ++i) {
            hours.append();
            hours.setValue(QStringLiteral("TEKST"), QStringLiteral("før %1").arg(i));
            hours.post();
        }
    }
    void TearDown() override
    {
        // The table was given a bare pointer to the session, so it is closed while the session
        // still exists.
        hours.close();
        session.reset();
        settings().reset();
    }

    // The texts of a database file, in key order, read over a connection of its own.
    static QStringList textsIn(const QString& file)
    {
        QStringList texts;
        {
            // The inner block destroys the query and the connection object before
            // removeDatabase(), which Qt requires; otherwise it warns that the connection is still
            // in use.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("les"));
            db.setDatabaseName(file);
            EXPECT_TRUE(db.open());
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec(QStringLiteral("SELECT TEKST FROM TIMER ORDER BY tav_id")));
            while (q.next())
                texts << q.value(0).toString();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("les"));
        return texts;
    }
    QString databaseFile() const { return home.file(QStringLiteral("db/ff2/tabeller.sqlite")); }
    QString backups() const { return home.file(QStringLiteral("backup")); }

    test::TestHome home;
    std::unique_ptr<table::Session> session;
    table::Table hours;
};

TEST_F(EmbeddedBackupTest, ASnapshotWhileAnotherProgramWritesIsWholeAndRestores)
{
    // Another program commits one record at a time while the snapshot is taken.
    std::atomic<int> committed{0};
    std::atomic<bool> started{false};
    // A QSqlDatabase connection may be used just in the thread that created it, so the writer
    // opens its own under another name.
    std::thread writer([&] {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("skriver"));
            db.setDatabaseName(databaseFile());
            // Makes the writer wait up to 10 seconds for a lock held by the snapshot instead of
            // failing at once.
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            for (int i = 1; i <= 400; ++i) {
                // No transaction is opened, so SQLite commits each INSERT by itself.
                q.prepare(QStringLiteral("INSERT INTO TIMER (TEKST) VALUES (?)"));
                q.addBindValue(QStringLiteral("under %1").arg(i));
                ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
                committed = i;
                started = true;
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("skriver"));
    });
    // Waits for the first commit, so the snapshot must hold at least one of the writer's records.
    while (!started)
        std::this_thread::yield();
    const QStringList files =
        admin::backUpEmbedded(*session, backups(), QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
    // From here on all 400 inserts are in the live file, whatever part of them the snapshot
    // caught.
    writer.join();

    ASSERT_EQ(files,
              QStringList{QDir(backups()).filePath(QStringLiteral("Tavlorinken-20260301-080000.sqlite"))});
    // A whole prefix of the writer's commits: never half a record, never a gap.
    const QStringList snap = textsIn(files[0]);
    // The 50 records from the fixture plus at least the one awaited above.
    ASSERT_GE(snap.size(), 51);
    // Index 49 must be "før 50" and index 50 "under 1"; a missing or swapped record would shift
    // the texts that follow.
    for (int i = 0; i < snap.size(); ++i)
        EXPECT_EQ(snap[i],
                  i < 50 ? QStringLiteral("før %1").arg(i + 1) : QStringLiteral("under %1").arg(i - 49));

    // Restored under the open table: it sees the snapshot, and what was there is kept aside.
    const QString before = admin::restoreEmbedded(*session, kAlias, files[0], backups());
    EXPECT_EQ(textsIn(databaseFile()), snap);
    // The file set aside holds the state before the restore: 50 + 400 records.
    EXPECT_EQ(textsIn(before).size(), 450);
    // The table stayed open during the restore and has to read its records again before the count
    // is compared.
    hours.refresh();
    EXPECT_EQ(hours.recordCount(), snap.size());
}

TEST_F(EmbeddedBackupTest, AFileThatIsNoDatabaseIsNotRestored)
{
    QDir().mkpath(backups());
    QFile junk(QDir(backups()).filePath(QStringLiteral("ødelagt.sqlite")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // Filled with x, the file lacks the header that an SQLite database starts with.
    junk.write(QByteArray(8192, 'x'));
    junk.close();
    // The second name is never created, so a missing file must be refused with the same message as
    // a damaged one.
    for (const QString& file :
         {junk.fileName(), QDir(backups()).filePath(QStringLiteral("finnes-ikke.sqlite"))}) {
        try {
            admin::restoreEmbedded(*session, kAlias, file, backups());
            ADD_FAILURE() << "restored " << file.toStdString();
        } catch (const admin::SetupError& e) {
            EXPECT_TRUE(e.text().contains(QStringLiteral("ingen hel database"))) << e.text().toStdString();
        }
    }
    // Neither refused restore may have touched the live database.
    EXPECT_EQ(textsIn(databaseFile()).size(), 50);
}

} // namespace
