/*
 * Works out absence hours from the hours table and lays them out as display text. scanAbsence
 * makes the figures, and absenceGrid turns them into rows with the captions of absenceKindNames.
 * The position in the kinds array ties them together: index 0 is TYPE 16 and index 9 is TYPE 25,
 * so the names have to stay in that order.
 */
#include "absencefigures.h"

#include "data/rules/monthnames.h"
#include "data/rules/ownview.h"
#include "data/table/table.h"
#include "print/columntext.h"

#include <numeric>

using namespace Qt::StringLiterals;

namespace tav {

double AbsenceFigures::absence() const
{
    // The 0.0 start makes the sum run in double; an int 0 would cut off the fraction at each
    // addition.
    return std::accumulate(kinds.begin(), kinds.end(), 0.0);
}

QStringList absenceKindNames()
{
    return {u"Egenmelding"_s,          u"Sykemeldt 1-3 dager"_s,
            u"Sykemeldt 4-14 dager"_s, u"Sykemeldt  >14 dager"_s,
            u"Barns sykdom"_s,         u"Omsorgpermisjon"_s,
            u"Lønnet permisjon"_s,     u"Lønnet ferie"_s,
            u"Ulønnet permisjon"_s,    u"SKOFT"_s};
}

AbsenceFigures scanAbsence(table::Table& timer, int year, int month)
{
    const bool oneMonth = month >= 1 && month <= 12;
    const QDate from = oneMonth ? QDate(year, month, 1) : QDate(year, 1, 1);
    // `to` is the first day after the period: month 12 of 2024 runs from 1 December 2024 to 1
    // January 2025.
    const QDate to = oneMonth ? from.addMonths(1) : from.addYears(1);
    const QString period = rules::dateSpanFilter(from, to);
    const QStringList hours{u"TIMER"_s, u"OVERTID_50"_s, u"OVERTID_10"_s};

    AbsenceFigures f;
    const std::vector<double> all = timer.sum(hours, period);
    f.total = all[0] + all[1] + all[2];
    // Absence texts are few (the kinds' own names, mostly), so grouping by the text finds the injuries
    // without reading the records one by one.
    const auto groups = timer.groupSums({u"TYPE"_s, u"TEKST"_s}, hours, period + u" AND TIMETYPE2=16"_s);
    // A kind comes back once per differing text, so its sums are added up. Columns 0 and 1 hold
    // TYPE and TEKST, 2 to 4 the sums in the order of `hours`.
    for (const QVariantList& g : groups) {
        const int kind = g[0].toInt() - AbsenceFigures::kFirstKind;
        if (kind < 0 || kind >= AbsenceFigures::kKinds)
            continue;
        const double sum = g[2].toDouble() + g[3].toDouble() + g[4].toDouble();
        f.kinds[size_t(kind)] += sum;
        // Only injuries within the kinds shown, so "Herav yrkesskade" stays a part of "Sum fravær".
        if (g[1].toString().toUpper().contains(u"YRKESSKADE"_s))
            f.injury += sum;
    }
    return f;
}

namespace {

QString percent(double part, double whole)
{
    return whole == 0 ? QString() : FormatNumber(5, 2, part / whole * 100);
}

QString hoursText(double value)
{
    return FormatNumber(5, 1, value);
}

} // namespace

AbsenceGrid absenceGrid(const AbsenceFigures& f)
{
    AbsenceGrid g;
    g[0] = {u"type fravær"_s, u"timer"_s, u"    %"_s};
    const QStringList names = absenceKindNames();
    // The kinds and the injury row are shares of this sum, but the sum row is a share of the
    // total: with 200 hours in total, 20 of absence and 5 of one kind, that kind shows 25 % and
    // the sum row 10 %.
    const double s = f.absence();
    for (int k = 0; k < AbsenceFigures::kKinds; ++k) {
        const double hours = f.kinds[size_t(k)];
        g[size_t(k + 1)] = {names[k], hoursText(hours), percent(hours, s)};
    }
    g[11] = {u"Sum fravær"_s, hoursText(s), percent(s, f.total)};
    g[12] = {u"Herav yrkesskade"_s, hoursText(f.injury), percent(f.injury, s)};
    g[13] = {u"Total timer"_s, hoursText(f.total), QString()};
    return g;
}

QString absencePeriodText(int month)
{
    return month >= 1 && month <= 12 ? rules::monthName(month) : u"Hele året"_s;
}

} // namespace tav
