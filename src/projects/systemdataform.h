#pragma once

#include <QDialog>

#include <map>

class QButtonGroup;
class QLineEdit;
class QTabWidget;

namespace tav {

class RecordBinder;
class TDataFiler;

// The project-part dialog "Prosjektdel" on the current part (SYSTEMER): its data and its accounts
// against the budget, with "Oppdater". Not modal; at most one exists, created on show, destroyed on close.
class TSystemDataForm : public QDialog
{
    Q_OBJECT

public:
    static TSystemDataForm* open(TDataFiler& module, QWidget* parent);
    static TSystemDataForm* instance();
    ~TSystemDataForm() override;

    RecordBinder* binder() const { return m_binder; }
    QLineEdit* edit(const QString& name) const;
    QTabWidget* pages() const { return m_pages; }

    // "Oppdater": the part summed and posted, then the computed cells.
    void KalkKnappClick();
    void refreshFigures();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    TSystemDataForm(TDataFiler& module, QWidget* parent);
    QWidget* partPage();
    QWidget* accountsPage();
    void updateCaption();

    TDataFiler& m_module;
    RecordBinder* m_binder;
    QTabWidget* m_pages = nullptr;
    QButtonGroup* m_departments = nullptr;
    std::map<QString, QLineEdit*> m_cells;
    bool m_openedParts = false;
};

} // namespace tav
