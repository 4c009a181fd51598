/*
 * Checks that CONTAINS and STARTS WITH in a table filter find the same records whether the
 * database compares the texts or the program does. The expected answers come from searchFold
 * applied to the same list of texts that is written to the table, so the tests follow the
 * program's own folding. Clearing serverFold on the link moves the comparing into the program, and
 * a database in SQL_ASCII leads there by itself. The fold is also tested without a table, over the
 * code points from 0x80 up.
 */
#include "backendfixture.h"

#include "data/table/connection.h"
#include "data/table/tableerror.h"
#include "data/table/textfold.h"
#include "data/table/transaction.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

using namespace tav::table;
using tav::test::BackendTest;

namespace {

// Texts the users write and may search for: Norwegian and other letters whose upper case is not ASCII's,
// letters that grow when folded, and the characters a LIKE pattern would take for wildcards.
const QStringList kTexts = {
    QStringLiteral("blåbærsyltetøy"),
    QStringLiteral("ØSTLANDET"),
    QStringLiteral("Ærlig Åse"),
    QStringLiteral("Café Élise"),
    QStringLiteral("Müller"),
    QStringLiteral("Straße 5"),
    QStringLiteral("STRASSE 7"),
    QStringLiteral("ﬁnale"),
    QStringLiteral("ǆungel"),
    QStringLiteral("İzmir"),
    QStringLiteral("kıyı"),
    QStringLiteral("ﬆudio"),
    QStringLiteral("ångström"),
    QStringLiteral("100% sikker"),
    QStringLiteral("1000 sikker"),
    QStringLiteral("a_b"),
    QStringLiteral("axb"),
    QStringLiteral("c:\\temp"),
    QStringLiteral("O'Brien"),
    QStringLiteral("plain"),
    QString(), // an empty field
};

// The null search at the end becomes '' in a filter. An empty text is contained in every text, the
// empty field included, so it selects all records and its NOT selects none.
const QStringList kSearches = {
    QStringLiteral("æ"),
    QStringLiteral("Ø"),
    QStringLiteral("å"),
    QStringLiteral("ÅSE"),
    QStringLiteral("é"),
    QStringLiteral("ü"),
    QStringLiteral("ß"),
    QStringLiteral("ss"),
    QStringLiteral("fi"),
    QStringLiteral("ǅ"),
    QStringLiteral("i"),
    QStringLiteral("%"),
    QStringLiteral("100%"),
    QStringLiteral("a_b"),
    QStringLiteral("_"),
    QStringLiteral("\\"),
    QStringLiteral("'"),
    QStringLiteral("PLAIN"),
    QStringLiteral("tøy"),
    QStringLiteral("nothing"),
    QStringLiteral("Straß"),
    QStringLiteral("st"),
    QStringLiteral("KIY"),
    QStringLiteral("O'BR"),
    QString(),
};

// Writes a text as a filter literal, doubling the quotes inside it: O'BR becomes 'O''BR'. The
// parameter is a copy, so replace leaves the caller's text alone.
QString quoted(QString text)
{
    return u'\'' + text.replace(u'\'', QStringLiteral("''")) + u'\'';
}

class TextSearchTest : public BackendTest
{
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for before the table is made.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_table = makeTable(tav::test::hoursDef());
        m_table->open();
        for (const QString& text : kTexts) {
            m_table->append();
            if (!text.isNull())
                m_table->setValue(QStringLiteral("TEKST"), text);
            // The count leaves out the record not yet posted, so TIMER runs 0, 1, 2 and equals the
            // text's place in kTexts: "100% sikker" gets 13. The row numbers expected below rest
            // on this.
            m_table->setValue(QStringLiteral("TIMER"), double(m_table->recordCount()));
            m_table->post();
        }
        m_table->setIndexFields({QStringLiteral("TIMER")}); // the order the texts were written in
    }

    // The texts of the records the filter selects, in the view's order.
    QStringList selected(const QString& filter)
    {
        QStringList texts;
        m_table->readInOrder(filter, {QStringLiteral("TEKST")},
                             [&](const std::vector<QVariant>& v) { texts << v[0].toString(); });
        return texts;
    }

    std::unique_ptr<Table> m_table;
};

TEST_P(TextSearchTest, ContainsAndStartsWithFoldAsTheProgramFolds)
{
    for (const QString& search : kSearches) {
        SCOPED_TRACE(search.toStdString());
        // The expected lists are built in the order of kTexts, which is the view's order by TIMER,
        // so the comparisons check the order as well as the selection.
        const QString wanted = searchFold(search);
        QStringList containing;
        QStringList starting;
        for (const QString& text : kTexts) {
            if (searchFold(text).contains(wanted))
                containing << text;
            if (searchFold(text).startsWith(wanted))
                starting << text;
        }
        EXPECT_EQ(selected(QStringLiteral("TEKST CONTAINS ") + quoted(search)), containing);
        // The lower-case field name and keywords check that a filter is read without regard to
        // case.
        EXPECT_EQ(selected(QStringLiteral("tekst starts with ") + quoted(search)), starting);
        // Works by looking each text up in the list of matches, which holds because no text occurs
        // twice in kTexts.
        QStringList neither;
        for (const QString& text : kTexts) {
            if (!containing.contains(text))
                neither << text;
        }
        // The empty field belongs here for every search but the empty one. Compared as an SQL NULL
        // it would give NULL, and NOT would then lose the record.
        EXPECT_EQ(selected(QStringLiteral("NOT TEKST CONTAINS ") + quoted(search)), neither);
    }
}

TEST_P(TextSearchTest, WildcardsInTheTextMatchOnlyThemselves)
{
    // As a LIKE pattern this would also take "1000 sikker", the next one would take "axb", and the
    // last would take every text.
    EXPECT_EQ(selected(QStringLiteral("TEKST CONTAINS '100%'")), QStringList{QStringLiteral("100% sikker")});
    EXPECT_EQ(selected(QStringLiteral("TEKST CONTAINS 'a_b'")), QStringList{QStringLiteral("a_b")});
    EXPECT_EQ(selected(QStringLiteral("TEKST STARTS WITH '%'")), QStringList());
}

TEST_P(TextSearchTest, FindRowCountsFromTheGivenRowInTheViewsOrder)
{
    const QString sikker = QStringLiteral("TEKST CONTAINS 'SIKKER'");
    // The two matches stand on rows 13 and 14. The start row is itself searched, so 13 gives 13
    // and 14 gives 14; from 15, or from a row past the end, the answer is -1.
    EXPECT_EQ(m_table->findRow(sikker), 13);
    EXPECT_EQ(m_table->findRow(sikker, 13), 13);
    EXPECT_EQ(m_table->findRow(sikker, 14), 14);
    EXPECT_EQ(m_table->findRow(sikker, 15), -1);
    EXPECT_EQ(m_table->findRow(sikker, 500), -1);
    // Under a filter, rows are those of the filtered view.
    m_table->setFilter(QStringLiteral("TIMER >= 12"));
    m_table->setFiltered(true);
    // The filter leaves TIMER 12 and up, so "ångström" is row 0 and "100% sikker" moves from row
    // 13 to row 1.
    EXPECT_EQ(m_table->findRow(sikker), 1);
    // The texts with an ø are rows 0 and 1 of the whole view, which the filter hides.
    EXPECT_EQ(m_table->findRow(QStringLiteral("TEKST CONTAINS 'Ø'")), -1);
    EXPECT_EQ(m_table->currentRow(), 0); // the cursor stayed
}

TEST_P(TextSearchTest, OnlyATextFieldAgainstATextIsSearched)
{
    // In turn: a number field, a literal on the left, a field on the right, STARTS without WITH,
    // no text to search for, and an unknown field.
    for (const char* bad : {"TIMER CONTAINS '1'", "'a' CONTAINS TEKST", "TEKST CONTAINS INITIALER",
                            "TEKST STARTS 'a'", "TEKST CONTAINS", "UKJENT CONTAINS 'a'"}) {
        SCOPED_TRACE(bad);
        try {
            selected(QString::fromUtf8(bad));
            // Reached only when the filter raised nothing; an exception of another type is not
            // caught here and fails the test.
            ADD_FAILURE() << "accepted";
        } catch (const TableError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::Filter);
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Feil i filteret")))
                << e.message().toStdString();
        }
    }
}

// Filters with searches alone and joined with comparisons the database still makes, and rows to search on
// from.
const QStringList kMixedFilters = {
    QStringLiteral("TIMER >= 5 AND NOT TEKST CONTAINS 's'"),
    QStringLiteral("TEKST CONTAINS 'SIKKER' OR TIMER = 3"),
    QStringLiteral("(TEKST STARTS WITH 'st' OR TEKST CONTAINS 'ß') AND NOT (TIMER < 2 OR TIMER = 6)"),
    QStringLiteral("NOT NOT TEKST CONTAINS ''"),
    QStringLiteral("INITIALER = '' AND TEKST STARTS WITH 'Å'"),
};

// Runs the same searches twice, first with the link as it was opened and then with serverFold off,
// and wants equal rows. The first answers are the yardstick, so this test shows agreement; the
// tests above show that the answers are right.
TEST_P(TextSearchTest, FindRowGivesTheSameRowsWhenTheProgramCompares)
{
    QStringList filters = kMixedFilters;
    for (const QString& search : kSearches)
        filters << QStringLiteral("TEKST CONTAINS ") + quoted(search)
                << QStringLiteral("TEKST STARTS WITH ") + quoted(search);
    std::vector<int> byDatabase;
    for (const QString& filter : filters) {
        // Starts at the top, a little way in, and on the second "sikker" row. For "TEKST CONTAINS
        // 'SIKKER' OR TIMER = 3" these give 3, 13 and 14.
        for (int from : {0, 4, 14})
            byDatabase.push_back(m_table->findRow(filter, from));
    }
    m_table->connection().link().serverFold = false;
    size_t i = 0;
    for (const QString& filter : filters) {
        for (int from : {0, 4, 14}) {
            SCOPED_TRACE(filter.toStdString() + " from " + std::to_string(from));
            // The index only counts up, so both rounds must go through filters and start rows in
            // the same order.
            EXPECT_EQ(m_table->findRow(filter, from), byDatabase[i++]);
        }
    }
    EXPECT_EQ(m_table->findRow(QStringLiteral("TEKST CONTAINS 'SIKKER'"), 500), -1);
    // A filter that cannot be searched must be refused on this path too, not just answered with
    // -1.
    EXPECT_THROW(m_table->findRow(QStringLiteral("TIMER CONTAINS '1'")), TableError);
}

TEST_P(TextSearchTest, TheProgramComparesAViewLongerThanOneRead)
{
    {
        Transaction guard(*m_table);
        // TIMER from 100 up puts these records after the texts of kTexts, whose TIMER ends at 20,
        // so "rad n" stands on row base + n.
        for (int n = 0; n < 2500; ++n) {
            m_table->append();
            m_table->setValue(QStringLiteral("TEKST"), QStringLiteral("rad %1").arg(n));
            m_table->setValue(QStringLiteral("TIMER"), 100.0 + n);
            m_table->post();
        }
        guard.commit();
    }
    const int base = int(kTexts.size());
    m_table->connection().link().serverFold = false;
    EXPECT_EQ(m_table->findRow(QStringLiteral("TEKST CONTAINS 'RAD 2400'")), base + 2400);
    // "rad 1999" is the last text containing "rad 1"; from the row after it the texts go on with
    // "rad 2", so the search must run to the end and give -1.
    EXPECT_EQ(m_table->findRow(QStringLiteral("TEKST CONTAINS 'RAD 1'"), base + 1999), base + 1999);
    EXPECT_EQ(m_table->findRow(QStringLiteral("TEKST CONTAINS 'RAD 1'"), base + 2000), -1);
    EXPECT_EQ(m_table->findRow(QStringLiteral("TEKST CONTAINS 'RAD 2499'"), 3), base + 2499);
    // The last text is "rad 2499", so this search reads the whole view without a match.
    EXPECT_EQ(m_table->findRow(QStringLiteral("TEKST CONTAINS 'RAD 2500'")), -1);
}

TAV_BACKEND_TESTS(TextSearchTest);

// The fold of every letter outside ASCII holds an ASCII letter exactly for the listed letters, so the
// server may compare other texts by their ASCII letters alone.
TEST(TextFold, OnlyTheListedLettersOutsideAsciiFoldToAscii)
{
    // Filled in code point order, so lettersFoldingToAscii must list its letters in that order for
    // the texts to be equal.
    QString found;
    for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
        // Surrogates are halves of UTF-16 pairs and no characters of their own.
        if (c >= 0xD800 && c < 0xE000)
            continue;
        // Above 0xFFFF this is two QChars, so the letter is handled as a string and not as one
        // QChar.
        const QString letter = QString::fromUcs4(&c, 1);
        if (!isAscii(letter) && !searchFold(letter).isEmpty()) {
            bool ascii = false;
            for (const QChar q : searchFold(letter))
                ascii = ascii || q.unicode() < 0x80;
            if (ascii)
                found += letter;
        }
    }
    EXPECT_EQ(found, lettersFoldingToAscii());
    EXPECT_TRUE(foldMeetsLettersOutsideAscii(QStringLiteral("SS")));
    EXPECT_TRUE(foldMeetsLettersOutsideAscii(QStringLiteral("XI")));
    EXPECT_FALSE(foldMeetsLettersOutsideAscii(QStringLiteral("O'BR 100%")));
    // The runs the server looks for in the "C" upper case before it folds a text with ICU.
    const std::pair<const char*, const char*> runs[] = {{"FAKTURA 149511 FOR", " 149511 "},
                                                        {"SS", ""},
                                                        {"RØR", "R"},
                                                        {"O'BR 100%", "O'BR 100%"},
                                                        {"FINALE", "E"}};
    for (const auto& [folded, run] : runs)
        EXPECT_EQ(longestRunFromAsciiAlone(QString::fromUtf8(folded)), QString::fromUtf8(run)) << folded;
}

// A PostgreSQL database in SQL_ASCII, which has no ICU collation to fold with: the search still works.
class SqlAsciiDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (tav::test::noTestServer(tav::test::Backend::Postgres))
            GTEST_SKIP() << "TAV_TEST_PG not set";
        // The random part is lower-case hex digits. The name stands unquoted in the SQL, where
        // PostgreSQL would turn capitals into small letters and so no longer match the dbname
        // given to the session.
        m_name = QStringLiteral("tav_ascii_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        // PostgreSQL takes an encoding or locale other than the template's only when the template
        // is template0.
        ASSERT_TRUE(admin(QStringLiteral("CREATE DATABASE %1 ENCODING 'SQL_ASCII' LC_COLLATE 'C' LC_CTYPE "
                                         "'C' TEMPLATE template0")
                              .arg(m_name)));
        // Set only once the database exists, so TearDown sends no drop after a skip or a failed
        // CREATE.
        m_created = true;
    }
    void TearDown() override
    {
        // The table points to the session, so it goes first; the session then leaves the database
        // before the drop. Both may be null here, as TearDown also runs after a skip.
        m_table.reset();
        if (m_session)
            m_session->disconnect();
        m_session.reset();
        if (m_created) {
            // FORCE ends connections still open to the database, which would otherwise make the
            // drop fail.
            EXPECT_TRUE(admin(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name)));
        }
    }
    // Runs one statement on a connection of its own to the test server, and gives false when
    // opening or running it fails.
    bool admin(const QString& sql)
    {
        bool ok = false;
        {
            // The inner block ends the database handle before removeDatabase, as Qt warns and
            // leaves queries unusable when a connection is removed while a handle to it lives.
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("asciiadmin"));
            tav::test::useTestServer(db);
            ok = db.open() && QSqlQuery(db).exec(sql);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("asciiadmin"));
        return ok;
    }
    std::unique_ptr<Table> openTable()
    {
        QString server;
        // Leaves out the database named in the setting so that the new one can be put in its
        // place: "host=a dbname=b user=c" becomes "host=a user=c " and then gets dbname with
        // m_name.
        for (const QString& part : qEnvironmentVariable("TAV_TEST_PG").split(u' ', Qt::SkipEmptyParts))
            server += (part.startsWith(QStringLiteral("dbname=")) ? QString() : part + u' ');
        m_session = std::make_unique<Session>();
        m_session->setAliasFolder(m_dir.path());
        m_session->setProtocol(Protocol::TcpIp);
        m_session->setServer(server + QStringLiteral("dbname=") + m_name);
        m_session->setSchemaPrefix(QStringLiteral("tavascii"));
        m_session->connect();
        m_session->addAlias(QStringLiteral("Tavlorinken"), m_dir.path() + QStringLiteral("/ff2"));
        QDir().mkpath(m_dir.path() + QStringLiteral("/ff2"));
        auto table = std::make_unique<Table>();
        // The table gets a plain pointer; m_session keeps the ownership and must outlive the table
        // returned.
        table->setSession(m_session.get());
        table->setDatabaseName(QStringLiteral("Tavlorinken"));
        table->setDefinition(tav::test::hoursDef());
        table->open();
        return table;
    }

    QString m_name;
    bool m_created = false;
    QTemporaryDir m_dir;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<Table> m_table;
};

TEST_F(SqlAsciiDatabaseTest, SearchesCompareInTheProgram)
{
    m_table = openTable();
    for (const char* text : {"Bygg og anlegg", "Rør og varme", "RØRLEGGER Hansen"}) {
        m_table->append();
        m_table->setValue(QStringLiteral("TEKST"), QString::fromUtf8(text));
        m_table->setValue(QStringLiteral("TIMER"), double(m_table->recordCount()));
        m_table->post();
    }
    m_table->setIndexFields({QStringLiteral("TIMER")});
    EXPECT_FALSE(foldsOnServer(m_table->connection()));
    // Rows are 0 "Bygg og anlegg", 1 "Rør og varme" and 2 "RØRLEGGER Hansen". The search from row
    // 2 finds the capital Ø, so letters outside ASCII are folded here too.
    EXPECT_EQ(m_table->findRow(QStringLiteral("TEKST CONTAINS 'rør'")), 1);
    EXPECT_EQ(m_table->findRow(QStringLiteral("TEKST CONTAINS 'rør'"), 2), 2);
    // Only row 0 starts with "Bygg", and its TIMER is 0, so the joined comparison rules it out.
    EXPECT_EQ(m_table->findRow(QStringLiteral("TEKST STARTS WITH 'BYGG' AND TIMER > 5")), -1);
}

} // namespace
