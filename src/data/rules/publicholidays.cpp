/*
 * Works out Norway's public holidays from the date of Easter and joins them with the firm's extra
 * days to tell what a date is called, which weekday its hours count as and where a due date moves.
 * The name lookup is the base: a date is a holiday exactly when it has a name, and the weekday and
 * due-date rules ask that question. The settings sit in one shared object that loadHolidaySettings
 * fills, but the date questions use only the settings passed to them.
 */
#include "publicholidays.h"

#include "core/settings.h"

#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tav::rules {

QDate easterSunday(int year)
{
    // The anonymous Gregorian computus (Meeus, Jones, Butcher).
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    // For 2024, h is 4, l is 5 and m is 0, so the sum is 123: 123 / 31 gives month 3 and 123 % 31
    // + 1 gives day 31, 31 March.
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(year, month, day);
}

namespace {

struct NamedDay
{
    QDate date;
    const char16_t* name;
};

// The public holidays of a year with their names, in date order.
QList<NamedDay> namedPublicHolidays(int year)
{
    const QDate easter = easterSunday(year);
    // The movable days are offsets from Easter Sunday: with Easter on 31 March 2024, 39 days later
    // is 9 May and 49 days later 19 May.
    QList<NamedDay> days{
        {QDate(year, 1, 1), u"1. nyttårsdag"},   {easter.addDays(-3), u"Skjærtorsdag"},
        {easter.addDays(-2), u"Langfredag"},     {easter, u"1. påskedag"},
        {easter.addDays(1), u"2. påskedag"},     {QDate(year, 5, 1), u"Arbeidernes dag"},
        {QDate(year, 5, 17), u"Grunnlovsdagen"}, {easter.addDays(39), u"Kristi himmelfartsdag"},
        {easter.addDays(49), u"1. pinsedag"},    {easter.addDays(50), u"2. pinsedag"},
        {QDate(year, 12, 25), u"1. juledag"},    {QDate(year, 12, 26), u"2. juledag"}};
    // Ascension Day can fall on 1 or 17 May.
    std::stable_sort(days.begin(), days.end(),
                     [](const NamedDay& a, const NamedDay& b) { return a.date < b.date; });
    return days;
}

bool isExtraDay(const QDate& date, const HolidaySettings& settings)
{
    return std::any_of(settings.extraDays.begin(), settings.extraDays.end(), [&](const ExtraHoliday& d) {
        return d.day == date.day() && d.month == date.month() && (d.year == 0 || d.year == date.year());
    });
}

} // namespace

QList<QDate> norwegianPublicHolidays(int year)
{
    QList<QDate> days;
    // Two holidays on one date give that date twice, so the list is not a set of distinct days.
    for (const NamedDay& d : namedPublicHolidays(year))
        days << d.date;
    return days;
}

HolidaySettings& holidaySettings()
{
    static HolidaySettings s;
    return s;
}

QList<ExtraHoliday> parseExtraHolidays(const QString& text, bool* ok)
{
    static const QRegularExpression separators(u"[;\\s]+"_s);
    static const QRegularExpression form(u"^(\\d{1,2})\\.(\\d{1,2})(?:\\.(\\d{4}))?$"_s);
    QList<ExtraHoliday> days;
    bool valid = true;
    for (const QString& part : text.split(separators, Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = form.match(part);
        // A missing year captures as empty text, which toInt turns into 0, the mark for every
        // year.
        ExtraHoliday day{m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()};
        // 29 February is a day of leap years only; every other day must exist in the year it names.
        const int checkYear = day.year ? day.year : 2000;
        // Year 2000 is a leap year, so "29.02" passes, while "29.02.2023" and "31.04" fail.
        if (!m.hasMatch() || !QDate(checkYear, day.month, day.day).isValid()) {
            valid = false;
            continue;
        }
        // "17.06" and "17.06.2025" differ in year and both stay; only exact repeats are dropped.
        if (!days.contains(day))
            days << day;
    }
    if (ok)
        *ok = valid;
    // One bad part empties the result even for a caller that passes no ok pointer.
    return valid ? days : QList<ExtraHoliday>();
}

QString extraHolidaysText(const QList<ExtraHoliday>& days)
{
    QStringList parts;
    for (const ExtraHoliday& d : days) {
        // Padding to two digits gives 1 June as "01.06", which the parser reads back to the same
        // day.
        QString part = u"%1.%2"_s.arg(d.day, 2, 10, QChar(u'0')).arg(d.month, 2, 10, QChar(u'0'));
        if (d.year)
            part += u".%1"_s.arg(d.year, 4, 10, QChar(u'0'));
        parts << part;
    }
    return parts.join(u';');
}

bool isHoliday(const QDate& date, const HolidaySettings& settings)
{
    return !holidayName(date, settings).isEmpty();
}

QString holidayName(const QDate& date, const HolidaySettings& settings)
{
    if (!date.isValid())
        return {};
    // Several names for one day (Ascension Day on 17 May) read as one line.
    QStringList names;
    // The stable sort keeps list order within a date, so Ascension Day on 17 May reads
    // "Grunnlovsdagen og Kristi himmelfartsdag".
    for (const NamedDay& d : namedPublicHolidays(date.year()))
        if (d.date == date)
            names << QString::fromUtf16(d.name);
    // An extra day that is also a public holiday keeps the public name alone.
    if (names.isEmpty() && isExtraDay(date, settings))
        names << u"Fridag"_s;
    return names.join(u" og "_s);
}

Weekday weekdayForHours(const QDate& date, const HolidaySettings& settings)
{
    if (settings.holidaysAsSunday && isHoliday(date, settings))
        return Weekday::Sunday;
    return weekdayOf(date);
}

QDateTime pastHolidays(const QDateTime& due, const HolidaySettings& settings)
{
    if (!settings.holidaysAsSunday)
        return due;
    QDateTime day = due;
    // Weekends are tested in the same loop because a holiday often leads into one: due on Maundy
    // Thursday 28 March 2024 ends on Tuesday 2 April. A plain Saturday moves too, and an invalid
    // date comes back unchanged.
    while (isHoliday(day.date(), settings) || day.date().dayOfWeek() >= Qt::Saturday)
        day = day.addDays(1);
    return day;
}

QString holidaysAsSundayKey()
{
    return u"Helligdager_SomSondag"_s;
}

QString extraHolidaysKey()
{
    return u"Helligdager_Ekstra"_s;
}

void loadHolidaySettings()
{
    // Read in the current section, as the other working-time settings are: "STANDARD" whenever rules load.
    const Settings& ini = settings();
    HolidaySettings& s = holidaySettings();
    s.holidaysAsSunday = ini.readBool(holidaysAsSundayKey());
    s.extraDays = parseExtraHolidays(ini.readWholeString(extraHolidaysKey()));
}

} // namespace tav::rules
