#pragma once

#include <QString>

class QWidget;

namespace tav {

// The window records of the settings store applied to real windows, against the window's screen; a
// restored window never lies off its screen nor exceeds it.
QString restoreWindow(QWidget* window, const QString& name, int maxLength = 255); // returns Diverse
// Moves a shown window that lies off its screen (or exceeds it) onto it, frame included.
void keepOnScreen(QWidget* window);
void storeWindow(QWidget* window, const QString& name, const QString& diverse = QString());
void placeWindow(QWidget* window, int place); // the quick placements 1..5

} // namespace tav
