#pragma once

#include "data/rules/productpick.h"
#include "goods/exportfile.h"
#include "goods/withdrawalfilters.h"
#include "widgets/tablewindow.h"

#include <QMap>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QWidget;

namespace tav {

class TableGrid;

// The product register window "Vareregister": the products of one register with its selections,
// search, prints and exports, and the pick bar through which a product is taken for a withdrawal or a
// shop sale. Created on the first pick and kept for the run unless a caller asks for its release.
class TVareUttakForm : public TableWindow
{
    Q_OBJECT

public:
    explicit TVareUttakForm(TDataFiler& module, QWidget* parent = nullptr);
    ~TVareUttakForm() override;

    // Shows the register modally; with the modes Withdrawal and ShopSale the pick bar is shown and
    // "V&elg" records the pick. True when a product was picked. With release the window is destroyed
    // afterwards.
    static bool PickProduct(TDataFiler& module, rules::PickMode mode, bool release,
                            QWidget* parent = nullptr);
    // The window kept for the run (created on first use).
    static TVareUttakForm& shared(TDataFiler& module);
    static void releaseShared();

    void setPickMode(rules::PickMode mode);
    rules::PickMode pickMode() const { return m_mode; }
    // "V&elg": the typed quantity taken off the current product and recorded; true when picked.
    bool choose();
    void fillRegisterList();
    void chooseRegister(int row);
    void select(goods::ProductSelection selection);
    void search();
    void showProductDialog();
    void correctTexts();
    void setupRegisters();
    void exportXml();
    void exportCsv(bool stockList);
    void exportCatalogue(bool index);
    void printStock(bool pickingList);

    TableGrid* grid() const { return m_grid; }
    QLineEdit* quantityEdit() const { return m_quantity; }
    QComboBox* registerCombo() const { return m_registers; }
    QWidget* pickBar() const { return m_pickBar; }
    QAction* selectionAction(goods::ProductSelection selection) const
    {
        return m_selections.value(int(selection));
    }
    QString statusText() const;

protected:
    void FormShow() override;
    bool handleKey(QKeyEvent& event) override;
    void done(int result) override;

private:
    void buildMenus(QWidget* menuBar);
    QWidget* buildTopBar();
    QWidget* buildPickBar();
    void followCurrent();
    goods::ExportProgress progressWindow(const QString& caption);

    TDataFiler& m_module;
    rules::PickMode m_mode = rules::PickMode::Browse;
    TableGrid* m_grid = nullptr;
    QComboBox* m_registers = nullptr;
    QWidget* m_pickBar = nullptr;
    QLineEdit* m_quantity = nullptr;
    QLabel* m_unit = nullptr;
    QStatusBar* m_status = nullptr;
    QMap<int, QAction*> m_selections;
    bool m_quickSearch = false;
    bool m_filling = false;
};

} // namespace tav
