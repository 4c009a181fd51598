#pragma once

#include <QString>

class QWidget;

namespace tav {

// The window records of the settings store applied to real windows, against the window's screen.
QString restoreWindow(QWidget* window, const QString& name, int maxLength = 255); // returns Diverse
void storeWindow(QWidget* window, const QString& name, const QString& diverse = QString());
void placeWindow(QWidget* window, int place); // the quick placements 1..5

} // namespace tav
