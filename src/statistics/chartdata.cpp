/*
 * Builds chart descriptions from statistics figures and works out the scale of their value axis.
 * overtimeChart and absenceChart fill a ChartData whose series match the categories by index. For
 * the axis, highest finds the largest value that has to fit and axisTop rounds it up.
 */
#include "chartdata.h"

#include "absencefigures.h"
#include "hoursoverview.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace tav {

double ChartData::highest() const
{
    double top = 0;
    for (int c = 0; c < categories.size(); ++c) {
        // Negative values add nothing to a stack, just as drawChart leaves them out. The stack
        // stays 0 when bars stand side by side.
        double stack = 0;
        for (const ChartSeries& s : series) {
            const double v = c < s.values.size() ? s.values[c] : 0;
            if (s.line || !stacked)
                top = std::max(top, v);
            else
                stack += std::max(0.0, v);
        }
        top = std::max(top, stack);
    }
    return top;
}

double ChartData::axisTop() const
{
    const double top = highest();
    // Keeps log10 away from 0, and drawChart from dividing by a zero axis.
    if (top <= 0)
        return 1;
    // A highest point of 37 gives the power 10 and tries 10, 20 and 50, ending at 50; 60 goes on
    // to 100.
    const double power = std::pow(10.0, std::floor(std::log10(top)));
    for (const double step : {1.0, 2.0, 5.0, 10.0})
        if (step * power >= top)
            return step * power;
    return 10 * power;
}

QStringList shortMonthNames()
{
    return {u"Jan"_s, u"Feb"_s, u"Mar"_s, u"Apr"_s, u"Mai"_s, u"Jun"_s,
            u"Jul"_s, u"Aug"_s, u"Sep"_s, u"Okt"_s, u"Nov"_s, u"Des"_s};
}

ChartData overtimeChart(const HoursOverview& o, const QString& title)
{
    ChartData c;
    c.title = title;
    c.categories = shortMonthNames();
    c.stacked = true;
    ChartSeries half{u"Overtid 50 %"_s, QColor(0x2e, 0x7d, 0x32), {}};
    ChartSeries full{u"Overtid 100 %"_s, QColor(0xc6, 0x28, 0x28), {}};
    ChartSeries running{u"Overtid hittil i år"_s, QColor(0x15, 0x65, 0xc0), {}, true};
    double sum = 0;
    for (int m = 0; m < 12; ++m) {
        half.values << o.at(HoursOverview::Half, m);
        full.values << o.at(HoursOverview::Full, m);
        // Months of 10 + 2 and then 5 + 0 hours give the line the points 12 and 17. The line
        // shares the bars' axis, so the year's sum usually sets the scale.
        sum += o.at(HoursOverview::Half, m) + o.at(HoursOverview::Full, m);
        running.values << sum;
    }
    c.series = {half, full, running};
    return c;
}

ChartData absenceChart(const AbsenceFigures& f, const QString& title)
{
    ChartData c;
    c.title = title;
    c.categories = absenceKindNames();
    // Collapses the double blank in "Sykemeldt  >14 dager", which the grid's names keep.
    for (QString& name : c.categories)
        name = name.simplified();
    ChartSeries hours{u"Fraværstimer"_s, QColor(0xef, 0x6c, 0x00), {}};
    for (const double v : f.kinds)
        hours.values << v;
    c.series = {hours};
    return c;
}

} // namespace tav
