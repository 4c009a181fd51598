#pragma once

#include "net/serverconfiguration.h"
#include "settingbindings.h"
#include "settingrows.h"
#include "textlists.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QTableWidget;

namespace tav {

class TDataFiler;

// The settings dialog "Oppsett": every firm-wide and personal setting of the settings file on eleven
// tabs, the five text lists, and the copy of the settings files to and from the configuration server.
// It keeps no state beyond its controls: "Les" fills them from the store, "Skriv" writes them back.
class TOppsettDialog : public QDialog
{
    Q_OBJECT

public:
    // data: the module whose aliases the database names are checked against; none skips that check.
    explicit TOppsettDialog(TDataFiler* data = nullptr, QWidget* parent = nullptr);

    // Shows the dialog modally; true when the settings were written after the last load.
    static bool open(TDataFiler* data, QWidget* parent);
    // Installs the opener the other subsystems' windows use.
    static void install(TDataFiler* data);

    // Moves one file to (sendFile) or from the configuration server; the transfer window's by default.
    using FileSender = FileFetcher;
    void setTransfers(FileFetcher fetch, FileSender send);

    void Les();
    bool Skriv(); // false (with a message, nothing written) when a text cannot be stored
    bool saved() const { return m_saved; }

    void OkKnappClick();
    void BrukKnappClick();
    void HentKnappClick();
    void SendTilServerClick();
    void HentFraServerClick();

    void done(int result) override;

    QTabWidget* tabs() const { return m_tabs; }

private:
    QWidget* firmTab();
    QWidget* departmentTab();
    QWidget* workTab();
    QWidget* accountsTab();
    QWidget* invoiceTab();
    QWidget* printTab();
    QWidget* textsTab();
    QWidget* miscTab();
    QWidget* databaseTab();
    QWidget* foldersTab();
    QWidget* systemTab();

    // standard: what an empty box stands for, shown grey in it (an integer's is also what it stores).
    QLineEdit* text(QWidget* parent, const QString& key,
                    SettingBindings::Form form = SettingBindings::Form::Text, const QString& label = {},
                    const QString& standard = {});
    QCheckBox* check(QWidget* parent, const QString& caption, const QString& key, SettingBindings::Form form);
    // The plain rows of the box, from the table of rows, in its order.
    void addRows(QFormLayout* form, QWidget* box, RowBox which);
    QWidget* withPicker(QLineEdit* edit, std::function<void()> pick);

    struct Printer
    {
        QString indexKey;
        QString nameKey;
        QComboBox* list = nullptr;
        QCheckBox* useDefault = nullptr;
        QLabel* note = nullptr;
    };
    QWidget* printerRow(Printer& printer, QWidget* parent);
    void loadPrinter(Printer& printer);
    void savePrinter(const Printer& printer);

    bool checkAliases();
    void loadTexts();
    bool saveTexts();
    void loadSpecial();
    void saveSpecial();

    TDataFiler* m_data;
    SettingBindings m_bindings;
    QTabWidget* m_tabs = nullptr;
    Printer m_listPrinter;
    Printer m_letterPrinter;
    QList<TextList> m_lists;
    QList<QPlainTextEdit*> m_listEdits;
    QTableWidget* m_productAliases = nullptr;
    QLineEdit* m_alias = nullptr;
    QList<QLineEdit*> m_groupNames;
    QLineEdit* m_intranet = nullptr;
    QLineEdit* m_documents = nullptr;
    QLineEdit* m_configServer = nullptr;
    QLineEdit* m_configUser = nullptr;
    QLineEdit* m_configPassword = nullptr;
    QCheckBox* m_configUserFile = nullptr;
    FileFetcher m_fetch;
    FileSender m_send;
    bool m_saved = false;
};

} // namespace tav
