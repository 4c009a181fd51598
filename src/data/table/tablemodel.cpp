/*
 * Shows a table's view in a Qt grid, either whole or as a page of consecutive rows once the view
 * is longer than a set limit. The table's signals drive the bookkeeping: m_rows follows the size
 * of the view, m_first the start of the page, and each change is passed on as the smallest fitting
 * insert, removal, repaint or reset. Reads and edits go the other way, turning a model cell into a
 * table row and field before the table is asked. Table errors met while counting, painting or
 * editing are caught and end in report.
 */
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
    // Paging stays off until setPaging is called, so the model starts with the whole view; a
    // closed table has no rows.
    m_rows = m_table->isOpen() ? m_table->displayRowCount() : 0;
    connect(m_table, &Table::viewReset, this, &TableModel::readAgain);
    connect(m_table, &Table::countArrived, this, [this] {
        try {
            m_table->settleCount();
        } catch (const TableError& e) {
            // The rows may no longer match the table after a failed count, so the whole view is
            // read anew.
            report(e, u"Kan ikke telle postene i tabellen"_s);
            readAgain();
        }
    });
    connect(m_table, &Table::rowsRenumbered, this, &TableModel::renumber);
    connect(m_table, &Table::fieldsChanged, this, [this] {
        if (!m_ownColumns.isEmpty()) {
            // The window's own columns stay; only labels and widths may have changed.
            Q_EMIT headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
            return;
        }
        // The number of columns may change, which only a reset can announce here; rows and page
        // stay as they were.
        beginResetModel();
        rebuildColumns();
        endResetModel();
    });
    connect(m_table, &Table::stateChanged, this, [this](TableState s) {
        if (s == TableState::Insert)
            m_newTouched = false;
    });
    connect(m_table, &Table::rowChanged, this, [this](int row) {
        // A row off the page gives -1 and needs no repaint.
        const int at = modelRow(row);
        if (at >= 0 && !m_columns.empty())
            Q_EMIT dataChanged(index(at, 0), index(at, int(m_columns.size()) - 1));
    });
    connect(m_table, &Table::rowInserted, this, [this](int row) {
        if (m_paged) {
            // The count is taken before m_rows grows, since pageMoved compares the two. On a full
            // page it stays the same, and the cells are only repainted. Growing past the limit
            // does not turn paging on here; that waits for renumber, readAgain or setPaging.
            const int count = pageCount();
            ++m_rows;
            pageMoved(count);
            return;
        }
        // beginInsertRows needs a position from 0 to the row count, so a row beyond the end is
        // appended.
        row = std::clamp(row, 0, m_rows);
        beginInsertRows(QModelIndex(), row, row);
        ++m_rows;
        endInsertRows();
    });
    connect(m_table, &Table::rowRemoved, this, [this](int row) {
        if (row < 0 || row >= m_rows)
            return;
        if (m_paged) {
            const int count = pageCount();
            --m_rows;
            // A shorter view may leave the page starting too late. With 100 rows and pages of 20
            // the last start is 81; after one removal it is 80, and the page still has 19 rows.
            m_first = std::min(m_first, lastFirstRow());
            pageMoved(count);
            return;
        }
        beginRemoveRows(QModelIndex(), row, row);
        --m_rows;
        endRemoveRows();
    });
}

void TableModel::readAgain()
{
    beginResetModel();
    rebuildColumns();
    // Each new view may report one failure while painting again.
    m_readFailureReported = false;
    try {
        countRows();
    } catch (const TableError& e) {
        // An unreadable table is shown as empty and unpaged, so no cell asks for a record.
        m_rows = 0;
        m_paged = false;
        report(e, u"Kan ikke lese tabellen"_s);
    }
    endResetModel();
}

// The same records on the same rows of the page, each numbered delta further: a page keeps its records,
// a whole view gains or loses rows at its start.
void TableModel::renumber(int delta)
{
    const int rows = std::max(0, m_rows + delta);
    // Moving m_first by delta keeps the same records on the page: a page starting at 200 starts at
    // 195 after a delta of -5. Where the clamp stops it, the records do shift, and pageMoved
    // repaints every cell anyway.
    if (m_paged && m_pagedFrom > 0 && rows > m_pagedFrom) {
        const int count = pageCount();
        m_rows = rows;
        m_first = std::clamp(m_first + delta, 0, lastFirstRow());
        pageMoved(count);
        return;
    }
    // The view crosses the paging limit in one direction or the other, so the meaning of a model
    // row changes and a reset is needed.
    if (m_paged || (m_pagedFrom > 0 && rows > m_pagedFrom)) {
        readAgain();
        return;
    }
    if (delta > 0) {
        beginInsertRows(QModelIndex(), 0, delta - 1);
        m_rows = rows;
        endInsertRows();
    } else if (rows < m_rows) {
        // The number removed comes from the clamped count, not from delta: 4 rows with a delta of
        // -6 remove rows 0 to 3.
        beginRemoveRows(QModelIndex(), 0, m_rows - rows - 1);
        m_rows = rows;
        endRemoveRows();
    }
}

void TableModel::countRows()
{
    m_rows = m_table->isOpen() ? m_table->displayRowCount() : 0;
    m_paged = m_pagedFrom > 0 && m_rows > m_pagedFrom;
    m_first = m_paged ? std::clamp(m_first, 0, lastFirstRow()) : 0;
}

int TableModel::pageCount() const
{
    // Counts from m_first, so the result describes the model only while it is paged.
    return std::clamp(m_rows - m_first, 0, m_pageRows);
}

// The page may end with its last row only partly on screen, except at the end of the view.
int TableModel::lastFirstRow() const
{
    return std::max(0, m_rows - std::max(1, m_pageRows - 1));
}

void TableModel::setPaging(int fromRows, int pageRows)
{
    // With at least two rows, a last page of one row less still shows a record.
    pageRows = std::max(pageRows, 2);
    if (fromRows == m_pagedFrom && pageRows == m_pageRows)
        return;
    const bool paged = fromRows > 0 && m_rows > fromRows;
    // The view is whole both before and after, so the grid sees no change and the settings are
    // just stored.
    if (!paged && !m_paged) {
        m_pagedFrom = fromRows;
        m_pageRows = pageRows;
        return;
    }
    if (paged && m_paged) {
        const int count = pageCount();
        m_pagedFrom = fromRows;
        m_pageRows = pageRows;
        m_first = std::min(m_first, lastFirstRow());
        pageMoved(count);
        return;
    }
    // Going from whole to paged or back renumbers the model's rows, so the grid starts over.
    beginResetModel();
    m_pagedFrom = fromRows;
    m_pageRows = pageRows;
    m_paged = paged;
    m_first = paged ? std::min(m_first, lastFirstRow()) : 0;
    endResetModel();
}

void TableModel::setFirstRow(int row)
{
    row = std::clamp(row, 0, lastFirstRow());
    if (!m_paged || row == m_first)
        return;
    const int count = pageCount();
    m_first = row;
    pageMoved(count);
}

// Another stretch of the view is on the page: its rows are as many as before but at the end, and every
// cell may show another record.
void TableModel::pageMoved(int oldCount)
{
    // Callers pass the count from before they changed the page. The difference is added or taken
    // at the end of the page, and the remaining cells are then repainted: going from 19 to 20 rows
    // inserts row 19 and repaints 0 to 19.
    const int count = pageCount();
    if (count < oldCount) {
        beginRemoveRows(QModelIndex(), count, oldCount - 1);
        endRemoveRows();
    } else if (count > oldCount) {
        beginInsertRows(QModelIndex(), oldCount, count - 1);
        endInsertRows();
    }
    if (count > 0 && !m_columns.empty()) {
        Q_EMIT dataChanged(index(0, 0), index(count - 1, int(m_columns.size()) - 1));
        Q_EMIT headerDataChanged(Qt::Vertical, 0, count - 1);
    }
}

int TableModel::modelRow(int tableRow) const
{
    const int row = tableRow - firstRow();
    return row >= 0 && row < rowCount() ? row : -1;
}

int TableModel::tableRowOf(const QModelIndex& index)
{
    const auto* model = qobject_cast<const TableModel*>(index.model());
    return model ? model->tableRow(index.row()) : index.row();
}

void TableModel::rebuildColumns()
{
    m_columns.clear();
    if (!m_ownColumns.isEmpty()) {
        // Entries stand in the same order as m_ownColumns, which lets headerData use one section
        // number for both lists.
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
    if (parent.isValid())
        return 0;
    return m_paged ? pageCount() : m_rows;
}

int TableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const int f = fieldIndex(index.column());
    if (f < 0)
        return QVariant();
    const int row = tableRow(index.row());
    try {
        switch (role) {
        case Qt::DisplayRole:
            return m_table->displayTextAt(row, f);
        case Qt::EditRole:
            return m_table->valueAt(row, f);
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
            // Set at once and not in the timer, because one paint asks for many cells before the
            // timer fires. The error is copied into the lambda, and with this as context the call
            // is dropped if the model is destroyed first.
            m_readFailureReported = true;
            QTimer::singleShot(0, this, [this, e] { report(e, u"Kan ikke lese tabellen"_s); });
        }
        return QVariant();
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers number records within the view from 1: the first row of a page starting at 81 is
    // headed 82.
    if (orientation != Qt::Horizontal)
        return role == Qt::DisplayRole ? QVariant(tableRow(section) + 1) : QVariant();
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
    const int row = tableRow(index.row());
    try {
        // Moving away from an edited record posts it.
        if (m_table->currentRow() != row && !m_table->moveTo(row))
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
    // Reached only after the table took the value, so a rejected entry leaves a new record
    // untouched.
    if (m_table->state() == TableState::Insert)
        m_newTouched = true;
    return true;
}

} // namespace tav::table
