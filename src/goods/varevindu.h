#pragma once

#include "goods/withdrawalfilters.h"
#include "widgets/tablewindow.h"

#include <QMap>

class QAbstractButton;
class QAction;
class QButtonGroup;
class QLabel;
class QMenu;
class QToolButton;
class QWidget;

namespace tav {

class TableGrid;

// The goods withdrawal window "Vareuttak": the withdrawals of one project, one equipment item or all,
// with the filter bar, the sum line, read marks, the two printed lists, the cost refresh and picking
// from the product register. Created for each use and released when it closes.
class TVareVindu : public TableWindow
{
    Q_OBJECT

public:
    explicit TVareVindu(TDataFiler& module, QWidget* parent = nullptr);
    ~TVareVindu() override;

    // The entry points: each shows the window modally and releases it afterwards.
    static void ShowGoodsForProject(TDataFiler& module, QWidget* parent = nullptr);
    static void ShowGoodsForEquipment(TDataFiler& module, QWidget* parent = nullptr);
    static void ShowAllGoods(TDataFiler& module, QWidget* parent = nullptr);
    // The equipment window's "Nytt uttak av vare": list mode equipment, then a pick.
    static void NewWithdrawalForEquipment(TDataFiler& module, QWidget* parent = nullptr);
    // Installs the openers the other subsystems' windows use.
    static void install(TDataFiler& module);

    void applyFilter(goods::WithdrawalFilter button);
    void combineProductNumber();
    // "&Hent vare": a product picked from the register as a new withdrawal, then the sum line.
    void HentVare();
    void Summer();
    void setSumVisible(bool on);
    void markRead(bool all);
    void refreshCostPrices();
    void printList(bool withPrices);

    TableGrid* grid() const { return m_grid; }
    QString sumText() const;
    QAbstractButton* filterButton(goods::WithdrawalFilter button) const;
    QWidget* filterBar() const { return m_filterBar; }
    QWidget* sumPanel() const { return m_sumPanel; }

protected:
    void FormShow() override;
    bool handleKey(QKeyEvent& event) override;

private:
    QWidget* buildToolPanel();
    QWidget* buildFilterBar();
    void buildMenus(QWidget* menuBar);
    void columnEntered(int column, int previous);
    void moveToColumn(const QString& field);
    void reopen(int mode);

    TDataFiler& m_module;
    TableGrid* m_grid = nullptr;
    QWidget* m_filterBar = nullptr;
    QWidget* m_sumPanel = nullptr;
    QLabel* m_sumLabel = nullptr;
    QButtonGroup* m_filters = nullptr;
    QMenu* m_popup = nullptr;
    QMenu* m_printMenu = nullptr;
    QToolButton* m_hideProject = nullptr;
    QToolButton* m_hideEquipment = nullptr;
    QAction* m_readOnly = nullptr;
    QAction* m_exclusive = nullptr;
    QAction* m_closed = nullptr;
};

} // namespace tav
