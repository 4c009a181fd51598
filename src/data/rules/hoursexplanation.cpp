/*
 * Explains an entry's hours by running the split again and comparing the result with the hours
 * given. The overload that takes a table only reads the fields and passes them on to the one that
 * takes values.
 */
#include "hoursexplanation.h"

#include "core/settings.h"
#include "data/table/table.h"
#include "publicholidays.h"
#include "timecalc.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace tav::rules {

namespace {

// Differences under half a hundredth of an hour count as equal: 7.5 matches 7.504 but not 7.51.
bool same(double a, double b)
{
    return std::abs(a - b) < 0.005;
}

} // namespace

QString hoursExplanation(const table::Table& hours)
{
    return hoursExplanation(hours.field(u"DATO"_s).asDateTime().date(), hours.field(u"FRA"_s).asString(),
                            hours.field(u"TIL"_s).asString(), hours.field(u"TIMER"_s).asFloat(),
                            hours.field(u"OVERTID_50"_s).asFloat(), hours.field(u"OVERTID_10"_s).asFloat());
}

QString hoursExplanation(const QDate& date, const QString& typedFrom, const QString& typedTo, double normal,
                         double half, double full)
{
    const QString from = normaliseTime(typedFrom);
    const QString to = normaliseTime(typedTo);
    const Weekday day = weekdayForHours(date, holidaySettings());
    SplitNotes notes;
    const HoursSplit split = splitHours(from, to, day, workTimeSettings(), &notes);
    // Three zeros mean nothing has been filled in yet, so they get the plain explanation instead
    // of being called typed by hand.
    const bool computed = (normal == 0 && half == 0 && full == 0) ||
                          (same(normal, split.normal) && same(half, split.half) && same(full, split.full));
    // A Sunday by the rule but not by the calendar is a holiday. Real Sundays and Saturdays get no
    // day note here.
    if (day == Weekday::Sunday && weekdayOf(date) != Weekday::Sunday)
        notes.prepend(u"helligdag, regnes som søndag"_s);
    else if (day != Weekday::Sunday && day != Weekday::Saturday)
        notes.prepend(u"hverdag"_s);
    const QString line = splitExplanation(split, notes);
    return computed ? line : u"Timene er skrevet inn for hånd; regelen gir "_s + line;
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
