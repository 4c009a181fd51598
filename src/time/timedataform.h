#pragma once

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace tav {

class LookupCombo;
class RecordBinder;
class TDataFiler;
class TableNavigator;
class WindowKeeper;

namespace table {
class Table;
}

// The time entry dialog "Timeregistrering detaljer": the current hours record with look-ups into
// employees, projects, parts, equipment, standard jobs and companies. It works on the same cursor as
// the time registration window, so both always show the same record. One instance at a time, shown
// without being modal and released when it is closed.
class TTimeDataForm : public QDialog
{
    Q_OBJECT

public:
    // Creates the dialog if there is none and shows it; null when it cannot be made.
    static TTimeDataForm* open(TDataFiler& module, QWidget* parent = nullptr);
    static TTimeDataForm* instance();
    static void closeInstance();
    // Writes what is typed in the dialog into the record (before a save made elsewhere); false when a
    // typed value was refused (reported), so the save must not happen.
    static bool flushInstance();

    ~TTimeDataForm() override;

    void FormShow();
    void FormActivate();
    // The rules of the controls, as the user's actions run them.
    void dbDatoExit();
    void clockExit(QLineEdit* edit);
    void DBRadioGroup2Click();
    void FraverGroupClick();
    void TimegruppeClick();
    void prosjektExit();
    void systemChosen();
    void dbSystemExit();
    void utstyrExit();
    void jobbChosen();
    void openHoursList(const QString& button);
    // The small "Σ" buttons: the hours overview for the value beside them.
    void openHoursOverview(const QString& button);

    RecordBinder* binder() const { return m_binder; }
    QTabWidget* pages() const { return m_pages; }

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TTimeDataForm(TDataFiler& module, QWidget* parent);
    void build();
    QWidget* buildTopBar();
    QWidget* buildFirstRow();
    QWidget* buildDepartments();
    QWidget* buildEquipmentPage();
    QWidget* buildProjectPage();
    QWidget* buildAbsencePage();
    LookupCombo* lookup(const QString& name, int dropWidth);
    QToolButton* smallButton(const QString& name, const QString& text, const QString& hint, bool list);
    void loadList(LookupCombo* combo, table::Table& master, const QString& key, const QString& name);
    void loadLists();
    void afterChange();
    void updateExplanation();
    bool editing() const;
    int departmentCode() const;
    void setField(const QString& field, const QVariant& value);
    bool clearingKey(QObject* watched, QKeyEvent* key);
    void copyFromPart();
    void listPartsOf(double project);
    void followProject();

    TDataFiler& m_module;
    table::Table& m_table;
    RecordBinder* m_binder = nullptr;
    WindowKeeper* m_keeper = nullptr;
    TableNavigator* m_navigator = nullptr;
    QLineEdit* m_dato = nullptr;
    QLineEdit* m_fra = nullptr;
    QLineEdit* m_til = nullptr;
    QLineEdit* m_timer = nullptr;
    QLineEdit* m_timer50 = nullptr;
    QLineEdit* m_timer100 = nullptr;
    QComboBox* m_tekst = nullptr;
    LookupCombo* m_initialer = nullptr;
    LookupCombo* m_utstyr = nullptr;
    QLineEdit* m_utstyrDel = nullptr;
    LookupCombo* m_jobb = nullptr;
    LookupCombo* m_prosjekt = nullptr;
    LookupCombo* m_systemCombo = nullptr;
    QLineEdit* m_system = nullptr;
    QComboBox* m_firma = nullptr;
    QButtonGroup* m_avdeling = nullptr;
    QButtonGroup* m_timegruppe = nullptr;
    QButtonGroup* m_fraver = nullptr;
    QTabWidget* m_pages = nullptr;
    QLabel* m_explanation = nullptr;
    QWidget* m_fraverPage = nullptr;
    QWidget* m_utstyrPage = nullptr;
    QWidget* m_prosjektPage = nullptr;
    QToolButton* m_tilleggKnapp = nullptr;
    QToolButton* m_ordreKnapp = nullptr;
    QToolButton* m_ordreSqlKnapp = nullptr;
    bool m_checkingDate = false;
    double m_partsProject = -1; // the project whose parts the part look-up lists; none yet
};

} // namespace tav
