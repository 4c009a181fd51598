#pragma once

#include "widgets/tablewindow.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;

namespace tav {

class RecordBinder;
class TableGrid;

// The contacts dialog "Kontakter": the current company of Lever with its tabs and its contact persons,
// shown beside the window that opens it.
class TFirmaForm : public TableWindow
{
    Q_OBJECT

public:
    explicit TFirmaForm(TDataFiler& module, QWidget* parent = nullptr);
    ~TFirmaForm() override;

    // Installs the opener the other windows use.
    static void install(TDataFiler& module);

    // The tool buttons by their tags: 1 save and close, 2 new, 3 cancel, 4 delete, 5 .. 8 moves, 9 refresh;
    // 22 .. 29 the same on the contacts.
    void TableAction(int tag);
    // "Let i hele tabellen (F7)"; with `again` the next match of the last search (Ctrl+F7).
    void LetKnappClick(bool again);
    void SkrivUtClick();
    QTabWidget* pages() const { return m_pages; }

protected:
    void FormShow() override;
    bool handleKey(QKeyEvent& event) override;
    void done(int result) override;

private:
    QWidget* buildCompanyTab();
    QWidget* buildSupplierTab();
    QWidget* buildCustomerTab();
    QWidget* buildNoteTab();
    QWidget* buildMiscTab();
    QWidget* buildContactsTab();
    QLineEdit* line(QWidget* page, const QString& name, const QString& field, int kind = 0);
    QCheckBox* check(QWidget* page, const QString& name, const QString& field);
    void setKindCaptions();
    void statesChanged();
    void companyChanged();

    TDataFiler& m_module;
    RecordBinder* m_binder;
    QTabWidget* m_pages = nullptr;
    QComboBox* m_industry = nullptr;
    QLabel* m_industryLabel = nullptr;
    QLabel* m_omsetning = nullptr;
    QLabel* m_saldo = nullptr;
    QToolButton* m_new = nullptr;
    QToolButton* m_cancel = nullptr;
    QToolButton* m_delete = nullptr;
    QToolButton* m_contactNew = nullptr;
    QToolButton* m_contactCancel = nullptr;
    QToolButton* m_contactDelete = nullptr;
    QList<QWidget*> m_kindControls; // Kunde, Fast kunde, Leverandør, Utstyrsleverandør boxes
    QList<QLabel*> m_kindLabels;    // "Kundenummer", "Leverandør nr."
};

} // namespace tav
