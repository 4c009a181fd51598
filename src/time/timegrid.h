#pragma once

#include <QTableView>

namespace tav::table {
class Table;
class TableModel;
} // namespace tav::table

namespace tav {

// A grid on a table that follows the table's cursor and moves it: a row chosen in the grid becomes the
// current record, and a move of the cursor elsewhere (a dialog, a search) selects the row here.
// Titles bold maroon Arial 8 point, cells black Arial 8 point.
class TimeGrid : public QTableView
{
    Q_OBJECT

public:
    TimeGrid(table::Table& table, QWidget* parent = nullptr);

    table::TableModel* tableModel() const { return m_model; }
    table::Table& table() const { return m_table; }
    // Column widths from the fields' display widths.
    void fitColumns();
    bool isEditingCell() const { return state() == EditingState; }
    // The field shown in a column, empty when none.
    QString fieldNameAt(int column) const;

private:
    void followCursor();
    void rowChosen(const QModelIndex& current);

    table::Table& m_table;
    table::TableModel* m_model;
    bool m_following = false;
};

} // namespace tav
