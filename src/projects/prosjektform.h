#pragma once

#include "listfilters.h"
#include "placementpresets.h"

#include <QMainWindow>

class QAbstractButton;
class QAction;
class QButtonGroup;
class QKeyEvent;
class QMenu;
class QToolButton;
class QVBoxLayout;

namespace tav {

class TDataFiler;
class TProsjektData;
class TableGrid;
class TableNavigator;
class WindowKeeper;

// The main window "Prosjekt": the project list with its navigation panel, filter bar and register
// bar, its menus and the print pop-up. Closing it ends the program.
class TProsjektForm : public QMainWindow
{
    Q_OBJECT

public:
    explicit TProsjektForm(QWidget* parent = nullptr);
    ~TProsjektForm() override;

    // The data module the window shows; set once the connection is made.
    void setDataFiler(TDataFiler* data);
    TDataFiler* dataFiler() const { return m_data; }

    // The first show: geometry from "PROSJEKTREGISTER", the project table open, the settings
    // dialog on a first start, the newest project current.
    void FormShow();
    void FormActivate(); // the year button shows the working year

    QToolButton* yearButton() const { return m_year; }
    TableGrid* grid() const { return m_grid; }
    TableNavigator* navigator() const { return m_navigator; }
    QWidget* filterPanel() const { return m_filterPanel; }
    QWidget* toolBar() const { return m_toolBar; }
    QWidget* navigationPanel() const { return m_navPanel; }
    QMenu* printMenu() const { return m_printMenu; }

    void AarKnappRightClick();
    void TimeKnappClick();
    void JObbListeKnappClick();
    void AvsluttClick();
    void chooseFilter(ProjectListFilter choice);
    // Search with the dialog; search on from the next project without it.
    void LetKnappClick();
    void searchNext();
    void ProsjektlisteClick();
    void place(Placement which);
    // The project dialog on the current project, shown beside the list.
    TProsjektData* showProjectDialog();
    // The list-and-dialog layout: the list across the top, the dialog below it on the right.
    void DataKnappClick();
    void accountsClick();
    void staffClick();
    void documentsClick();
    void picturesClick();
    void listAccountsClick();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QToolButton* addButton(QWidget* bar, const QString& name, const QString& text, const QString& hint,
                           bool checkable = false);
    void buildMenus();
    void buildNavigationPanel();
    void buildFilterBar();
    void buildRegisterBar();
    bool handleKey(QKeyEvent& event);
    void find(bool fromFirst);
    void printTableClick();

    TDataFiler* m_data = nullptr;
    QVBoxLayout* m_layout;
    QWidget* m_navPanel;
    QWidget* m_filterPanel;
    QWidget* m_toolBar;
    QToolButton* m_year = nullptr;
    QToolButton* m_filterToggle = nullptr;
    QToolButton* m_registerToggle = nullptr;
    QButtonGroup* m_filters;
    QMenu* m_printMenu;
    QAction* m_navigationAction = nullptr;
    TableNavigator* m_navigator = nullptr;
    TableGrid* m_grid = nullptr;
    WindowKeeper* m_keeper = nullptr;
};

} // namespace tav
