#pragma once

#include <QDialog>

class QKeyEvent;

namespace tav {

class TDataFiler;
class WindowKeeper;

namespace table {
class Table;
}

// The base of the table windows shown as dialogs: a window over one main table of the data module.
// It restores its place from "VINDU-<name>" after its first show steps (FormShow) and stores it when it
// closes, with the window's own Diverse text; routes every key through the shared table keys first and
// then to handleKey; leaves its tables as the table operations say when it closes; and is shown modally
// through the dialog runner (showModal), like every modal dialog of the program.
class TableWindow : public QDialog
{
    Q_OBJECT

public:
    TableWindow(TDataFiler& module, table::Table& mainTable, const QString& recordName,
                QWidget* parent = nullptr);
    ~TableWindow() override;

    TDataFiler& module() const { return m_module; }
    table::Table& mainTable() const { return m_table; }
    WindowKeeper* keeper() const { return m_keeper; }

    // Shows the window modally through the dialog runner; the result of the dialog.
    int showModal();

protected:
    // The window's first show steps; the place is restored after them.
    virtual void FormShow() {}
    // The window's own keys, offered after the table keys; true when taken.
    virtual bool handleKey(QKeyEvent& event);
    bool isFirstShowDone() const { return m_shown; }

    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    TDataFiler& m_module;
    table::Table& m_table;
    WindowKeeper* m_keeper;
    bool m_shown = false;
};

} // namespace tav
