/*
 * Prints trips as mileage lists through the shared list printer. Both public print functions end
 * in printEmployees, which sets up the printer, starts the list and calls printEmployee for one
 * employee after another. That function opens its own filtered view of the trips, writes a line
 * per trip while adding up the sums, and finishes with the block to be signed. The helpers share
 * the printer object and its state (Y, margins, line step), so they only make sense between
 * BeginList and EndList. A page begun in mid-list gets the employee's heading again.
 */
#include "kmprint.h"

#include "core/settings.h"
#include "data/rules/monthnames.h"
#include "data/rules/ownview.h"
#include "data/table/table.h"
#include "print/columntext.h"
#include "print/painttarget.h"
#include "print/prnproc.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace tav {

namespace {

// The space kept free at the foot of each page, in millimetres.
constexpr double kBottomMarginMm = 27;
// Wide enough for all three supplements, "henger,utstyr,skogsvei", and a space.
constexpr int kSupplementsWidth = 24;

// The supplement sums overlap and need not add up to total: a 40 km trip with both trailer and
// forest road adds 40 to total, to trailer and to forest.
struct MileageSums
{
    double total = 0;
    double trailer = 0;
    double equipment = 0;
    double forest = 0;
    double passengerKm = 0;
};

bool flag(const table::Table& t, const QString& name)
{
    return t.field(name).asBoolean();
}

QString supplements(const table::Table& t)
{
    QStringList parts;
    if (flag(t, u"HENGER"_s))
        parts << u"henger"_s;
    if (flag(t, u"UTSTYRFRAK"_s))
        parts << u"utstyr"_s;
    if (flag(t, u"SKOGSVEI"_s))
        parts << u"skogsvei"_s;
    return parts.join(u',');
}

// Passenger kilometres are distance times passengers: 30 km with 2 passengers adds 60. A count
// below 1 adds nothing.
void add(MileageSums& sums, const table::Table& t)
{
    const double km = t.field(u"KMTOTAL"_s).asFloat();
    sums.total += km;
    if (flag(t, u"HENGER"_s))
        sums.trailer += km;
    if (flag(t, u"UTSTYRFRAK"_s))
        sums.equipment += km;
    if (flag(t, u"SKOGSVEI"_s))
        sums.forest += km;
    const int passengers = t.field(u"PASSASJERE"_s).asInteger();
    if (passengers >= 1)
        sums.passengerKm += km * passengers;
}

// Draws just above the current Y and leaves Y alone, so the line takes no room from the text. The
// left margin also serves as the right one.
void rule()
{
    Prnproc& p = prnproc();
    const ListState& s = p.state();
    PaintTarget& canvas = p.canvas();
    canvas.drawLine(QPoint(s.LeftMargin, s.Y - 3), QPoint(canvas.pageWidth() - s.LeftMargin, s.Y - 3));
}

void heading(const rules::Employee& e, int month, int year)
{
    Prnproc& p = prnproc();
    p.SetBold(true);
    p.UseArialFont(12);
    // The month counts from 1, so 13 picks index 12, "Hele året"; value() gives an empty text for
    // an index outside the list.
    p.PrintLine(u"Tidsrom: "_s + mileageMonthChoices().value(month - 1) + u" "_s + QString::number(year));
    p.PrintLine(u"Ansatt : "_s + e.number + u", "_s + e.name);
    p.PrintLine(u"Bilnr. : "_s + e.car);
    p.UseBodyFont();
    p.PrintLine(
        u"                                                            Km.stand    Km.stand    Totalt      Andre"_s);
    // The spacing of these titles follows the column widths in mileageLine; change the two
    // together.
    p.PrintLine(
        u"Dato      Reisested                                         start       slutt       Km          tillegg                 Passasjerer Kunde"_s);
    p.SetBold(false);
    rule();
}

void sumBlock(const MileageSums& sums, const rules::Employee& e, int month, int year)
{
    Prnproc& p = prnproc();
    const QStringList lines{
        u"antall kilometere: "_s + FormatNumber(10, 0, sums.total),
        u"herav med henger : "_s + FormatNumber(10, 0, sums.trailer) + u"                  KONTROLLERT:"_s,
        u"          utstyr : "_s + FormatNumber(10, 0, sums.equipment) +
            u"                              -----------------------------"_s,
        u"        skogsvei : "_s + FormatNumber(10, 0, sums.forest) + u"                         DATO:"_s,
        u"     passasjerer : "_s + FormatNumber(10, 0, sums.passengerKm) +
            u"                              -----------------------------"_s,
    };
    // The block stays together: it starts a new page when it would run into the foot.
    if (p.state().Y + (lines.size() + 1) * p.state().LineStep > p.PageEnd()) {
        // Five lines plus one spare make six line steps: with Y at 1000 and a step of 40 the block
        // needs room down to 1240.
        p.NewListPage();
        heading(e, month, year);
    }
    rule();
    // Bold is set only here because heading() switches it off again at its end.
    p.SetBold(true);
    for (const QString& line : lines)
        p.PrintLine(line);
    rule();
    p.SetBold(false);
}

void printEmployee(const table::Table& km, const rules::Employee& e, int month, int year)
{
    QString filter = rules::employeeMonthFilter(e.initials, year, month);
    // The brackets keep an OR in the list's own filter from letting in other employees' trips, as
    // AND binds tighter than OR.
    if (km.isFiltered() && !km.filter().trimmed().isEmpty())
        filter = u"("_s + km.filter() + u") AND "_s + filter;
    auto trips = rules::openOwnView(km, filter, {u"DATO"_s});

    Prnproc& p = prnproc();
    heading(e, month, year);
    MileageSums sums;
    int printed = 0;
    for (trips->first(); !trips->eof(); trips->next()) {
        add(sums, *trips);
        if (!p.PrintLine(mileageLine(*trips))) {
            // The trip is not printed again on the new page, so the loop counts on PrintLine
            // having written the line even when it returns false.
            p.NewListPage();
            heading(e, month, year);
        }
        // Rules follow trips 3, 6, 9 and so on; the count runs on across page breaks.
        if (++printed % 3 == 0)
            rule();
    }
    sumBlock(sums, e, month, year);
}

bool printEmployees(const table::Table& km, const std::vector<rules::Employee>& employees, int month,
                    int year)
{
    Prnproc& p = prnproc();
    if (!p.SetupPrinter())
        return false;
    p.setLandscape(true);
    p.BeginList(settings().readString(u"Firma_Navn"_s), u"KILOMETERLISTE"_s);
    const int bottom = p.state().BottomMargin;
    // Millimetres to device dots: at 300 dpi, 27 mm gives 27 * 300 / 25.4 = 318.9, rounded to 319.
    p.state().BottomMargin = int(std::lround(kBottomMarginMm * p.canvas().dpi() / 25.4));
    p.PrintPageHeader();
    bool first = true;
    for (const rules::Employee& e : employees) {
        // The first employee uses the page that PrintPageHeader has already begun; a page change
        // here would leave that one without trips.
        if (!first)
            p.NewListPage();
        first = false;
        printEmployee(km, e, month, year);
    }
    // The margin belongs to the shared printer state, so the former value is put back for later
    // lists.
    p.state().BottomMargin = bottom;
    p.EndList();
    return true;
}

} // namespace

// An entry's index plus one is the month number the print functions take, which puts the appended
// "Hele året" at 13, kWholeYear.
QStringList mileageMonthChoices()
{
    return rules::monthNames() << u"Hele året"_s;
}

// Fixed-width columns line up under the titles in heading(). Fewer than one passenger shows as
// "-", padded to the same 12 places as a number.
QString mileageLine(const table::Table& t)
{
    const int passengers = t.field(u"PASSASJERE"_s).asInteger();
    return t.field(u"DATO"_s).asString() + u"  "_s +
           PadRight(t.field(u"REISEFRA"_s).asString() + u" - "_s + t.field(u"REISETIL"_s).asString(), 50) +
           PadRight(t.field(u"KMSTART"_s).asString(), 12) + PadRight(t.field(u"KMSLUTT"_s).asString(), 12) +
           FormatNumber(8, 0, t.field(u"KMTOTAL"_s).asFloat()) + u"    "_s +
           PadRight(supplements(t), kSupplementsWidth) +
           PadRight(passengers < 1 ? u"-"_s : FormatNumber(4, 0, passengers), 12) +
           t.field(u"NAVN"_s).asString();
}

bool printMileage(const table::Table& km, const rules::Employee& employee, int month, int year)
{
    return printEmployees(km, {employee}, month, year);
}

bool printMileageAll(const table::Table& km, const std::vector<rules::Employee>& employees, int month,
                     int year)
{
    return printEmployees(km, employees, month, year);
}

} // namespace tav
