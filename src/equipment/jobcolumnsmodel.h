#pragma once

#include <QAbstractTableModel>
#include <QList>

namespace tav::table {
class Table;
}

namespace tav {

// A grid's view of a table with columns of its own choosing (fields hidden elsewhere included), each
// with its own caption, pixel width and title alignment, so one window's layout leaves the table's
// field settings to the other windows.
class JobColumnsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Column
    {
        QString field;
        QString caption;
        int width = 0; // pixels; 0 leaves the grid's default
        Qt::Alignment titleAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    };

    JobColumnsModel(table::Table* table, QList<Column> columns, QObject* parent = nullptr);

    const QList<Column>& columns() const { return m_columns; }
    int columnOf(const QString& field) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Moves the table to the row, starts editing and sets the field; the table posts when the cursor leaves.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    void reset();

    table::Table* m_table;
    QList<Column> m_columns;
    QList<int> m_fieldIndexes;
    int m_rows = 0;
};

} // namespace tav
