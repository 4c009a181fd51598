#pragma once

#include "beforecheck.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <map>

class QToolButton;

namespace tav::table {
class Table;
}

namespace tav {

// The record navigator of every table window: first, prior, next, last, new, delete, edit, save,
// cancel and refresh, each through the shared table operations, enabled as the table's state allows.
// The buttons' hints are the window's: the plain set, the set naming the keys, or a set of its own.
// A failure of the table is reported, never thrown.
class TableNavigator : public QWidget
{
    Q_OBJECT

public:
    enum Button {
        First = 1,
        Prior = 2,
        Next = 4,
        Last = 8,
        Insert = 16,
        Delete = 32,
        Edit = 64,
        Post = 128,
        Cancel = 256,
        Refresh = 512,
        Moves = 15,
        All = 1023
    };

    TableNavigator(table::Table& table, int buttons, QWidget* parent = nullptr);

    // Hints in button order (First .. Refresh): "Første", "Forrige", ... "Frisk opp".
    static QStringList plainHints();
    // The hints that name the keys: "Første (Ctrl+Home)", ... "Avbryt (Esc)", "Frisk opp".
    static QStringList keyHints();
    void setHints(const QStringList& hints);

    // Run before every button's action but Cancel (the dialogs write their edited controls into the
    // record); a step that returns false (a typed value refused) stops the action.
    template <class Before> void setBeforeAction(Before before) { m_before = beforeCheck(std::move(before)); }
    // Run after a move made with a button.
    void setAfterMove(std::function<void()> after) { m_afterMove = std::move(after); }
    QToolButton* button(Button which) const;
    void updateButtons();

private:
    void run(Button which);

    table::Table& m_table;
    std::map<Button, QToolButton*> m_buttons;
    BeforeCheck m_before;
    std::function<void()> m_afterMove;
};

} // namespace tav
