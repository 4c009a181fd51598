#pragma once

#include "widgets/tablewindow.h"

class QAction;
class QModelIndex;
class QToolButton;
class QWidget;

namespace tav {

class TableGrid;
class TableNavigator;

// The equipment list "Utstyrliste": every item of Utstyr in a grid, with the navigation panel and the
// quick-button row (each shown or hidden as its flag in the window record says), the selections of an
// item with its sub-components and of a supplier's equipment, the search, the list print and every
// window of the current item. Not modal; made when opened and destroyed when closed.
class TUtstyrVindu : public TableWindow
{
    Q_OBJECT

public:
    // Shows the list (the one already open, or a new one) beside the caller.
    static TUtstyrVindu* open(TDataFiler& module, QWidget* parent = nullptr);
    static TUtstyrVindu* instance();
    // Installs the opener the other subsystems' windows use.
    static void install(TDataFiler& module);

    ~TUtstyrVindu() override;

    TableGrid* grid() const { return m_grid; }
    TableNavigator* navigator() const { return m_navigator; }
    QWidget* navigationPanel() const { return m_panel1; }
    QWidget* quickButtonRow() const { return m_panel2; }
    QToolButton* button(const QString& name) const;
    QAction* action(const QString& name) const;

    // The buttons, menu items and grid actions.
    void LetKnappClick();
    void searchNext();
    void DataKnappClick();
    void TimeKnappClick();
    void VareKnappClick();
    void KontoKnappClick();
    void DokumentKnappClick();
    void BildeknappClick();
    void PrintKnappClick();
    void SpeedButton2Click(); // new hours entry on the current item
    void SpeedButton5Click(); // new document on the current item
    void SpeedButton6Click(); // new employee
    void SpeedButton7Click(); // new company
    void showAll();
    void showWithSubComponents(bool ofOwner);
    void showSupplierEquipment();
    void refreshTable();
    void connectToDatabase();
    void DBGrid1DblClick(const QModelIndex& index);
    // Shows the equipment dialog on the current item.
    void showDataDialog();

protected:
    void FormShow() override;
    bool handleKey(QKeyEvent& event) override;
    void done(int result) override;

private:
    explicit TUtstyrVindu(TDataFiler& module, QWidget* parent);
    QWidget* makeNavigationPanel();
    QWidget* makeQuickButtonRow();
    void makeMenu();
    void select(const QString& filter, const QString& caption);
    void find(bool fromFirst);
    // Leaves an unsaved edit of the list as the user says; false when it is still there.
    bool leaveEdit();

    TableGrid* m_grid;
    TableNavigator* m_navigator = nullptr;
    QWidget* m_panel1;
    QWidget* m_panel2;
};

} // namespace tav
