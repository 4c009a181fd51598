#pragma once

#include <QAbstractTableModel>
#include <QList>

#include <functional>
#include <vector>

namespace tav::table {

class Table;
class TableError;

// A grid's view of a table, live with the table's cursor and changes; rows are fetched from the table as
// they are scrolled to. The columns are the table's visible fields with their labels and widths, or a
// set of the window's own (fields hidden elsewhere included, each with its own caption, width and title
// alignment), so one window's layout leaves the table's field settings to the others.
// No table-layer exception leaves the model: failures go to the error hook (the grid reports them).
class TableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Column
    {
        QString field;
        QString caption; // empty: the field's display label
        int width = 0;   // pixels; 0: from the field's display width
        Qt::Alignment titleAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    };

    explicit TableModel(Table* table, QObject* parent = nullptr);
    TableModel(Table* table, QList<Column> columns, QObject* parent = nullptr);

    Table* table() const { return m_table; }
    // The window's own columns; empty when the model shows the visible fields.
    const QList<Column>& columns() const { return m_ownColumns; }
    int fieldIndex(int column) const;             // the table field shown in a column
    int columnOf(const QString& fieldName) const; // -1 when not shown

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Moves the table to the row, starts editing and sets the field; the table posts when the cursor leaves.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Role of a column's display width in characters (headerData, horizontal).
    static constexpr int WidthRole = Qt::UserRole + 1;

    // Called with a failure and the program's words for what failed. A failure while painting is
    // handed on once per view, after the paint, so an unreadable table does not flood the user.
    std::function<void(const TableError& error, const QString& text)> onError;

    // Whether the grid edited the record being inserted (a new record left untouched may be dropped).
    bool newRecordTouched() const { return m_newTouched; }

    // Paging: a view longer than `fromRows` is shown `pageRows` rows at a time, so a grid on it keeps
    // nothing per record; the model's rows are then the table's rows from firstRow() on. Off (0) unless
    // set.
    void setPaging(int fromRows, int pageRows);
    bool isPaged() const { return m_paged; }
    int firstRow() const { return m_paged ? m_first : 0; }
    void setFirstRow(int row); // kept so the page ends with the view's last row at the latest
    int tableRow(int modelRow) const { return modelRow + firstRow(); }
    int modelRow(int tableRow) const; // -1 off the page
    int tableRowCount() const { return m_rows; }
    // The table row of a cell of any model (a cell of another model is its own row).
    static int tableRowOf(const QModelIndex& index);

private:
    void rebuildColumns();
    void report(const TableError& error, const QString& text) const;
    int pageCount() const;
    int lastFirstRow() const;
    void countRows(); // the view's rows, and whether they are paged
    void readAgain(); // the view was read anew
    void renumber(int delta);
    void pageMoved(int oldCount);

    Table* m_table;
    QList<Column> m_ownColumns;
    std::vector<int> m_columns;
    int m_rows = 0; // the view's rows, the new record's included
    int m_pagedFrom = 0;
    int m_pageRows = 0;
    bool m_paged = false;
    int m_first = 0;
    bool m_newTouched = false;
    mutable bool m_readFailureReported = false;
};

} // namespace tav::table
