/*
 * Prints terminal lists from the cable table and checks them in two ways: by the text of the
 * resulting PDF, and by the paint operations recorded for each page. Rows are put in the table
 * first, the SORTERING index is chosen, and then the print is started with a request naming
 * cabinet and component. The recorded operations are used for what text cannot show, namely where
 * bus lines and terminal symbols stand in relation to page breaks and resolution. The print
 * destination is shared state, which a test that changes it has to set back.
 */
#include "cables/connectionword.h"
#include "cables/terminalprint.h"

#include "cablefixture.h"

#include "print/prnproc.h"

using namespace tav;
using namespace tav::test;

namespace {

class TerminalPrintTest : public CableTest
{
protected:
    bool print(const cables::TerminalPrintRequest& request)
    {
        return cables::printTerminalList(dm->KabelTable, request);
    }
    // Vertical lines in a bus pen, and the rows' symbols (the circles), per page.
    struct PageMarks
    {
        std::vector<std::pair<int, int>> busLines; // top, bottom
        std::vector<int> symbolTops;
    };
    // Sorts the recorded operations by shape and pen: a black ellipse is a row's symbol, and a
    // line with the same x at both ends in the colour of bus 1 is a bus line. Anything else is
    // passed over. Top and bottom are put in order, so the direction a line was drawn in does not
    // matter.
    static std::vector<PageMarks> marks(const RecordedDocument& doc)
    {
        std::vector<PageMarks> pages;
        for (int i = 0; i < doc.pageCount(); ++i) {
            // Pages without marks are kept as well, so that the index in the result is the page
            // number.
            PageMarks m;
            for (const PaintOp& op : doc.page(i)) {
                if (op.kind == PaintOp::Kind::Ellipse && op.state.penColour == QColor(Qt::black))
                    m.symbolTops.push_back(op.points[0].y());
                if (op.kind == PaintOp::Kind::Line && op.points[0].x() == op.points[1].x() &&
                    op.state.penColour == cables::busColour(1))
                    m.busLines.emplace_back(std::min(op.points[0].y(), op.points[1].y()),
                                            std::max(op.points[0].y(), op.points[1].y()));
            }
            pages.push_back(m);
        }
        return pages;
    }
};

TEST_P(TerminalPrintTest, TheSelectedComponentFromBothSides)
{
    // A "#" stands in place of the component for the cabinet's own row, and in place of the
    // terminal for the component's own row.
    row(u"S1"_s, u"#"_s, QString());
    row(u"S1"_s, u"K1"_s, u"#"_s, {.text = u"Rele for pumpe"_s});
    row(u"S1"_s, u"K1"_s, u"A1"_s,
        {.to_cabinet = u"S2"_s,
         .to_component = u"X5"_s,
         .to_terminal = u"7"_s,
         .text = u"Spole"_s,
         .cable = u"W12"_s,
         .colour = u"Rød"_s});
    row(u"S1"_s, u"K1"_s, u"JORD"_s, {.colour = u"gulgrønn"_s});
    // Stored under S3.K9.4 but connected to S1.K1.14. The list for S1.K1 must therefore find it by
    // its far end and print it turned round: terminal 14, with S3.K9.4 opposite.
    row(u"S3"_s, u"K9"_s, u"4"_s,
        {.to_cabinet = u"S1"_s, .to_component = u"K1"_s, .to_terminal = u"14"_s, .text = u"Fra tavle 3"_s});
    row(u"S3"_s, u"K9"_s, u"5"_s, {.text = u"Hører ikke med"_s});
    ASSERT_TRUE(tableops::setIndex(dm->KabelTable, u"SORTERING"_s));
    settings().setUserName(u"KARI"_s);

    ASSERT_TRUE(print({.cabinet = u"S1"_s, .component = u"K1"_s}));
    const QString text = pdfText();
    for (const QString& expected :
         {u"S1.K1"_s, u"Elektro Test AS"_s, u"Database:Tavlorinken"_s, u"Navn:KARI"_s, u"Rele for pumpe"_s,
          u"A1"_s, u"S2.X5.7"_s, u"Spole"_s, u"W12"_s, u"Rød"_s, u"JORD"_s, u"gulgrønn"_s, u"14"_s,
          u"S3.K9.4"_s, u"Fra tavle 3"_s})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    // S3.K9.5 has no connection to S1.K1, so it must stay out of this list.
    EXPECT_FALSE(text.contains(u"Hører ikke med"_s));

    // The selection with the range on: every row of the range from its own side, under the cabinet.
    ASSERT_TRUE(print({.cabinet = u"S3"_s, .component = u"K9"_s, .selection = true, .rangeOn = true}));
    const QString all = pdfText();
    EXPECT_TRUE(all.contains(u"Hører ikke med"_s));
    EXPECT_TRUE(all.contains(u"S1.K1.14"_s)); // S3.K9.4 printed from its own side
    settings().writeString(u"Skriver_VisDialog"_s, u"0"_s);
    printer.cancel = true;
    EXPECT_FALSE(print({.cabinet = u"S1"_s, .component = u"K1"_s}));
}

// Each row's bus lines stand on the row's own page, between its top and the next row, at any
// resolution: none runs up into the page header after a page break.
TEST_P(TerminalPrintTest, BusLinesStayWithTheirRowAcrossPageBreaks)
{
    // The row both crosses and connects to bus 1, the bus whose colour marks() looks for.
    qint64 word = cables::withBusCrossing(0, 1, true);
    word = cables::withConnectedBus(word, 1);
    // The numbers are padded to three digits so that sorting them as text, 001 to 130, is also
    // sorting them by number.
    for (int i = 1; i <= 130; ++i)
        row(u"S1"_s, u"K1"_s, QString::number(i).rightJustified(3, u'0'), {.word = double(word)});
    ASSERT_TRUE(tableops::setIndex(dm->KabelTable, u"SORTERING"_s));
    for (int dpi : {300, 600}) {
        // This printer lives for one pass of the loop, so the shared destination must be set back
        // to the fixture's printer after the loop, or it would point to a destroyed object.
        TestPrinter sharp(home.file(u"skarp.pdf"_s), dpi);
        setPrintDestination(&sharp);
        ASSERT_TRUE(print({.cabinet = u"S1"_s, .component = u"K1"_s}));
        const std::vector<PageMarks> pages = marks(sharp.last);
        ASSERT_GE(pages.size(), 3u) << dpi;
        size_t lines = 0;
        for (const PageMarks& page : pages) {
            // The smallest element is dereferenced next, which needs at least one symbol on the
            // page.
            ASSERT_FALSE(page.symbolTops.empty());
            // A symbol begins 8 layout pixels below the top of its row. The layout counts in 300
            // dpi, so that is 8 device pixels at 300 and 16 at 600.
            const int firstRowTop =
                *std::min_element(page.symbolTops.begin(), page.symbolTops.end()) - 8 * dpi / 300;
            for (const auto& [top, bottom] : page.busLines) {
                EXPECT_GE(top, firstRowTop) << dpi;
                EXPECT_LT(bottom, sharp.last.geometry().pagePx.height()) << dpi;
            }
            lines += page.busLines.size();
        }
        EXPECT_EQ(lines, 130u) << dpi; // every row's, none lost at a break
        // Scaled: the symbol stands 302 layout pixels right of the left margin.
        const QList<PaintOp>& first = sharp.last.page(0);
        const auto symbol = std::find_if(first.begin(), first.end(),
                                         [](const PaintOp& op) { return op.kind == PaintOp::Kind::Ellipse; });
        ASSERT_NE(symbol, first.end());
        // The same scaling across the page: 302 device pixels at 300 dpi, 604 at 600.
        EXPECT_EQ(symbol->points[0].x() - prnproc().state().LeftMargin, 302 * dpi / 300) << dpi;
    }
    setPrintDestination(&printer);
}

TAV_RULES_BACKENDS(TerminalPrintTest);

} // namespace
