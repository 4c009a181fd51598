#pragma once

#include <QString>

namespace tav {

// The search text of every list window's find and find-next: one upper-case text for the whole run.
QString lastSearchText();
void setLastSearchText(const QString& text); // stored upper-case
// The quick-search switch the product register turns on; the search dialog shows "&Hurtigsøk" while on.
bool quickSearchSwitch();
void setQuickSearchSwitch(bool on);

} // namespace tav
