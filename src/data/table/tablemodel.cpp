#include "tablemodel.h"

#include "table.h"
#include "tableerror.h"

#include <QTimer>

using namespace Qt::StringLiterals;

namespace tav::table {

TableModel::TableModel(Table* table, QObject* parent) : TableModel(table, {}, parent) {}

TableModel::TableModel(Table* table, QList<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), m_table(table), m_ownColumns(std::move(columns))
{
    rebuildColumns();
    m_rows = m_table->isOpen() ? m_table->displayRowCount() : 0;
    connect(m_table, &Table::viewReset, this, [this] {
        beginResetModel();
        rebuildColumns();
        m_readFailureReported = false;
        try {
            m_rows = m_table->isOpen() ? m_table->displayRowCount() : 0;
        } catch (const TableError& e) {
            m_rows = 0;
            report(e, u"Kan ikke lese tabellen"_s);
        }
        endResetModel();
    });
    connect(m_table, &Table::fieldsChanged, this, [this] {
        if (!m_ownColumns.isEmpty()) {
            // The window's own columns stay; only labels and widths may have changed.
            Q_EMIT headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
            return;
        }
        beginResetModel();
        rebuildColumns();
        endResetModel();
    });
    connect(m_table, &Table::stateChanged, this, [this](TableState s) {
        if (s == TableState::Insert)
            m_newTouched = false;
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
    if (!m_ownColumns.isEmpty()) {
        for (const Column& c : std::as_const(m_ownColumns))
            m_columns.push_back(m_table->field(c.field).index());
        return;
    }
    for (int i = 0; i < m_table->fieldCount(); ++i) {
        if (m_table->field(i).isVisible())
            m_columns.push_back(i);
    }
}

void TableModel::report(const TableError& error, const QString& text) const
{
    if (onError)
        onError(error, text);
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
    } catch (const TableError& e) {
        // The grid paints what it can; a window shown in the middle of a paint would paint again.
        if (!m_readFailureReported && onError) {
            m_readFailureReported = true;
            QTimer::singleShot(0, this, [this, e] { report(e, u"Kan ikke lese tabellen"_s); });
        }
        return QVariant();
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    const int f = fieldIndex(section);
    if (f < 0)
        return QVariant();
    const Column* own = m_ownColumns.isEmpty() ? nullptr : &m_ownColumns[section];
    if (role == Qt::DisplayRole)
        return own && !own->caption.isEmpty() ? own->caption : m_table->field(f).displayLabel();
    if (role == WidthRole)
        return m_table->field(f).displayWidth();
    if (role == Qt::TextAlignmentRole && own)
        return QVariant::fromValue(own->titleAlignment);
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
    try {
        // Moving away from an edited record posts it.
        if (m_table->currentRow() != index.row() && !m_table->moveTo(index.row()))
            return false;
    } catch (const TableError& e) {
        report(e, u"Kan ikke lagre denne posten"_s);
        return false;
    }
    try {
        m_table->edit();
    } catch (const TableError& e) {
        // Another program may have changed or deleted the record meanwhile.
        report(e, u"Kan ikke redigere denne posten"_s);
        return false;
    }
    try {
        m_table->field(f).setValue(value);
    } catch (const TableError& e) {
        report(e, u"Ugyldig verdi"_s);
        return false;
    }
    if (m_table->state() == TableState::Insert)
        m_newTouched = true;
    return true;
}

} // namespace tav::table
