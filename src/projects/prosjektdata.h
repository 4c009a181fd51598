#pragma once

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;
class QWidget;

namespace tav {

class RecordBinder;
class TDataFiler;
class TableGrid;
class TableNavigator;

// The project dialog "Prosjektdata" on the current project: its data, site, note, accounts, parts and
// orders, the recompute "Oppdater", and the windows for this project. Not modal; at most one exists,
// created on show and destroyed on close.
class TProsjektData : public QDialog
{
    Q_OBJECT

public:
    // Creates the dialog if needed and shows it beside the caller; the dialog itself.
    static TProsjektData* open(TDataFiler& module, QWidget* parent);
    static TProsjektData* instance();
    ~TProsjektData() override;

    RecordBinder* binder() const { return m_binder; }
    QLineEdit* edit(const QString& field) const;
    QComboBox* customerLookup() const { return m_customer; }
    TableGrid* partGrid() const { return m_parts; }
    TableNavigator* partNavigator() const { return m_partNavigator; }
    QTabWidget* pages() const { return m_pages; }
    QLabel* hoursPercent() const { return m_hoursPercent; }
    QLabel* profitPercent() const { return m_profitPercent; }
    QMenu* printMenu() const { return m_printMenu; }

    // "Oppdater" and a click on KOSTPRIS: the whole project summed, then the percentages.
    void KalkKnappClick();
    // "For&bruk" and a click on SUMTIMER: the hours overview of the project; its year total into SUMTIMER.
    void ForbrukClick();
    // The customer lookup's choice: the company's number, phones and address copied when it changes.
    void customerChosen(int index);
    void refreshFigures();
    void showPartDialog();
    // The documents and pictures of this project.
    void DokumentKnappClick();
    void BildeknappClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TProsjektData(TDataFiler& module, QWidget* parent);
    QWidget* projectPage();
    QWidget* sitePage();
    QWidget* notePage();
    QWidget* accountsPage();
    QWidget* partsPage();
    QWidget* ordersPage();
    void buildMenus(QWidget* buttons);
    QLineEdit* line(QWidget* parent, const QString& field, int kind, bool readOnly = false);
    void fillLookups();
    void updateCaption();
    bool askToSave();
    QString numberAndName(const QString& between) const;

    TDataFiler& m_module;
    RecordBinder* m_binder;
    QTabWidget* m_pages = nullptr;
    QWidget* m_buttonPanel = nullptr;
    QComboBox* m_customer = nullptr;
    QComboBox* m_responsible = nullptr;
    QComboBox* m_account = nullptr;
    QButtonGroup* m_departments = nullptr;
    QLabel* m_hoursPercent = nullptr;
    QLabel* m_profitPercent = nullptr;
    TableGrid* m_parts = nullptr;
    TableNavigator* m_partNavigator = nullptr;
    TableGrid* m_orders = nullptr;
    QMenu* m_printMenu = nullptr;
};

} // namespace tav
