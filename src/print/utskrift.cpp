/*
 * Draws forms on an A4 page addressed in columns and rows of a millimetre, for preview and printer
 * alike. ResetView works out Unit, the pixels per column, and the margins; drawing calls turn
 * columns and rows into pixels and send them to the current target. drawPreview and PrintDrawing
 * put a recording target in place, run DrawProc and remove the target again, so drawing outside
 * such a run leaves no marks. X and Y in the shared state are a moving cursor that most positions
 * count from.
 */
#include "utskrift.h"

#include "print/previewhost.h"
#include "print/printdestination.h"
#include "print/recordingtarget.h"
#include "print/standardsettings.h"
#include "print/testpage.h"

#include <cmath>

namespace tav {

namespace {

const QString kLineHeightText = QStringLiteral("@My");
constexpr int kPreviewDpi = 96; // the screen size that the preview's font scaling assumes

// A font setting that is missing or empty falls back to Arial.
QString face(const char* key)
{
    const QString value = standardString(QString::fromLatin1(key));
    return value.isEmpty() ? QStringLiteral("Arial") : value;
}

QString firm(const char* key)
{
    return standardString(QString::fromLatin1(key));
}

// In the default rounding mode ties go to the even number: 2.5 gives 2 and 3.5 gives 4.
int roundHalfEven(double value)
{
    return int(std::nearbyint(value));
}

// The style is an index into this table, so the order is fixed: 7 gives diagonal crosses. A number
// outside 0 to 7 gives a solid fill.
Qt::BrushStyle hatchStyle(int style)
{
    static constexpr Qt::BrushStyle styles[] = {Qt::SolidPattern, Qt::NoBrush,         Qt::HorPattern,
                                                Qt::VerPattern,   Qt::FDiagPattern,    Qt::BDiagPattern,
                                                Qt::CrossPattern, Qt::DiagCrossPattern};
    return style >= 0 && style < 8 ? styles[style] : Qt::SolidPattern;
}

} // namespace

Utskrift& Utskrift::instance()
{
    static Utskrift drawer;
    return drawer;
}

Utskrift::Utskrift()
{
    // Gives the drawer something to draw until another procedure is installed.
    m_state.DrawProc = drawTestPage;
}

// Counts from the cursor, not from the page edge: with X at 20 and Unit 4, column 3 lands at (3 +
// 20) * 4 = 92 pixels.
QPoint Utskrift::px(int column, int row) const
{
    return QPoint((column + m_state.X) * m_state.Unit, (row + m_state.Y) * m_state.Unit);
}

void Utskrift::updateLineHeight()
{
    // Whole units, with 1 added so that the division cannot leave a line too low: 17 pixels at
    // Unit 4 give 4 + 1 = 5.
    m_state.LineHeight = target()->textHeight(kLineHeightText) / m_state.Unit + 1;
}

void Utskrift::ShowPreview()
{
    m_state.Printing = false;
    if (PreviewHost* host = previewHost())
        host->showDrawing();
}

// For the preview, Unit is the zoom: 4 gives a page of 840 by 1188 pixels. For the printer, the
// short side is divided by 210 and cut to a whole number, so 4800 pixels give 22, and never less
// than 1. The cursor ends at the top left margin.
void Utskrift::ResetView()
{
    PageState& s = m_state;
    if (s.Printing) {
        PrintDestination& destination = printDestination();
        // The orientation is set first, because the geometry read next depends on it.
        destination.setLandscape(s.Rotated);
        m_box = destination.geometry().pagePx;
        s.Unit = qMax(1, (s.Rotated ? m_box.height() : m_box.width()) / 210);
    } else {
        m_box = s.Rotated ? QSize(s.Zoom * 297, s.Zoom * 210) : QSize(s.Zoom * 210, s.Zoom * 297);
        s.Unit = s.Zoom;
    }
    s.X = standardInt(QStringLiteral("Skriver_VenstreMarg"));
    s.Y = standardInt(QStringLiteral("Skriver_ToppMarg"));
    s.LeftPx = s.X * s.Unit;
    s.TopPx = s.Y * s.Unit;
    // The last pixel inside the margin: 840 wide with a margin of 10 at Unit 4 gives 840 - 40 - 1
    // = 799, and RightCol becomes 199.
    s.RightPx = m_box.width() - standardInt(QStringLiteral("Skriver_HoyreMarg")) * s.Unit - 1;
    s.BottomPx = m_box.height() - standardInt(QStringLiteral("Skriver_BunnMarg")) * s.Unit - 1;
    s.HalfWidth = ((s.RightPx - s.LeftPx) / 2) / s.Unit;
    s.RightCol = s.RightPx / s.Unit;
    s.BottomRow = s.BottomPx / s.Unit;
}

RecordedDocument Utskrift::drawPreview()
{
    PageState& s = m_state;
    s.Printing = false;
    // Must come before the target is built, which takes its page size from m_box.
    ResetView();
    RecordingTarget page(PageGeometry{kPreviewDpi, m_box});
    s.Target = &page;
    if (s.DrawProc)
        s.DrawProc();
    // The target is a local, so the pointer is cleared before it goes out of scope.
    s.Target = nullptr;
    return page.takeDocument();
}

void Utskrift::PrintDrawing()
{
    PrintDestination& destination = printDestination();
    // The dialog comes first, since it can change the printer and page that the layout below
    // reads.
    if (destination.askUser(false) == PrintChoice::Cancelled)
        return;
    PageState& s = m_state;
    // Set before ResetView, which then measures the printer's page, and before drawing, where
    // SetFontSize then uses true point sizes.
    s.Printing = true;
    ResetView();
    RecordingTarget printer(destination.geometry());
    s.Target = &printer;
    if (s.DrawProc)
        s.DrawProc();
    // A header drawn by the procedure may have named the job; an empty title keeps the previous one.
    destination.print(printer.document(), s.JobTitle);
    // Cleared so that the next job does not inherit this title.
    s.JobTitle.clear();
    s.Target = nullptr;
    s.Printing = false;
}

void Utskrift::zoomIn()
{
    ++m_state.Zoom;
    ResetView();
}

void Utskrift::zoomOut()
{
    // Zoom becomes Unit in the preview, and Unit is a divisor, so it stops at 1.
    if (m_state.Zoom > 1)
        --m_state.Zoom;
    ResetView();
}

void Utskrift::zoomWholePage(int screenHeight)
{
    // A screen 1080 high gives 1080 / 297 = 3 upright and 1080 / 210 = 5 rotated; a very small
    // screen still gives 1.
    m_state.Zoom = qMax(1, screenHeight / (m_state.Rotated ? 210 : 297));
    ResetView();
}

void Utskrift::zoomPageWidth(int screenWidth)
{
    // A screen 1920 wide gives 1920 / 210 = 9 upright and 1920 / 297 = 6 rotated.
    m_state.Zoom = qMax(1, screenWidth / (m_state.Rotated ? 297 : 210));
    ResetView();
}

void Utskrift::rotate()
{
    m_state.Rotated = !m_state.Rotated;
    ResetView();
    writeStandardBool(QStringLiteral("RotatedView"), m_state.Rotated);
}

bool Utskrift::click(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y)
{
    if (button != Qt::LeftButton || !m_state.ClickProc)
        return false;
    // The position is passed on in pixels, counted from the margin corner rather than the page
    // corner.
    m_state.ClickProc(button, modifiers, x - m_state.LeftPx, y - m_state.TopPx);
    return true;
}

void Utskrift::SetColumn(int column)
{
    // Column 0 is the left margin. LeftPx / Unit turns the margin back into columns: 80 / 4 = 20,
    // so SetColumn(10) sets X to 30.
    m_state.X = column + m_state.LeftPx / m_state.Unit;
}

void Utskrift::SetRow(int row)
{
    m_state.Y = row + m_state.TopPx / m_state.Unit;
}

void Utskrift::NewLines(double lines)
{
    // Fractions of a line are allowed: half a line of height 5 from row 20 is 22.5, which rounds
    // to 22.
    m_state.Y = roundHalfEven(m_state.LineHeight * lines + m_state.Y);
}

// Measured from the cursor: 2 lines of height 5 from row 280 end at row 290, or 1160 pixels at
// Unit 4, which does not fit when BottomPx is 1147.
bool Utskrift::NoRoomFor(double lines) const
{
    return (lines * m_state.LineHeight + m_state.Y) * m_state.Unit >= m_state.BottomPx;
}

void Utskrift::DrawNewPage()
{
    // The preview keeps every page too, so it can be paged through like the printout.
    if (target())
        target()->newPage();
    SetColumn(0);
    SetRow(0);
}

void Utskrift::DrawText(int column, int row, const QString& text)
{
    if (!target())
        return;
    target()->drawText(px(column, row), text);
    // SetFontSize alone does not refresh the line height, so it is taken here from the font in
    // use, ready for NewLines.
    updateLineHeight();
    // A running maximum in whole units; a caller that wants the width of certain texts sets it to
    // 0 first, as FormHeader does.
    m_state.WidestText = qMax(m_state.WidestText, target()->textWidth(text) / m_state.Unit);
}

void Utskrift::TextAt(int column, const QString& text)
{
    DrawText(column + 1, 0, text);
}

void Utskrift::TextRight(int indent, const QString& text)
{
    if (!target())
        return;
    // The width left between the margins beside the text, in columns. Margins at 80 and 799, a
    // text of 119 pixels and Unit 4 give 600 / 4 = 150, so an indent of 10 draws at column 139.
    // That column counts from X, so the text lines up with the right margin when the cursor is at
    // column 0.
    const int room = (m_state.RightPx - (target()->textWidth(text) + m_state.LeftPx)) / m_state.Unit;
    DrawText(room - indent - 1, 0, text);
}

void Utskrift::TextRotated(int angle, int column, int row, const QString& text)
{
    if (!target())
        return;
    target()->drawTextRotated(px(column, row), angle, text);
    updateLineHeight();
    m_state.WidestText = qMax(m_state.WidestText, target()->textWidth(text) / m_state.Unit);
}

void Utskrift::SetFont(const QString& fontFace, int points)
{
    if (!target())
        return;
    target()->setFontFace(fontFace);
    // Face and size are both set before the line height is measured, since it depends on them.
    SetFontSize(points);
    updateLineHeight();
}

// The printer gets the points as they are, while the preview scales them with Unit: 10 points give
// 10 at Unit 4 and 21 at Unit 8.
void Utskrift::SetFontSize(int points)
{
    if (!target())
        return;
    // Preview text keeps its size relative to the page at every zoom.
    target()->setFontSize(m_state.Printing ? points : roundHalfEven(points / 3.85 * m_state.Unit));
}

// The width grows in steps of three units and is at least 1 pixel: n = 2 gives 1 at Unit 2, 2 at
// Unit 4 and 14 at Unit 22.
void Utskrift::SetPenWidth(int n)
{
    if (target())
        target()->setPenWidth(qMax(1, n * (m_state.Unit / 3)));
}

void Utskrift::SetTextColour(const QColor& colour)
{
    if (target())
        target()->setFontColour(colour);
}

void Utskrift::SetFillColour(const QColor& colour)
{
    if (target())
        target()->setBrushColour(colour);
}

// All four styles are set on each call, so 0 turns them all off.
void Utskrift::SetFontStyle(int styles)
{
    if (target())
        target()->setFontStyle(styles & StyleBold, styles & StyleItalic, styles & StyleUnderline,
                               styles & StyleStrikeOut);
}

// The last two arguments are distances from the start, unlike the corner pairs of DrawEllipse.
void Utskrift::DrawLine(int column, int row, int dx, int dy)
{
    if (target())
        target()->drawLine(px(column, row), px(column + dx, row + dy));
}

void Utskrift::DrawEllipse(int c1, int r1, int c2, int r2)
{
    if (target())
        target()->drawEllipse(px(c1, r1), px(c2, r2));
}

void Utskrift::DrawArc(int c1, int r1, int c2, int r2, int c3, int r3, int c4, int r4)
{
    if (target())
        target()->drawArc(px(c1, r1), px(c2, r2), px(c3, r3), px(c4, r4));
}

void Utskrift::PageFrame()
{
    if (!target())
        return;
    SetPenWidth(2);
    target()->setPenColour(Qt::black);
    target()->drawRectangle(QPoint(m_state.LeftPx, m_state.TopPx), QPoint(m_state.RightPx, m_state.BottomPx));
}

// Leaves a black pen and a solid white brush whatever was set before, so a caller with other
// colours has to set them again.
void Utskrift::HatchedBox(int c1, int r1, int c2, int r2, int style)
{
    PaintTarget* t = target();
    if (!t)
        return;
    t->setBrush(Qt::black, hatchStyle(style));
    t->setPenColour(Qt::white);
    t->drawRectangle(px(c1, r1), px(c2, r2));
    t->setPenColour(Qt::black);
    t->setBrush(Qt::white, Qt::SolidPattern);
}

// The grid runs from the cursor to RightCol and BottomRow, so a caller limits it by changing these
// first. A step of zero or less is refused, as the loops would not advance.
void Utskrift::GridPaper(int step, const QColor& colour)
{
    PaintTarget* t = target();
    if (!t || step <= 0)
        return;
    const PageState& s = m_state;
    const QColor previous = t->state().penColour;
    t->setPen(colour, 1, t->state().penStyle);
    for (int c = s.X; c <= s.RightCol; c += step)
        t->drawLine(QPoint(c * s.Unit, s.Y * s.Unit), QPoint(c * s.Unit, s.BottomRow * s.Unit));
    for (int r = s.Y; r <= s.BottomRow; r += step)
        t->drawLine(QPoint((s.X + 1) * s.Unit, r * s.Unit), QPoint(s.RightCol * s.Unit, r * s.Unit));
    // Only the colour is put back; the pen width stays at 1.
    t->setPenColour(previous);
}

void Utskrift::CheckBox(int column, const QString& label, bool checked)
{
    PaintTarget* t = target();
    if (!t)
        return;
    const PageState& s = m_state;
    const int left = (column + 1) * s.Unit + s.LeftPx;
    const int top = s.Y * s.Unit + s.LineHeight / 4;
    // Slightly less than a line: LineHeight 5 at Unit 4 gives (5 - 1) * 4 = 16 pixels.
    const int side = (s.LineHeight - s.LineHeight / 3) * s.Unit;
    t->drawRectangle(QPoint(left, top), QPoint(left + side, top + side));
    if (checked) {
        t->drawLine(QPoint(left, top), QPoint(left + side, top + side));
        t->drawLine(QPoint(left, top + side), QPoint(left + side, top));
    }
    TextAt(column + s.LineHeight, label);
}

// Works in columns and rows and scales to pixels at the end. Direction 3 points right and 5 points
// down; others draw nothing. With size 2 to the right, h is 1: the shaft is 2 columns long and 2
// rows high, and the tip lies 5 columns from the start. The last point repeats the first, because
// a polyline does not close itself.
void Utskrift::BlockArrow(int column, int row, int size, int direction)
{
    PaintTarget* t = target();
    if (!t)
        return;
    const int x0 = column + m_state.X;
    const int y0 = row + m_state.Y;
    const int s = size;
    const int h = s / 2;
    QList<QPoint> mm;
    if (direction == 3)
        mm = {{x0 + s, y0 - h},         {x0, y0 - h},         {x0, y0 - h + s},     {x0 + s, y0 - h + s},
              {x0 + s, y0 - h + 2 * s}, {x0 + 2 * s + h, y0}, {x0 + s, y0 - h - s}, {x0 + s, y0 - h}};
    else if (direction == 5)
        mm = {{x0 - h, y0 + s},         {x0 - h, y0},         {x0 - h + s, y0},     {x0 - h + s, y0 + s},
              {x0 - h + 2 * s, y0 + s}, {x0, y0 + 2 * s + h}, {x0 - h - s, y0 + s}, {x0 - h, y0 + s}};
    else
        return;
    for (QPoint& p : mm)
        p *= m_state.Unit;
    t->drawPolyline(mm);
}

void Utskrift::SectionBand(const QString& title)
{
    PaintTarget* t = target();
    if (!t)
        return;
    const PageState& s = m_state;
    t->setFontColour(Qt::black);
    t->setBrushColour(QColor(192, 192, 192));
    // The band's height comes from the line height, so it is refreshed for the font in use.
    updateLineHeight();
    // Drawn before the title, which would otherwise be covered by the fill.
    t->drawRectangle(QPoint(s.LeftPx, s.Y * s.Unit - s.Unit / 4),
                     QPoint(s.RightPx, (s.Y + s.LineHeight) * s.Unit));
    TextAt(0, title);
    t->setBrushColour(Qt::white);
    NewLines(1);
}

void Utskrift::PageLetterhead(const QString& title, bool infoInFooter)
{
    PaintTarget* t = target();
    if (!t)
        return;
    // PrintDrawing hands this to the destination as the name of the job once the procedure has
    // run.
    m_state.JobTitle = title;
    QString firmLine = firm("Firma_Navn") + u' ' + firm("Firma_PostNr") + u' ' + firm("Firma_PostSted") +
                       QStringLiteral(" Telefon: ") + firm("Firma_Telefon");
    if (!firm("Firma_Telefax").isEmpty())
        firmLine += QStringLiteral(" Telefax: ") + firm("Firma_Telefax");
    firmLine += QStringLiteral(" Org.nr: ") + firm("Firma_OrgNr") + QStringLiteral("  Kontonr.:") +
                firm("Firma_Kontonr");
    firmLine.truncate(255);

    SetColumn(0);
    SetRow(0);
    t->setPenWidth(1);
    SetFont(face("Skriver_HeaderFont"), 20);
    // On preprinted paper the firm's name and details are left out and only the title is drawn, to
    // the right or left by another setting.
    const bool preprinted = standardInt(QStringLiteral("Skriver_FortryktHeader")) == 1;
    if (preprinted) {
        if (standardInt(QStringLiteral("PrnLHJH")) == 1)
            TextRight(0, title);
        else
            TextAt(0, title);
        NewLines(1);
        SetFont(face("Skriver_Font"), 8);
    } else {
        TextAt(0, firm("Firma_Navn"));
        TextRight(0, title);
        NewLines(1);
        SetFont(face("Skriver_Font"), 8);
        // The footer variant is placed in pixels below the bottom margin, so the cursor stays at
        // the top for the lines that follow.
        if (infoInFooter)
            t->drawText(QPoint(m_state.X * m_state.Unit, m_state.BottomPx + 10 + t->textHeight(firmLine)),
                        firmLine);
        else
            TextAt(0, firmLine);
    }
    updateLineHeight();
    NewLines(1);
    // Preprinted paper gets a further gap, counted in lines of the small font.
    if (preprinted)
        NewLines(standardInt(QStringLiteral("Skriver_Logojustering")));
}

void Utskrift::FormHeader(const QString& title)
{
    PaintTarget* t = target();
    if (!t)
        return;
    PageState& s = m_state;
    PageFrame();
    SetColumn(5);
    SetRow(25);
    // GridPaper reads these limits, so they are drawn in by 5 for the grid and put back right
    // after, before other code uses them.
    s.RightCol -= 5;
    s.BottomRow -= 5;
    GridPaper(4, QColor(0xB0, 0xFF, 0xFF));
    s.RightCol += 5;
    s.BottomRow += 5;
    SetColumn(0);
    SetRow(0);

    SetPenWidth(2);
    t->setPenColour(Qt::black);
    t->drawLine(QPoint(s.LeftPx, s.TopPx + 20 * s.Unit), QPoint(s.RightPx, s.TopPx + 20 * s.Unit));

    // The title box fills the right half of the head. Its left edge uses X, so the cursor has to
    // be at column 0 here.
    t->setBrushColour(QColor(0, 128, 0));
    t->drawRoundRect(QPoint((s.HalfWidth + s.X + 1) * s.Unit, s.TopPx + s.Unit),
                     QPoint(s.RightPx - s.Unit, s.TopPx + 19 * s.Unit), QSize(5 * s.Unit, 5 * s.Unit));
    SetFont(QStringLiteral("Arial"), 20);
    t->setFontColour(Qt::white);
    DrawText(s.HalfWidth + 4, 2, title);

    t->setBrushColour(Qt::white);
    t->setFontColour(Qt::black);
    SetFontStyle(0);
    SetFont(face("Skriver_HeaderFont"), 20);
    DrawText(4, 2, firm("Firma_Navn"));
    SetFont(QStringLiteral("Arial"), 12);
    DrawText(4, 14, firm("Firma_PostNr") + u' ' + firm("Firma_PostSted"));

    SetFont(QStringLiteral("Arial"), 6);
    SetColumn(60);
    SetRow(3);
    // Reset so that only the labels below are measured.
    s.WidestText = 0;
    for (const char* label : {"e-post:", "telefon:", "telefax:", "mobiltlf.:", "org.nr.:"}) {
        DrawText(1, 0, QString::fromUtf8(label));
        NewLines(1);
    }
    // Labels start at column 61. If the widest takes 9, the cursor goes to 71 and the values start
    // at 72, just clear of it.
    SetColumn(s.WidestText + 62);
    SetRow(3);
    // Same order as the labels, and the same start row and font, so each value lands beside its
    // label.
    for (const char* key : {"Firma_Epost", "Firma_Telefon", "Firma_Telefax", "Firma_Mobil", "Firma_OrgNr"}) {
        DrawText(1, 0, firm(key));
        NewLines(1);
    }
    // The caller's own drawing then starts from the margin corner with a thin pen.
    SetColumn(0);
    SetRow(0);
    SetPenWidth(1);
}

void Utskrift::FooterNote(const QString& text)
{
    PaintTarget* t = target();
    if (!t)
        return;
    const int width = t->textWidth(text);
    SetFont(face("Skriver_Font"), 8);
    t->setFontColour(Qt::black);
    const QString note = QString::number(m_state.HalfWidth * m_state.Unit - width / 2) + u'-' + text;
    // Placed in pixels from the margins, so the cursor does not matter. The height is that of the
    // small font set above.
    t->drawText(
        QPoint(m_state.LeftPx + 5 * m_state.Unit, m_state.BottomPx - t->textHeight(kLineHeightText) - 10),
        note);
}

} // namespace tav
