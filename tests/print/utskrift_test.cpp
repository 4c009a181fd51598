/*
 * Checks the page drawer that serves both printer and preview. A test puts a drawing procedure in
 * the shared state; PrintDrawing or drawPreview sets up the view and the target, runs the
 * procedure and yields a recorded document. Positions are counted in a grid unit derived from the
 * page width or the zoom, so the expected pixels are worked out from the state left by the last
 * run. The fixture saves that state first and restores it afterwards.
 */
#include "print/documentoutput.h"
#include "print/painttarget.h"
#include "print/testpage.h"
#include "print/utskrift.h"

#include "printfixture.h"

#include <QImage>
#include <QPainter>

using namespace tav;

namespace {

class PageDrawer : public test::PrintTest
{
protected:
    // The copy is taken before the first change. Clearing ClickProc matters to the click test,
    // which starts by checking what happens without a handler.
    PageDrawer()
    {
        PageState& s = u.state();
        saved = s;
        s.Zoom = 5;
        s.Rotated = false;
        s.JobTitle = QStringLiteral("utskrift");
        s.DrawProc = drawTestPage;
        s.ClickProc = {};
    }
    ~PageDrawer() override { u.state() = saved; }

    // Runs proc onto a printer page of the destination (300 dpi A4) and returns the document.
    RecordedDocument printed(std::function<void()> proc)
    {
        // Counting from the earlier number lets a test print several times. If nothing was
        // printed, an empty document is returned in place of reading from an empty list.
        const auto before = destination.printed.size();
        u.state().DrawProc = std::move(proc);
        u.PrintDrawing();
        EXPECT_EQ(destination.printed.size(), before + 1);
        return destination.printed.isEmpty() ? RecordedDocument() : destination.printed.last();
    }

    Utskrift& u = utskrift();
    PageState saved;
};

TEST_F(PageDrawer, ViewOfPrinterAndPreview)
{
    // This flag decides whether ResetView measures the printer's page or the preview box.
    u.state().Printing = true;
    u.ResetView();
    const PageState& s = u.state();
    // Integer division gives 11 pixels a unit. The margins then fall at 165 and 110, the right
    // edge at 2480 - 110 - 1 = 2369 and the bottom at 3508 - 220 - 1 = 3287.
    EXPECT_EQ(s.Unit, 2480 / 210);
    EXPECT_EQ(s.LeftPx, 15 * s.Unit);
    EXPECT_EQ(s.TopPx, 10 * s.Unit);
    EXPECT_EQ(s.RightPx, 2480 - 10 * s.Unit - 1);
    EXPECT_EQ(s.BottomPx, 3508 - 20 * s.Unit - 1);
    EXPECT_EQ(s.HalfWidth, ((s.RightPx - s.LeftPx) / 2) / s.Unit);
    EXPECT_EQ(s.RightCol, s.RightPx / s.Unit);

    u.state().Printing = false;
    u.state().Rotated = true;
    u.ResetView();
    EXPECT_EQ(u.boxSize(), QSize(5 * 297, 5 * 210));
    EXPECT_EQ(u.state().Unit, 5);
    // In a rotated preview the box is 1050 high and the unit is the zoom, so the last row is (1050
    // - 100 - 1) / 5 = 189.
    EXPECT_EQ(u.state().BottomRow, (5 * 210 - 20 * 5 - 1) / 5);
}

TEST_F(PageDrawer, ZoomCommands)
{
    PageState& s = u.state();
    s.Zoom = 1;
    u.zoomOut();
    EXPECT_EQ(s.Zoom, 1);
    u.zoomIn();
    u.zoomIn();
    EXPECT_EQ(s.Zoom, 3);
    EXPECT_EQ(u.boxSize(), QSize(3 * 210, 3 * 297));
    // The argument is the screen size in pixels: 1024 / 297 = 3 for the height, and 1280 / 210 = 6
    // for the width below.
    u.zoomWholePage(1024);
    EXPECT_EQ(s.Zoom, 3);
    u.zoomPageWidth(1280);
    EXPECT_EQ(s.Zoom, 6);
    u.rotate();
    EXPECT_TRUE(s.Rotated);
    EXPECT_TRUE(settings().readBool(QStringLiteral("RotatedView")));
    // Rotated, the sides change places: the height gives 1024 / 210 = 4 and the width 1280 / 297 =
    // 4.
    u.zoomWholePage(1024);
    EXPECT_EQ(s.Zoom, 4);
    u.zoomPageWidth(1280);
    EXPECT_EQ(s.Zoom, 4);
    u.rotate();
    EXPECT_FALSE(settings().readBool(QStringLiteral("RotatedView")));
}

TEST_F(PageDrawer, LetterheadWithFirmLineUnderTheTitleOrInTheFooter)
{
    set("Skriver_HeaderFont", QStringLiteral("Times New Roman"));
    set("Skriver_Font", QStringLiteral("Arial"));
    set("Firma_Kontonr", QStringLiteral("1234.56.78901"));
    const RecordedDocument inline_ = printed([this] {
        u.PageLetterhead(QStringLiteral("Produktkort"), false);
        u.TextAt(0, QStringLiteral("første linje"));
    });
    const RecordedDocument footer = printed([this] { u.PageLetterhead(QStringLiteral("Firmakort"), true); });
    // The letterhead's title has replaced the fixture's job title, so each job is named after its
    // page.
    EXPECT_EQ(destination.titles, (QStringList{QStringLiteral("Produktkort"), QStringLiteral("Firmakort")}));
    expectGolden(QStringLiteral("letterhead"), inline_.dump() + footer.dump());
    const QString firmLine =
        QStringLiteral("Elektro Test AS 7010 Trondheim Telefon: 73 00 00 00 Org.nr: 999 888 777 "
                       " Kontonr.:1234.56.78901");
    EXPECT_TRUE(footer.dump().contains(u'"' + firmLine + u'"'));
    for (const PaintOp& op : footer.page(0)) {
        if (op.text == firmLine) {
            // In the footer form the firm line lies below the bottom margin, outside the area for
            // ordinary text.
            EXPECT_GT(op.points.at(0).y(), u.state().BottomPx);
        }
    }
    EXPECT_TRUE(u.state().JobTitle.isEmpty()) << "the title is used once";
}

TEST_F(PageDrawer, PrePrintedLetterSheetsGetTheTitleAndRoomForTheLogo)
{
    set("Skriver_FortryktHeader", 1);
    set("PrnLHJH", 1);
    int rowAfter = 0;
    // Printed twice with different settings; the row reached is carried out through the captured
    // reference because the document does not hold it.
    auto letterhead = [this, &rowAfter] {
        u.PageLetterhead(QStringLiteral("Produktkort"), false);
        rowAfter = u.state().Y;
    };
    printed(letterhead);
    const int withoutLogo = rowAfter;
    set("Skriver_Logojustering", 3);
    const RecordedDocument doc = printed(letterhead);
    EXPECT_FALSE(doc.dump().contains(QStringLiteral("Elektro Test AS")));
    // The firm's details are already on the sheet, so the title must be the only thing drawn.
    ASSERT_EQ(doc.page(0).size(), 1);
    const PaintOp& title = doc.page(0).first();
    EXPECT_EQ(title.text, QStringLiteral("Produktkort"));
    EXPECT_GT(title.points.at(0).x(), 1500) << "right-aligned";
    // The adjustment is counted in lines: 3 moves the start of the text down by three line
    // heights.
    EXPECT_EQ(rowAfter, withoutLogo + 3 * u.state().LineHeight);
}

TEST_F(PageDrawer, FormHeader)
{
    set("Skriver_HeaderFont", QStringLiteral("Arial"));
    const RecordedDocument doc = printed([this] { u.FormHeader(QStringLiteral("Servicerapport")); });
    expectGolden(QStringLiteral("form_header"), doc.dump());
    const QString dump = doc.dump();
    // The line break ties the brush to the operation right after it, so the green must belong to
    // the rounded box itself.
    EXPECT_TRUE(dump.contains(QStringLiteral("brush #008000 solid\nroundrect")));
    EXPECT_TRUE(dump.contains(QStringLiteral("pen #b0ffff 1 solid")));
    EXPECT_TRUE(dump.contains(QStringLiteral("\"org.nr.:\"")));
    EXPECT_TRUE(dump.contains(QStringLiteral("\"post@elektrotest.no\"")));
}

TEST_F(PageDrawer, TestPageGoldenAndPdf)
{
    set("Skriver_Font", QStringLiteral("Arial"));
    destination.setPath(home.file(QStringLiteral("testside.pdf")));
    const RecordedDocument doc = printed(drawTestPage);
    expectGolden(QStringLiteral("test_page"), doc.dump());
    const QString text = pdfText(destination.path());
    for (const char* expected : {"Test utskrift", "Elektro Test AS", "TESTING", "Samme vertikale linje",
                                 "Testing 1234", "tegningskilde: TEST", "Dette er en test 123 ÆØÅ"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    if (const QByteArray png = qgetenv("TAV_TEST_PAGE_PNG"); !png.isEmpty()) {
        // QFile::copy does not overwrite, so an older file is removed first. Without the
        // environment variable the page is not copied.
        QFile::remove(QString::fromLocal8Bit(png));
        QFile::copy(destination.path(), QString::fromLocal8Bit(png));
    }
}

TEST_F(PageDrawer, ArrowsBoxesAndBands)
{
    const RecordedDocument doc = printed([this] {
        u.SetColumn(0);
        u.SetRow(0);
        u.SetFont(QStringLiteral("Arial"), 10);
        u.BlockArrow(10, 10, 4, 3);
        u.BlockArrow(30, 10, 4, 5);
        u.BlockArrow(50, 10, 4, 1);
        u.CheckBox(0, QStringLiteral("Utført"), true);
        u.CheckBox(40, QStringLiteral("Ikke utført"), false);
        u.NewLines(2);
        u.SectionBand(QStringLiteral("Deler"));
    });
    const PageState& s = u.state();
    // The corner is given in grid units from the margin, and the division turns the margin back
    // into units: x is 10 + 15 = 25 and y is 10 + 10 = 20.
    const int x0 = 10 + s.LeftPx / s.Unit;
    const int y0 = 10 + s.TopPx / s.Unit;
    // The outline starts and ends at the same point, which closes it. It is 10 units long, the
    // shaft reaches 2 units to either side and the head 6; with 11 pixels a unit the first point
    // is (319, 198).
    QList<QPoint> right{{x0 + 4, y0 - 2}, {x0, y0 - 2},  {x0, y0 + 2},     {x0 + 4, y0 + 2},
                        {x0 + 4, y0 + 6}, {x0 + 10, y0}, {x0 + 4, y0 - 6}, {x0 + 4, y0 - 2}};
    for (QPoint& p : right)
        p *= s.Unit;
    int polylines = 0, crossed = 0, bands = 0;
    for (const PaintOp& op : doc.page(0)) {
        // The counter is raised only for polylines, since the kind is tested first, so the points
        // are compared for the first arrow alone.
        if (op.kind == PaintOp::Kind::Polyline && ++polylines == 1) {
            EXPECT_EQ(op.points, right);
        }
        if (op.kind == PaintOp::Kind::Line)
            ++crossed;
        if (op.kind == PaintOp::Kind::Rectangle && op.state.brushColour == QColor(192, 192, 192))
            ++bands;
    }
    EXPECT_EQ(polylines, 2) << "direction 1 draws nothing";
    EXPECT_EQ(crossed, 2) << "only the checked box is crossed";
    EXPECT_EQ(bands, 1);
}

TEST_F(PageDrawer, TextRightEndsShortOfTheRightMargin)
{
    int right = 0, indent = 7;
    printed([&] {
        u.SetColumn(0);
        u.SetRow(0);
        u.SetFont(QStringLiteral("Arial"), 12);
        u.TextRight(indent, QStringLiteral("Høyre"));
        // The width must be measured inside the procedure, because the target exists only while
        // drawing.
        right = u.state().Target->textWidth(QStringLiteral("Høyre"));
    });
    const PageState& s = u.state();
    const QPoint at = destination.printed.last().page(0).first().points.at(0);
    const int end = at.x() + right;
    // The end may lie up to two units short of the wanted place: with indent 7 and 11 pixels a
    // unit, between 2369 - 99 = 2270 and 2369 - 77 = 2292.
    EXPECT_LE(end, s.RightPx - indent * s.Unit);
    EXPECT_GE(end, s.RightPx - (indent + 2) * s.Unit);
}

TEST_F(PageDrawer, PreviewKeepsEveryPage)
{
    u.state().DrawProc = [this] {
        u.PageLetterhead(QStringLiteral("Lang liste"), false);
        for (int i = 0; i < 200; ++i) {
            // Room is tested before a line is drawn, and the new page gets its letterhead before
            // that same line, so no line is lost at a break.
            if (u.NoRoomFor(2)) {
                u.DrawNewPage();
                u.PageLetterhead(QStringLiteral("Lang liste"), false);
            }
            u.TextAt(0, QStringLiteral("linje %1").arg(i));
            u.NewLines(1);
        }
    };
    const RecordedDocument onScreen = u.drawPreview();
    EXPECT_GE(onScreen.pageCount(), 3);
    EXPECT_EQ(onScreen.geometry().pagePx, QSize(5 * 210, 5 * 297));
    EXPECT_TRUE(onScreen.dump().contains(QStringLiteral("\"linje 199\"")));

    // The same procedure runs again for the printer, with other page measures, and must break into
    // pages there too.
    u.PrintDrawing();
    ASSERT_EQ(destination.printed.size(), 1);
    EXPECT_GE(destination.printed.last().pageCount(), 3);
}

TEST_F(PageDrawer, PreviewFontsKeepTheirSizeRelativeToThePage)
{
    int previewPoints = 0;
    u.state().DrawProc = [&] {
        u.SetFont(QStringLiteral("Arial"), 10);
        previewPoints = u.state().Target->state().fontPoints;
    };
    u.state().Zoom = 4;
    u.drawPreview();
    EXPECT_EQ(previewPoints, 10); // round(10 / 3.85 * 4)
    u.state().Zoom = 8;
    u.drawPreview();
    // At zoom 8 the same rule gives 10 / 3.85 * 8 = 20.78, rounded to 21.
    EXPECT_EQ(previewPoints, 21);
}

TEST_F(PageDrawer, CancelledPrintDrawsNothingAndTitleIsUsedOnce)
{
    destination.setPath(home.file(QStringLiteral("tittel.pdf")));
    destination.answer = PrintChoice::Cancelled;
    // Cancelling must leave the title in place for a later attempt.
    u.PrintDrawing();
    EXPECT_TRUE(destination.printed.isEmpty());
    EXPECT_EQ(u.state().JobTitle, QStringLiteral("utskrift"));

    destination.answer = PrintChoice::Print;
    u.state().DrawProc = [this] { u.TextAt(0, QStringLiteral("uten topp")); };
    u.PrintDrawing();
    // The first job used up the title, so the second is sent with an empty one.
    u.PrintDrawing();
    EXPECT_EQ(destination.titles, (QStringList{QStringLiteral("utskrift"), QString()}));
    EXPECT_EQ(destination.lastTitle(), QStringLiteral("utskrift")) << "the printer keeps its previous title";
    EXPECT_FALSE(u.state().Printing);
    EXPECT_EQ(u.state().Target, nullptr);
}

TEST_F(PageDrawer, ClicksReachTheHandlerRelativeToTheMargins)
{
    // Sets the margins for the current zoom, which the click positions are measured from.
    u.ResetView();
    QList<QPoint> clicks;
    EXPECT_FALSE(u.click(Qt::LeftButton, {}, 100, 100)) << "no handler: the preview beeps";
    u.state().ClickProc = [&](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
        clicks.append({x, y});
    };
    EXPECT_TRUE(u.click(Qt::LeftButton, {}, 100, 100));
    // Another button is refused even with a handler in place, and the list below must hold the
    // left click alone.
    EXPECT_FALSE(u.click(Qt::RightButton, {}, 100, 100));
    EXPECT_EQ(clicks, QList<QPoint>{QPoint(100 - u.state().LeftPx, 100 - u.state().TopPx)});
}

} // namespace
