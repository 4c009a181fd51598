#pragma once

#include "taskfilters.h"

#include <QWidget>

#include <map>

class QAction;
class QMenu;
class QToolButton;

namespace tav {

class TDataFiler;
class TableGrid;
class TableNavigator;
class WindowKeeper;

namespace table {
class Table;
}

// The task list "Oppgaveliste": the user's planned jobs (or everybody's) in a grid over the hours
// table, filtered to open, done, all or today's jobs, with done, done and next job, and postpone.
// It lives as long as the program and is shown beside the other windows; every show starts again on the
// user's open jobs, and the filter it set stays on the hours table when it closes.
class TTaskForm : public QWidget
{
    Q_OBJECT

public:
    explicit TTaskForm(TDataFiler& module, QWidget* parent = nullptr);
    ~TTaskForm() override;

    // Installs the openers of the task list (this window), the reminder note and the reminder check.
    static void install(TDataFiler& module, TTaskForm* taskList);

    void showList();
    void chooseView(tasks::TaskView view);
    void setEveryone(bool everyone);
    tasks::TaskView view() const { return m_view; }
    bool everyone() const;

    void HistorieKnappClick();
    void JobbknappClick();
    void morgenknappClick();
    void EgenskaperClick();

    TableGrid* grid() const { return m_grid; }
    QToolButton* button(const QString& objectName) const;
    QAction* action(const QString& text) const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* makeToolBar();
    void makeMenus(QMenu* fil, QMenu* handling, QMenu* vis);
    QToolButton* addButton(QWidget* bar, const QString& name, const QString& text, const QString& hint,
                           bool checkable = false);
    void applyFilter();
    void syncViewButtons();
    void updateActions();
    bool handleKey(QKeyEvent& event);

    TDataFiler& m_module;
    table::Table& m_table;
    WindowKeeper* m_keeper;
    TableGrid* m_grid;
    TableNavigator* m_navigator;
    tasks::TaskView m_view = tasks::TaskView::Open;
    std::map<QString, QToolButton*> m_buttons;
    std::map<tasks::TaskView, QToolButton*> m_viewButtons;
    std::map<tasks::TaskView, QAction*> m_viewActions;
    std::map<QString, QAction*> m_actions;
    QAction* m_everyoneAction;
};

} // namespace tav
