/*
 * Tests the print layer from fonts to finished PDF. Drawing calls on a RecordingTarget are kept
 * page by page in a RecordedDocument, which can be dumped as text or written out by writePdf. The
 * tests check that font names resolve to installed fonts, that measures follow the resolution,
 * that the dump is exact and that the PDF holds the text on the right pages. They need the named
 * fonts and the pdftotext program on the machine.
 */
#include "print/documentoutput.h"
#include "print/printfont.h"
#include "print/recordingtarget.h"

#include "support/testhome.h"

#include <QFontInfo>
#include <QProcess>

#include <gtest/gtest.h>

using namespace tav;

namespace {

// Runs pdftotext, where the last "-" sends the text to standard output, and waits up to 30
// seconds. If the program cannot start the result is empty, and the page count check then fails.
QString pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(PrintFonts, NamedFacesResolveToInstalledFonts)
{
    struct
    {
        const char* face;
        const char* family;
    } cases[] = {{"Arial", "Liberation Sans"},
                 {"Courier New", "Liberation Mono"},
                 {"Times New Roman", "Liberation Serif"},
                 {"Arial Black", "DejaVu Sans"}};
    for (const auto& c : cases) {
        // QFontInfo describes the font that is really used, not the one asked for, so the result
        // depends on what is installed.
        const QFontInfo info(printFont(QString::fromLatin1(c.face), 12, 300));
        EXPECT_EQ(info.family(), QString::fromLatin1(c.family)) << c.face;
    }
    // The substitute family is an ordinary sans serif, so the heavy look of Arial Black has to
    // come from the weight.
    EXPECT_GE(QFontInfo(printFont(QStringLiteral("Arial Black"), 12, 300)).weight(), int(QFont::Bold));
    EXPECT_TRUE(QFontInfo(printFont(QStringLiteral("Courier New"), 8, 300)).fixedPitch());
}

TEST(PaintTarget, MeasuresInDevicePixelsOfItsResolution)
{
    RecordingTarget low(PageGeometry::a4(300, false));
    RecordingTarget high(PageGeometry::a4(1200, false));
    low.setFont(QStringLiteral("Courier New"), 12);
    high.setFont(QStringLiteral("Courier New"), 12);
    // 1200 dpi is four times 300 dpi, so the same text is four times as high in pixels. The
    // tolerance of 4 allows for one pixel of rounding at the low resolution.
    EXPECT_NEAR(high.textHeight(QStringLiteral("ABCJabcj")), 4 * low.textHeight(QStringLiteral("ABCJabcj")),
                4);
    // A4 is 210 by 297 mm: 210 / 25.4 * 300 is about 2480 and 297 / 25.4 * 300 about 3508.
    EXPECT_EQ(low.geometry().pagePx, QSize(2480, 3508));
    EXPECT_TRUE(PageGeometry::a4(300, true).landscape());
}

TEST(RecordedDocument, KeepsPagesAndDumpsStateWhereItChanges)
{
    RecordingTarget t(PageGeometry{100, QSize(800, 1100)});
    t.setFont(QStringLiteral("Arial"), 10);
    t.drawText(QPoint(10, 20), QStringLiteral("første"));
    t.drawText(QPoint(10, 40), QStringLiteral("andre \"sitat\""));
    t.setBrush(Qt::yellow);
    t.fillRect(QPoint(0, 0), QPoint(50, 10));
    t.newPage();
    t.setPen(Qt::red, 3);
    t.drawLine(QPoint(1, 2), QPoint(3, 4));
    EXPECT_EQ(t.pageNumber(), 2);
    const RecordedDocument& doc = t.document();
    ASSERT_EQ(doc.pageCount(), 2);
    // State is written just before the first drawing that uses it, and again only when it has
    // changed. The second text therefore repeats no font, and the default black pen first appears
    // ahead of the fill. Page 2 shows the new pen but neither font nor brush, as those did not
    // change.
    EXPECT_EQ(doc.dump(), QStringLiteral("dpi 100 page 800x1100\n"
                                         "page 1\n"
                                         "font \"Arial\" 10pt\n"
                                         "textcolour #000000\n"
                                         "background #ffffff\n"
                                         "text 10,20 \"første\"\n"
                                         "text 10,40 \"andre \\\"sitat\\\"\"\n"
                                         "pen #000000 1 solid\n"
                                         "brush #ffff00 solid\n"
                                         "fill 0,0 50,10\n"
                                         "page 2\n"
                                         "pen #ff0000 3 solid\n"
                                         "line 1,2 3,4\n"));
}

TEST(DocumentOutput, PdfFileHoldsEveryPageWithItsText)
{
    test::TestHome home;
    RecordingTarget t(PageGeometry::a4(1200, false));
    t.setFont(QStringLiteral("Courier New"), 10);
    // At 1200 dpi this point lies one inch from the left and top edges.
    t.drawText(QPoint(1200, 1200), QStringLiteral("Side en ÆØÅ"));
    t.newPage();
    t.drawText(QPoint(1200, 1200), QStringLiteral("Side to"));
    const QString path = home.file(QStringLiteral("ut.pdf"));
    ASSERT_TRUE(writePdf(t.document(), path, QStringLiteral("Tittel")));
    const QString text = pdfText(path);
    // pdftotext ends each page with a form feed, so two pages split into three parts, the last one
    // empty. That is why at least two are asked for and not exactly two.
    const QStringList pages = text.split(u'\f');
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("Side en ÆØÅ"))) << text.toStdString();
    EXPECT_TRUE(pages.at(1).contains(QStringLiteral("Side to"))) << text.toStdString();
}

} // namespace
