/*
 * Copies an embedded database to a PostgreSQL server and checks that the values, numbering and
 * indexes arrive. The fixture opens a SQLite session as the source, sets up a database and a
 * member role on the server, and logs in as that member for the target. The tests fill the source
 * through tables, run the migration and compare both sides cell by cell. A direct administrator
 * link reads the server where the table layer should not be involved.
 */
#include "serverfixture.h"

#include "admin/migration.h"
#include "core/log.h"
#include "core/settings.h"
#include "data/catalogue/tablecatalogue.h"
#include "data/datafiler.h"
#include "data/rules/demofirm.h"
#include "data/table/connection.h"
#include "data/table/table.h"
#include "data/tableoperations.h"
#include "support/testdatabase.h"
#include "support/testhome.h"

#include <QDateTime>

using namespace tav;
using tav::test::ServerTest;

namespace {

const QString kAlias = QStringLiteral("Tavlorinken");

// The embedded database of one PC and the firm's server database, logged in as a member.
class MigrationTest : public ServerTest
{
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        // GTEST_SKIP() in the base class returns from that function alone, so the skip has to be
        // tested again before the server is used.
        if (IsSkipped())
            return;
        settings().reset();
        Log::instance().reset();
        settings().setUserName(QStringLiteral("KARI"));
        settings().writeString(QStringLiteral("Bekreft_Slett"), QStringLiteral("Nei"));
        source = test::openTestSession(test::Backend::Sqlite, home.file(QStringLiteral("db")), QString());
        kari = user(QStringLiteral("kari"));
        // Listed here, the role is dropped by the base class's TearDown().
        roles.push_back(kari);
        // The callback in request() looks the password up here, and it has to match the one in the
        // connection string below.
        passwords = {{kari, QStringLiteral("pw")}};
        // Has to come before connect(), which logs in with the role and to the database named in
        // this request.
        admin::setUpServer(request({kari}));
        target = std::make_unique<table::Session>();
        target->setProtocol(table::Protocol::TcpIp);
        target->setServer(QStringLiteral("host=%1 port=%2 user=%3 password=pw dbname=%4")
                              .arg(conninfoValue(QStringLiteral("host")),
                                   conninfoValue(QStringLiteral("port")), kari, database));
        // The firm role bears the same name as the database.
        target->setRole(database);
        target->connect();
    }
    void TearDown() override
    {
        // Both sessions end before the base class drops the database. After a skipped SetUp() they
        // are null and reset() does nothing.
        target.reset();
        source.reset();
        settings().reset();
        ServerTest::TearDown();
    }

    // The table keeps a pointer to the session, so the caller must let go of the table first.
    static std::unique_ptr<table::Table> openOn(table::Session& s, const QString& name)
    {
        auto t = std::make_unique<table::Table>();
        t->setSession(&s);
        t->setDatabaseName(kAlias);
        t->setDefinition(catalogue::tableSpec(name)->def);
        t->setIndexName(QString()); // record order: the copied keys
        t->open();
        return t;
    }

    // Every stored value of the table is the same on both sides, empty texts apart from missing ones.
    void expectSameTable(const QString& name)
    {
        SCOPED_TRACE(name.toStdString());
        auto a = openOn(*source, name);
        auto b = openOn(*target, name);
        // Stops this comparison when the counts differ, since the loop below uses the row numbers
        // of one table on both.
        ASSERT_EQ(a->recordCount(), b->recordCount());
        for (int row = 0; row < a->recordCount(); ++row) {
            for (int f = 0; f < a->fieldCount(); ++f) {
                // Calculated fields are not stored, so there is nothing copied to compare.
                if (a->field(f).definition().type == table::FieldType::Calculated)
                    continue;
                const QVariant x = a->valueAt(row, f), y = b->valueAt(row, f);
                EXPECT_EQ(x.isNull(), y.isNull()) << a->field(f).name().toStdString() << " row " << row;
                EXPECT_EQ(x, y) << a->field(f).name().toStdString() << " row " << row << ": "
                                << x.toString().toStdString() << " / " << y.toString().toStdString();
            }
        }
    }

    // Asks the server directly as administrator, so the result does not depend on the table code
    // under test.
    qint64 serverScalar(const QString& sql) { return adminLink(database)->scalar(sql).toLongLong(); }

    test::TestHome home;
    std::unique_ptr<table::Session> source;
    std::unique_ptr<table::Session> target;
    QString kari;
};

TEST_F(MigrationTest, EveryKindOfValueArrivesExactlyAndNumberingGoesOn)
{
    {
        // The block closes these tables before the migration reads the source.
        auto t = openOn(*source, QStringLiteral("TIMER"));
        t->append();
        t->setValue(QStringLiteral("DATO"), QDateTime(QDate(2011, 1, 31), QTime(13, 45, 12, 345)));
        t->setValue(QStringLiteral("FRA"), QStringLiteral("07:30"));
        // Text that breaks easily in transit: quotes, letters outside ASCII, a real tab and a
        // character that takes two UTF-16 units. The backslash and N together are PostgreSQL's
        // mark for null in COPY text, so unescaped they could be misread.
        t->setValue(QStringLiteral("TEKST"), QStringLiteral("Blåbær «ÆØÅ» 'q' \\N\ttab 𝄞"));
        // An empty text, which must not arrive as null; the isNull() comparison tells the two
        // apart.
        t->setValue(QStringLiteral("INITIALER"), QStringLiteral(""));
        // The sum is stored as 0.30000000000000004, so writing it with too few digits would change
        // the value.
        t->setValue(QStringLiteral("TIMER"), 0.1 + 0.2);
        t->setValue(QStringLiteral("OVERTID_50"), 1.0 / 3.0);
        t->setValue(QStringLiteral("OVERTID_10"), -1e300);
        t->setValue(QStringLiteral("PROSJEKTNR"), 101.0);
        t->setValue(QStringLiteral("NOTAT"), QStringLiteral("linje 1\nlinje 2\r\n\\ og \\\\"));
        t->setValue(QStringLiteral("TYPE"), -5);
        t->setValue(QStringLiteral("AVLEST"), true);
        t->setValue(QStringLiteral("UTFORT"), false);
        // The largest signed 32-bit number.
        t->setValue(QStringLiteral("DokumentNr"), 2147483647);
        t->post();
        for (int i = 0; i < 3; ++i) {
            t->append();
            t->setValue(QStringLiteral("TEKST"), QStringLiteral("rad %1").arg(i));
            t->post();
        }
        // In record order the last row is the fourth, "rad 2"; removing it leaves keys 1 to 3.
        t->last();
        t->remove(); // the keys stop at 3; the server goes on from 4
        auto v = openOn(*source, QStringLiteral("Varer2"));
        QByteArray every;
        // All 256 byte values, including zero, which would cut the picture short if it were
        // handled as a C string.
        for (int i = 0; i < 256; ++i)
            every += char(i);
        v->append();
        v->setValue(QStringLiteral("Varenr"), QStringLiteral("A-1"));
        v->setValue(QStringLiteral("Bilde"), every);
        v->setValue(QStringLiteral("Høyde"), 2.5);
        v->post();
        v->addIndex(QStringLiteral("Mappe"), {QStringLiteral("Mappe")}); // made on this PC only
    }

    QList<admin::MigrationProgress> steps;
    const admin::MigrationReport report = admin::migrateToServer(
        *source, *target, false, [&](const admin::MigrationProgress& p) { steps << p; });
    // Just the two tables created above are expected in the report.
    ASSERT_EQ(report.tables.size(), 2u);
    EXPECT_EQ(steps.last().tableNumber, 2);
    // The last progress call must report its table as fully copied.
    EXPECT_EQ(steps.last().rowsDone, steps.last().rowCount);
    expectSameTable(QStringLiteral("TIMER"));
    expectSameTable(QStringLiteral("Varer2"));
    EXPECT_TRUE(openOn(*target, QStringLiteral("Varer2"))->hasIndex(QStringLiteral("Mappe")));

    // The new row goes through an ordinary table on the server, which leaves the key to be
    // assigned there. It must be 4, as keys 1 to 3 came with the copied rows.
    auto t = openOn(*target, QStringLiteral("TIMER"));
    t->append();
    t->setValue(QStringLiteral("TEKST"), QStringLiteral("ny på serveren"));
    t->post();
    EXPECT_EQ(serverScalar(QStringLiteral(
                  "SELECT tav_id FROM tavlorinken.\"TIMER\" WHERE \"TEKST\" = 'ny på serveren'")),
              4);
    EXPECT_EQ(openOn(*source, QStringLiteral("TIMER"))->recordCount(), 3); // nothing left the PC
}

TEST_F(MigrationTest, TheDemoFirmArrivesTableByTableAndASecondRunRefuses)
{
    settings().writeString(QStringLiteral("Arbeid_PauseTid1"), QStringLiteral("11:30"));
    {
        TDataFiler dm(*source);
        // Done before the first table is opened, so that all of them use the alias of the test
        // database.
        for (table::Table* t : dm.tables())
            t->setDatabaseName(kAlias);
        ASSERT_TRUE(tableops::openTable(dm.PersonTable));
        ASSERT_TRUE(tableops::openTable(dm.VareRegister));
        ASSERT_TRUE(rules::fillDemoFirm(dm, QDate(2010, 5, 31)));
        // The demo data is complete and its tables are closed before the migration starts.
        dm.closeAllTables();
    }
    const admin::MigrationReport report = admin::migrateToServer(*source, *target, false);
    ASSERT_GE(report.tables.size(), 10u);
    EXPECT_TRUE(report.skipped.isEmpty());
    // The report itself names the tables to compare, so a table added to the demo firm is covered
    // without a change here.
    for (const admin::MigratedTable& moved : report.tables)
        expectSameTable(moved.table);

    try {
        // With false as the last argument, a target that already has data must be refused by an
        // exception; returning normally counts as a failure.
        admin::migrateToServer(*source, *target, false);
        ADD_FAILURE() << "a second run copied again";
    } catch (const admin::SetupError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("har data fra før"))) << e.text().toStdString();
    }
    const qint64 hours = serverScalar(QStringLiteral("SELECT count(*) FROM tavlorinken.\"TIMER\""));
    EXPECT_GT(hours, 100);
    admin::migrateToServer(*source, *target, true); // told to replace: the same rows once more
    // An unchanged count shows that the old rows were replaced; adding to them would have doubled
    // it.
    EXPECT_EQ(serverScalar(QStringLiteral("SELECT count(*) FROM tavlorinken.\"TIMER\"")), hours);
    expectSameTable(QStringLiteral("TIMER"));
}

} // namespace
