/*
 * Drives the preview window by finding its actions, label and button by object name, then checks
 * the shared page state, the stored settings and the captured print jobs. The window shows one of
 * two sources: a drawing made by the shared DrawProc, opened with showDrawing, or a finished
 * recorded document, opened with showDocument. Zoom, rotation and the two procedures live in a
 * state that outlives the window, so the fixture puts it back after a test. The last test leaves
 * the window out and prints through a real QPrinter.
 */
#include "print/recordingtarget.h"
#include "print/ui/printerdestination.h"
#include "print/ui/printform.h"
#include "print/utskrift.h"

#include "printfixture.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <memory>

using namespace tav;

namespace {

class PreviewWindow : public test::PrintTest
{
protected:
    // The initializer copies the state before the body changes it; taken afterwards, the copy
    // would make the destructor restore zoom 5 instead of the earlier value.
    PreviewWindow() : saved(utskrift().state())
    {
        utskrift().state().Zoom = 5;
        utskrift().state().Rotated = false;
    }
    // Also removes a DrawProc or ClickProc set by the test, whose captured references point at
    // locals of a test body that has ended.
    ~PreviewWindow() override { utskrift().state() = saved; }

    // ASSERT_NE leaves with a plain return and so needs a void function; a missing action ends
    // this helper but not the calling test.
    void trigger(TPrintForm& form, const char* name)
    {
        QAction* action = form.findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
    static QWidget* paintBox(TPrintForm& form)
    {
        return form.findChild<QWidget*>(QStringLiteral("PaintBox"));
    }

    PageState saved;
};

TEST_F(PreviewWindow, MenuAndZoomCommands)
{
    set("PreViewZoom", 7);
    // The setting has to be written before the window is built, since building it replaces the
    // fixture's zoom 5 with the stored 7. Holding the window by pointer lets the test destroy it
    // halfway and look at what that stores.
    auto form = std::make_unique<TPrintForm>();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Forhåndsvisning"));
    EXPECT_EQ(utskrift().state().Zoom, 7);
    QMenu* popup = form->findChild<QMenu*>(QStringLiteral("PopupMenu1"));
    ASSERT_NE(popup, nullptr);
    QStringList items;
    for (QAction* a : popup->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(items.mid(0, 6),
              (QStringList{QStringLiteral("Oppdater"), QStringLiteral("Utskrift"), QStringLiteral("-"),
                           QStringLiteral("Zoom"), QStringLiteral("Roter"), QStringLiteral("-")}));

    form->showDrawing();
    // Zoom is pixels per millimetre of a 210 by 297 sheet, so zoom 7 gives a box of 1470 by 2079
    // pixels.
    EXPECT_EQ(paintBox(*form)->size(), QSize(7 * 210, 7 * 297));
    trigger(*form, "Zoomin1");
    EXPECT_EQ(utskrift().state().Zoom, 8);
    EXPECT_EQ(paintBox(*form)->size(), QSize(8 * 210, 8 * 297));
    // Starting from the lowest zoom, zooming out must stay at 1; a zoom of 0 would leave a box
    // without size.
    utskrift().state().Zoom = 1;
    trigger(*form, "Zoomut1");
    EXPECT_EQ(utskrift().state().Zoom, 1);
    const QSize screen = form->screen()->geometry().size();
    trigger(*form, "Helesiden1");
    // The division rounds down: a screen 1080 pixels high gives 1080 / 297 = 3. One lower than 297
    // would give 0, hence the floor of 1.
    EXPECT_EQ(utskrift().state().Zoom, qMax(1, screen.height() / 297));
    trigger(*form, "Sidebredde1");
    EXPECT_EQ(utskrift().state().Zoom, qMax(1, screen.width() / 210));
    trigger(*form, "Roter1");
    EXPECT_TRUE(utskrift().state().Rotated);
    EXPECT_TRUE(settings().readBool(QStringLiteral("RotatedView")));
    const int zoom = utskrift().state().Zoom;
    EXPECT_EQ(paintBox(*form)->size(), QSize(zoom * 297, zoom * 210));

    form->move(30, 40);
    form->resize(640, 500);
    // Destroying the window stores its zoom and size, so it must be gone before the next window is
    // built to read them.
    form.reset();
    EXPECT_EQ(settings().readInt(QStringLiteral("PreViewZoom")), zoom);
    TPrintForm again;
    EXPECT_EQ(again.size(), QSize(640, 500)) << "window record UTSKRIFTFORM";
    EXPECT_TRUE(utskrift().state().Rotated);
}

TEST_F(PreviewWindow, PagesThroughADrawnDocument)
{
    utskrift().state().DrawProc = [] {
        Utskrift& u = utskrift();
        for (int page = 1; page <= 3; ++page) {
            // A new page is started between pages, not before the first, so three rounds give
            // exactly three pages.
            if (page > 1)
                u.DrawNewPage();
            u.PageLetterhead(QStringLiteral("Side %1").arg(page), false);
        }
    };
    TPrintForm form;
    form.showDrawing();
    // grab() paints the box at once without an event loop, so the page count is read after a
    // paint.
    paintBox(form)->grab();
    EXPECT_EQ(form.pageCount(), 3);
    QLabel* label = form.findChild<QLabel*>(QStringLiteral("SideLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Side 1 av 3"));
    trigger(form, "NesteSide1");
    trigger(form, "NesteSide1");
    // The third step has nowhere to go: the zero-based index runs 0, 1, 2 and stays at 2, which
    // the label shows as page 3.
    trigger(form, "NesteSide1");
    EXPECT_EQ(form.pageIndex(), 2);
    EXPECT_EQ(label->text(), QStringLiteral("Side 3 av 3"));
    trigger(form, "ForrigeSide1");
    EXPECT_EQ(form.pageIndex(), 1);
    const QImage shown = paintBox(form)->grab().toImage();
    EXPECT_FALSE(shown.isNull());

    trigger(form, "Utskrift1");
    ASSERT_EQ(destination.printed.size(), 1);
    EXPECT_EQ(destination.printed.first().pageCount(), 3);
}

TEST_F(PreviewWindow, LeftClickReachesTheClickHandler)
{
    QList<QPoint> clicks;
    utskrift().state().ClickProc = [&](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
        clicks.append({x, y});
    };
    TPrintForm form;
    form.showDrawing();
    QWidget* box = paintBox(form);
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(200, 300), box->mapToGlobal(QPointF(200, 300)),
                          button, button, Qt::NoModifier);
        // sendEvent returns after delivery, so both presses have been handled when the list is
        // compared, and the right one must have left no entry.
        QApplication::sendEvent(box, &press);
    }
    EXPECT_EQ(clicks, QList<QPoint>{QPoint(200 - utskrift().state().LeftPx, 300 - utskrift().state().TopPx)});
}

TEST_F(PreviewWindow, ShowsAListDocumentAndPrintsIt)
{
    RecordingTarget list(PageGeometry::a4(300, false));
    list.drawText(QPoint(300, 300), QStringLiteral("liste"));
    list.newPage();
    TPrintForm form;
    form.showDocument(list.document(), QStringLiteral("Timeliste"));
    EXPECT_TRUE(form.showsDocument());
    EXPECT_EQ(form.pageCount(), 2);
    // A recorded document is scaled from its own resolution: 2480 * 5 * 25.4 / 300 = 1049.87 is
    // cut to 1049, one pixel less than the 1050 of a drawing at the same zoom.
    EXPECT_EQ(paintBox(form)->size(), QSize(int(2480 * 5 * 25.4 / 300), int(3508 * 5 * 25.4 / 300)));
    paintBox(form)->grab();
    trigger(form, "Utskrift1");
    ASSERT_EQ(destination.printed.size(), 1);
    EXPECT_EQ(destination.titles.first(), QStringLiteral("Timeliste"));
}

TEST_F(PreviewWindow, OverAModalWindowItTakesInputFitsTheScreenAndCloses)
{
    RecordingTarget list(PageGeometry::a4(300, false));
    list.drawText(QPoint(300, 300), QStringLiteral("liste"));
    QDialog modal; // a list window shown modally
    modal.setModal(true);
    modal.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &modal);
    TPrintForm form;
    form.showDocument(list.document(), QStringLiteral("Timeliste"));
    EXPECT_EQ(QApplication::activeModalWidget(), &form) << "the preview is blocked by the modal window";
    const QRect free = form.screen()->availableGeometry();
    EXPECT_TRUE(free.contains(form.frameGeometry())) << "the preview runs off the screen";
    QLabel* label = form.findChild<QLabel*>(QStringLiteral("SideLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), QStringLiteral("Side 1 av 1"));
    EXPECT_FALSE(form.testAttribute(Qt::WA_QuitOnClose)) << "an open preview keeps the program running";
    const QString folder = QStringLiteral(TAV_SCREENSHOT_DIR);
    // Saving an image does not create folders, so the folder must exist first.
    QDir().mkpath(folder);
    for (const QSize& screen : {QSize(1366, 768), QSize(1024, 768)}) {
        modal.resize(screen.width() - 100, screen.height() - 100);
        // The window sizes imitate the two screens while the real one stays as it is: 1366 by 768
        // gives a preview of 910 by 708.
        form.resize(screen.width() * 2 / 3, screen.height() - 60);
        QApplication::processEvents();
        EXPECT_TRUE(label->isVisible());
        EXPECT_TRUE(form.grab().save(folder + QStringLiteral("/forhandsvisning-%1.png").arg(screen.width())));
    }
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), &modal);

    // Shown again, its close button closes it; opened with no modal window it is modal no more.
    modal.hide();
    form.showDocument(list.document(), QStringLiteral("Timeliste"));
    // Modality is settled anew when a document is shown, so the modal state from the first showing
    // must not stick.
    EXPECT_EQ(form.windowModality(), Qt::NonModal);
    form.findChild<QPushButton*>(QStringLiteral("LukkKnapp"))->click();
    EXPECT_FALSE(form.isVisible());
}

TEST_F(PreviewWindow, PrinterDestinationWritesThroughQPrinterInPdfMode)
{
    PrinterDestination printer;
    // PDF output lets QPrinter run to the end without a physical printer.
    printer.printer().setOutputFormat(QPrinter::PdfFormat);
    const QString path = home.file(QStringLiteral("skriver.pdf"));
    printer.printer().setOutputFileName(path);
    printer.setLandscape(true);
    EXPECT_TRUE(printer.landscape());
    const PageGeometry g = printer.geometry();
    EXPECT_EQ(g.dpi, printer.printer().resolution());
    EXPECT_TRUE(g.landscape());
    // The recording uses the printer's own geometry, so its coordinates are printer pixels and the
    // text below starts one inch from the left and top.
    RecordingTarget list(g);
    list.setFont(QStringLiteral("Arial"), 12);
    list.drawText(QPoint(g.dpi, g.dpi), QStringLiteral("Skrevet gjennom skriveren"));
    ASSERT_TRUE(printer.print(list.document(), QStringLiteral("Prøve")));
    EXPECT_TRUE(pdfText(path).contains(QStringLiteral("Skrevet gjennom skriveren")));
}

} // namespace
