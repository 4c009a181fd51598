#pragma once

#include <QAbstractTableModel>

#include <vector>

namespace tav::table {

class Table;

// A grid's view of a table: the visible fields as columns with their labels and widths, the display texts,
// live with the table's cursor and changes; rows are fetched from the table as they are scrolled to.
class TableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TableModel(Table* table, QObject* parent = nullptr);

    Table* table() const { return m_table; }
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

private:
    void rebuildColumns();

    Table* m_table;
    std::vector<int> m_columns;
    int m_rows = 0;
};

} // namespace tav::table
