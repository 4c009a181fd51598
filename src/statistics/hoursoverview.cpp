#include "hoursoverview.h"

#include "data/rules/ownview.h"
#include "data/table/table.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace tav {

namespace {
constexpr int kAbsenceDepartment = 16;
} // namespace

HoursOverview scanHoursOverview(table::Table& timer, int year)
{
    HoursOverview o;
    const QString inYear = rules::dateSpanFilter(QDate(year, 1, 1), QDate(year + 1, 1, 1));
    // Grouped by date rather than by month: the table layer groups by fields, and a year holds at most a
    // few hundred dates per department, so the rows that come back stay few whatever the table holds.
    const auto groups = timer.groupSums({u"DATO"_s, u"TIMETYPE2"_s, u"EKSTERN"_s},
                                        {u"TIMER"_s, u"OVERTID_50"_s, u"OVERTID_10"_s}, inYear);
    for (const QVariantList& g : groups) {
        const QDate date = g[0].toDateTime().date();
        if (!date.isValid() || date.year() != year)
            continue;
        const size_t m = size_t(date.month() - 1);
        const double normal = g[3].toDouble();
        const double half = g[4].toDouble();
        const double full = g[5].toDouble();
        if (g[1].toInt() == kAbsenceDepartment) {
            o.cells[HoursOverview::Absence][m] += normal;
            continue;
        }
        o.cells[HoursOverview::Normal][m] += normal;
        o.cells[HoursOverview::Half][m] += half;
        o.cells[HoursOverview::Full][m] += full;
        if (g[2].toBool())
            o.cells[HoursOverview::Away][m] += normal + full + half;
    }
    for (auto& row : o.cells)
        for (int m = 0; m < 12; ++m)
            row[HoursOverview::kYearColumn] += row[size_t(m)];
    return o;
}

} // namespace tav
