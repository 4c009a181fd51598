#pragma once

#include "beforecheck.h"

#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

namespace tav {

class TDataFiler;

namespace table {
class Table;
}

// Lets a window see the keys of its controls before they do. With a table, every key pressed in a
// control of the window goes first to the shared table keys (F2 edit, F3 save, F4 insert, Ctrl+P print
// and the rest) for that table, then to the window's own handler; a key taken goes no further. Table
// failures in either are reported, never thrown into the event loop.
class KeyPreview : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<bool(QKeyEvent&)>;
    // Only the window's own keys.
    KeyPreview(QWidget* window, Handler handler);
    // The table keys for `table` first, then the window's own keys (may be empty).
    KeyPreview(QWidget* window, TDataFiler& module, table::Table& table, Handler own = {});
    ~KeyPreview() override;

    // Runs before a key that acts on the record (function keys, Ctrl+P, Ctrl+Enter) is offered to the
    // table keys: the window hands what is typed to the record first. A step that returns false (a
    // typed value refused and reported) takes the key, so nothing saves the record without the value;
    // the cancel keys drop what is typed and run no step.
    template <class Before> void setBeforeTableKey(Before before)
    {
        m_before = beforeCheck(std::move(before));
    }
    // Whether the key may be one of the table keys.
    static bool mayBeTableKey(const QKeyEvent& event);
    // Whether the key drops the record's changes (Cancel, Ctrl+Break).
    static bool isCancelKey(const QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool offer(QKeyEvent& event);

    QWidget* m_window;
    TDataFiler* m_module = nullptr;
    table::Table* m_table = nullptr;
    Handler m_handler;
    BeforeCheck m_before;
};

} // namespace tav
