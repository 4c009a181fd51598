/*
 * Checks the telephone list and the address labels by what is drawn on their pages, with no real
 * printer. KeptPrints registers itself as the print destination, so the print functions under test
 * hand it their recorded documents, and the tests read the texts and filled rectangles of the last
 * one. The label tests change one LabelSheet between prints, so each print builds on the settings
 * before it.
 */
#include "addressfixture.h"
#include "companies/companylabels.h"
#include "companies/companyprints.h"
#include "companies/registerselections.h"
#include "print/pdfdestination.h"
#include "print/printdestination.h"
#include "print/recordeddocument.h"

using namespace tav;
using namespace tav::test;

namespace {

// A printer of A4 sheets at 300 dpi that keeps what it was sent.
class KeptPrints final : public PdfDestination
{
public:
    // Registers itself on construction and clears the destination on destruction, so no pointer to
    // a dead printer remains. Only one should live at a time, as the destructor clears whatever is
    // set.
    KeptPrints() : PdfDestination(QString(), 300) { setPrintDestination(this); }
    ~KeptPrints() override { setPrintDestination(nullptr); }
    // Answering at once keeps the print functions from waiting for a user.
    PrintChoice askUser(bool) override { return PrintChoice::Print; }
    bool print(const RecordedDocument& document, const QString& title) override
    {
        documents.append(document);
        titles.append(title);
        return true;
    }
    // Gives the texts in drawing order, from the last document only. Something must have been
    // printed before it is called.
    QStringList texts(int page = 0) const
    {
        QStringList out;
        for (const PaintOp& op : documents.last().page(page)) {
            if (op.kind == PaintOp::Kind::Text)
                out << op.text;
        }
        return out;
    }
    int fills(int page = 0) const
    {
        int n = 0;
        for (const PaintOp& op : documents.last().page(page))
            n += op.kind == PaintOp::Kind::FillRect ? 1 : 0;
        return n;
    }
    QList<RecordedDocument> documents;
    QStringList titles;
};

class CompanyPrintsTest : public AddressTest
{
protected:
    // A new fixture object is made for each test, so the kept documents start out empty.
    KeptPrints printer;
};

TEST_P(CompanyPrintsTest, TelephoneListHighlightsEveryThirdLine)
{
    // These four join the three companies of the fixture. Seven lines with every third one filled
    // give two rectangles.
    for (int n = 0; n < 4; ++n)
        seedCompany({{u"Nr"_s, 12100 + n}, {u"Kunde"_s, true}, {u"Navn"_s, u"Firma %1"_s.arg(n)}});
    ASSERT_TRUE(companies::printTelephoneList(*dm, companies::AllCompanies, QString()));
    const QStringList lines = printer.texts();
    EXPECT_TRUE(lines.contains(companies::telephoneListHeading()));
    EXPECT_EQ(lines.filter(u"Firma "_s).size(), 4);
    EXPECT_EQ(printer.fills(), 2) << "lines 3 and 6 of seven";
}

TEST_P(CompanyPrintsTest, LabelsOfTheChosenKindsFillTheSheetInOrder)
{
    companies::LabelSheet sheet;
    sheet.columns = 2;
    sheet.rows = 1;
    sheet.wholeTable = true;
    sheet.suppliers = false;
    ASSERT_TRUE(companies::printLabels(*dm, sheet));
    ASSERT_EQ(printer.documents.last().pageCount(), 1) << "two customers, two cells";
    // The company without an address still draws its postcode line, which is then just the two
    // spaces between postcode and town. The two-line street address is one text with a line break
    // in it.
    EXPECT_EQ(printer.texts(), (QStringList{u"Aaa AS"_s, u"Att: Aaa Bbb Ccc"_s, u"  "_s,
                                            u"Bygg & Sønn; \"Ærlig\", AS"_s, u"Att: Åse Marie Bø"_s,
                                            u"Boks 5"_s, u"Storgata 1\nBakgården"_s, u"6090  FOSNAVÅG"_s}));

    // The supplier makes three labels for two cells, so the third goes on a second page.
    sheet.suppliers = true;
    ASSERT_TRUE(companies::printLabels(*dm, sheet));
    EXPECT_EQ(printer.documents.last().pageCount(), 2) << "a new sheet after the first";

    // Without wholeTable only the current company is printed, once in each of the 3 x 2 cells.
    sheet.wholeTable = false;
    sheet.columns = 3;
    sheet.rows = 2;
    ASSERT_TRUE(gotoCompany(20001));
    ASSERT_TRUE(companies::printLabels(*dm, sheet));
    EXPECT_EQ(printer.texts().filter(u"Élite Elektro"_s).size(), 6) << "one company fills a sheet";
}

TEST_P(CompanyPrintsTest, LabelSettingsOutsideTheirRangesAreLimited)
{
    // 9 columns come down to 5, 0 rows go up to 1, and a margin that is no number becomes 0. The
    // label width and height are not written here, so 67 and 37 are the defaults.
    settings().writeString(u"Etikett_X"_s, u"9"_s);
    settings().writeString(u"Etikett_Y"_s, u"0"_s);
    settings().writeString(u"Etikett_Venstremarg"_s, u"tja"_s);
    const companies::LabelSheet s = companies::labelSheetFromSettings();
    EXPECT_EQ(s.columns, 5);
    EXPECT_EQ(s.rows, 1);
    EXPECT_EQ(s.left, 0);
    EXPECT_EQ(s.across, 67);
    EXPECT_EQ(s.down, 37);
}

INSTANTIATE_TEST_SUITE_P(Sqlite, CompanyPrintsTest, ::testing::Values(Backend::Sqlite), backendName);

} // namespace
