/*
 * Presents a table to a Qt view with a chosen set of columns. Column settings stay in the model,
 * while cell values are read from the table on request and not copied. Table signals drive the
 * refresh: a new view or state resets the model, a changed row repaints that row. Editing goes
 * through the table's cursor, so setData() changes the current record as a side effect.
 */
#include "jobcolumnsmodel.h"

#include "data/table/table.h"
#include "data/table/tableerror.h"
#include "data/tableoperations.h"

namespace tav {

using table::Table;

JobColumnsModel::JobColumnsModel(Table* table, QList<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), m_table(table), m_columns(std::move(columns))
{
    // Field positions are looked up once, in column order, so m_fieldIndexes[i] belongs to
    // m_columns[i]. The table's field order must not change while the model lives.
    for (const Column& c : m_columns)
        m_fieldIndexes << m_table->field(c.field).index();
    connect(m_table, &Table::viewReset, this, &JobColumnsModel::reset);
    connect(m_table, &Table::stateChanged, this, &JobColumnsModel::reset);
    connect(m_table, &Table::rowChanged, this, [this](int row) {
        // A row outside the count last announced to the views has no valid index here and is
        // ignored.
        if (row >= 0 && row < m_rows)
            Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    reset();
}

int JobColumnsModel::columnOf(const QString& field) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void JobColumnsModel::reset()
{
    beginResetModel();
    // The count is kept from the last reset, so views see a constant number of rows between resets
    // even if the table's own count moves.
    m_rows = m_table->isOpen() ? m_table->recordCount() : 0;
    endResetModel();
}

int JobColumnsModel::rowCount(const QModelIndex& parent) const
{
    // Rows have no children, so a valid parent gives 0, as Qt expects of a flat table.
    return parent.isValid() ? 0 : m_rows;
}

int JobColumnsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant JobColumnsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows)
        return QVariant();
    const int field = m_fieldIndexes[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        return m_table->displayTextAt(index.row(), field);
    case Qt::EditRole:
        return m_table->valueAt(index.row(), field);
    case Qt::TextAlignmentRole:
        // Cells follow the field's own alignment, while the title uses the column's setting in
        // headerData().
        return QVariant::fromValue(m_table->field(field).alignment() == table::Alignment::Right
                                       ? Qt::AlignRight | Qt::AlignVCenter
                                       : Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

QVariant JobColumnsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and sections out of range get Qt's default header.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns[section].caption;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_columns[section].titleAlignment);
    return QVariant();
}

Qt::ItemFlags JobColumnsModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && !m_table->isReadOnly())
        f |= Qt::ItemIsEditable;
    return f;
}

bool JobColumnsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // Moving to another row leaves the record being edited, so the cursor stays put when it is
    // already on the right one. If the move is refused, nothing is edited.
    if (m_table->currentRow() != index.row() && !m_table->moveTo(index.row()))
        return false;
    // The record must be in edit state before the field accepts a value.
    if (!tableops::editRecord(*m_table))
        return false;
    try {
        m_table->field(m_fieldIndexes[index.column()]).setValue(value);
    } catch (const table::TableError&) {
        return false; // a value the field cannot hold leaves the cell as it was
    }
    Q_EMIT dataChanged(index, index);
    return true;
}

} // namespace tav
