#pragma once

#include <QObject>

class QAbstractButton;
class QWidget;

namespace tav {

// Ties a checkable button to the bar it shows and hides: pressing it shows the bar, releasing hides it,
// and the button follows the bar when anything else (a menu item, a stored window record) shows or
// hides it.
class BarToggle : public QObject
{
    Q_OBJECT

public:
    BarToggle(QAbstractButton* button, QWidget* bar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractButton* m_button;
    QWidget* m_bar;
};

} // namespace tav
