/*
 * Draws two forms on a PaintTarget: one employee's pay sheet and the firm's wage costs. Positions
 * come from the PaySheetLayout passed in, so the same drawing code serves another resolution or
 * place on the page once the caller has scaled or moved a copy. A local pen shifts boxes and lines
 * by the layout's offsets and leaves texts unshifted. The order of the calls matters, since later
 * painting covers what lies under it, and font, pen, brush and weight stay set on the canvas from
 * one step to the next.
 */
#include "paysheet.h"

#include "data/rules/monthnames.h"
#include "print/columntext.h"
#include "print/painttarget.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace tav {

namespace {

const QString kArial = u"Arial"_s;
const QString kCourier = u"Courier New"_s;
constexpr int kPoints = 10;
const QColor kYellow = Qt::yellow;

// Draws at the layout's positions: texts with their top left there, lines and boxes dx left and dy up.
class SheetPen
{
public:
    // Both are kept as references, so the canvas and the layout must outlive the pen.
    SheetPen(PaintTarget& canvas, const PaySheetLayout& layout) : c(canvas), p(layout) {}

    void box(int x1, int y1, int x2, int y2) { c.drawRectangle(at(x1, y1), at(x2, y2)); }
    void line(int x1, int y1, int x2, int y2) { c.drawLine(at(x1, y1), at(x2, y2)); }
    void text(int x, int y, const QString& s) { c.drawText(QPoint(x, y), s); }
    // Courier New gives every character the same width, which lines figures up in a column. Arial
    // is set again afterwards because the labels that follow rely on it.
    void number(int x, int y, const QString& s)
    {
        c.setFontFace(kCourier);
        text(x, y, s);
        c.setFontFace(kArial);
    }
    void brush(const QColor& colour) { c.setBrush(colour, Qt::SolidPattern); }
    void bold(bool on) { c.setBold(on); }

    PaintTarget& c;
    const PaySheetLayout& p;

private:
    QPoint at(int x, int y) const { return QPoint(x - p.dx, y - p.dy); }
};

QString rowLabel(int row, const rules::PaySettings& s)
{
    if (row <= 8)
        return s.rowLabel(row);
    return row == 9 ? u"Sykelønn"_s : u"       sum"_s;
}

void drawTable(SheetPen& d, const rules::PayBasis& b, const rules::PaySettings& settings)
{
    const auto& X = d.p.X;
    const auto& Y = d.p.Y;
    const int L = d.p.L;
    d.bold(false);
    d.brush(kYellow);
    d.box(X[0], Y[0], X[9], Y[1]);
    d.box(L, Y[1], X[0], Y[10]);
    for (int k = 0; k <= 8; ++k)
        d.text(X[k], Y[0], payColumnHeading(k));

    d.brush(Qt::white);
    d.line(X[0], Y[0], X[9], Y[0]);
    // The column lines run down to Y[11] to take in the sum row, while the yellow label column
    // ends at Y[10].
    for (int k = 0; k <= 9; ++k)
        d.line(X[k], Y[0], X[k], Y[11]);

    using namespace rules;
    for (int r = 1; r <= 10; ++r) {
        // Rows count from 1 and the figures from 0: row 1 shows index 0 of the hours, and row 10,
        // labelled as the sum, index 9.
        const int col = r - 1;
        d.line(L, Y[r], X[9], Y[r]);
        d.brush(r <= 9 ? kYellow : Qt::white);
        d.text(L, Y[r], rowLabel(r, settings));
        d.brush(Qt::white);
        const auto& h = b.hours;
        d.number(X[0], Y[r], FormatNumber(6, 1, h[NormalRow][col]));
        // Sick pay shows a figure in the first column only. The grey box covers the other eight,
        // and continue keeps figures from being drawn on it.
        if (r == 9) {
            d.brush(Qt::lightGray);
            d.box(X[1], Y[9], X[9], Y[10]);
            d.brush(Qt::white);
            continue;
        }
        d.number(X[1], Y[r], FormatNumber(6, 1, h[Half][col]));
        d.number(X[2], Y[r], FormatNumber(6, 1, h[Full][col]));
        // The total leaves out away hours: 7.5 ordinary, 2 at 50% and 1 at 100% give 10.5 whatever
        // the next column holds.
        d.number(X[3], Y[r], FormatNumber(6, 1, h[NormalRow][col] + h[Half][col] + h[Full][col]));
        d.number(X[4], Y[r], FormatNumber(6, 1, h[AwayHours][col]));
        d.number(X[5], Y[r], FormatNumber(6, 0, h[AwayDays][col]));
        d.number(X[6], Y[r], FormatNumber(6, 0, b.km[CarKm][col]));
        d.number(X[7], Y[r], FormatNumber(6, 0, b.km[TrailerKm][col]));
        d.number(X[8], Y[r], FormatNumber(6, 0, b.km[PassengerKm][col]));
    }
    d.line(L, Y[1], L, Y[10]);
    d.line(L, Y[10], X[9], Y[10]);
    d.line(X[0], Y[11], X[9], Y[11]);
}

// The first remark goes directly under the heading. With both counts above zero they stand at
// Y[13] and Y[14]; with trips alone, row is still 13 and the trips move up.
void drawRemarks(SheetPen& d, const rules::PayBasis& b)
{
    int row = 13;
    if (b.hoursOutside > 0)
        d.text(d.p.X[6], d.p.Y[row++], u"Timer uten avdeling: %1"_s.arg(b.hoursOutside));
    if (b.tripsOutside > 0)
        d.text(d.p.X[6], d.p.Y[row], u"Turer uten avdeling: %1"_s.arg(b.tripsOutside));
}

} // namespace

// Each number is rounded by itself, so equal steps can come out a pixel apart: at factor 1.44 the
// X values 200, 260 and 320 become 288, 374 and 461.
PaySheetLayout PaySheetLayout::scaled(double factor) const
{
    PaySheetLayout s = *this;
    const auto scale = [factor](int v) { return int(std::lround(v * factor)); };
    s.L = scale(L);
    for (int& x : s.X)
        x = scale(x);
    for (int& y : s.Y)
        y = scale(y);
    s.dx = scale(dx);
    s.dy = scale(dy);
    return s;
}

// The offsets dx and dy are distances, not positions, so they stay as they are.
PaySheetLayout PaySheetLayout::moved(int right, int down) const
{
    PaySheetLayout s = *this;
    s.L += right;
    for (int& x : s.X)
        x += right;
    for (int& y : s.Y)
        y += down;
    return s;
}

QString payResultLabel(int index, bool salaried)
{
    static const QStringList labels{
        u"ordinære timer"_s,  u"50%"_s,         u"100%"_s,          u"bortetillegg"_s,
        u"total før skatt"_s, u"diettpenger"_s, u"km-godtgjersle"_s};
    if (index == 0 && salaried)
        return u"Fastlønn"_s;
    return labels.value(index);
}

QString payColumnHeading(int index)
{
    static const QStringList headings{u"  timer"_s, u"    50%"_s, u"   100%"_s, u"  total"_s, u"  borte"_s,
                                      u" diett"_s,  u"   km"_s,   u"henger"_s,  u"pass."_s};
    return headings.value(index);
}

void drawPaySheet(PaintTarget& canvas, const PaySheetLayout& layout, const PaySheet& sheet,
                  const rules::PaySettings& settings)
{
    SheetPen d(canvas, layout);
    const auto& X = layout.X;
    const auto& Y = layout.Y;
    const int L = layout.L;
    const rules::Employee& e = sheet.employee;
    canvas.setFont(kArial, kPoints);
    canvas.setPen(Qt::black, 1);
    drawTable(d, sheet.basis, settings);

    // The white box fills the whole area first; the yellow bands and the texts must come after it
    // or they would be painted over.
    d.brush(Qt::white);
    d.box(L, Y[12], X[9], Y[20]);
    d.bold(true);
    d.brush(kYellow);
    d.box(L, Y[12], X[9], Y[13]);
    d.box(L, Y[15], X[2], Y[16]);
    d.text(L, Y[12], u"Ansatt"_s);
    d.text(L, Y[15], u"Lønnsdata"_s);
    d.text(X[6], Y[12], u"Merknader"_s);
    d.text(X[2], Y[12], rules::monthName(sheet.month).toUpper() + u" "_s + QString::number(sheet.year));

    d.bold(false);
    d.brush(Qt::white);
    // Result 1 (index 0) stands at Y[13] and result 7 at Y[19], which leaves Y[20] as the bottom
    // edge.
    for (int j = 1; j <= 7; ++j) {
        d.text(X[2], Y[12 + j], payResultLabel(j - 1, e.salaried));
        d.number(X[4], Y[12 + j], FormatNumber(11, 2, sheet.basis.results[j - 1]));
    }
    d.line(X[2], Y[13], X[6], Y[13]);
    d.line(X[2], Y[14], X[6], Y[14]);
    d.line(X[2], Y[12], X[2], Y[20]);
    d.line(X[6], Y[12], X[6], Y[20]);
    d.line(L, Y[11], X[2], Y[11]);

    const int middle = (X[0] + L) / 2;
    d.text(L, Y[13], u"Navn:"_s);
    d.text(L, Y[14], u"Nr:"_s);
    d.text(middle, Y[13], e.name);
    d.text(middle, Y[14], e.number);
    // For a salaried employee the hourly rates are left out and the space under the heading stays
    // empty.
    if (!e.salaried) {
        d.text(L, Y[16], u"Timelønn:"_s);
        d.number(X[0], Y[16], FormatNumber(6, 2, e.hourlyWage));
        d.text(X[1], Y[16], u"kr/time"_s);
        d.text(L, Y[17], u"Bortetillegg:"_s);
        d.text(X[0], Y[17], QString::number(settings.awaySupplement));
        d.text(X[1], Y[17], settings.awayPercent ? u"%"_s : u"kr/time"_s);
        d.text(L, Y[18], u"Diettpenger:"_s);
        d.text(X[0], Y[18], settings.subsistenceText);
        d.text(X[1], Y[18], u"kr/døgn"_s);
    }
    drawRemarks(d, sheet.basis);
}

// Uses the rows of the sheet's upper box but starts at X[0], with the seven sums on the left and
// the three closing amounts from X[5].
void drawWageCosts(PaintTarget& canvas, const PaySheetLayout& layout, const rules::WageCosts& costs,
                   int month, int year, bool lastSalaried)
{
    SheetPen d(canvas, layout);
    const auto& X = layout.X;
    const auto& Y = layout.Y;
    canvas.setFont(kArial, kPoints);
    canvas.setPen(Qt::black, 1);
    d.brush(Qt::white);
    d.box(X[0], Y[12], X[9], Y[20]);
    d.bold(true);
    d.brush(kYellow);
    d.box(X[0], Y[12], X[9], Y[13]);
    d.text(X[0], Y[12], u"Kostnader lønn for "_s + rules::monthName(month) + u" "_s + QString::number(year));

    d.bold(false);
    d.brush(Qt::white);
    for (int j = 1; j <= 7; ++j) {
        d.text(X[0], Y[12 + j], payResultLabel(j - 1, lastSalaried));
        d.number(X[2], Y[12 + j], FormatNumber(11, 2, costs.sums[j - 1]));
    }
    const std::array<std::pair<QString, double>, 3> lines{
        std::pair{u"Feriepenger"_s, costs.holidayPay}, std::pair{u"Arbeidsgiveravgift"_s, costs.employerTax},
        std::pair{u"TOTALT"_s, costs.total}};
    for (int i = 0; i < 3; ++i) {
        d.text(X[5], Y[13 + i], lines[i].first);
        d.number(X[7], Y[13 + i], FormatNumber(11, 2, lines[i].second));
    }
}

} // namespace tav
