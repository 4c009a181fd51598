/*
 * Prints the terminals of one component, or of a whole range, as a drawn list with bus lines,
 * symbols and colour bars. printTerminalList() reads the rows in order and sends each to
 * printComponent() or printTerminal(), or skips it. All drawing goes through the shared prnproc(),
 * whose Y position moves down as lines are fed, so the order of drawing and feeding matters.
 * Layout turns fixed layout positions into printer pixels.
 */
#include "terminalprint.h"

#include "cableaddress.h"
#include "connectionword.h"

#include "core/settings.h"
#include "data/rules/cablerules.h"
#include "data/table/table.h"
#include "print/painttarget.h"
#include "print/prnproc.h"

#include <QDateTime>

#include <cmath>

using namespace Qt::StringLiterals;

namespace tav::cables {

namespace {

// The layout's own resolution: every position below is in pixels of a 300-dpi page.
constexpr double kLayoutDpi = 300;

// These values index the rows read through kFields, so both lists must have the same order and
// length; a field added to one alone shifts the columns.
enum Field {
    Cabinet,
    Component,
    Terminal,
    ToCabinet,
    ToComponent,
    ToTerminal,
    Text,
    Cable,
    Colour,
    Word,
    Type
};

const QStringList kFields{u"SKAPNR"_s,    u"KOMPNR"_s,    u"KLEMME"_s,  u"TILSKAPNR"_s,
                          u"TILKOMPNR"_s, u"TILKLEMME"_s, u"TEKST"_s,   u"KABELNR"_s,
                          u"FARGE"_s,     u"TYPENR"_s,    u"KOMPTYPE"_s};

// Positions on the page: x from the left margin, both scaled to the printer.
class Layout
{
public:
    // Takes the scale from the canvas as it is now: a 600-dpi printer gives 2, so 30 layout pixels
    // become 60. It is made afresh for each row, after the printer is set up.
    Layout() : m_p(prnproc()), m_canvas(m_p.canvas()), m_scale(m_canvas.dpi() / kLayoutDpi) {}

    int x(int layoutX) const { return m_p.state().LeftMargin + d(layoutX); }
    int d(int layoutPixels) const { return int(std::lround(layoutPixels * m_scale)); }
    // Never thinner than one pixel. At 100 dpi a width of 1 scales to 0.33 and rounds to 0, which
    // is raised to 1.
    int pen(int layoutWidth) const { return std::max(1, d(layoutWidth)); }
    int rightEdge() const { return m_canvas.pageWidth() - m_p.state().LeftMargin; }
    PaintTarget& canvas() const { return m_canvas; }

    // Starts at 300, to the right of the bus lines, so the rule does not run across them.
    void dottedRule(int y) const
    {
        m_canvas.setPen(Qt::black, pen(1), Qt::DotLine);
        m_canvas.drawLine(QPoint(x(300), y), QPoint(rightEdge(), y));
    }

private:
    Prnproc& m_p;
    PaintTarget& m_canvas;
    double m_scale;
};

// A false result from PrintLine() means the page is full; the page is changed at once, ready for
// the next line.
void newLine(const QString& text)
{
    if (!prnproc().PrintLine(text))
        prnproc().NewListPage();
}

void printComponent(const std::vector<QVariant>& row)
{
    Prnproc& p = prnproc();
    p.UseArialFont(12);
    p.SetBold(true);
    newLine(row[Text].toString());
    newLine(row[Type].toString());
    p.SetBold(false);
    newLine(QString());
}

void drawSymbol(const Layout& l, int y, bool earth)
{
    PaintTarget& c = l.canvas();
    if (earth) {
        c.setPen(Qt::black, l.pen(3), Qt::SolidLine);
        c.drawLine(QPoint(l.x(302), y + l.d(18)), QPoint(l.x(334), y + l.d(18)));
        c.drawLine(QPoint(l.x(310), y + l.d(26)), QPoint(l.x(326), y + l.d(26)));
        c.drawLine(QPoint(l.x(314), y + l.d(34)), QPoint(l.x(322), y + l.d(34)));
        c.drawLine(QPoint(l.x(318), y + l.d(5)), QPoint(l.x(318), y + l.d(18)));
        return;
    }
    c.setPen(Qt::black, l.pen(1), Qt::SolidLine);
    c.setBrush(Qt::white, Qt::SolidPattern);
    c.drawEllipse(QPoint(l.x(302), y + l.d(8)), QPoint(l.x(334), y + l.d(40)));
    c.drawLine(QPoint(l.x(317), y + l.d(8)), QPoint(l.x(317), y + l.d(40)));
    c.drawLine(QPoint(l.x(319), y + l.d(8)), QPoint(l.x(319), y + l.d(40)));
}

void drawColourBar(const Layout& l, int y, const QString& farge)
{
    PaintTarget& c = l.canvas();
    const QColor colour = conductorColour(farge);
    // An unknown colour name gets a white bar with a dotted frame. The name is printed below in
    // either case, so nothing is lost.
    c.setPen(Qt::black, l.pen(1), colour.isValid() ? Qt::SolidLine : Qt::DotLine);
    c.setBrush(colour.isValid() ? colour : QColor(Qt::white), Qt::SolidPattern);
    c.drawRectangle(QPoint(l.x(770), y), QPoint(l.x(1000), y + l.d(10)));
    c.setBrush(Qt::white, Qt::NoBrush);
    c.setFont(u"Arial"_s, 8);
    c.setFontStyle(false, true, false, false);
    c.drawText(QPoint(l.x(770), y + l.d(12)), farge);
    c.setFontStyle(false, false, false, false);
}

// The bus lines of the row just fed, on the page the row stands on: from the row's top down to `bottom`.
void drawBuses(const Layout& l, qint64 word, int bottom, int height)
{
    PaintTarget& c = l.canvas();
    // Each bus has its own column 30 layout pixels wide, so bus 2 stands at 60. Lines are drawn
    // the full height of the row and join those of the rows above and below.
    for (int bus = 0; bus < kBusCount; ++bus) {
        if (!crossesBus(word, bus))
            continue;
        c.setPen(busColour(bus), l.pen(1), Qt::SolidLine);
        c.drawLine(QPoint(l.x(30 * bus), bottom), QPoint(l.x(30 * bus), bottom - height));
    }
    // Negative when the terminal is on no bus; the crossing lines alone are then drawn.
    const int connected = connectedBus(word);
    if (connected < 0)
        return;
    const int y = bottom - height / 2;
    const QColor colour = busColour(connected);
    c.setPen(colour, l.pen(1), Qt::SolidLine);
    // Runs from the bus at half the row's height to 302, the left edge of the terminal symbol,
    // with a dot marking the joint.
    c.drawLine(QPoint(l.x(30 * connected), y), QPoint(l.x(302), y));
    c.setBrush(colour, Qt::SolidPattern);
    const int r = l.d(4);
    c.drawEllipse(QPoint(l.x(30 * connected) - r, y - r), QPoint(l.x(30 * connected) + r, y + r));
    c.setBrush(Qt::white, Qt::SolidPattern);
}

// Draws one connection seen from the printed component. With farSide the component stands in the
// TIL fields, so the ends are swapped: a row from S2, K9, 3 to S1, K1, 5 is printed for K1 as
// terminal 5 with S2, K9, 3 as the other end.
void printTerminal(const std::vector<QVariant>& row, bool farSide)
{
    Prnproc& p = prnproc();
    const Layout l;
    PaintTarget& c = l.canvas();
    // The top of the row must be noted before PrintLine() moves Y; the texts and the row height
    // are measured from it.
    const int y = p.state().Y;
    const QString terminal = (farSide ? row[ToTerminal] : row[Terminal]).toString();
    const QString otherEnd =
        farSide
            ? endAddress(row[Cabinet].toString(), row[Component].toString(), row[Terminal].toString())
            : endAddress(row[ToCabinet].toString(), row[ToComponent].toString(), row[ToTerminal].toString());

    drawSymbol(l, y, terminal == u"JORD"_s);
    c.setFont(u"Arial"_s, 10);
    c.setBold(true);
    c.drawText(QPoint(l.x(350), y), terminal);
    c.setBold(false);
    c.drawText(QPoint(l.x(520), y), otherEnd);
    c.drawText(QPoint(l.x(1020), y), row[Text].toString());
    c.drawText(QPoint(l.rightEdge() - l.d(300), y), row[Cable].toString());
    drawColourBar(l, y, row[Colour].toString());
    l.dottedRule(y - 1);

    p.UseArialFont(10);
    // The page change waits until the buses are drawn, since they belong on the page the row
    // stands on. If y was 400 and Y is now 450, the lines run from 450 up to 400.
    const bool room = p.PrintLine(QString());
    drawBuses(l, wordOf(row[Word].toDouble()), p.state().Y, p.state().Y - y);
    if (!room)
        p.NewListPage();
}

} // namespace

// Returns false when SetupPrinter() does, before anything is printed.
bool printTerminalList(table::Table& kabel, const TerminalPrintRequest& request)
{
    Prnproc& p = prnproc();
    if (!p.SetupPrinter())
        return false;
    // Both flags are needed; a selection without an active range falls back to the one component.
    const bool wholeRange = request.selection && request.rangeOn;
    p.BeginList(settings().readString(u"Firma_Navn"_s),
                request.selection ? request.cabinet : request.cabinet + u'.' + request.component);
    p.state().InfoLine = u"Utskrift: "_s + QDateTime::currentDateTime().toString(u"dd.MM.yyyy hh:mm:ss"_s) +
                         u"            Database:"_s + kabel.databaseName() + u"        Navn:"_s +
                         settings().userName();
    p.PrintPageHeader();
    // The filter text is passed on only while filtering is on, so one that is switched off does
    // not limit the list.
    kabel.readInOrder(kabel.isFiltered() ? kabel.filter() : QString(), kFields,
                      [&](const std::vector<QVariant>& row) {
                          if (row[Component].toString() == rules::kCableRowMarker)
                              return; // a cabinet has no terminal to draw
                          const bool own = wholeRange || (row[Cabinet].toString() == request.cabinet &&
                                                          row[Component].toString() == request.component);
                          // Tested only when the row is not the component's own, so a wire with
                          // both ends on the same component is printed once, from its own side.
                          const bool far = !own && row[ToCabinet].toString() == request.cabinet &&
                                           row[ToComponent].toString() == request.component;
                          // The marker in KLEMME singles out the component's own row, which
                          // becomes a heading instead of a terminal.
                          if (own && row[Terminal].toString() == rules::kCableRowMarker)
                              printComponent(row);
                          else if (own || far)
                              printTerminal(row, far);
                      });
    // Each terminal draws the rule above itself, so the last one needs this rule to close it
    // below.
    Layout().dottedRule(p.state().Y);
    p.EndList();
    return true;
}

} // namespace tav::cables
