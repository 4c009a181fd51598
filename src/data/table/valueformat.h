#pragma once

#include <QDateTime>
#include <QString>

namespace tav::table {

// Day numbers as the program's dates count them: whole days since 30.12.1899, the fraction the time of day.
double toDayNumber(const QDateTime& dateTime);
QDateTime fromDayNumber(double days);

// A number in the general form: no needless decimals, decimal comma ("12", "7,5").
QString generalNumber(double value);
// A number through a display format such as "0.00", "####.##", "#,##0.00" or "##.#%": "0" a digit always
// shown, "#" a digit shown when needed, "," grouping, other characters as they stand; decimal comma.
QString formatNumber(const QString& format, double value);
// Money in the Norwegian currency format: "kr 1 234,50", "kr -12,00".
QString moneyText(double value);
// A date-time through a display format ("dd.mm.yyyy", "hh:nn"), or "dd.MM.yyyy" with the time when it has
// one.
QString formatDateTime(const QString& format, const QDateTime& value);

} // namespace tav::table
