/*
 * Prints two lists of hours records through the shared list printer: a quick list and a wide
 * landscape list with totals. Both ask for the printer first, start the list, send one text line
 * per record through walk and then end the list. The columns line up by fixed-width formatting, so
 * the line functions, the heading text and the totals line depend on one another's widths.
 */
#include "timeprint.h"

#include "core/settings.h"
#include "data/table/detachedcontrols.h"
#include "data/table/table.h"
#include "print/columntext.h"
#include "print/painttarget.h"
#include "print/prnproc.h"

using namespace Qt::StringLiterals;

namespace tav {

namespace {

double number(const table::Table& t, const QString& field)
{
    return t.field(field).asFloat();
}

// The hours of an external record count in full, overtime included: 7.5 + 1 + 0.5 gives 9 away.
// They are part of the other three columns, so the grand total leaves them out.
double awayHours(const table::Table& t)
{
    if (!t.field(u"EKSTERN"_s).asBoolean())
        return 0;
    return number(t, u"TIMER"_s) + number(t, u"OVERTID_50"_s) + number(t, u"OVERTID_10"_s);
}

void beginList()
{
    Prnproc& p = prnproc();
    p.BeginList(settings().readString(u"Firma_Navn"_s), u"TIMELISTE"_s);
    p.PrintPageHeader();
}

// Walks the records the table shows, in its order, with its bound controls detached.
template <class Visit> void walk(table::Table& t, Visit visit)
{
    if (!t.isOpen() || t.isEmpty())
        return;
    // The guard lives until the loop has ended. visit must leave the cursor alone, since walk
    // itself steps from record to record.
    const table::DetachedControls off(t);
    t.first();
    while (!t.eof()) {
        visit();
        t.next();
    }
}

void hoursHeading(const QString& caption)
{
    Prnproc& p = prnproc();
    p.SetBold(true);
    p.UseArialFont(12);
    p.PrintLine(caption);
    p.PrintLine(QString());
    p.UseBodyFont();
    p.PrintLine(hoursListHeading());
    p.SetBold(false);
}

// A rule across the page just above the current line's bottom.
void rule()
{
    Prnproc& p = prnproc();
    const ListState& s = p.state();
    PaintTarget& canvas = p.canvas();
    // The left margin serves on the right side too, so the rule is centred on the page.
    canvas.drawLine(QPoint(s.LeftMargin, s.Y - 3), QPoint(canvas.pageWidth() - s.LeftMargin, s.Y - 3));
}

} // namespace

QString timeListLine(const table::Table& t)
{
    return t.field(u"DATO"_s).asString() + u" "_s + t.field(u"FRA"_s).asString() + u" "_s +
           t.field(u"TIL"_s).asString() + FormatNumber(6, 2, number(t, u"TIMER"_s)) + u" "_s +
           t.field(u"TEKST"_s).asString();
}

bool printTimeList(table::Table& timer, const QString& caption)
{
    Prnproc& p = prnproc();
    if (!p.SetupPrinter())
        return false;
    beginList();
    p.SetBold(true);
    p.UseArialFont(12);
    p.PrintLine(caption);
    p.SetBold(false);
    p.UseBodyFont();
    p.PrintLine(QString());
    walk(timer, [&] {
        // When PrintLine returns false a new page begins; the same line is not sent again.
        if (!p.PrintLine(timeListLine(timer)))
            p.NewListPage();
    });
    p.EndList();
    return true;
}

QString hoursListHeading()
{
    return u"Dato      Navn   timer     50%    100%   borte  prosjekt     ordre    utstyr utstyrdel tekst"_s;
}

QString hoursListLine(const table::Table& t)
{
    // A date text of 8 characters, 2 spaces, 4 for the initials and 8 for TIMER end at column 22.
    // The heading ends the word timer there, and the totals line ends its first number there.
    QString line = t.field(u"DATO"_s).asString() + u"  "_s + PadRight(t.field(u"INITIALER"_s).asString(), 4);
    for (double x :
         {number(t, u"TIMER"_s), number(t, u"OVERTID_50"_s), number(t, u"OVERTID_10"_s), awayHours(t)})
        line += FormatNumber(8, 1, x);
    for (const QString& f : {u"PROSJEKTNR"_s, u"SYSTEMNR"_s, u"UTSTYRNR"_s, u"UTSTYRDEL"_s})
        line += FormatNumber(10, 0, number(t, f));
    return line + u" "_s + t.field(u"TEKST"_s).asString();
}

bool printHoursList(table::Table& timer, const QString& caption)
{
    Prnproc& p = prnproc();
    if (!p.SetupPrinter())
        return false;
    p.setLandscape(true);
    beginList();
    hoursHeading(caption);
    rule();

    double normal = 0;
    double half = 0;
    double full = 0;
    double away = 0;
    int lines = 0;
    walk(timer, [&] {
        normal += number(timer, u"TIMER"_s);
        half += number(timer, u"OVERTID_50"_s);
        full += number(timer, u"OVERTID_10"_s);
        away += awayHours(timer);
        if (!p.PrintLine(hoursListLine(timer))) {
            p.NewListPage();
            hoursHeading(caption);
            rule();
        }
        // Counted over the whole list and not per page: rules follow records 3, 6, 9 and so on,
        // and a new page does not restart the count.
        if (++lines % 3 == 0)
            rule();
    });
    rule();
    p.SetBold(true);
    p.PrintLine(FormatNumber(22, 1, normal) + FormatNumber(8, 1, half) + FormatNumber(8, 1, full) +
                FormatNumber(8, 1, away));
    rule();
    p.PrintLine(FormatNumber(22, 1, normal + half + full) + u" timer totalt"_s);
    p.SetBold(false);
    p.EndList();
    return true;
}

} // namespace tav
