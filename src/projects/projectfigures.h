#pragma once

#include <QString>

namespace tav::table {
class Table;
}

namespace tav {

// The computed figures of the project and part dialogs. Every division tests its divisor: a zero
// budget or zero invoicing shows "0%", never inf or NaN.

// Hours used against hours budgeted on the project: "0%" when either is 0, else "120.0%".
QString projectHoursPercent(double sumTimer, double calTimer);
// Profit against invoicing plus rest: "0.0%" when that sum is 0.
QString projectProfitPercent(double profit, double rest, double invoiced);

// A part's actual against its budget: "0%" unless the budget is above 0.
QString partPercent(double actual, double budget);
// "kr " and the amount, ten wide with two decimals.
QString krAmount(double amount);

// The figures of the current part (SYSTEMER) priced at the project's hourly rate.
struct PartFigures
{
    QString hoursPercent, goodsPercent, invoicesPercent, sundryPercent, invoicingPercent;
    QString hoursCost, budgetedHoursCost, profit, budgetedProfit;
};
PartFigures partFigures(const table::Table& part, double hourlyRate);

} // namespace tav
