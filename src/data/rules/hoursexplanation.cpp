#include "hoursexplanation.h"

#include "core/settings.h"
#include "data/table/table.h"
#include "publicholidays.h"
#include "timecalc.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace tav::rules {

namespace {

bool same(double a, double b)
{
    return std::abs(a - b) < 0.005;
}

} // namespace

QString hoursExplanation(const table::Table& hours)
{
    const QString from = normaliseTime(hours.field(u"FRA"_s).asString());
    const QString to = normaliseTime(hours.field(u"TIL"_s).asString());
    const QDate date = hours.field(u"DATO"_s).asDateTime().date();
    const Weekday day = weekdayForHours(date, holidaySettings());
    SplitNotes notes;
    const HoursSplit split = splitHours(from, to, day, workTimeSettings(), &notes);

    const double normal = hours.field(u"TIMER"_s).asFloat();
    const double half = hours.field(u"OVERTID_50"_s).asFloat();
    const double full = hours.field(u"OVERTID_10"_s).asFloat();
    const bool computed = (normal == 0 && half == 0 && full == 0) ||
                          (same(normal, split.normal) && same(half, split.half) && same(full, split.full));
    if (!computed)
        return u"Timene er skrevet inn for hånd; regelen gir "_s + splitExplanation(split, notes);
    if (day == Weekday::Sunday && weekdayOf(date) != Weekday::Sunday)
        notes.prepend(u"helligdag, regnes som søndag"_s);
    else if (day != Weekday::Sunday && day != Weekday::Saturday)
        notes.prepend(u"hverdag"_s);
    return splitExplanation(split, notes);
}

QString hoursExplanationKey()
{
    return u"Timer_VisForklaring"_s;
}

bool hoursExplanationShown()
{
    return settings().readBool(hoursExplanationKey());
}

} // namespace tav::rules
