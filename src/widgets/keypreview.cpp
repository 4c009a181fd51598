#include "keypreview.h"

#include "data/datafiler.h"
#include "data/table/tableerror.h"
#include "data/tableoperations.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace tav {

KeyPreview::KeyPreview(QWidget* window, Handler handler)
    : QObject(window), m_window(window), m_handler(std::move(handler))
{
    qApp->installEventFilter(this);
}

KeyPreview::KeyPreview(QWidget* window, TDataFiler& module, table::Table& table, Handler own)
    : KeyPreview(window, std::move(own))
{
    m_module = &module;
    m_table = &table;
}

KeyPreview::~KeyPreview()
{
    qApp->removeEventFilter(this);
}

bool KeyPreview::mayBeTableKey(const QKeyEvent& e)
{
    return (e.key() >= Qt::Key_F1 && e.key() <= Qt::Key_F35) || e.key() == Qt::Key_Cancel ||
           (e.modifiers() & Qt::ControlModifier);
}

bool KeyPreview::isCancelKey(const QKeyEvent& e)
{
    return e.key() == Qt::Key_Cancel || ((e.modifiers() & Qt::ControlModifier) && e.key() == Qt::Key_Pause);
}

bool KeyPreview::offer(QKeyEvent& e)
{
    if (m_module && m_table) {
        // The keys that act on the record (the function keys, Ctrl+P, Ctrl+Enter) hand what is typed to it
        // first; Ctrl with a letter edits the text and leaves the record alone.
        const bool ctrl = e.modifiers() & Qt::ControlModifier;
        const bool recordKey =
            (e.key() >= Qt::Key_F1 && e.key() <= Qt::Key_F35) ||
            (ctrl && (e.key() == Qt::Key_P || e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter));
        if (m_before && recordKey && !isCancelKey(e) && !m_before())
            return true;
        if (m_module->tableKey(e.key(), e.modifiers(), *m_table))
            return true;
    }
    return m_handler && m_handler(e);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != m_window)
        return false;
    // A key nobody takes travels on to the parents and is offered again; the handlers only act on the
    // keys they take, so a second offer changes nothing.
    auto& key = *static_cast<QKeyEvent*>(event);
    if (!m_table)
        return m_handler(key);
    bool taken = true;
    tableops::attempt(*m_table, u"Feil i tabellen"_s, [&] { taken = offer(key); });
    return taken;
}

} // namespace tav
