#include "backendfixture.h"

#include "data/table/tableerror.h"
#include "data/table/textfold.h"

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

const QStringList kSearches = {
    QStringLiteral("æ"),     QStringLiteral("Ø"),
    QStringLiteral("å"),     QStringLiteral("ÅSE"),
    QStringLiteral("é"),     QStringLiteral("ü"),
    QStringLiteral("ß"),     QStringLiteral("ss"),
    QStringLiteral("fi"),    QStringLiteral("ǅ"),
    QStringLiteral("i"),     QStringLiteral("%"),
    QStringLiteral("100%"),  QStringLiteral("a_b"),
    QStringLiteral("_"),     QStringLiteral("\\"),
    QStringLiteral("'"),     QStringLiteral("PLAIN"),
    QStringLiteral("tøy"),   QStringLiteral("nothing"),
    QStringLiteral("Straß"), QString(),
};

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
        if (IsSkipped() || HasFatalFailure())
            return;
        m_table = makeTable(tav::test::hoursDef());
        m_table->open();
        for (const QString& text : kTexts) {
            m_table->append();
            if (!text.isNull())
                m_table->setValue(QStringLiteral("TEKST"), text);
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
        EXPECT_EQ(selected(QStringLiteral("tekst starts with ") + quoted(search)), starting);
        QStringList neither;
        for (const QString& text : kTexts) {
            if (!containing.contains(text))
                neither << text;
        }
        EXPECT_EQ(selected(QStringLiteral("NOT TEKST CONTAINS ") + quoted(search)), neither);
    }
}

TEST_P(TextSearchTest, WildcardsInTheTextMatchOnlyThemselves)
{
    EXPECT_EQ(selected(QStringLiteral("TEKST CONTAINS '100%'")), QStringList{QStringLiteral("100% sikker")});
    EXPECT_EQ(selected(QStringLiteral("TEKST CONTAINS 'a_b'")), QStringList{QStringLiteral("a_b")});
    EXPECT_EQ(selected(QStringLiteral("TEKST STARTS WITH '%'")), QStringList());
}

TEST_P(TextSearchTest, FindRowCountsFromTheGivenRowInTheViewsOrder)
{
    const QString sikker = QStringLiteral("TEKST CONTAINS 'SIKKER'");
    EXPECT_EQ(m_table->findRow(sikker), 11);
    EXPECT_EQ(m_table->findRow(sikker, 11), 11);
    EXPECT_EQ(m_table->findRow(sikker, 12), 12);
    EXPECT_EQ(m_table->findRow(sikker, 13), -1);
    EXPECT_EQ(m_table->findRow(sikker, 500), -1);
    // Under a filter, rows are those of the filtered view.
    m_table->setFilter(QStringLiteral("TIMER >= 10"));
    m_table->setFiltered(true);
    EXPECT_EQ(m_table->findRow(sikker), 1);
    EXPECT_EQ(m_table->findRow(QStringLiteral("TEKST CONTAINS 'Ø'")), -1);
    EXPECT_EQ(m_table->currentRow(), 0); // the cursor stayed
}

TEST_P(TextSearchTest, OnlyATextFieldAgainstATextIsSearched)
{
    for (const char* bad : {"TIMER CONTAINS '1'", "'a' CONTAINS TEKST", "TEKST CONTAINS INITIALER",
                            "TEKST STARTS 'a'", "TEKST CONTAINS", "UKJENT CONTAINS 'a'"}) {
        SCOPED_TRACE(bad);
        try {
            selected(QString::fromUtf8(bad));
            ADD_FAILURE() << "accepted";
        } catch (const TableError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::Filter);
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Feil i filteret")))
                << e.message().toStdString();
        }
    }
}

TAV_BACKEND_TESTS(TextSearchTest);

} // namespace
