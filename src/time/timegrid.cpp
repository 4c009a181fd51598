/*
 * Shows a table in a Qt grid and keeps the grid's selected row and the table's cursor on the same
 * record. A cursor move reaches followCursor, which selects the row; a selection made in the grid
 * reaches rowChosen, which saves a pending edit and then moves the cursor. Both set m_following
 * while they work, so the signals they cause do not start the other one.
 */
#include "timegrid.h"

#include "data/table/table.h"
#include "data/table/tablemodel.h"
#include "data/tableoperations.h"

#include <QFontMetrics>
#include <QHeaderView>

using namespace Qt::StringLiterals;

namespace tav {

TimeGrid::TimeGrid(table::Table& table, QWidget* parent)
    : QTableView(parent), m_table(table), m_model(new table::TableModel(&table, this))
{
    setModel(m_model);
    QFont cells(u"Arial"_s, 8);
    setFont(cells);
    QFont titles(u"Arial"_s, 8);
    titles.setBold(true);
    horizontalHeader()->setFont(titles);
    horizontalHeader()->setStyleSheet(u"QHeaderView::section { color: maroon; }"_s);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultSectionSize(QFontMetrics(cells).height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setAlternatingRowColors(false);
    setWordWrap(false);
    horizontalHeader()->setStretchLastSection(true);

    // setModel must come before this, as it gives the view a new selection model, and a connection
    // made to an earlier one would hear nothing.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) { rowChosen(current); });
    connect(&m_table, &table::Table::currentChanged, this, &TimeGrid::followCursor);
    connect(&m_table, &table::Table::viewReset, this, &TimeGrid::followCursor);
    connect(&m_table, &table::Table::fieldsChanged, this, &TimeGrid::fitColumns);
    connect(m_model, &QAbstractItemModel::modelReset, this, &TimeGrid::fitColumns);
    // The signals connected above report later changes, so widths and row are set once here for
    // the table as it stands.
    fitColumns();
    followCursor();
}

void TimeGrid::fitColumns()
{
    const QFontMetrics fm(font());
    const int charWidth = fm.horizontalAdvance(u'0');
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const int chars = m_model->headerData(c, Qt::Horizontal, table::TableModel::WidthRole).toInt();
        const QString title = m_model->headerData(c, Qt::Horizontal).toString();
        const int titleWidth = QFontMetrics(horizontalHeader()->font()).horizontalAdvance(title) + 12;
        // The wider of the two needs wins: 10 characters at 6 pixels a digit ask for 68, a title
        // 70 pixels wide asks for 82, so the column gets 82.
        setColumnWidth(c, std::max(chars * charWidth + 8, titleWidth));
    }
}

QString TimeGrid::fieldNameAt(int column) const
{
    const int field = m_model->fieldIndex(column);
    if (field < 0 || field >= m_table.fieldCount())
        return QString();
    return m_table.field(field).name();
}

void TimeGrid::followCursor()
{
    if (m_following || !m_table.isOpen())
        return;
    const int row = m_table.currentRow();
    if (row < 0)
        return;
    m_following = true;
    // With no current cell yet the column is -1, which becomes 0; otherwise the user stays in the
    // same column.
    const int column = std::max(0, currentIndex().column());
    const QModelIndex index = m_model->index(row, column);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
    m_following = false;
}

void TimeGrid::rowChosen(const QModelIndex& current)
{
    if (m_following || !current.isValid() || !m_table.isOpen() || m_table.controlsDisabled())
        return;
    if (current.row() == m_table.currentRow())
        return;
    m_following = true;
    // Leaving an edited record saves it; a refused save (reported) keeps the cursor on it.
    if (!m_table.isEditing() || tableops::saveRecord(m_table))
        m_table.moveTo(current.row());
    m_following = false;
    // followCursor ignored the signal of the move while the flag was set, so it runs now; after a
    // refused save it puts the selection back on the record being edited.
    followCursor();
}

} // namespace tav
