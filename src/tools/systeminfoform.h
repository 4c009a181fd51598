#pragma once

#include <QDialog>

class QTableWidget;

namespace tav {

class TDataFiler;

// The system information "System informasjon": the program and its folders, the database in use with
// its tables, and the print engine's test page (preview and print); the log opens from here too.
// Beside the caller, not modal, so the preview it opens can be used. A program without the data module
// (the folder synchroniser) shows its program page alone.
class TSystemInfoForm : public QDialog
{
    Q_OBJECT

public:
    explicit TSystemInfoForm(TDataFiler* module, QWidget* parent = nullptr);

    void refresh();
    void previewTestPage();
    void printTestPage();
    void openLog();

    QTableWidget* programTable() const { return m_program; }
    QTableWidget* databaseTable() const { return m_database; } // null without the data module
    QTableWidget* tablesTable() const { return m_tables; }     // null without the data module

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    TDataFiler* m_module;
    QTableWidget* m_program;
    QTableWidget* m_database = nullptr;
    QTableWidget* m_tables = nullptr;
    bool m_placed = false;
};

} // namespace tav
