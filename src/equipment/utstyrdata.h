#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QTabWidget;
class QToolButton;

namespace tav {

class RecordBinder;
class TDataFiler;
class TableNavigator;

// The equipment dialog "Utstyr data" on the current item of Utstyr: its data and note pages, the
// supplier chosen from the companies by number, and the windows for this item (standard jobs, hours,
// postings, goods, documents, pictures, cables). Not modal; at most one exists, created on first show and
// destroyed on close.
class TUtstyrData : public QDialog
{
    Q_OBJECT

public:
    // Creates the dialog if needed and shows it; the dialog itself.
    static TUtstyrData* open(TDataFiler& module, QWidget* parent);
    static TUtstyrData* instance();
    ~TUtstyrData() override;

    RecordBinder* binder() const { return m_binder; }
    QLineEdit* edit(const QString& field) const;
    QComboBox* supplierLookup() const { return m_supplier; }
    QTabWidget* pages() const { return m_pages; }
    QToolButton* button(const QString& name) const;

    // The supplier lookup's choice: NR and NAVN of the chosen company.
    void supplierChosen(int index);
    // The "Nr." box: the standard jobs follow the number being typed.
    void numberTyped(const QString& text);
    // The windows for this item.
    void JObbListeKnappClick();
    void TimeKnappClick();
    void KontoKnappClick();
    void VareKnappClick();
    void DokumentKnappClick();
    void BildeknappClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TUtstyrData(TDataFiler& module, QWidget* parent);
    QWidget* dataPage();
    QWidget* notePage();
    QWidget* makeButtonRow();
    QLineEdit* line(QWidget* parent, const QString& field, int kind, int maxLength = 0);
    void fillLookups();
    void showSupplier();
    // The current item's number for a window of this item; 0 (none) is said and opens nothing.
    bool itemNumber(double* number);
    QString numberAndName(const QString& between) const;

    TDataFiler& m_module;
    RecordBinder* m_binder;
    TableNavigator* m_navigator = nullptr;
    QTabWidget* m_pages = nullptr;
    QComboBox* m_supplier = nullptr;
    QComboBox* m_account = nullptr;
};

} // namespace tav
