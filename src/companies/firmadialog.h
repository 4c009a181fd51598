#pragma once

#include "widgets/tablewindow.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace tav {

class RecordBinder;
class TableGrid;
class TableNavigator;

// The company register "Firmaer": the list of companies with a quick search, the company's tabs (name and
// address, contacts, customer, supplier, note, account book), the selections, searches, balances,
// printouts, folders, mail, SMS, and the address exports and imports of its menu.
class TFirmadialog : public TableWindow
{
    Q_OBJECT

public:
    explicit TFirmadialog(TDataFiler& module, QWidget* parent = nullptr);
    ~TFirmadialog() override;

    // Installs the openers of the register and shows it from the other subsystems' windows.
    static void install(TDataFiler& module);

    // The selection of SortBox (0 .. 9), as from the list or the menu.
    void selectCompanies(int selection);
    void LetKnappClick(bool withDialog);
    void SaldoKnappClick();
    void OppdaterSaldolisteClick();
    void RegistrerInnbetalingClick();
    void nesteLedigeNr(bool customer);
    void SpeedEditChange(const QString& text);
    QTabWidget* pages() const { return m_pages; }
    TableGrid* companyList() const { return m_list; }

protected:
    void FormShow() override;
    bool handleKey(QKeyEvent& event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus(QMenuBar* bar);
    QWidget* buildNameTab();
    QWidget* buildContactsTab();
    QWidget* buildCustomerTab();
    QWidget* buildSupplierTab();
    QWidget* buildNoteTab();
    QWidget* buildAccountTab();
    void LoadSetup();
    void companyChanged();
    void pageChanged(int index);
    void selectPostings();
    void toggleTabs();
    void printList(bool telephone);
    void printEnvelope();
    void writeLetter(); // the letter editor with a new letter to the current company
    void labels();
    QLineEdit* line(const QString& name, const QString& field);

    TDataFiler& m_module;
    RecordBinder* m_binder;
    TableGrid* m_list = nullptr;
    TableGrid* m_contacts = nullptr;
    TableGrid* m_postings = nullptr;
    TableNavigator* m_navigator = nullptr;
    QWidget* m_buttonBar = nullptr;
    QWidget* m_leftSide = nullptr;
    QComboBox* m_sortBox = nullptr;
    QComboBox* m_industry = nullptr;
    QLineEdit* m_speedEdit = nullptr;
    QLineEdit* m_mobile = nullptr;
    QLineEdit* m_bigPhone = nullptr;
    QList<QLineEdit*> m_phones;
    QLineEdit* m_mail = nullptr;
    QTabWidget* m_pages = nullptr;
    QLabel* m_industryLabel = nullptr;
    QLabel* m_contactsName = nullptr;
    QLabel* m_accountName = nullptr;
    QLineEdit* m_saldo = nullptr;
    QLineEdit* m_omsetning = nullptr;
    QPushButton* m_mailAtFax = nullptr;
    QToolButton* m_mailButton = nullptr;
    QToolButton* m_smsButton = nullptr;
    QToolButton* m_folderButton = nullptr;
    QToolButton* m_syncButton = nullptr;
    QToolButton* m_homeButton = nullptr;
    QAction* m_showBar = nullptr;
    QAction* m_alwaysList = nullptr;
    QAction* m_payment = nullptr;
    QAction* m_findNext = nullptr;
    QList<QAction*> m_selectionItems;
    QList<QCheckBox*> m_kindBoxes;
    bool m_wasOpen = false;
};

} // namespace tav
