#include "tablemodel.h"

#include "table.h"
#include "tableerror.h"

namespace tav::table {

TableModel::TableModel(Table* table, QObject* parent) : QAbstractTableModel(parent), m_table(table)
{
    rebuildColumns();
    m_rows = m_table->isOpen() ? m_table->displayRowCount() : 0;
    connect(m_table, &Table::viewReset, this, [this] {
        beginResetModel();
        rebuildColumns();
        m_rows = m_table->isOpen() ? m_table->displayRowCount() : 0;
        endResetModel();
    });
    connect(m_table, &Table::fieldsChanged, this, [this] {
        beginResetModel();
        rebuildColumns();
        endResetModel();
    });
    connect(m_table, &Table::rowChanged, this, [this](int row) {
        if (row >= 0 && row < m_rows && !m_columns.empty())
            Q_EMIT dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
    });
    connect(m_table, &Table::rowInserted, this, [this](int row) {
        row = std::clamp(row, 0, m_rows);
        beginInsertRows(QModelIndex(), row, row);
        ++m_rows;
        endInsertRows();
    });
    connect(m_table, &Table::rowRemoved, this, [this](int row) {
        if (row < 0 || row >= m_rows)
            return;
        beginRemoveRows(QModelIndex(), row, row);
        --m_rows;
        endRemoveRows();
    });
}

void TableModel::rebuildColumns()
{
    m_columns.clear();
    for (int i = 0; i < m_table->fieldCount(); ++i) {
        if (m_table->field(i).isVisible())
            m_columns.push_back(i);
    }
}

int TableModel::fieldIndex(int column) const
{
    return column >= 0 && column < int(m_columns.size()) ? m_columns[size_t(column)] : -1;
}

int TableModel::columnOf(const QString& fieldName) const
{
    for (size_t c = 0; c < m_columns.size(); ++c) {
        if (m_table->field(m_columns[c]).name().compare(fieldName, Qt::CaseInsensitive) == 0)
            return int(c);
    }
    return -1;
}

int TableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int TableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows)
        return QVariant();
    const int f = fieldIndex(index.column());
    if (f < 0)
        return QVariant();
    try {
        switch (role) {
        case Qt::DisplayRole:
            return m_table->displayTextAt(index.row(), f);
        case Qt::EditRole:
            return m_table->valueAt(index.row(), f);
        case Qt::TextAlignmentRole: {
            const Alignment a = m_table->field(f).alignment();
            const Qt::Alignment h = a == Alignment::Right    ? Qt::AlignRight
                                    : a == Alignment::Center ? Qt::AlignHCenter
                                                             : Qt::AlignLeft;
            return QVariant::fromValue(h | Qt::AlignVCenter);
        }
        default:
            return QVariant();
        }
    } catch (const TableError&) {
        return QVariant(); // a grid paints what it can; the table operations report the failure
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    const int f = fieldIndex(section);
    if (f < 0)
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_table->field(f).displayLabel();
    if (role == WidthRole)
        return m_table->field(f).displayWidth();
    return QVariant();
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    const int f = fieldIndex(index.column());
    if (f >= 0 && !m_table->isReadOnly() && !m_table->field(f).isCalculated())
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    const int f = fieldIndex(index.column());
    if (f < 0)
        return false;
    if (m_table->currentRow() != index.row() && !m_table->moveTo(index.row()))
        return false;
    m_table->edit();
    m_table->field(f).setValue(value);
    return true;
}

} // namespace tav::table
