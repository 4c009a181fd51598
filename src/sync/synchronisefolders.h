#pragma once

#include <QString>

namespace tav::sync {

// Synchronises two folders both ways in a progress window of its own (the company register's call).
// Returns when the run is done: true when every file that needed it was copied.
bool synchroniseFolders(const QString& a, const QString& b);

} // namespace tav::sync
