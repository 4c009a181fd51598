#pragma once

#include "widgets/tablewindow.h"

#include <QStringList>

class QHBoxLayout;
class QToolButton;

namespace tav {

class TableGrid;
class TableNavigator;

// A small register over one table: a grid with in-place editing and the shared table keys, a navigator,
// "Let (F7)" and find-next (Alt+F7) in the given text fields, and "Skriv ut" (the print-table operation).
class RegisterWindow : public TableWindow
{
    Q_OBJECT

public:
    RegisterWindow(TDataFiler& module, table::Table& table, const QString& recordName, const QString& caption,
                   QStringList searchFields, QWidget* parent = nullptr);

    TableGrid* grid() const { return m_grid; }
    TableNavigator* navigator() const { return m_navigator; }
    QHBoxLayout* buttonRow() const { return m_buttons; }

    void LetKnappClick();
    void searchNext();

protected:
    bool handleKey(QKeyEvent& event) override;
    void FormShow() override;
    QToolButton* addButton(const QString& name, const QString& text, const QString& hint);

private:
    void find(bool fromFirst);

    QStringList m_searchFields;
    TableGrid* m_grid;
    TableNavigator* m_navigator;
    QHBoxLayout* m_buttons;
};

} // namespace tav
