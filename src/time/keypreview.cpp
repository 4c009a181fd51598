#include "keypreview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace tav {

KeyPreview::KeyPreview(QWidget* window, Handler handler)
    : QObject(window), m_window(window), m_handler(std::move(handler))
{
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview()
{
    qApp->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != m_window)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (event == m_lastEvent && key->timestamp() == m_lastStamp)
        return false;
    m_lastEvent = event;
    m_lastStamp = key->timestamp();
    return m_handler(*key);
}

} // namespace tav
