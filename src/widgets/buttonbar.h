#pragma once

#include <QString>

class QToolButton;
class QWidget;

namespace tav {

// The flat button rows of the list windows (the navigation bar, the filter bar): a named row, its
// named flat buttons added left to right, and the stretch that keeps them at the left.
QWidget* makeBar(QWidget* parent, const QString& name);
QToolButton* barButton(QWidget* bar, const QString& name, const QString& text, const QString& hint,
                       bool toggle = false);
void endBar(QWidget* bar);

} // namespace tav
