#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace tav {

// The working year and period of the run (held in appState()) and the date choices of the period
// dialog, as plain functions so the rules behind the dialogs can be checked without windows.
namespace workingperiod {

// The choices of the period dialog's list, in the order it shows them.
enum class Choice {
    ValgtDato,
    IDag,
    DenneUken,
    ForrigeUke,
    DenneMaaned,
    ForrigeMaaned,
    DetteAar,
    ForrigeAar,
    SisteToAar,
    Kvartal1,
    Kvartal2,
    Kvartal3,
    Kvartal4,
    ForsteHalvaar,
    AndreHalvaar,
};
QStringList choiceNames(); // "Valgt dato", "I dag", ...
bool isWeekChoice(Choice c);
bool isYearChoice(Choice c);

struct Period
{
    QDate from;
    QDate to;
};

// The dates a choice stands for. Today-based choices use today; year, quarter and half-year choices
// the working year. "Valgt dato" keeps the typed dates, an end before the start becoming the start.
Period periodFor(Choice choice, const QDate& today, int workingYear, const Period& typed);

// "<<" (steps = -1) and ">>" (steps = 1) while a choice is selected.
Period shift(Choice choice, const Period& current, int steps);

// Text form of the dates: day.month.year with two, two and four digits.
QString dateText(const QDate& date);
QDate parseDate(const QString& text); // invalid when the text is no such date

// The year dialog's OK: the first four characters become the working year and the period filter
// covers that year; period start and end stay. False (nothing changed) unless they are four digits.
bool setWorkingYear(const QString& typed);

// The period dialog's closing: the two texts (at most 10 characters each) become period start and
// end and the period filter runs from start to end.
void setPeriod(const QString& start, const QString& end);

} // namespace workingperiod
} // namespace tav
