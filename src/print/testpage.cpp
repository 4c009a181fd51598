/*
 * Draws one page that exercises lines, arcs, ellipses, arrows, hatching, fonts, right-aligned text
 * and rotation. It draws on whatever target the shared drawer has at the time, so the same code
 * serves preview and printer. SetColumn and SetRow move the origin that the later calls count
 * from, so their order matters.
 */
#include "testpage.h"

#include "print/utskrift.h"

namespace tav {

void drawTestPage()
{
    Utskrift& u = utskrift();
    u.FormHeader(QStringLiteral("Test utskrift"));
    u.SetPenWidth(1);
    u.SetColumn(10);
    u.SetRow(40);
    u.DrawLine(20, 0, 140, 0);
    u.DrawLine(20, 100, 140, 0);
    u.DrawArc(0, 0, 40, 100, 20, 0, 20, 100);
    u.DrawEllipse(140, 0, 180, 100);
    u.DrawEllipse(143, 5, 177, 95);
    u.SetFont(QStringLiteral("Arial"), 10);
    u.BlockArrow(113, 10, 2, 3);
    u.SetColumn(10);
    u.SetRow(170);
    u.DrawLine(100, 0, 0, 30);
    u.SetFont(QStringLiteral("Arial Black"), 12);
    u.TextAt(10, QStringLiteral("TESTING"));
    u.HatchedBox(21, 11, 29, 19, 7);
    u.HatchedBox(21, 26, 29, 34, 7);
    // TextRight draws at the current row, so NewLines is what puts the four texts below each
    // other, spaced by the height of the font set above.
    for (const char* text : {"Test 123", "Ny linje under", "Skal være på", "Samme vertikale linje"}) {
        u.TextRight(100, QString::fromUtf8(text));
        u.NewLines(1);
    }
    u.SetFont(QStringLiteral("Arial"), 10);
    u.DrawText(38, 24, QStringLiteral("Testing 1234"));
    u.FooterNote(QStringLiteral("tegningskilde: TEST"));
    // Back to the margin corner, so the samples below are placed from there and not from row 170.
    u.SetColumn(0);
    u.SetRow(0);
    u.SetFont(QStringLiteral("Courier New"), 10);
    u.DrawText(
        1, 21,
        QStringLiteral("1234567890123456789012345678901234567890123456789012345678901234567890123456789"
                       "0123456789012"));
    u.SetFont(QStringLiteral("Arial"), 22);
    u.DrawText(1, 31, QStringLiteral("Dette er en test 123 ÆØÅ xxxx Dette er en test 123 ÆØÅ"));
    u.SetFont(QStringLiteral("Times New Roman"), 16);
    u.DrawText(1, 41,
               QStringLiteral(
                   "Dette er en test 123 ÆØÅ xxxx Dette er en test 123 xxx ÆØÅ Dette er en test 123 ÆØÅ"));
    u.SetFont(QStringLiteral("Arial"), 12);
    // The angle is passed in tenths of a degree: 10 becomes 100 and 360 becomes 3600, which gives
    // 36 texts around one point.
    for (int degrees = 10; degrees <= 360; degrees += 10)
        u.TextRotated(degrees * 10, 100, 250, QStringLiteral("Rotert tekst, %1 grader").arg(degrees));
}

} // namespace tav
