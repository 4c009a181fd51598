#pragma once

#include "timefilterstate.h"
#include "widgets/tablewindow.h"

#include <map>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class QWidget;

namespace tav {

class TDataFiler;
class TableGrid;
class TableNavigator;

namespace table {
class Table;
}

// The time registration window "Timeregistrering": every hours record in a grid, with sort orders tied
// to master tables, ready-made filters, a sum line, a text search, a quick printout and a task bar for
// maintenance jobs. Created, shown modally and released by its openers.
class TTimeVindu : public TableWindow
{
    Q_OBJECT

public:
    explicit TTimeVindu(TDataFiler& module, QWidget* parent = nullptr);
    ~TTimeVindu() override;

    // The openers: all records (filtering off), the current project's records, the current equipment's.
    static void openGeneral(TDataFiler& module, QWidget* parent = nullptr);
    static void openForProject(TDataFiler& module, QWidget* parent = nullptr);
    static void openForEquipment(TDataFiler& module, QWidget* parent = nullptr);
    // Installs the openers of this window and the hours list for the other subsystems.
    static void install(TDataFiler& module);
    // Prepares the table and the caption as the opener does, without showing the window.
    enum class Opening { General, Project, Equipment };
    static QString prepareOpening(TDataFiler& module, Opening opening);

    // The show steps (run once by the first show; tests call it directly).
    void FormShow() override;

    // Sort, filter, caption and sums.
    void chooseSort(SortButton button);
    void FilterKnappClick();
    void chooseExtraFilter(int choice);
    void sorterNavigatorStep(bool forward);
    void SumLinjeKnappClick();
    void refreshCaptionAndSums();
    const TimeFilterState& filterState() const { return m_state; }

    // Search: the dialog, and find-next without it.
    void LetKnappClick();
    void searchNext();

    // Record buttons.
    void AvlesKnappClick();
    void RullerKnappClick();
    void HistorieKnappClick();
    void IdagKnappClick();
    void IdagKnappRightClick();
    void JobblisteClick();
    void todayClick();
    void yearDialog();
    void printClick();
    void openDataForm();
    void DataKnappClick();

    TableGrid* grid() const { return m_grid; }
    QToolButton* button(const QString& objectName) const;
    QWidget* knappPanel() const { return m_knappPanel; }
    QWidget* sorterPanel() const { return m_sorterPanel; }
    QWidget* utstyrPanel() const { return m_utstyrPanel; }
    QWidget* sumPanel() const { return m_sumPanel; }
    QLineEdit* sumEdit(int i) const { return m_sums[i]; }
    // The three-character bar record ("1"/"0" for the navigation, sort and filter, and task bars).
    QString barRecord() const;
    void applyBarRecord(const QString& diverse);

protected:
    bool handleKey(QKeyEvent& event) override;
    void done(int result) override;

private:
    QToolButton* addButton(QWidget* panel, const QString& name, const QString& text, const QString& hint,
                           bool checkable = false);
    QWidget* makeKnappPanel();
    QWidget* makeSorterPanel();
    QWidget* makeUtstyrPanel();
    QWidget* makeSumPanel();
    void makeMenu(QMenu* fil, QMenu* rediger, QMenu* let, QMenu* vis, QMenu* muligheter, QMenu* hjelp);
    void applyFilter();
    void syncButtons();
    void syncColumnButtons();
    void goToToday(); // the first record of today or later, when sorted by date
    void refreshSums();
    void bindSorterNavigator();
    table::Table* sorterMaster() const;
    TimeKeyValues currentKeys() const;
    void find(bool fromFirst);
    void ProsjektVekkKnappClick();
    void UtstyrVekkKnappClick();
    void BrukerOppsettClick();

    TDataFiler& m_module;
    table::Table& m_table;
    TimeFilterState m_state;
    QWidget* m_knappPanel;
    QWidget* m_sorterPanel;
    QWidget* m_utstyrPanel;
    QWidget* m_sumPanel;
    TableGrid* m_grid;
    TableNavigator* m_navigator;
    QLineEdit* m_sums[4] = {};
    std::map<QString, QToolButton*> m_buttons;
    std::map<SortButton, QToolButton*> m_sortButtons;
    std::multimap<int, QToolButton*> m_filterButtons;
    QAction* m_visFilter = nullptr;
    QAction* m_visNavigering = nullptr;
    QAction* m_visOppgave = nullptr;
};

} // namespace tav
