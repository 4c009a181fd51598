#pragma once

#include <QString>
#include <QStringList>

namespace tav::rules {

// "Januar" .. "Desember", as the month lists of the pay and mileage windows show them.
QStringList monthNames();
// The name of month 1..12; empty outside.
QString monthName(int month);

} // namespace tav::rules
