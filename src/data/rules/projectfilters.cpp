/*
 * Builds filter texts that compare number fields with stored values; filterNumber formats the
 * number and the other functions put the field name in front.
 */
#include "projectfilters.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace tav::rules {

QString filterNumber(double value)
{
    // NaN and infinity have no digits to print, so they become 0.
    if (!std::isfinite(value))
        return u"0"_s;
    if (value == std::trunc(value) && std::abs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    // Seventeen significant digits are enough to read the same double back.
    return QString::number(value, 'g', 17);
}

QString projectFilter(double project)
{
    return u"PROSJEKTNR="_s + filterNumber(project);
}

QString partFilter(double project, double part)
{
    return projectFilter(project) + u" AND SYSTEMNR="_s + filterNumber(part);
}

QString equipmentFilter(double equipment)
{
    return u"UTSTYRNR="_s + filterNumber(equipment);
}

} // namespace tav::rules
