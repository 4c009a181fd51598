/*
 * Tests the filter language of a table on each back end by running filters over five records and
 * comparing which ones remain. SetUp fills the table, and selected() turns a filter into a short
 * string of record names, such as "ae", that a test can compare. Other tests check that a refused
 * filter leaves the view unchanged, that a fixed filter combines with the ordinary one, and how
 * long and how deep a filter may be.
 */
#include "backendfixture.h"

#include "data/table/tableerror.h"

using namespace tav::table;
using tav::test::BackendTest;

namespace {

// Records whose TEKST names them; every filter below must select exactly the named ones.
class FilterTest : public BackendTest
{
protected:
    // A skip or failed assertion in the base SetUp returns only from that function, so it has to
    // be checked here; going on would use a session that may not exist.
    void SetUp() override
    {
        BackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        TableDef def = tav::test::hoursDef();
        // The hyphen means filters must write this name in brackets or double quotes. MINIMUM
        // gives them a second number field to compare TIMER with.
        def.fields.push_back(tav::test::fieldDef(QStringLiteral("E-mail"), FieldType::Text, 40));
        def.fields.push_back(tav::test::fieldDef(QStringLiteral("MINIMUM"), FieldType::Float));
        m_table = makeTable(def);
        m_table->open();
        struct Row
        {
            const char* tekst;
            const char* dato;
            const char* initialer;
            QVariant prosjekt;
            bool avlest;
            int type;
            const char* mail;
            double timer;
        };
        // Record c has project number 0 and d has none, which separates a comparison with 0 from
        // IS EMPTY. The mail texts hold quotes and SQL that must be treated as plain data.
        const Row rows[] = {
            {"a", "05.03.2011", "KL", 12, false, 2, "kl@firma.no", 5},
            {"b", "10.02.2011", "OB", 7, true, 3, "o'brien@firma.no", 1},
            {"c", "31.12.2010", "", 0, false, 25, "x'; DROP TABLE \"TIMER\"; --", 0},
            {"d", "01.01.2011", "KL", QVariant(), true, 2, "", 8},
            {"e", "15.06.2012", "kl", 12, false, 0, "OR 1=1", 3},
        };
        for (const Row& r : rows) {
            m_table->append();
            m_table->setValue(QStringLiteral("TEKST"), QString::fromUtf8(r.tekst));
            m_table->setValue(QStringLiteral("DATO"), QString::fromUtf8(r.dato));
            // Empty initials are left unset rather than stored as '', so INITIALER='' must also
            // find a value never given. AVLEST is likewise set only when true.
            if (*r.initialer)
                m_table->setValue(QStringLiteral("INITIALER"), QString::fromUtf8(r.initialer));
            m_table->setValue(QStringLiteral("PROSJEKTNR"), r.prosjekt);
            m_table->setValue(QStringLiteral("REG_NR"), r.prosjekt);
            if (r.avlest)
                m_table->setValue(QStringLiteral("AVLEST"), true);
            m_table->setValue(QStringLiteral("TYPE"), r.type);
            m_table->setValue(QStringLiteral("E-mail"), QString::fromUtf8(r.mail));
            m_table->setValue(QStringLiteral("TIMER"), r.timer);
            // The same in every record, so TIMER<MINIMUM means below 4 and selects b, c and e.
            m_table->setValue(QStringLiteral("MINIMUM"), 4);
            m_table->post();
        }
        // The range and findNearest calls further down work on this index.
        m_table->setIndexName(QStringLiteral("DATO"));
    }

    // Returns the names of the records a filter selects, sorted so that the order of the view does
    // not matter. Filtering is off while the text is replaced, so a bad filter throws only when it
    // is switched on again, and the exception passes to the caller.
    QString selected(const QString& filter)
    {
        m_table->setFiltered(false);
        m_table->setFilter(filter);
        m_table->setFiltered(true);
        QStringList names;
        m_table->first();
        while (!m_table->eof()) {
            names << m_table->field(QStringLiteral("TEKST")).asString();
            m_table->next();
        }
        names.sort();
        return names.join(QString());
    }

    std::unique_ptr<Table> m_table;
};

TEST_P(FilterTest, SelectsWhatTheTextSays)
{
    // An empty number compares as 0, so prosjektnr<>12 includes d. NOT binds tighter than AND: NOT
    // (TYPE=2) leaves b, c and e, and NOT AVLEST=TRUE then removes b. Within single quotes only a
    // single quote is doubled; the doubled double quotes in the first DROP TABLE case stay two
    // characters, so it matches nothing, while the second case finds c.
    const std::pair<const char*, const char*> cases[] = {
        {"PROSJEKTNR=12", "ae"},
        {"PROSJEKTNR=0", "cd"}, // a record never given a number counts as 0
        {"REG_NR='12'", "ae"},
        {"REG_NR=12", "ae"},
        {"prosjektnr<>12", "bcd"},
        {"AVLEST=TRUE", "bd"},
        {"avlest=false", "ace"},
        {"AVLEST=True and PROSJEKTNR=7", "b"},
        {"INITIALER='KL'", "ad"}, // text compares with its letter case
        {"INITIALER=''OR PROSJEKTNR=7", "bc"},
        {"DATO>='01.01.2011' AND DATO<='31.12.2011'", "abd"},
        {"DATO<='31.12.2011' AND DATO>='01.01.2011'", "abd"},
        {"DATO>01.01.2011", "abe"},
        {"DATO=05.03.2011", "a"},
        {"DATO='5.3.2011'", "a"},
        {"DATO<'10.02.2011'", "cd"}, // as dates: 31.12.2010 and 01.01.2011, not as texts
        {"TYPE=2 AND AVLEST=FALSE", "a"},
        {"TYPE = 25", "c"},
        {"TIMER > 2 AND (INITIALER='kl' OR INITIALER='OB')", "e"},
        {"NOT (TYPE=2) AND NOT AVLEST=TRUE", "ce"},
        {"TIMER<MINIMUM", "bce"},
        {"[E-mail]='o''brien@firma.no'", "b"},
        {"\"E-mail\"='x''; DROP TABLE \"\"TIMER\"\"; --'", ""},
        {"[E-mail]='x''; DROP TABLE \"TIMER\"; --'", "c"},
        {"[E-mail]='OR 1=1'", "e"},
        {"[E-mail]=''", "d"},
        {"Tekst='a'' OR ''1''=''1'", ""},
        {"PROSJEKTNR IS EMPTY", "d"}, // no number at all, where a comparison takes it for 0
        {"PROSJEKTNR=0 AND PROSJEKTNR IS NOT EMPTY", "c"},
        {"not prosjektnr is empty", "abce"},
        {"INITIALER IS EMPTY OR [E-mail] is empty", "cd"},
        {"DATO IS NOT EMPTY", "abcde"},
    };
    for (const auto& [filter, expected] : cases)
        EXPECT_EQ(selected(QString::fromUtf8(filter)).toStdString(), expected) << filter;
    m_table->setFiltered(false);
    EXPECT_EQ(m_table->recordCount(), 5); // no hostile text touched the table
}

TEST_P(FilterTest, BadFilterLeavesTheTableAsItWas)
{
    m_table->setFilter(QStringLiteral("PROSJEKTNR=12"));
    m_table->setFiltered(true);
    ASSERT_EQ(m_table->recordCount(), 2);
    // With filtering on, setFilter checks the text at once and throws; the former filter and its
    // two records must remain.
    for (const char* bad : {"PROSJEKTNR= AND AVLEST=FALSE", "UKJENT=1", "TEKST='a'; DELETE FROM TIMER"}) {
        try {
            m_table->setFilter(QString::fromUtf8(bad));
            // FAIL returns from the test rather than throwing, so the catch below does not take it
            // for the expected error.
            FAIL() << bad;
        } catch (const TableError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::Filter);
        }
        EXPECT_EQ(m_table->filter(), QStringLiteral("PROSJEKTNR=12"));
        EXPECT_EQ(m_table->recordCount(), 2);
    }
    // With filtering off, setFilter accepts the unknown field. The error comes from
    // setFiltered(true), which must leave filtering off and all five records in view.
    m_table->setFiltered(false);
    m_table->setFilter(QStringLiteral("UKJENT=1"));
    EXPECT_THROW(m_table->setFiltered(true), TableError);
    EXPECT_FALSE(m_table->isFiltered());
    EXPECT_EQ(m_table->recordCount(), 5);
}

TEST_P(FilterTest, FixedFilterStaysUnderEveryFilter)
{
    // Takes effect without setFiltered and hides c, whose TYPE is 25. PROSJEKTNR=0 would otherwise
    // select both c and d.
    m_table->setFixedFilter(QStringLiteral("TYPE<10"));
    EXPECT_EQ(m_table->recordCount(), 4);
    EXPECT_EQ(selected(QStringLiteral("PROSJEKTNR=0")).toStdString(), "d");
}

TEST_P(FilterTest, ThousandTermsAndDeepNotsRunOnTheDatabase)
{
    QStringList anyType;
    QStringList noneOfThem;
    // No record has a TYPE from 1000 to 1999, so every = term is false and every <> term true.
    // That leaves TYPE=25 to pick c from the first list, and the second list lets all five
    // through.
    for (int i = 1000; i < 2000; ++i) {
        anyType << QStringLiteral("TYPE=%1").arg(i);
        noneOfThem << QStringLiteral("TYPE<>%1").arg(i);
    }
    anyType << QStringLiteral("TYPE=25");
    EXPECT_EQ(selected(anyType.join(QStringLiteral(" OR "))).toStdString(), "c");
    EXPECT_EQ(selected(noneOfThem.join(QStringLiteral(" AND "))).toStdString(), "abcde");
    // TYPE=2 and the list can't both hold, so only the last term selects anything.
    EXPECT_EQ(
        selected(QStringLiteral("(TYPE=2 AND (%1)) OR TEKST='e'").arg(anyType.join(QStringLiteral(" OR "))))
            .toStdString(),
        "e");
    // An odd number of NOTs turns the test round, giving a, c and e; the even 100 below leave it
    // as it was, giving b and d.
    EXPECT_EQ(selected(QStringLiteral("NOT ").repeated(45) + QStringLiteral("AVLEST=TRUE")).toStdString(),
              "ace");
    EXPECT_EQ(
        selected(QStringLiteral("NOT (").repeated(100) + QStringLiteral("AVLEST=TRUE") + QString(100, u')'))
            .toStdString(),
        "bd");
    // Works out as TYPE<>2 AND AVLEST=TRUE AND TEKST<>'d', which only b meets.
    EXPECT_EQ(selected(QStringLiteral("NOT (TYPE=2 OR NOT (AVLEST=TRUE AND NOT TEKST='d'))")).toStdString(),
              "b");

    // The deepest alternation of AND and OR the filter takes, under a fixed filter, a range and a search in
    // the view.
    QString deep = QStringLiteral("TEKST='a'");
    // Adds 16 levels, AND when i is even and OR when it is odd. No record has a TYPE of 100 or
    // more, so each <> term is true and each = term false, and the whole still means TEKST='a'.
    for (int i = 0; i < 16; ++i)
        deep = (i % 2 ? QStringLiteral("TYPE=%1 OR (%2)") : QStringLiteral("TYPE<>%1 AND (%2)"))
                   .arg(100 + i)
                   .arg(deep);
    m_table->setFixedFilter(QStringLiteral("TYPE<10"));
    // The range is on DATO, the current index; a, b and d lie within it, and the filter then
    // leaves a.
    m_table->setRangeStart({QStringLiteral("01.01.2011")});
    m_table->setRangeEnd({QStringLiteral("31.12.2011")});
    m_table->applyRange();
    EXPECT_EQ(selected(deep).toStdString(), "a");
    EXPECT_TRUE(m_table->locate({QStringLiteral("TEKST")}, {QStringLiteral("a")}, LocateCaseInsensitive));
    // The date is that of d, which the filter hides, so the nearest record in view is a, from 5
    // March.
    m_table->findNearest({QStringLiteral("01.01.2011")});
    EXPECT_EQ(m_table->field(QStringLiteral("TEKST")).asString(), QStringLiteral("a"));
    // The outermost level of deep is an OR, so this AND adds one more change of operator and
    // passes the limit.
    EXPECT_THROW(selected(QStringLiteral("TYPE<>1 AND (%1)").arg(deep)), TableError);
}

TEST_P(FilterTest, ValuesTheDatabaseWouldRefuseGetTheirOwnMessage)
{
    m_table->setFilter(QStringLiteral("PROSJEKTNR=12"));
    m_table->setFiltered(true);
    // TYPE is a 16-bit field, so 40000 is above its highest value, 32767, and -99999999999 is
    // below its lowest. The others are a NUL character inside a text and 300 opening parentheses,
    // where the 100 nested levels tested above are accepted.
    for (const QString& bad : {QStringLiteral("TYPE=40000"), QStringLiteral("TYPE>-99999999999"),
                               QStringLiteral("TEKST='a") + QChar(0) + u'\'',
                               QStringLiteral("(").repeated(300) + QStringLiteral("TYPE=1")}) {
        try {
            m_table->setFilter(bad);
            FAIL() << bad.left(40).toStdString();
        } catch (const TableError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::Filter) << e.message().toStdString();
        }
        EXPECT_EQ(m_table->recordCount(), 2);
    }
    // The same NUL character in a field value is refused by setValue itself, as a Value error and
    // before any post.
    m_table->append();
    try {
        m_table->setValue(QStringLiteral("TEKST"), QStringLiteral("a") + QChar(0) + u'b');
        FAIL();
    } catch (const TableError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Value);
        EXPECT_EQ(e.message(), QStringLiteral("Feltet «TEKST» kan ikke inneholde tegnet NUL"));
    }
    // Drops the record begun above, so the count is back at the five that were posted.
    m_table->cancel();
    m_table->setFiltered(false);
    EXPECT_EQ(m_table->recordCount(), 5);
}

TAV_BACKEND_TESTS(FilterTest);

} // namespace
