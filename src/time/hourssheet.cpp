/*
 * Builds an employee's monthly hours sheet as a grid of texts and prints that grid as a ruled
 * table. buildHoursSheet makes two passes: the first folds the month's records into one row per
 * day, the second fills in days without records, removes the placeholder times and adds up the
 * sums. printHoursSheet reads no records and takes everything but the firm name and title from the
 * finished sheet.
 */
#include "hourssheet.h"

#include "data/rules/ownview.h"
#include "data/table/table.h"
#include "print/columntext.h"
#include "print/painttarget.h"
#include "print/prnproc.h"

#include "core/settings.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace tav {

namespace {

const QString kNoStart = u"NN:NN"_s; // compares above every clock time
const QString kNoEnd = u"00:00"_s;
const QString kAway = u"Borte"_s;

// These are kinds 19, 21, 24 and 25 of absenceText. Their records still set the day's date, times
// and remark, but add nothing to its hours or the sums.
bool hoursLeftOut(int type)
{
    return type == 19 || type == 21 || type == 24 || type == 25;
}

} // namespace

QString absenceText(int type)
{
    static const QStringList texts{
        u"Egenmelding"_s,       u"Sykelønn 1-3 dager"_s, u"Sykelønn 1-14 dager"_s, u"Sykelønn > 14 dager"_s,
        u"Barns sykdom"_s,      u"Omsorgpermisjon"_s,    u"Lønnet permisjon"_s,    u"Lønnet ferie"_s,
        u"Ulønnet permisjon"_s, u"SKOFT !!!!"_s};
    // Kind 16 is index 0 and 25 is index 9; value() returns an empty string outside that range, so
    // 15 (index -1) is harmless.
    return texts.value(type - 16);
}

HoursSheet buildHoursSheet(const table::Table& timer, const QString& initials, int year, int month)
{
    HoursSheet s;
    s.cells[0] = {u"dato"_s, u"fra"_s, u"til"_s, u"timer"_s, u"50%"_s, u"100%"_s, u"Merknad"_s};
    std::array<std::array<double, 3>, 32> hours{};
    // Tells a day whose counted hours add up to zero, which gets figures, from a day with none
    // counted, which stays blank.
    std::array<bool, 32> counted{};
    for (int d = 1; d <= 31; ++d) {
        s.cells[d][1] = kNoStart;
        s.cells[d][2] = kNoEnd;
    }

    auto view = rules::openOwnView(timer, rules::employeeMonthFilter(initials, year, month), {u"DATO"_s});
    const table::Table& t = *view;
    for (view->first(); !view->eof(); view->next()) {
        const QDate date = t.field(u"DATO"_s).asDateTime().date();
        auto& row = s.cells[date.day()];
        const QString from = t.field(u"FRA"_s).asString();
        const QString to = t.field(u"TIL"_s).asString();
        // Keeps the earliest start and latest end by comparing text, which needs two-digit hours.
        // Records 08:00-11:30 and 12:00-16:00 give 08:00 and 16:00; the break does not show.
        if (row[1] > from)
            row[1] = from;
        if (row[2] < to)
            row[2] = to;
        row[0] = date.toString(u"dd.MM.yyyy"_s);
        if (t.field(u"EKSTERN"_s).asBoolean())
            row[6] = kAway;
        if (!hoursLeftOut(t.field(u"TYPE"_s).asInteger())) {
            auto& h = hours[date.day()];
            h[0] += t.field(u"TIMER"_s).asFloat();
            h[1] += t.field(u"OVERTID_50"_s).asFloat();
            h[2] += t.field(u"OVERTID_10"_s).asFloat();
            counted[date.day()] = true;
        }
        // Comes after the away mark, so within one record the absence text wins; between records
        // of the same day the last remark written stays.
        if (t.field(u"TIMETYPE2"_s).asInteger() == 16)
            row[6] = absenceText(t.field(u"TYPE"_s).asInteger());
    }

    std::array<double, 3> sums{};
    int away = 0;
    for (int d = 1; d <= 31; ++d) {
        auto& row = s.cells[d];
        const QDate date(year, month, d);
        // Skips dates that do not exist, such as 31 April, and weekends; an empty date cell means
        // that the day had no record.
        if (date.isValid() && date.dayOfWeek() <= 5 && row[0].isEmpty()) {
            row[6] = u"Avspasering"_s;
            row[0] = date.toString(u"dd.MM.yyyy"_s);
        }
        if (row[1] == kNoStart)
            row[1].clear();
        if (row[2] == kNoEnd)
            row[2].clear();
        for (int k = 0; k < 3; ++k) {
            if (counted[d])
                row[3 + k] = FormatNumber(6, 2, hours[d][k]);
            sums[k] += hours[d][k];
        }
        // Counts days, not records, and only those whose final remark is still the away text.
        if (row[6] == kAway)
            ++away;
    }
    for (int k = 0; k < 3; ++k)
        s.cells[HoursSheet::kSumRow][3 + k] = FormatNumber(7, 2, sums[k]);
    s.cells[HoursSheet::kSumRow][6] = QString::number(away) + u" borte tillegg"_s;
    return s;
}

void printHoursSheet(const HoursSheet& sheet)
{
    Prnproc& p = prnproc();
    p.BeginList(settings().readString(u"Firma_Navn"_s), u"Timeliste"_s);
    p.PrintPageHeader();
    PaintTarget& c = p.canvas();
    // Treats 100 layout pixels as an inch: at 600 dpi the factor is 6, so a 64-pixel column
    // becomes 384 dots wide.
    const double scale = c.dpi() / 100.0;
    const int left = p.state().LeftMargin;
    // Read after the page header is printed, so that the table starts below it.
    const int top = p.state().Y;
    const int rowHeight = int(HoursSheet::kRowHeight * scale);
    const int pad = int(2 * scale);
    std::array<int, HoursSheet::kColumns + 1> x{left};
    for (int k = 0; k < HoursSheet::kColumns; ++k)
        x[k + 1] = x[k] + int(sheet.columnWidths[k] * scale);

    c.setFont(u"Arial"_s, 8);
    c.setPen(Qt::black, 1);
    for (int r = 0; r < HoursSheet::kRows; ++r) {
        const int y = top + r * rowHeight;
        c.setBold(r == 0 || r == HoursSheet::kSumRow);
        c.setBrush(r == 0 ? QColor(Qt::lightGray) : QColor(Qt::white), Qt::SolidPattern);
        // The fill goes first, since it would cover the heading's text and lines.
        if (r == 0)
            c.fillRect(QPoint(x[0], y), QPoint(x.back(), y + rowHeight));
        for (int k = 0; k < HoursSheet::kColumns; ++k)
            c.drawText(QPoint(x[k] + pad, y + pad), sheet.cells[r][k]);
        c.drawLine(QPoint(x[0], y), QPoint(x.back(), y));
    }
    const int bottom = top + HoursSheet::kRows * rowHeight;
    c.drawLine(QPoint(x[0], bottom), QPoint(x.back(), bottom));
    for (int xi : x)
        c.drawLine(QPoint(xi, top), QPoint(xi, bottom));
    p.EndList();
}

} // namespace tav
