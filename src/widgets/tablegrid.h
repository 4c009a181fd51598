#pragma once

#include "data/table/tablemodel.h"

#include <QStringList>
#include <QTableView>

class QMenu;

namespace tav::table {
class Table;
} // namespace tav::table

namespace tav {

// The grid of every table window: bound to one table, it follows the table's cursor and moves it (a
// row chosen here becomes the current record; a move made elsewhere, by a dialog or a search, selects
// the row here). Titles bold maroon Arial 8 point, cells black Arial 8 point. The columns are the
// table's visible fields unless the window gives its own; cells are drawn by delegates
// (setItemDelegateForColumn) where a window draws them itself. A click on a title of the sortable
// fields sorts by that field's index (created when missing). A new record left unchanged is cancelled
// when the focus leaves the grid. Its pop-up menu offers the view as a CSV file for a spreadsheet.
// Every table failure is reported through the table operations. A long view is shown a page at a time:
// the scroll bar and the keys still run over the whole view, but the grid holds only the rows on screen.
// A delegate reading the table finds a cell's row by TableModel::tableRowOf().
class TableGrid : public QTableView
{
    Q_OBJECT

public:
    static constexpr int kPagedFrom = 20000; // rows of a view shown a page at a time

    explicit TableGrid(table::Table& table, QWidget* parent = nullptr);
    TableGrid(table::Table& table, QList<table::TableModel::Column> columns, QWidget* parent = nullptr);

    table::TableModel* tableModel() const { return m_model; }
    table::Table& table() const { return m_table; }
    // Column widths: a column's own width, else the field's display width in characters.
    void fitColumns();
    bool isEditingCell() const { return state() == EditingState; }
    // Hands an open cell editor's text to the record (before a table key or a save acts on it).
    void commitCell();
    // The field shown in a column, empty when none.
    QString fieldNameAt(int column) const;

    // The fields whose title click sorts the list; every title when `all`.
    void setSortableTitles(const QStringList& fields) { m_sortable = fields; }
    void setAllTitlesSortable(bool all) { m_allSortable = all; }
    // The grid's pop-up menu; a window may add its own items.
    QMenu* popupMenu() const { return m_menu; }
    // "Eksporter til regneark (CSV) ...": the current view (filter, range and sort as shown, the
    // columns with their labels) as a CSV file at a path the user picks, with progress.
    void exportView();
    // Views longer than this many rows are shown a page at a time.
    void setPagedFrom(int rows);

Q_SIGNALS:
    void titleSorted(const QString& field);

protected:
    // Typing on a cell that holds no typed value (a drawn column) edits the next cell of the row that
    // does, so what is typed is never lost.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // On a paged view these run over the table's rows rather than the page's.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void followCursor();
    int firstEditableColumn(int from) const;
    void rowChosen(const QModelIndex& current);
    void chooseRow(int row); // moves the table there, saving an edited record first
    void titleClicked(int column);
    int wholeRows() const; // rows wholly on screen
    void fitPage();
    void showTableRow(int row, ScrollHint hint); // turns the page so the table row is on screen
    void turnTo(int firstRow);
    void pinScrollBar();
    void markCurrent();

    table::Table& m_table;
    table::TableModel* m_model;
    QMenu* m_menu;
    QStringList m_sortable;
    bool m_allSortable = false;
    bool m_following = false;
    int m_pagedFrom = kPagedFrom;
    bool m_pinning = false; // the scroll bar is set to the page, not moved by the user
    bool m_turning = false; // the page gains or loses rows at its end
    int m_column = -1;      // the current column, kept while the current row is off the page
};

} // namespace tav
