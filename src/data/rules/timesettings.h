#pragma once

namespace tav::rules {

// Reads the pause and working-day-end settings into workTimeSettings(). Called once when the
// database connection is made; a later change in the settings dialog takes effect at the next start.
void loadTimeRuleSettings();

} // namespace tav::rules
