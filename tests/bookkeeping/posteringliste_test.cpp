#include "bookkeepingfixture.h"

#include "bookkeeping/posteringliste.h"
#include "bookkeeping/postingfilters.h"
#include "print/pdfdestination.h"
#include "print/printdestination.h"
#include "print/recordeddocument.h"
#include "widgets/dialogrunner.h"
#include "widgets/letform.h"
#include "widgets/tablegrid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QToolButton>

using namespace tav;
using namespace tav::test;

namespace {

TEST(PostingFilters, TheYearNarrowsTheWholeConditionAndEmptyValuesGiveNone)
{
    // With a year the base condition is wrapped in parentheses before this text is appended. AND
    // binds tighter than OR in SQL, so without them KONTOINN=1920 would match postings of other
    // years too.
    const QString year = u" AND DATO >= '01.01.2011' AND DATO <= '31.12.2011'"_s;
    // Number 0 gives an empty condition, even when a year is passed, while the title is still
    // built from the 0. Callers must therefore not take a title as a sign that a filter exists.
    const struct
    {
        bookkeeping::PostingFilter filter;
        QString condition;
        QString title;
    } cases[] = {
        {bookkeeping::inAccountFilter(1920, u"2011"_s), u"(KONTOINN=1920 OR KONTOUT=1920)"_s + year,
         u"Posteringliste for konto 1920"_s},
        {bookkeeping::outAccountFilter(1920, QString()), u"KONTOUT=1920 OR KONTOINN=1920"_s,
         u"Posteringliste for konto 1920"_s},
        {bookkeeping::companyFilter(12, u"Aaa AS"_s, u"2011"_s), u"(NR=12)"_s + year,
         u"PosteringListe for 12 Aaa AS"_s},
        {bookkeeping::projectPartFilter(7, 2, QString()), u"PROSJEKTNR=7 AND SYSTEMNR=2"_s,
         u"Posteringliste for prosjekt 7 del 2"_s},
        {bookkeeping::outAccountFilter(0, u"2011"_s), QString(), u"Posteringliste for konto 0"_s},
        {bookkeeping::companyFilter(0, QString(), QString()), QString(), u"PosteringListe for 0 "_s},
        {bookkeeping::projectFilter(0, u"2011"_s), QString(), u"Posteringliste for prosjekt 0"_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.filter.condition, c.condition);
        EXPECT_EQ(c.filter.title, c.title);
    }
}

// A printer that keeps what it was sent.
class KeptPrints final : public PdfDestination
{
public:
    // Constructing the object is enough to catch printouts, because it registers itself as the
    // global destination.
    KeptPrints() : PdfDestination(QString(), 300) { setPrintDestination(this); }
    // The global pointer is cleared here so that it does not outlive this object, which tests hold
    // as a local variable.
    ~KeptPrints() override { setPrintDestination(nullptr); }
    // Answers at once, so that no print dialog stops the test.
    PrintChoice askUser(bool) override { return PrintChoice::Print; }
    // Replaces the output step: the recorded document is kept in memory for inspection, and true
    // reports the print as done.
    bool print(const RecordedDocument& document, const QString&) override
    {
        documents.append(document);
        return true;
    }
    // Reads the latest printout only, in the order its text was painted. At least one document
    // must have been printed and the page must exist, so tests assert the counts first.
    QStringList texts(int page) const
    {
        QStringList out;
        for (const PaintOp& op : documents.last().page(page)) {
            if (op.kind == PaintOp::Kind::Text)
                out << op.text;
        }
        return out;
    }
    QList<RecordedDocument> documents;
};

// Runs each test with the window already shown on the fixture's data module. The window is rebuilt
// per test, so filters, titles and the year switch start fresh.
class PostingListTest : public BookkeepingWindowTest
{
protected:
    void SetUp() override
    {
        BookkeepingWindowTest::SetUp();
        // A skip in the base SetUp only leaves that function, so it is tested again here before
        // the window is built on dm.
        if (IsSkipped())
            return;
        list = std::make_unique<TPosteringListe>(*dm);
        list->show();
    }
    void TearDown() override
    {
        // The runner is removed first, then the window, and the data module goes last, because the
        // window was built on a reference to it.
        setDialogRunner({});
        list.reset();
        BookkeepingWindowTest::TearDown();
    }
    void click(const char* name) { list->findChild<QToolButton*>(QString::fromLatin1(name))->click(); }
    // Answers the search dialog with a text and a result.
    void answerSearch(const QString& text, int result)
    {
        // Runs in place of the modal dialog. Text and result are captured by value because the
        // lambda stays installed after this function returns. The cast holds only while the search
        // dialog is the one opened.
        setDialogRunner([text, result](QDialog& d) {
            static_cast<TLetForm&>(d).letEdit()->setText(text);
            return result;
        });
    }
    // Moves the table to the posting with this text. The filter buttons take their account or
    // company from that row.
    bool gotoPosting(const QString& text) { return dm->PosteringTable.locate({u"POSTTEKST"_s}, {text}); }
    std::unique_ptr<TPosteringListe> list;
};

TEST_P(PostingListTest, YearSwitchAndCompanyFilter)
{
    addPosting({QDate(2011, 3, 1), 12, u"Firma 12"_s, 3010, 1210, 100, u"a"_s});
    addPosting({QDate(2011, 9, 1), 12, u"Firma 12"_s, 3010, 1210, 200, u"b"_s});
    addPosting({QDate(2010, 9, 1), 12, u"Firma 12"_s, 3010, 1210, 300, u"c"_s});
    addPosting({QDate(2011, 5, 1), 13, u"Firma 13"_s, 3010, 1210, 400, u"d"_s});
    EXPECT_EQ(list->yearButton()->text(), u"2011"_s);
    // Leaves a, b and d; c is from 2010.
    click("AarKnapp");
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(list->listTitle(), u"Posteringliste for 2011"_s);
    ASSERT_TRUE(gotoPosting(u"a"_s));
    click("FirmaKnapp");
    EXPECT_EQ(count(), 2) << "company 12 in 2011 only";
    EXPECT_EQ(list->listTitle(), u"PosteringListe for 12 Firma 12"_s);
    // Lifts the company condition but keeps the year: the count goes from 2 to 3, not to 4. The
    // title is emptied as well.
    click("NrKnapp");
    EXPECT_EQ(count(), 3) << "all of 2011 again";
    EXPECT_TRUE(list->listTitle().isEmpty());
    // Unlike the button above, this drops the year too and releases its switch, so c is back.
    list->showAllPostings();
    EXPECT_EQ(count(), 4);
    EXPECT_FALSE(list->yearButton()->isChecked());
}

TEST_P(PostingListTest, AccountFilterWithTheYearKeepsBothSidesInTheYear)
{
    addPosting({QDate(2011, 3, 1), 0, QString(), 1920, 1210, 100, u"out"_s});
    addPosting({QDate(2011, 4, 1), 0, QString(), 3010, 1920, 200, u"in"_s});
    addPosting({QDate(2010, 4, 1), 0, QString(), 1920, 1210, 300, u"old"_s});
    addPosting({QDate(2011, 4, 2), 0, QString(), 3010, 1210, 400, u"other"_s});
    click("AarKnapp");
    ASSERT_TRUE(gotoPosting(u"out"_s));
    // Takes 1920 from the KONTOUT of the current row, then matches it on either side. "out" and
    // "in" remain, "old" fails on the year and "other" on the account.
    click("SpeedButton1");
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(list->listTitle(), u"Posteringliste for konto 1920"_s);
    // A posting without a company sets no filter; the title follows all the same.
    ASSERT_TRUE(gotoPosting(u"in"_s));
    // The account filter stays in force: without it the three postings of 2011 would show.
    click("FirmaKnapp");
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(list->listTitle(), u"PosteringListe for 0 "_s);
}

TEST_P(PostingListTest, SearchFromTheFirstAndOnAndWithoutAMatch)
{
    addPosting({QDate(2011, 1, 1), 1, u"Aaa AS"_s, 3010, 1210, 1, u"første"_s});
    addPosting({QDate(2011, 1, 2), 2, u"Bygg"_s, 1920, 1210, 1, u"Kjøp av rør"_s});
    addPosting({QDate(2011, 1, 3), 3, u"Rørlegger"_s, 3010, 1210, 1, u"tredje"_s});
    addPosting({QDate(2011, 1, 4), 4, u"Dass"_s, 3010, 1210, 1, u"siste"_s});
    table::Table& p = dm->PosteringTable;
    answerSearch(u"RØR"_s, TLetForm::FinnForste);
    list->search(true);
    EXPECT_EQ(p.field(u"POSTTEKST"_s).asString(), u"Kjøp av rør"_s);
    // Continues after the current row with the same text. Starting over would stop at "Kjøp av
    // rør" again.
    list->search(false);
    EXPECT_EQ(p.field(u"NAVN"_s).asString(), u"Rørlegger"_s);
    answerSearch(u"1920"_s, TLetForm::FinnForste);
    list->search(true);
    EXPECT_EQ(p.field(u"NAVN"_s).asString(), u"Bygg"_s) << "an account matches by its whole text";
    answerSearch(u"192"_s, TLetForm::FinnForste);
    list->search(true);
    EXPECT_EQ(p.field(u"NAVN"_s).asString(), u"Dass"_s) << "no match stands on the last posting";
    // "Aaa" would match the first posting, so staying on "Dass" shows that a cancelled dialog does
    // not search.
    answerSearch(u"Aaa"_s, TLetForm::Avbryt);
    list->search(true);
    EXPECT_EQ(p.field(u"NAVN"_s).asString(), u"Dass"_s);
}

TEST_P(PostingListTest, SearchForZeroFindsAnAccountOfZeroAndNotAnEmptyOne)
{
    addPosting({QDate(2011, 1, 1), 1, u"Aaa"_s, 3010, 1210, 1, u"kontoer"_s});
    addPosting({QDate(2011, 1, 2), 2, u"Bbb"_s, 3010, 1210, 1, u"uten konto ut"_s});
    addPosting({QDate(2011, 1, 3), 3, u"Ccc"_s, 0, 1210, 1, u"konto ut null"_s});
    addPosting({QDate(2011, 1, 4), 4, u"Ddd"_s, 3010, 1210, 1, u"siste"_s});
    table::Table& p = dm->PosteringTable;
    ASSERT_TRUE(gotoPosting(u"uten konto ut"_s));
    // The empty account is made by an edit after the posting is stored, and it stands before the
    // real zero. A search that read null as 0 would stop here, one row too early. The zeros inside
    // 3010 and 1210 do not match either, since accounts compare by their whole text.
    p.edit();
    p.setValue(u"KONTOUT"_s, QVariant());
    ASSERT_TRUE(p.post());
    ASSERT_TRUE(p.field(u"KONTOUT"_s).isNull());
    ASSERT_TRUE(gotoPosting(u"kontoer"_s));
    answerSearch(u"0"_s, TLetForm::FinnForste);
    list->search(true);
    EXPECT_EQ(p.field(u"POSTTEKST"_s).asString(), u"konto ut null"_s);
}

TEST_P(PostingListTest, PrintoutRepeatsTheTitleAndHeadingsOnEveryPage)
{
    KeptPrints printer;
    // Ninety postings on account 1920 are enough to fill more than one page, and the account
    // filter below keeps them all.
    for (int i = 0; i < 90; ++i)
        addPosting({QDate(2011, 1, 1).addDays(i), 0, u"Firma"_s, 1920, 1210, double(i), u"linje"_s});
    ASSERT_TRUE(gotoPosting(u"linje"_s));
    click("SpeedButton4"); // unfiltered: an empty title line
    click("SpeedButton1");
    click("SpeedButton4");
    ASSERT_GE(printer.documents.size(), 2);
    ASSERT_GE(printer.documents.last().pageCount(), 2);
    for (int page = 0; page < 2; ++page) {
        const QStringList texts = printer.texts(page);
        // Each page must carry three texts in a row: the title, a blank one and the headings. The
        // size check below keeps the reads at +1 and +2 within the list.
        const qsizetype at = texts.indexOf(u"Posteringliste for konto 1920"_s);
        ASSERT_GE(at, 0) << page;
        ASSERT_GT(texts.size(), at + 2);
        EXPECT_TRUE(texts.at(at + 1).trimmed().isEmpty());
        EXPECT_TRUE(texts.at(at + 2).contains(dm->PosteringTable.field(u"DATO"_s).displayLabel())) << page;
    }
}

TEST_P(PostingListTest, TitleClickSortsByTheIndexOfThatField)
{
    addPosting({QDate(2011, 1, 2), 0, u"Bbb"_s, 1920, 1210, 1, u"x"_s});
    addPosting({QDate(2011, 1, 1), 0, u"Aaa"_s, 1920, 1210, 1, u"y"_s});
    TableGrid* grid = list->grid();
    const int column = grid->tableModel()->columnOf(u"NAVN"_s);
    ASSERT_GE(column, 0);
    // The signal is emitted directly instead of simulating a mouse click. It carries the logical
    // column, which is what columnOf supplies.
    Q_EMIT grid->horizontalHeader()->sectionClicked(column);
    dm->PosteringTable.first();
    EXPECT_EQ(dm->PosteringTable.field(u"NAVN"_s).asString(), u"Aaa"_s);
}

// TEST_P bodies run only when the suite is instantiated with parameters, which happens here.
TAV_BOOKKEEPING_STORES(PostingListTest);

} // namespace
