/*
 * Works out the first and last day behind a period choice, moves such a period by steps, and
 * writes the working year, the period texts and a date filter into the shared AppState. The date
 * functions touch no shared state: periodFor gives a choice its dates, and shift takes those dates
 * with the same choice. setWorkingYear and setPeriod both overwrite periodFilter, so the later
 * call decides which rows the filter covers.
 */
#include "workingperiod.h"

#include "appstate.h"

namespace tav::workingperiod {

namespace {
const char kDateFormat[] = "dd.MM.yyyy";

// Steps to the first day after the span and back one day, which finds the last day whatever the
// month's length: months(2024, 2, 1) gives 1 to 29 February. Starting from day 1 also means
// addMonths never has to shorten a date.
Period months(int year, int firstMonth, int count)
{
    const QDate from(year, firstMonth, 1);
    return {from, from.addMonths(count).addDays(-1)};
}

Period wholeYears(int firstYear, int lastYear)
{
    return {QDate(firstYear, 1, 1), QDate(lastYear, 12, 31)};
}

// Months a month, quarter or half-year choice spans; 0 for the others.
int monthSpan(Choice c)
{
    switch (c) {
    case Choice::DenneMaaned:
    case Choice::ForrigeMaaned:
        return 1;
    case Choice::Kvartal1:
    case Choice::Kvartal2:
    case Choice::Kvartal3:
    case Choice::Kvartal4:
        return 3;
    case Choice::ForsteHalvaar:
    case Choice::AndreHalvaar:
        return 6;
    default:
        return 0;
    }
}
} // namespace

// The texts stand in the order of the Choice values, so a position in this list and an enum value
// agree. A new choice needs its text at the same place in both.
QStringList choiceNames()
{
    return {QStringLiteral("Valgt dato"),  QStringLiteral("I dag"),         QStringLiteral("Denne uken"),
            QStringLiteral("Forrige uke"), QStringLiteral("Denne måned"),   QStringLiteral("Forrige måned"),
            QStringLiteral("Dette år"),    QStringLiteral("Forrige år"),    QStringLiteral("Siste to år"),
            QStringLiteral("1. kvartal"),  QStringLiteral("2. kvartal"),    QStringLiteral("3. kvartal"),
            QStringLiteral("4. kvartal"),  QStringLiteral("Første halvår"), QStringLiteral("Andre halvår")};
}

bool isWeekChoice(Choice c)
{
    return c == Choice::DenneUken || c == Choice::ForrigeUke;
}

bool isYearChoice(Choice c)
{
    return c == Choice::DetteAar || c == Choice::ForrigeAar || c == Choice::SisteToAar;
}

Period periodFor(Choice choice, const QDate& today, int workingYear, const Period& typed)
{
    // Qt counts Monday as 1 and Sunday as 7, so a Wednesday (3) goes back two days and a Monday
    // stays where it is.
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    switch (choice) {
    case Choice::ValgtDato: {
        Period p = typed;
        // The start is settled first because the end is compared with it. With no start typed, an
        // end of tomorrow gives today to tomorrow, while an end of yesterday gives today alone.
        if (!p.from.isValid())
            p.from = today;
        if (!p.to.isValid() || p.to < p.from)
            p.to = p.from;
        return p;
    }
    case Choice::IDag:
        return {today, today};
    case Choice::DenneUken:
        return {monday, monday.addDays(6)};
    case Choice::ForrigeUke:
        return {monday.addDays(-7), monday.addDays(-1)};
    case Choice::DenneMaaned:
        return months(today.year(), today.month(), 1);
    case Choice::ForrigeMaaned: {
        // Going back from the first of the month carries the year along: 15 January 2025 gives 1
        // December 2024.
        const QDate last = QDate(today.year(), today.month(), 1).addMonths(-1);
        return months(last.year(), last.month(), 1);
    }
    case Choice::DetteAar:
        return wholeYears(workingYear, workingYear);
    case Choice::ForrigeAar:
        return wholeYears(workingYear - 1, workingYear - 1);
    case Choice::SisteToAar:
        return wholeYears(workingYear - 1, workingYear);
    case Choice::Kvartal1:
        return months(workingYear, 1, 3);
    case Choice::Kvartal2:
        return months(workingYear, 4, 3);
    case Choice::Kvartal3:
        return months(workingYear, 7, 3);
    case Choice::Kvartal4:
        return months(workingYear, 10, 3);
    case Choice::ForsteHalvaar:
        return months(workingYear, 1, 6);
    case Choice::AndreHalvaar:
        return months(workingYear, 7, 6);
    }
    // The cases above cover the whole enum, so this is reached only by a value cast from outside
    // it.
    return typed;
}

Period shift(Choice choice, const Period& current, int steps)
{
    // A period with an invalid end or start has no length to move by and comes back untouched.
    if (!current.from.isValid() || !current.to.isValid())
        return current;
    if (isWeekChoice(choice))
        return {current.from.addDays(7 * steps), current.to.addDays(7 * steps)};
    if (isYearChoice(choice)) {
        const int year = current.from.year() + steps;
        return wholeYears(year, year);
    }
    // A span of 0 means the choice is not month-based and falls through to the day count below.
    // Otherwise the start month sets the new span: a quarter from 1 January moved by 1 becomes 1
    // April to 30 June, although the two differ in days.
    if (const int span = monthSpan(choice)) {
        const QDate first = QDate(current.from.year(), current.from.month(), 1).addMonths(span * steps);
        return months(first.year(), first.month(), span);
    }
    // Single days and typed periods move by their own length.
    const qint64 length = current.from.daysTo(current.to) + 1;
    // Both ends count in the length, so 3 to 5 March is three days and one step forward gives 6 to
    // 8 March, with no gap or overlap.
    return {current.from.addDays(length * steps), current.to.addDays(length * steps)};
}

QString dateText(const QDate& date)
{
    return date.toString(QLatin1String(kDateFormat));
}

QDate parseDate(const QString& text)
{
    return QDate::fromString(text.trimmed(), QLatin1String(kDateFormat));
}

bool setWorkingYear(const QString& typed)
{
    const QString year = typed.left(4);
    if (year.size() != 4)
        return false;
    for (const QChar c : year) {
        if (!c.isDigit())
            return false;
    }
    AppState& s = appState();
    s.workingYear = year;
    // Typing 2024 gives DATO<='31.12.2024' AND DATO>='01.01.2024'. No quote doubling is needed
    // here, as the loop has let only digits through.
    s.periodFilter = QStringLiteral("DATO<='31.12.") + year + QStringLiteral("' AND DATO>='01.01.") + year +
                     QStringLiteral("'");
    return true;
}

void setPeriod(const QString& start, const QString& end)
{
    AppState& s = appState();
    // Ten characters are just enough for dd.MM.yyyy. The stored texts keep their quotes as typed;
    // the doubling is done on a copy and goes into the filter alone.
    s.periodStart = start.left(10);
    s.periodEnd = end.left(10);
    // Typed texts: a quote inside is doubled, so it stays part of the value.
    const auto quoted = [](QString v) { return v.replace(u'\'', QStringLiteral("''")); };
    s.periodFilter = QStringLiteral("DATO>='") + quoted(s.periodStart) + QStringLiteral("' AND DATO<='") +
                     quoted(s.periodEnd) + QStringLiteral("'");
}

} // namespace tav::workingperiod
