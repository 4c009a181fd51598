#pragma once

#include <QString>

namespace tav::rules {

// Filter texts of the project and equipment rules, built from stored numbers only (never from
// typed text): a whole number prints as its digits, "PROSJEKTNR=12".
QString filterNumber(double value);
QString projectFilter(double project);           // "PROSJEKTNR=<n>"
QString partFilter(double project, double part); // "PROSJEKTNR=<n> AND SYSTEMNR=<m>"
QString equipmentFilter(double equipment);       // "UTSTYRNR=<n>"

} // namespace tav::rules
