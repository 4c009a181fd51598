/*
 * Turns project and part figures into the texts shown for them: percentages with one decimal and
 * amounts with two, headed by kr. partFigures reads the part's current record and passes each pair
 * of actual and budgeted values through partPercent, and costs and profits through krAmount.
 * Divisors of zero and results that are not finite come out as zero.
 */
#include "projectfigures.h"

#include "data/table/table.h"
#include "print/columntext.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace tav {

namespace {

QString percentText(int width, double value)
{
    return FormatNumber(width, 1, std::isfinite(value) ? value : 0.0) + u"%"_s;
}

} // namespace

QString projectHoursPercent(double sumTimer, double calTimer)
{
    if (sumTimer == 0 || calTimer == 0)
        return u"0%"_s;
    return percentText(3, sumTimer / calTimer * 100);
}

QString projectProfitPercent(double profit, double rest, double invoiced)
{
    // Profit 200 with rest 300 and 700 invoiced gives 200 / 1000, or 20 percent.
    const double divisor = rest + invoiced;
    return percentText(3, divisor == 0 ? 0.0 : profit / divisor * 100);
}

QString partPercent(double actual, double budget)
{
    // Written as a negation so that a NaN budget, like a zero or negative one, gives 0%.
    if (!(budget > 0))
        return u"0%"_s;
    return percentText(5, actual / budget * 100);
}

QString krAmount(double amount)
{
    return u"kr "_s + FormatNumber(10, 2, std::isfinite(amount) ? amount : 0.0);
}

PartFigures partFigures(const table::Table& part, double hourlyRate)
{
    const auto f = [&part](const char16_t* name) { return part.field(QString::fromUtf16(name)).asFloat(); };
    PartFigures r;
    r.hoursPercent = partPercent(f(u"ARBEID"), f(u"CALARBEID"));
    r.goodsPercent = partPercent(f(u"VARER"), f(u"CALVARER"));
    r.invoicesPercent = partPercent(f(u"INNFAKT"), f(u"CALINNFAKT"));
    r.sundryPercent = partPercent(f(u"DIVERSE"), f(u"CALDIVERSE"));
    r.invoicingPercent = partPercent(f(u"UTFAKT"), f(u"CALUTFAKT"));
    r.hoursCost = krAmount(f(u"ARBEID") * hourlyRate);
    r.budgetedHoursCost = krAmount(f(u"CALARBEID") * hourlyRate);
    // Sundry costs count here, unlike in the profit column of the printed accounts by part.
    r.profit =
        krAmount(f(u"UTFAKT") - hourlyRate * f(u"ARBEID") - f(u"VARER") - f(u"INNFAKT") - f(u"DIVERSE"));
    r.budgetedProfit = krAmount(f(u"CALUTFAKT") - hourlyRate * f(u"CALARBEID") - f(u"CALVARER") -
                                f(u"CALINNFAKT") - f(u"CALDIVERSE"));
    return r;
}

} // namespace tav
