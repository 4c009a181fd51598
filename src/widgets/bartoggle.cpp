/*
 * Keeps a button's checked state and a bar's visibility equal in both directions, by a signal one
 * way and an event filter the other.
 */
#include "bartoggle.h"

#include <QAbstractButton>
#include <QEvent>
#include <QSignalBlocker>
#include <QWidget>

namespace tav {

BarToggle::BarToggle(QAbstractButton* button, QWidget* bar) : QObject(button), m_button(button), m_bar(bar)
{
    m_button->setCheckable(true);
    // isHidden() is false for a bar whose window is not shown yet, where isVisible() would
    // mislead.
    m_button->setChecked(!m_bar->isHidden());
    connect(m_button, &QAbstractButton::toggled, m_bar, &QWidget::setVisible);
    m_bar->installEventFilter(this);
}

bool BarToggle::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_bar &&
        (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)) {
        // Blocked signals keep this update from calling setVisible() on the bar again.
        const QSignalBlocker quiet(m_button);
        m_button->setChecked(event->type() == QEvent::ShowToParent);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tav
