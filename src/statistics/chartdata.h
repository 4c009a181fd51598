#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace tav {

struct AbsenceFigures;
struct HoursOverview;

// A chart of the statistics, as the windows show it and the printouts draw it: a value per category
// for each series; bar series side by side or stacked, line series drawn over them on the same axis.
struct ChartSeries
{
    QString name;
    QColor colour;
    QList<double> values; // one per category
    bool line = false;
};

struct ChartData
{
    QString title;
    QStringList categories;
    std::vector<ChartSeries> series;
    bool stacked = false;

    // The highest point any bar, stack or line reaches (0 for an empty chart).
    double highest() const;
    // The top of the value axis: the highest point rounded up to 1, 2 or 5 times a power of ten.
    double axisTop() const;
};

// Overtime at 50 % and 100 % per month as stacked bars, with the year's running total of both as a line.
ChartData overtimeChart(const HoursOverview& overview, const QString& title);
// The hours of each absence kind as bars.
ChartData absenceChart(const AbsenceFigures& figures, const QString& title);

// Three-letter month names for the chart's categories: "Jan" .. "Des".
QStringList shortMonthNames();

} // namespace tav
