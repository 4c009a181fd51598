#pragma once

#include <QString>

class QToolButton;
class QWidget;

namespace tav {

// A flat tool button of the goods windows' tool bars: its object name, its text and its hint.
QToolButton* goodsToolButton(QWidget* parent, const QString& name, const QString& text, const QString& hint);

} // namespace tav
