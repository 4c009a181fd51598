#pragma once

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;

namespace tav {

class LookupCombo;
class RecordBinder;
class TDataFiler;
class WindowKeeper;

// The posting entry window "Postering data": the current posting of POSTER with its date, company,
// accounts, amount, VAT, type, project, equipment and its split over the eight departments. Not modal:
// one window at a time, a child of the window that opened it (so a modal list does not block it),
// released and forgotten when it closes.
class TPosteringDataForm : public QDialog
{
    Q_OBJECT

public:
    TPosteringDataForm(TDataFiler& module, QWidget* parent);
    ~TPosteringDataForm() override;

    // Shows the window, creating it on first use (or moving it under a new parent), and brings it forward.
    static TPosteringDataForm* open(TDataFiler& module, QWidget* parent);
    // The window while it exists.
    static TPosteringDataForm* shown();
    // DataKnapp: the list at the top left, as wide as the screen and as high as the screen minus the entry
    // window; the entry window directly under it, at the right edge of the screen.
    static void arrange(QWidget* list, QWidget* entry);

    RecordBinder* binder() const { return m_binder; }
    QLineEdit* edit(const QString& field) const;
    QComboBox* nameList() const { return m_name; }
    QComboBox* combo(const QString& field) const;
    QButtonGroup* typeGroup() const { return m_types; }
    QSpinBox* numberSpinner() const { return m_spinner; }
    QLabel* departmentLabel(int index) const; // 0..7
    // The eight department labels from "Avdeling1" .. "Avdeling8".
    void refreshDepartments();

    // "&Type": an item clicked; the plain edit of the type left.
    void TypeGruppeClick();
    void typeEditExit();
    // A company chosen in the name list; F9 in the name list.
    void NavnListClick(int index);
    void NavnF9();
    // "#", the spinner's OK and cancel, and "-".
    void NummerKnappClick();
    void SpinOkClick();
    void SpinAvbrytClick();
    void MinusKnappClick();
    // A double click (or F9) on distribution 0..7; "S" and "%".
    void FordelingDblClick(int index);
    void SKnappClick();
    void ProsentKnappClick();
    void FinnFaktura2Click();
    void BildeKnappClick();
    void KontaktKnappClick();
    // Leaving the project list: the part list offers that project's parts.
    void prosjektExit();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeFirstColumn();
    QWidget* makeAccountColumn();
    QWidget* makeProjectColumn();
    QWidget* makeTypeGroup();
    QWidget* makeDistribution();
    QLineEdit* line(const QString& field, int kind, QWidget* parent);
    QToolButton* smallButton(const QString& name, const QString& text, const QString& hint, QWidget* parent);
    void fillLists();
    void fillParts();
    void afterChange();
    bool typing() const;

    TDataFiler& m_module;
    RecordBinder* m_binder;
    WindowKeeper* m_keeper;
    QComboBox* m_name = nullptr;
    LookupCombo* m_in = nullptr;
    LookupCombo* m_out = nullptr;
    LookupCombo* m_project = nullptr;
    LookupCombo* m_part = nullptr;
    LookupCombo* m_equipment = nullptr;
    QButtonGroup* m_types = nullptr;
    QWidget* m_typeBox = nullptr;
    QLineEdit* m_typeEdit = nullptr;
    QLineEdit* m_number = nullptr;
    QSpinBox* m_spinner = nullptr;
    QToolButton* m_spinOk = nullptr;
    QToolButton* m_spinCancel = nullptr;
    QToolButton* m_findInvoice1 = nullptr;
    QToolButton* m_findInvoice2 = nullptr;
    QLabel* m_departments[8] = {};
    QLineEdit* m_shares[8] = {};
    double m_partsOf = -1; // the project whose parts the part list holds
};

} // namespace tav
