#pragma once

#include "widgets/tablewindow.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QTabWidget;

namespace tav {

class RecordBinder;
class TableGrid;

// The chart of accounts "Kontoer": the accounts of KONTOER with their details, balances, budgets and
// department balances; the account sums, the search and the printout with or without sums.
class TKontoForm : public TableWindow
{
    Q_OBJECT

public:
    TKontoForm(TDataFiler& module, QWidget* parent = nullptr);
    ~TKontoForm() override;

    // Created, shown modally and released (wait cursor while it is made).
    static void showChart(TDataFiler& module, QWidget* parent);

    RecordBinder* binder() const { return m_binder; }
    TableGrid* grid() const { return m_grid; }
    QTabWidget* pages() const { return m_pages; }
    QGroupBox* accountKind() const { return m_kind; }
    QMenu* popupMenu() const { return m_popup; }
    QLabel* departmentLabel(int index) const { return m_departments[index]; } // 0..7

    void SummerClick();
    void SummerAlleClick();
    void LetKnappClick();
    void UtskriftClick();
    // "&Kontotype" shows its details only for a current account ("&Brukskonto").
    void fitAccountKind();

protected:
    void FormShow() override;
    bool handleKey(QKeyEvent& event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* makeTopBar();
    QWidget* makeDetailsPage();
    QWidget* makeAccountsPage();
    void readDepartments();

    TableGrid* m_grid;
    RecordBinder* m_binder;
    QTabWidget* m_pages = nullptr;
    QGroupBox* m_kind = nullptr;
    QCheckBox* m_current = nullptr;
    QMenu* m_popup = nullptr;
    QLabel* m_departments[8] = {};
};

} // namespace tav
