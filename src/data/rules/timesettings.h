#pragma once

namespace tav::rules {

// Reads the pause, working-day-end, holiday and overtime-limit settings into workTimeSettings(),
// holidaySettings() and overtimeLimits().
// Called when the database connection is made and again whenever the settings dialog saves.
void loadTimeRuleSettings();

// The first start counts the working time as set up once the settings dialog stored the start of the
// working day, or (files of earlier versions) the first pause.
bool workingTimeEntered();

} // namespace tav::rules
