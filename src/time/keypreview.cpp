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
    // A key nobody takes travels on to the parents and is offered again; the handler only acts on the
    // keys it takes, so a second offer changes nothing.
    return m_handler(*static_cast<QKeyEvent*>(event));
}

} // namespace tav
