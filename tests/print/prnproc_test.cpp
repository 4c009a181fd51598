/*
 * Checks the list printer from job setup to finished pages, both as recorded paint operations and
 * as text read back from a PDF. A list runs in a fixed order: SetupPrinter picks the printer and
 * may ask the user, BeginList and PrintPageHeader open it, lines and page breaks follow, and
 * EndList hands the document to the destination or the preview. The printer object is shared by
 * the tests, while settings and scripted answers steer what a test sees. The choice of printer
 * from a stored position and name is also tested alone, as a table of cases.
 */
#include "print/columntext.h"
#include "print/painttarget.h"
#include "print/printerselection.h"
#include "print/prnproc.h"

#include "printfixture.h"

using namespace tav;

namespace {

class ListPrinter : public test::PrintTest
{
protected:
    Prnproc& p = prnproc();

    // SetupPrinter must come first and must succeed, since a false result means that the user
    // cancelled. The margins, tab stops and line position that tests read from the state are those
    // of the list opened here.
    void begin(const QString& title = QStringLiteral("Timeliste"))
    {
        ASSERT_TRUE(p.SetupPrinter());
        p.BeginList(QStringLiteral("Elektro Test AS"), title);
        p.PrintPageHeader();
    }
    // The widths 11, 20 and 8 are the same as in line(), which keeps the headings above their
    // columns in fixed-width padding.
    QString heading() const
    {
        return PadRight(QStringLiteral("Dato"), 11) + PadRight(QStringLiteral("Prosjekt"), 20) +
               PadLeft(QStringLiteral("Timer"), 8);
    }
    // The remainder keeps the day between 01 and 28, so any record count gives real March dates.
    // Record 44 gets day 44 % 28 + 1 = 17 and 44 * 0.25 = 11 hours.
    static QString line(int i)
    {
        return PadRight(QStringLiteral("%1.03.2026").arg(i % 28 + 1, 2, 10, QLatin1Char('0')), 11) +
               PadRight(QStringLiteral("Nytt sykehus, fløy %1").arg(i), 20) + FormatNumber(8, 2, i * 0.25);
    }
    // Prints count record lines with the headings again on every new page.
    void printRecords(int count)
    {
        p.PrintHeadingLine(heading());
        for (int i = 0; i < count; ++i) {
            // A false result means that the line was printed and the page is now full. The loop
            // therefore breaks the page and goes on with the next record; printing the same one
            // again would double it.
            if (!p.PrintLine(line(i))) {
                p.NewListPage();
                p.PrintHeadingLine(heading());
            }
        }
    }
    // Meant for tests with a single finished job, as the count must be 1. The result refers to an
    // entry in the destination's list and is not a copy.
    const RecordedDocument& printedDocument()
    {
        EXPECT_EQ(destination.printed.size(), 1);
        return destination.printed.last();
    }
    // The top left of the first text op holding text on the given page.
    static QPoint textAt(const RecordedDocument& doc, int page, const QString& text)
    {
        for (const PaintOp& op : doc.page(page))
            if (op.kind == PaintOp::Kind::Text && op.text == text)
                return op.points.at(0);
        // A fatal assertion cannot be used in a function that returns a value, so the miss is
        // recorded and a null point returned. The page argument is zero-based, but the message
        // counts from 1.
        ADD_FAILURE() << "no text " << text.toStdString() << " on page " << page + 1;
        return {};
    }
};

TEST_F(ListPrinter, OnePageListCarriesNoPageNumber)
{
    begin();
    printRecords(3);
    p.PrintLine(QString());
    // The label is padded to 31 = 11 + 20, the first two columns together, which puts the total
    // under the hours. Records 0, 1 and 2 add up to 0 + 0.25 + 0.5 = 0.75.
    p.PrintLine(PadRight(QStringLiteral("Sum"), 31) + FormatNumber(8, 2, 0.75));
    p.EndList();
    const RecordedDocument& doc = printedDocument();
    EXPECT_EQ(doc.pageCount(), 1);
    // Text stands in quotes in the dump, so the quotes are part of the search and keep it from
    // matching inside a longer text.
    EXPECT_FALSE(doc.dump().contains(QStringLiteral("\"-1-\"")));
    EXPECT_EQ(destination.titles, QStringList{QStringLiteral("Timeliste")});
    EXPECT_EQ(destination.asked, 0) << "direct printing shows no dialog";
    expectGolden(QStringLiteral("list_one_page"), doc.dump());
}

TEST_F(ListPrinter, ThreePageListIsNumberedOnEveryPage)
{
    set("Skriver_BunnMarg", 200); // a short page keeps the golden file small
    destination.setPath(home.file(QStringLiteral("tre.pdf")));
    begin();
    printRecords(45);
    p.EndList();
    const RecordedDocument& doc = printedDocument();
    ASSERT_EQ(doc.pageCount(), 3);
    for (int page = 0; page < 3; ++page) {
        const QPoint at = textAt(doc, page, QStringLiteral("-%1-").arg(page + 1));
        // The recorded point is the middle of the page width for a number of any length.
        EXPECT_EQ(at.x(), doc.geometry().pagePx.width() / 2);
    }
    expectGolden(QStringLiteral("list_three_pages"), doc.dump());

    // The extracted text has a form feed between pages. A trailing one would add an empty part, so
    // at least three parts are required, not exactly three.
    const QStringList pages = pdfText(destination.path()).split(u'\f');
    ASSERT_GE(pages.size(), 3);
    for (int page = 0; page < 3; ++page) {
        EXPECT_TRUE(pages.at(page).contains(QStringLiteral("-%1-").arg(page + 1)))
            << pages.at(page).toStdString();
        EXPECT_TRUE(pages.at(page).contains(QStringLiteral("Elektro Test AS")));
        EXPECT_TRUE(pages.at(page).contains(QStringLiteral("Prosjekt")));
    }
    // simplified() reduces runs of blanks to one on both sides, because the column padding need
    // not survive the way through the PDF.
    EXPECT_TRUE(pages.at(0).simplified().contains(line(0).simplified())) << pages.at(0).toStdString();
    EXPECT_TRUE(pages.at(2).simplified().contains(line(44).simplified())) << pages.at(2).toStdString();
}

TEST_F(ListPrinter, LastLineOfAPageIsPrintedWhenItReportsFalse)
{
    begin();
    int lines = 0;
    // The counter is not raised for the line that reports false, so after the loop it is the index
    // of that very line, which must still be in the document.
    while (p.PrintLine(line(lines)))
        ++lines;
    EXPECT_TRUE(p.AtPageEnd());
    p.EndList();
    EXPECT_TRUE(printedDocument().dump().contains(line(lines)));
}

TEST_F(ListPrinter, TabbedLineFollowsEvenlySpacedStops)
{
    begin(QStringLiteral("Dokumenter"));
    // One call is enough for the whole row: with slot 0 at 15 units, the first tab goes to 15 and
    // the second to 30. At 2480 / 300 = 8 pixels a unit, that is 120 and 240 pixels right of the
    // margin.
    p.SetTabStop(0, 15, 1);
    p.PrintLine(QStringLiteral("uten tab"));
    p.PrintLine(QStringLiteral("første\tandre\ttredje"));
    const int left = p.state().LeftMargin;
    const int unit = p.ListUnit();
    p.EndList();
    const RecordedDocument& doc = printedDocument();
    EXPECT_EQ(textAt(doc, 0, QStringLiteral("uten tab")).x(), left);
    EXPECT_EQ(textAt(doc, 0, QStringLiteral("første")).x(), left);
    EXPECT_EQ(textAt(doc, 0, QStringLiteral("andre")).x(), left + 15 * unit);
    EXPECT_EQ(textAt(doc, 0, QStringLiteral("tredje")).x(), left + 30 * unit);
    expectGolden(QStringLiteral("list_tabbed"), doc.dump());
}

// The last argument selects the measure: 0 is pixels, 1 list units, 3 widths of the letter M and 4
// eighths of the page width. All are counted from the left margin.
TEST_F(ListPrinter, TabStopMeasures)
{
    begin();
    ListState& s = p.state();
    const int left = s.LeftMargin;
    p.SetTabStop(3, 40, 0);
    EXPECT_EQ(s.TabStops[3], left + 40);
    p.SetTabStop(4, 2, 1);
    EXPECT_EQ(s.TabStops[4], left + 2 * p.ListUnit());
    p.SetTabStop(5, 3, 3);
    EXPECT_EQ(s.TabStops[5], left + 3 * p.canvas().textWidth(QStringLiteral("M")));
    p.SetTabStop(6, 1, 4);
    EXPECT_EQ(s.TabStops[6], left + p.canvas().pageWidth() / 8);
    // Slot 6 already holds a known value, so a measure that is ignored shows up as that value
    // unchanged.
    p.SetTabStop(6, 99, 2);
    EXPECT_EQ(s.TabStops[6], left + p.canvas().pageWidth() / 8) << "measure 2 changes nothing";
    p.EndList();
}

TEST_F(ListPrinter, ZeroBottomMarginIsATenthOfThePage)
{
    set("Skriver_BunnMarg", 0);
    begin(QStringLiteral("Utstyr"));
    // On a page 3508 pixels high the margin becomes 350 by integer division, and lines may run
    // down to 3158.
    EXPECT_EQ(p.state().BottomMargin, p.canvas().pageHeight() / 10);
    EXPECT_EQ(p.PageEnd(), p.canvas().pageHeight() - p.canvas().pageHeight() / 10);
    p.PrintLine(QStringLiteral("side en"));
    p.NewListPage();
    p.PrintLine(QStringLiteral("side to"));
    p.EndList();
    expectGolden(QStringLiteral("list_zero_bottom_margin"), printedDocument().dump());
}

TEST_F(ListPrinter, HighlightBands)
{
    begin(QStringLiteral("Varer"));
    p.state().HighlightNext = true;
    p.PrintLine(QStringLiteral("gul linje uten ramme"));
    // The flag is cleared by hand before the next line, which must come out on white again.
    p.state().HighlightNext = false;
    p.PrintLine(QStringLiteral("vanlig linje"));
    p.LineFeed(1);
    // This band is drawn on its own between two tab stops, and the text is then placed at the
    // first of them, on top of it. Drawn the other way round, the fill would cover the text.
    p.HighlightBand(2, 4, false);
    p.PrintAtTab(2, QStringLiteral("mellom stopp 2 og 4"));
    p.EndList();
    const RecordedDocument& doc = printedDocument();
    expectGolden(QStringLiteral("list_highlight"), doc.dump());
    // The heading's band is outlined, the others only filled; text drawn after a band sits on yellow.
    int framed = 0, filled = 0;
    for (const PaintOp& op : doc.page(0)) {
        if (op.kind == PaintOp::Kind::Rectangle && op.state.brushColour == QColor(Qt::yellow))
            ++framed;
        if (op.kind == PaintOp::Kind::FillRect && op.state.brushColour == QColor(Qt::yellow))
            ++filled;
        if (op.kind == PaintOp::Kind::Text && op.text == QStringLiteral("gul linje uten ramme")) {
            EXPECT_EQ(op.state.brushColour, QColor(Qt::yellow));
        }
        if (op.kind == PaintOp::Kind::Text && op.text == QStringLiteral("vanlig linje")) {
            EXPECT_EQ(op.state.brushColour, QColor(Qt::white));
        }
    }
    // No heading line is printed in this list, so no outlined band is expected. The two filled
    // ones come from HighlightNext and from HighlightBand.
    EXPECT_EQ(framed, 0);
    EXPECT_EQ(filled, 2);
}

TEST_F(ListPrinter, HeaderWithInfoLineOrForPrePrintedSheets)
{
    begin();
    p.EndList();
    // The telefax number is empty here, yet its label stays in the line: an empty field does not
    // remove its caption.
    const QString info =
        QStringLiteral("7010 Trondheim   e-post: post@elektrotest.no   telefon: 73 00 00 00   "
                       "telefax:    mobiltlf.: 900 00 000   org.nr.: 999 888 777   kontonr.: "
                       "1234.56.78901");
    EXPECT_EQ(listInfoLine(), info);
    const QString normal = printedDocument().dump();
    EXPECT_TRUE(normal.contains(QStringLiteral("\"") + info + QStringLiteral("\"")));
    EXPECT_TRUE(normal.contains(QStringLiteral("font \"Times New Roman\" 20pt")));

    set("Skriver_Fortrykt", 1);
    begin();
    // Read before EndList, while the position is still the one just below the page header.
    const int y = p.state().Y;
    p.EndList();
    // The second job is taken with last(), since printedDocument() accepts one job only.
    const RecordedDocument& sheet = destination.printed.last();
    EXPECT_FALSE(sheet.dump().contains(info));
    EXPECT_FALSE(sheet.dump().contains(QStringLiteral("Elektro Test AS")));
    EXPECT_EQ(textAt(sheet, 0, QStringLiteral("Timeliste")),
              QPoint(p.state().LeftMargin, p.state().TopMargin));
    // With the firm's name and info line left out, the title moves up to the top margin, but the
    // list still starts well below it.
    EXPECT_GT(y, 2 * p.state().TopMargin);
}

TEST_F(ListPrinter, LargeFontsAtTwelveHundredDpiKeepPrinting)
{
    test::RecordingDestination fine(home.file(QStringLiteral("fin.pdf")), 1200);
    setPrintDestination(&fine);
    ASSERT_TRUE(p.SetupPrinter());
    p.BeginList(QStringLiteral("Elektro Test AS"), QStringLiteral("Stor skrift"));
    // The size must be changed after BeginList and before the header is printed, so begin() cannot
    // be used here.
    p.state().BodySize = 14;
    p.PrintPageHeader();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(p.PrintLine(QStringLiteral("linje %1").arg(i)));
    // A step above 255 does not fit in an unsigned byte, so the value needs a wider type. The step
    // is the text height plus a twelfth: a height of 240 would give 240 + 20 = 260.
    EXPECT_GT(p.state().LineStep, 255);
    EXPECT_EQ(p.state().LineStep, p.state().TextHeight + p.state().TextHeight / 12);
    p.EndList();
    ASSERT_EQ(fine.printed.size(), 1);
    const QString text = pdfText(fine.path());
    EXPECT_TRUE(text.contains(QStringLiteral("linje 2"))) << text.toStdString();
}

TEST_F(ListPrinter, CancelledDialogPrintsNothing)
{
    set("Skriver_VisDialog", 0);
    destination.answer = PrintChoice::Cancelled;
    EXPECT_FALSE(p.SetupPrinter());
    // Despite its name, the setting Skriver_VisDialog brings up the dialog when it is 0.
    EXPECT_EQ(destination.asked, 1);
    EXPECT_TRUE(destination.previewOffered);
    EXPECT_TRUE(destination.printed.isEmpty());
}

TEST_F(ListPrinter, OrientationComesFromTheSettingsEvenWhenCancelled)
{
    set("Skriver_VisDialog", 0);
    set("Skriver_Orientering", 1);
    destination.answer = PrintChoice::Cancelled;
    // The result is left unused on purpose: cancelling gives false, but the orientation has been
    // set before the user answers. The list unit then follows the long side, 3508 / 300 = 11
    // pixels.
    p.SetupPrinter();
    EXPECT_TRUE(destination.landscape());
    EXPECT_EQ(p.ListUnit(), destination.geometry().pagePx.width() / 300);
}

TEST_F(ListPrinter, PreviewBeforePrintingShowsTheWholeDocument)
{
    set("Skriver_VisDialog", 0);
    set("Skriver_BunnMarg", 200);
    // With this answer SetupPrinter still succeeds and the list is recorded as usual; EndList then
    // sends it to the preview instead of the printer.
    destination.answer = PrintChoice::Preview;
    begin();
    printRecords(30);
    p.EndList();
    EXPECT_TRUE(destination.printed.isEmpty());
    ASSERT_EQ(preview.documents.size(), 1);
    EXPECT_GE(preview.documents.first().pageCount(), 2);
    EXPECT_EQ(preview.titles.first(), QStringLiteral("Timeliste"));
}

TEST_F(ListPrinter, OpenJobIsAbortedOrLetThroughOnTheQuestion)
{
    begin(QStringLiteral("Gammel"));
    p.PrintLine(QStringLiteral("halvferdig"));
    // The answer has to be queued before SetupPrinter, which asks the question during the call.
    script.yes();
    ASSERT_TRUE(p.SetupPrinter());
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_EQ(script.asked().first().texts.join(u' '),
              QStringLiteral("En utskrift pågår allerede, vil du avbryte denne ?"));
    EXPECT_TRUE(destination.printed.isEmpty()) << "aborted";
    EXPECT_FALSE(p.jobInProgress());

    begin(QStringLiteral("Gammel"));
    // No means that the old job is not aborted: it is finished and printed, and setup goes on.
    // begin() above asked nothing, because the earlier job was already gone.
    script.no();
    ASSERT_TRUE(p.SetupPrinter());
    ASSERT_EQ(destination.printed.size(), 1);
    EXPECT_EQ(destination.titles.first(), QStringLiteral("Gammel"));
}

// Needs no fixture, as the choice depends just on the printer list, the stored position and the
// stored name.
TEST(PrinterSelection, IndexAndStoredName)
{
    const QStringList printers{QStringLiteral("kontor"), QStringLiteral("lager"), QStringLiteral("verksted")};
    struct Case
    {
        int index;
        const char* stored;
        const char* name;
        bool confirm;
        bool bind;
    } cases[] = {
        {-1, "", "", false, false},            // the system's default printer
        {1, "", "lager", false, true},         // by position, and the name is stored beside it
        {2, "lager", "lager", false, false},   // the list changed: the name wins over the position
        {1, "skriver-borte", "", true, false}, // the stored printer is gone: the user chooses
        {7, "", "", true, false},              // a position past the list
    };
    for (const Case& c : cases) {
        // The function only reports that the name should be stored or the user asked; SetupPrinter
        // acts on it. The name is bound in the one case where a valid position has no name beside
        // it.
        const PrinterSelection s = selectPrinter(printers, c.index, QString::fromLatin1(c.stored));
        EXPECT_EQ(s.name, QString::fromLatin1(c.name)) << c.index << c.stored;
        EXPECT_EQ(s.confirm, c.confirm) << c.index << c.stored;
        EXPECT_EQ(s.bindName, c.bind) << c.index << c.stored;
    }
}

TEST_F(ListPrinter, SetupPrinterSelectsAndBindsThePrinter)
{
    destination.printers = {QStringLiteral("kontor"), QStringLiteral("lager")};
    set("Skriver_Index", 1);
    ASSERT_TRUE(p.SetupPrinter());
    EXPECT_EQ(destination.selected, QStringLiteral("lager"));
    EXPECT_EQ(settings().readString(kPrinterNameKey), QStringLiteral("lager"));

    // Position 1 is now another printer, but the name stored by the first setup still finds the
    // right one, without a question.
    destination.printers = {QStringLiteral("lager"), QStringLiteral("kontor")};
    ASSERT_TRUE(p.SetupPrinter());
    EXPECT_EQ(destination.selected, QStringLiteral("lager"));
    EXPECT_EQ(destination.asked, 0);

    destination.printers = {QStringLiteral("kontor")};
    ASSERT_TRUE(p.SetupPrinter());
    EXPECT_EQ(destination.asked, 1) << "a vanished printer is never replaced silently";
}

} // namespace
