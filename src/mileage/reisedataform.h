#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QMenu;

namespace tav {

class RecordBinder;
class TDataFiler;
class TableGrid;

// The claim dialog "Reiseregning": the current claim of REISER with its expense lines (UTLEGG, linked
// to the claim), new lines by kind from the lines' pop-up menu, and the totals on "Oppdater" and on
// closing. Not modal; released when closed.
class TReiseDataForm : public QDialog
{
    Q_OBJECT

public:
    explicit TReiseDataForm(TDataFiler& module, QWidget* parent = nullptr);
    ~TReiseDataForm() override;

    RecordBinder* binder() const { return m_binder; }
    TableGrid* linesGrid() const { return m_lines; }
    QMenu* kindsMenu() const { return m_kinds; }
    QLineEdit* edit(const QString& field) const;
    QComboBox* orderList() const { return m_order; }

    // A new expense line of one kind (TYPEUTLEGG), with its text and 0, already posted.
    void newLine(int kind, const QString& text);
    // "Oppdater": a typed line is posted, then the claim's totals are computed and the claim posted.
    void OppdaterClick();
    // The clock time typed into FRATID or TILTID, normalised when the edit is left.
    void timeExit(const QString& field);
    // Leaving the project: the order list offers the parts of that project.
    void projectExit();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool key(QKeyEvent& event);
    void fillLists();

    TDataFiler& m_module;
    RecordBinder* m_binder;
    TableGrid* m_lines;
    QMenu* m_kinds;
    QComboBox* m_initials;
    QComboBox* m_project;
    QComboBox* m_order;
};

// The expense kinds of the lines' pop-up menu, in menu order: caption, TYPEUTLEGG and the line's text.
struct ExpenseKind
{
    QString caption;
    int kind;
    QString text;
};
QList<ExpenseKind> expenseKinds();

} // namespace tav
