#pragma once

#include <QString>

namespace tav {

// Writes a folder's entries to disk, so a file just renamed into it keeps its new name after a power cut.
// False when the folder cannot be opened or synchronised.
bool syncFolder(const QString& path);

} // namespace tav
