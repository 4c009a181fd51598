#pragma once

#include <QString>

namespace tav {

// What the program asks of the desktop session: a launcher, power off, the updater, folders.
bool createDesktopShortcut(const QString& programPath);
bool powerOff();
bool updateProgram();
bool openFolder(const QString& path);
// A file the program wrote (a web page, a document), opened with the desktop's handler as a file URL.
bool openDocument(const QString& path);
QString chooseFolder(const QString& startPath); // "Velg mappe"; the start path when cancelled

} // namespace tav
