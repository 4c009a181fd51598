#pragma once

#include "cables/cableorder.h"
#include "widgets/tablewindow.h"

#include <QMap>

class QAbstractButton;
class QAction;
class QButtonGroup;
class QLabel;
class QToolButton;

namespace tav {

class ConnectionPanel;
class TableGrid;
class TKompForm;

// The cable and terminal register "Kabel-forbindelse": every row of KABEL (cabinets, components and
// their terminals) in four list orders with their ranges, filters for a component's connections, a
// cabinet's components and the cabinets, the connection panel of the current terminal, a component
// added from the component library with all its terminals, re-keying, the search by end address and
// the graphical terminal list print. Shown modally.
class TKabelForm : public TableWindow
{
    Q_OBJECT

public:
    explicit TKabelForm(TDataFiler& module, QWidget* parent = nullptr);
    ~TKabelForm() override;

    // KABEL under its current filter.
    static void open(TDataFiler& module, QWidget* parent = nullptr);
    // The rows of one equipment item; the filter is switched off again when the window closes.
    static void openForEquipment(TDataFiler& module, double number, const QString& component,
                                 QWidget* parent = nullptr);
    // Installs the openers the other subsystems' windows use.
    static void install(TDataFiler& module);

    TableGrid* grid() const { return m_grid; }
    ConnectionPanel* connectionPanel() const { return m_panel; }
    QLabel* statusLine() const { return m_status; }
    TKompForm* componentDialog() const { return m_komp; }
    QToolButton* button(const QString& name) const { return m_buttons.value(name); }
    QAction* findNextAction() const { return m_findNext; }
    const cables::CableOrder& order() const { return m_order; }

    void ReleKnappClick();
    void PrintKnappClick();
    void sortClick(cables::CableSort sort);
    void SortKnappClick(bool on);
    void StartKnappClick();
    void SluttKnappClick();
    void FulltFilterKnappClick();
    void ResortKnappClick();
    void terminalOrderClick(bool byTerminalNumber);
    void SpeedButton4Click();
    void SpeedButton2Click();
    void SpeedButton1Click();
    void SpeedButton3Click();
    void LetClick();
    void findNext();

protected:
    void FormShow() override;
    bool handleKey(QKeyEvent& event) override;

private:
    QToolButton* addButton(QWidget* bar, const QString& name, const QString& text, const QString& hint,
                           bool toggle = false);
    QWidget* makeButtonBar();
    void makeMenu();
    void makeGrid();
    void applyOrder();
    void arrangeColumns();
    void rowChanged();
    void find(bool fromFirst);
    bool askPrintSelection(bool* selection);

    TableGrid* m_grid = nullptr;
    ConnectionPanel* m_panel = nullptr;
    QLabel* m_status = nullptr;
    TKompForm* m_komp = nullptr;
    QAction* m_findNext = nullptr;
    QButtonGroup* m_filters = nullptr;
    QButtonGroup* m_sorts = nullptr;
    QMap<QString, QToolButton*> m_buttons;
    cables::CableOrder m_order;
};

} // namespace tav
