#pragma once

#include <QDate>

namespace tav {
class TDataFiler;
}

namespace tav::rules {

// True when none of the tables a demo firm fills holds a record (a new database).
bool holdsNoFirm(TDataFiler& module);

// Fills a new database with a small demo firm: three employees, five projects with parts, two months of
// hours up to `today` entered through the hours rules, mileage, equipment with standard jobs and their
// due jobs, and a few products and companies; then sums every project. A database that holds data is
// left untouched and false returned. A working day (pause 11:30, 30 minutes, day end 15:30) is set
// first when the settings have none, so the hours split as a real firm's would.
bool fillDemoFirm(TDataFiler& module, const QDate& today = QDate::currentDate());

} // namespace tav::rules
