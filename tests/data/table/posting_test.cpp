#include "backendfixture.h"

#include "data/table/tablemodel.h"

using namespace tav::table;
using tav::test::BackendTest;

namespace {

const QString kTekst = QStringLiteral("TEKST");
const QString kKl = QStringLiteral("INITIALER = 'KL'");

// A posted record keeps the view's keys or is put at its place; every case compares the view with what
// a table reading the same view afresh sees.
class PostingTest : public BackendTest
{
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_table = makeTable(tav::test::hoursDef());
        m_table->open();
        m_table->addIndex(QStringLiteral("TEKST_NED"), {kTekst}, IndexDescending | IndexCaseInsensitive);
        struct Row
        {
            const char* tekst;
            const char* initialer;
            QVariant prosjekt;
            double part;
        };
        const Row rows[] = {
            {"ås", "KL", 12, 1},          {"Berg", "KL", 7, 2}, {"cecilie", "OB", 12, 1},
            {"Dal", "KL", QVariant(), 0}, {"ei", "KL", 12, 3},  {"Øvre", "KL", 3, 1},
            {"gran", "OB", 7, 1},         {"Hei", "KL", 12, 1}, {"ile", "KL", QVariant(), 4},
            {"Jo", "KL", 20, 0},          {"kai", "KL", 7, 2},  {"Lia", "OB", 1, 1},
        };
        for (const Row& r : rows) {
            m_table->append();
            m_table->setValue(kTekst, QString::fromUtf8(r.tekst));
            m_table->setValue(QStringLiteral("INITIALER"), QString::fromUtf8(r.initialer));
            m_table->setValue(QStringLiteral("PROSJEKTNR"), r.prosjekt);
            m_table->setValue(QStringLiteral("SYSTEMNR"), r.part);
            m_table->post();
        }
        m_table->setFilter(kKl);
        m_table->setFiltered(true);
        m_table->setIndexName(QStringLiteral("PROSJEKT"));
    }

    // The view as a table opened now reads it.
    QStringList freshView(const QString& index)
    {
        auto fresh = makeTable(tav::test::hoursDef());
        fresh->setFilter(kKl);
        fresh->setFiltered(true);
        fresh->setIndexName(index);
        fresh->open();
        return walk(*fresh);
    }

    static QStringList walk(Table& t)
    {
        QStringList seen;
        for (t.first(); !t.eof(); t.next())
            seen << t.field(kTekst).asString();
        return seen;
    }

    void goTo(const QString& tekst) { ASSERT_TRUE(m_table->locate({kTekst}, {tekst})); }

    std::unique_ptr<Table> m_table;
};

TEST_P(PostingTest, EditOfAnOrderFieldMovesTheRecordToItsPlace)
{
    struct Case
    {
        const char* index;
        const char* tekst;
        const char* field;
        QVariant value;
        const char* becomes; // the record's TEKST afterwards
    };
    const Case cases[] = {
        {"PROSJEKT", "Hei", "PROSJEKTNR", 0, "Hei"},            // before every number, after the empty ones
        {"PROSJEKT", "Berg", "PROSJEKTNR", QVariant(), "Berg"}, // to the empty ones first
        {"PROSJEKT", "ås", "PROSJEKTNR", 99, "ås"},             // to the end
        {"PROSJEKT", "ei", "SYSTEMNR", 0, "ei"},                // within its project, by the second part
        {"PROSJEKT", "Jo", "PROSJEKTNR", 7, "Jo"},              // among equal keys, by record order
        {"PROSJEKT", "kai", "PROSJEKTNR", 7, "kai"},            // an order field set to its own value
        {"TEKST_NED", "Dal", "TEKST", "ZZ", "ZZ"},              // descending, case-insensitive, to the top
        {"TEKST_NED", "Jo", "TEKST", "æble", "æble"},  // Norwegian letters, as the database orders them
        {"TEKST_NED", "Hei", "TEKST", "berg", "berg"}, // equal to another record but for case
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1: %2")
                         .arg(QString::fromUtf8(c.index), QString::fromUtf8(c.tekst))
                         .toStdString());
        m_table->setIndexName(QString::fromUtf8(c.index));
        const int count = m_table->recordCount();
        goTo(QString::fromUtf8(c.tekst));
        m_table->edit();
        m_table->setValue(QString::fromUtf8(c.field), c.value);
        ASSERT_TRUE(m_table->post());
        const QStringList want = freshView(QString::fromUtf8(c.index));
        EXPECT_EQ(m_table->field(kTekst).asString(), QString::fromUtf8(c.becomes));
        EXPECT_EQ(m_table->currentRow(), want.indexOf(QString::fromUtf8(c.becomes)));
        EXPECT_EQ(m_table->recordCount(), count);
        EXPECT_EQ(walk(*m_table), want);
    }
}

TEST_P(PostingTest, EditOfAnotherFieldKeepsCursorAndCountUntilRefresh)
{
    ASSERT_TRUE(m_table->moveTo(3));
    const QString here = m_table->field(kTekst).asString();
    const int count = m_table->recordCount();

    std::unique_ptr<Session> other = newSession();
    auto elsewhere = makeTable(tav::test::hoursDef(), other.get());
    elsewhere->open();
    elsewhere->append();
    elsewhere->setValue(kTekst, QStringLiteral("ny"));
    elsewhere->setValue(QStringLiteral("INITIALER"), QStringLiteral("KL"));
    elsewhere->setValue(QStringLiteral("PROSJEKTNR"), -1);
    ASSERT_TRUE(elsewhere->post());

    m_table->edit();
    m_table->setValue(QStringLiteral("TIMER"), 7.5);
    m_table->setValue(QStringLiteral("AVLEST"), true);
    ASSERT_TRUE(m_table->post());
    EXPECT_EQ(m_table->currentRow(), 3);
    EXPECT_EQ(m_table->field(kTekst).asString(), here);
    EXPECT_EQ(m_table->recordCount(), count);
    EXPECT_DOUBLE_EQ(m_table->field(QStringLiteral("TIMER")).asFloat(), 7.5);

    m_table->refresh();
    EXPECT_EQ(m_table->recordCount(), count + 1);
    EXPECT_EQ(m_table->field(kTekst).asString(), here);
    EXPECT_EQ(m_table->currentRow(), 4);
    EXPECT_EQ(walk(*m_table), freshView(QStringLiteral("PROSJEKT")));
}

TEST_P(PostingTest, RecordsEnterAndLeaveAFilteredView)
{
    TableModel grid(m_table.get()); // a grid shown on the view needs a new record's row at once
    const int count = m_table->recordCount();
    // An edit of a filtered field takes the record out; the cursor stays on its row.
    ASSERT_TRUE(m_table->moveTo(2));
    m_table->edit();
    m_table->setValue(QStringLiteral("INITIALER"), QStringLiteral("OB"));
    ASSERT_TRUE(m_table->post());
    QStringList want = freshView(QStringLiteral("PROSJEKT"));
    EXPECT_EQ(m_table->recordCount(), count - 1);
    EXPECT_EQ(m_table->currentRow(), 2);
    EXPECT_EQ(m_table->field(kTekst).asString(), want.at(2));
    EXPECT_EQ(grid.rowCount(), count - 1);
    EXPECT_EQ(walk(*m_table), want);

    // A new record that passes the filter goes to its place in the order, with the cursor on it.
    ASSERT_TRUE(m_table->moveTo(1));
    ASSERT_TRUE(m_table->insert());
    m_table->setValue(kTekst, QStringLiteral("ny"));
    m_table->setValue(QStringLiteral("INITIALER"), QStringLiteral("KL"));
    m_table->setValue(QStringLiteral("PROSJEKTNR"), 8);
    ASSERT_TRUE(m_table->post());
    want = freshView(QStringLiteral("PROSJEKT"));
    EXPECT_EQ(m_table->field(kTekst).asString(), QStringLiteral("ny"));
    EXPECT_EQ(m_table->currentRow(), want.indexOf(QStringLiteral("ny")));
    EXPECT_EQ(m_table->recordCount(), count);
    EXPECT_EQ(grid.rowCount(), count);
    EXPECT_EQ(grid.data(grid.index(m_table->currentRow(), m_table->field(kTekst).index())).toString(),
              QStringLiteral("ny"));
    EXPECT_EQ(walk(*m_table), want);

    // Appended at the end of the grid, it still goes to its place.
    ASSERT_TRUE(m_table->append());
    m_table->setValue(kTekst, QStringLiteral("tidlig"));
    m_table->setValue(QStringLiteral("INITIALER"), QStringLiteral("KL"));
    m_table->setValue(QStringLiteral("PROSJEKTNR"), 2);
    ASSERT_TRUE(m_table->post());
    want = freshView(QStringLiteral("PROSJEKT"));
    EXPECT_EQ(m_table->currentRow(), want.indexOf(QStringLiteral("tidlig")));
    EXPECT_EQ(m_table->recordCount(), count + 1);
    EXPECT_EQ(walk(*m_table), want);

    // One that does not pass stays out of the view.
    ASSERT_TRUE(m_table->append());
    m_table->setValue(kTekst, QStringLiteral("utenfor"));
    m_table->setValue(QStringLiteral("INITIALER"), QStringLiteral("OB"));
    ASSERT_TRUE(m_table->post());
    EXPECT_EQ(m_table->recordCount(), count + 1);
    EXPECT_EQ(grid.rowCount(), count + 1);
    EXPECT_EQ(walk(*m_table), freshView(QStringLiteral("PROSJEKT")));
}

TEST_P(PostingTest, EditOfTheLinkFieldTakesTheRecordOutOfTheDetail)
{
    auto master = makeTable(tav::test::hoursDef());
    master->open();
    ASSERT_TRUE(master->locate({kTekst}, {QStringLiteral("Hei")})); // project 12
    auto detail = makeTable(tav::test::hoursDef());
    detail->setIndexName(QStringLiteral("DATO"));
    detail->setMaster(master.get(), {QStringLiteral("PROSJEKTNR")}, {QStringLiteral("PROSJEKTNR")});
    detail->open();
    ASSERT_EQ(detail->recordCount(), 4);
    ASSERT_TRUE(detail->moveTo(1));
    detail->edit();
    detail->setValue(QStringLiteral("PROSJEKTNR"), 13);
    ASSERT_TRUE(detail->post());
    EXPECT_EQ(detail->recordCount(), 3);
    EXPECT_EQ(detail->currentRow(), 1);
    EXPECT_EQ(walk(*detail).size(), 3);
}

TAV_BACKEND_TESTS(PostingTest);

} // namespace
