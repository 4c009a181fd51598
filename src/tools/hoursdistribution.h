#pragma once

#include <QList>
#include <QString>

namespace tav::table {
class Table;
}

namespace tav::tools {

// Hours of one group: normal hours and the two kinds of overtime.
struct HoursShare
{
    QString group;
    double normal = 0;
    double half = 0; // 50 %
    double full = 0; // 100 %
    double total() const { return normal + half + full; }
};

// How the hours of a view of TIMER spread over the project's parts and over the employees, each
// list in ascending order of its key, and their sum.
struct HoursDistribution
{
    QList<HoursShare> byPart;     // group: the part number, "uten del" for 0
    QList<HoursShare> byEmployee; // group: the initials
    HoursShare sum;
};

// Reads the table's current view forward, without moving its cursor. Throws TableError.
HoursDistribution hoursDistribution(table::Table& timer);

} // namespace tav::tools
