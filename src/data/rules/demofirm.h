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
// due jobs, the wiring of one cabinet, and a few products and companies; then sums every project. A database
// that holds data is left untouched and false returned. The hours are split under a set working day: the
// firm's settings, with a typical day end (15:30) or pause (11:30, 30 minutes) for what they lack; the
// settings themselves stay as they are.
bool fillDemoFirm(TDataFiler& module, const QDate& today = QDate::currentDate());

} // namespace tav::rules
