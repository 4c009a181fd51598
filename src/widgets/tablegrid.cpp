#include "tablegrid.h"

#include "core/messages.h"
#include "core/progress.h"
#include "core/prompter.h"
#include "core/settings.h"
#include "data/csvexport.h"
#include "data/table/table.h"
#include "data/table/tableerror.h"
#include "data/tableoperations.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>
#include <QScopedValueRollback>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace tav {

TableGrid::TableGrid(table::Table& table, QWidget* parent) : TableGrid(table, {}, parent) {}

TableGrid::TableGrid(table::Table& table, QList<table::TableModel::Column> columns, QWidget* parent)
    : QTableView(parent), m_table(table), m_model(new table::TableModel(&table, std::move(columns), this)),
      m_menu(new QMenu(this))
{
    m_model->onError = [this](const table::TableError& e, const QString& text) {
        tableops::reportError(m_table, e, text);
    };
    // The row height is fixed before the model comes: set afterwards, the header resizes (and signals)
    // every row of the view one by one, which on a view of a million records costs more than the rest.
    QFont cells(u"Arial"_s, 8);
    verticalHeader()->setDefaultSectionSize(QFontMetrics(cells).height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->hide();
    // Paged before the view sees the model, so the header never makes a section per record.
    m_model->setPaging(m_pagedFrom, 64);
    // Rows a page gains or loses at its end are no choice of the user's: the cursor stays. Connected
    // before the view's own handlers, which move the current cell off a row that goes.
    for (auto about : {&QAbstractItemModel::rowsAboutToBeInserted, &QAbstractItemModel::rowsAboutToBeRemoved})
        connect(m_model, about, this, [this] { m_turning = m_model->isPaged(); });
    for (auto done : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
        connect(m_model, done, this, [this] {
            if (std::exchange(m_turning, false))
                markCurrent();
        });
    }
    setModel(m_model);
    setFont(cells);
    QFont titles(u"Arial"_s, 8);
    titles.setBold(true);
    horizontalHeader()->setFont(titles);
    horizontalHeader()->setStyleSheet(u"QHeaderView::section { color: maroon; }"_s);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setAlternatingRowColors(false);
    setWordWrap(false);
    horizontalHeader()->setStretchLastSection(true);

    QAction* csv = m_menu->addAction(u"Eksporter til regneark (CSV) ..."_s, this, &TableGrid::exportView);
    csv->setObjectName(u"EksporterCsv"_s);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) { rowChosen(current); });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TableGrid::titleClicked);
    connect(&m_table, &table::Table::currentChanged, this, &TableGrid::followCursor);
    connect(&m_table, &table::Table::viewReset, this, &TableGrid::followCursor);
    connect(&m_table, &table::Table::fieldsChanged, this, &TableGrid::fitColumns);
    // Rows renumbered by a count that came late keep their records on the page: the bar follows them.
    connect(&m_table, &table::Table::rowsRenumbered, this, [this] {
        if (m_model->isPaged())
            pinScrollBar();
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, &TableGrid::fitColumns);
    fitColumns();
    followCursor();
}

void TableGrid::fitColumns()
{
    const QFontMetrics fm(font());
    const int charWidth = fm.horizontalAdvance(u'0');
    const QList<table::TableModel::Column>& own = m_model->columns();
    for (int c = 0; c < m_model->columnCount(); ++c) {
        // A column is never narrower than its title, so every title can be read at the default width.
        const QString title = m_model->headerData(c, Qt::Horizontal).toString();
        const int titleWidth = QFontMetrics(horizontalHeader()->font()).horizontalAdvance(title) + 12;
        if (c < own.size() && own[c].width > 0) {
            setColumnWidth(c, std::max(own[c].width, titleWidth));
            continue;
        }
        const int chars = m_model->headerData(c, Qt::Horizontal, table::TableModel::WidthRole).toInt();
        setColumnWidth(c, std::max(chars * charWidth + 8, titleWidth));
    }
}

void TableGrid::commitCell()
{
    if (isEditingCell() && QApplication::focusWidget() != this)
        setFocus();
}

QString TableGrid::fieldNameAt(int column) const
{
    const int field = m_model->fieldIndex(column);
    if (field < 0 || field >= m_table.fieldCount())
        return QString();
    return m_table.field(field).name();
}

void TableGrid::followCursor()
{
    if (m_following || !m_table.isOpen())
        return;
    int row = -1;
    try {
        row = m_table.currentRow();
    } catch (const table::TableError& e) {
        tableops::reportError(m_table, e, u"Kan ikke lese tabellen"_s);
        return;
    }
    if (row < 0)
        return;
    m_following = true;
    if (m_model->isPaged())
        showTableRow(row, EnsureVisible);
    // A grid entered for the first time starts on the first cell that takes typing.
    if (currentIndex().isValid())
        m_column = currentIndex().column();
    const int column = m_column >= 0 ? m_column : firstEditableColumn(0);
    const QModelIndex index = m_model->index(m_model->modelRow(row), column);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
    m_following = false;
}

void TableGrid::setPagedFrom(int rows)
{
    m_pagedFrom = rows;
    fitPage();
    followCursor();
}

int TableGrid::wholeRows() const
{
    return std::max(1, viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()));
}

// A page holds the rows on screen and the one partly below them.
void TableGrid::fitPage()
{
    const bool paged = m_model->isPaged();
    m_model->setPaging(m_pagedFrom, wholeRows() + 1);
    if (m_model->isPaged())
        pinScrollBar();
    if (paged != m_model->isPaged())
        followCursor();
}

void TableGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    fitPage();
    if (m_model->isPaged())
        markCurrent();
}

void TableGrid::showTableRow(int row, ScrollHint hint)
{
    const int rows = wholeRows();
    int first = m_model->firstRow();
    if (hint == PositionAtTop)
        first = row;
    else if (hint == PositionAtBottom)
        first = row - rows + 1;
    else if (hint == PositionAtCenter)
        first = row - rows / 2;
    else if (row < first)
        first = row;
    else if (row >= first + rows)
        first = row - rows + 1;
    if (first == m_model->firstRow())
        return;
    commitCell(); // an open editor belongs to its record, not to the row of the page
    m_model->setFirstRow(first);
    pinScrollBar();
}

void TableGrid::turnTo(int firstRow)
{
    if (firstRow == m_model->firstRow())
        return;
    commitCell();
    m_model->setFirstRow(firstRow);
    pinScrollBar();
    markCurrent();
}

// The scroll bar runs over the whole view, its value the page's first row.
void TableGrid::pinScrollBar()
{
    QScrollBar* bar = verticalScrollBar();
    const int rows = wholeRows();
    {
        const QScopedValueRollback pinning(m_pinning, true);
        bar->setRange(0, std::max(0, m_model->tableRowCount() - rows));
        bar->setPageStep(rows);
        bar->setSingleStep(1);
        bar->setValue(m_model->firstRow());
    }
    // The base lines the page up with the scroll bar as if the page were the view; it starts at the top.
    if (verticalHeader()->offset() != 0) {
        verticalHeader()->setOffset(0);
        viewport()->update();
    }
}

// The current cell is the current record's while it is on the page, and none while it is not.
void TableGrid::markCurrent()
{
    if (m_following || !m_table.isOpen())
        return;
    int row = -1;
    try {
        row = m_table.currentRow();
    } catch (const table::TableError&) {
        return; // reported where the table is read for the page
    }
    if (currentIndex().isValid())
        m_column = currentIndex().column();
    m_following = true;
    const int at = m_model->modelRow(row);
    if (at >= 0)
        selectionModel()->setCurrentIndex(m_model->index(at, std::max(m_column, 0)),
                                          QItemSelectionModel::ClearAndSelect);
    else
        selectionModel()->clear();
    m_following = false;
}

void TableGrid::updateGeometries()
{
    {
        // The base may run itself again inside, so the mark is put back as it was, not cleared.
        const QScopedValueRollback pinning(m_pinning, true);
        QTableView::updateGeometries();
    }
    if (m_model->isPaged())
        pinScrollBar();
}

void TableGrid::scrollContentsBy(int dx, int dy)
{
    if (!m_model->isPaged()) {
        QTableView::scrollContentsBy(dx, dy);
        return;
    }
    if (dx != 0)
        QTableView::scrollContentsBy(dx, 0);
    if (dy != 0 && !m_pinning)
        turnTo(verticalScrollBar()->value());
}

void TableGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!m_model->isPaged() || !index.isValid()) {
        QTableView::scrollTo(index, hint);
        return;
    }
    const int row = m_model->tableRow(index.row());
    showTableRow(row, hint);
    // The columns scroll as usual; the page stays where it was turned.
    {
        const QScopedValueRollback pinning(m_pinning, true);
        QTableView::scrollTo(m_model->index(m_model->modelRow(row), index.column()), EnsureVisible);
    }
    pinScrollBar();
}

QModelIndex TableGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    if (!m_model->isPaged() || !m_table.isOpen())
        return QTableView::moveCursor(action, modifiers);
    int row = -1;
    try {
        row = m_table.currentRow();
    } catch (const table::TableError& e) {
        tableops::reportError(m_table, e, u"Kan ikke lese tabellen"_s);
        return currentIndex();
    }
    const bool control = modifiers & Qt::ControlModifier;
    int target = row;
    switch (action) {
    case MoveUp:
        target = row - 1;
        break;
    case MoveDown:
        target = row + 1;
        break;
    case MovePageUp:
        target = row - wholeRows();
        break;
    case MovePageDown:
        target = row + wholeRows();
        break;
    case MoveHome:
    case MoveEnd:
        if (control) {
            target = action == MoveHome ? 0 : m_model->tableRowCount() - 1;
            break;
        }
        [[fallthrough]];
    default:
        // Along the current row: its cells are on the page once it is turned there.
        followCursor();
        return QTableView::moveCursor(action, modifiers);
    }
    // The table moves here, so a page turned under an unmoved cell still moves the record.
    chooseRow(std::clamp(target, 0, std::max(0, m_model->tableRowCount() - 1)));
    return currentIndex();
}

int TableGrid::firstEditableColumn(int from) const
{
    for (int c = std::max(0, from); c < m_model->columnCount(); ++c) {
        if (!isColumnHidden(c) && (m_model->flags(m_model->index(0, c)) & Qt::ItemIsEditable))
            return c;
    }
    return std::max(0, from);
}

bool TableGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (trigger == AnyKeyPressed && index.isValid() && !(m_model->flags(index) & Qt::ItemIsEditable)) {
        const int column = firstEditableColumn(index.column() + 1);
        if (column != index.column() &&
            (m_model->flags(m_model->index(index.row(), column)) & Qt::ItemIsEditable)) {
            const QModelIndex next = m_model->index(index.row(), column);
            setCurrentIndex(next);
            return QTableView::edit(next, trigger, event);
        }
    }
    return QTableView::edit(index, trigger, event);
}

void TableGrid::rowChosen(const QModelIndex& current)
{
    if (m_following || m_turning || !current.isValid())
        return;
    chooseRow(m_model->tableRow(current.row()));
}

void TableGrid::chooseRow(int row)
{
    if (m_following || !m_table.isOpen() || m_table.controlsDisabled())
        return;
    m_following = true;
    // Leaving an edited record saves it; a refused save (reported) keeps the cursor on it.
    tableops::attempt(m_table, u"Kan ikke gå til posten"_s, [this, row] {
        if (row == m_table.currentRow())
            return;
        if (!m_table.isEditing() || tableops::saveRecord(m_table))
            m_table.moveTo(row);
    });
    m_following = false;
    followCursor();
}

void TableGrid::titleClicked(int column)
{
    const QString field = fieldNameAt(column);
    if (field.isEmpty() || !(m_allSortable || m_sortable.contains(field, Qt::CaseInsensitive)))
        return;
    if (tableops::setIndex(m_table, field))
        Q_EMIT titleSorted(field);
}

void TableGrid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    // Only a move of the focus inside the window counts: a question the rules ask, a menu or another
    // window taking the focus leave the new record alone, and so does the grid's own cell editor.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    QWidget* next = QApplication::focusWidget();
    if (next && (next == this || isAncestorOf(next)))
        return;
    if (m_table.state() == table::TableState::Insert && !m_model->newRecordTouched())
        tableops::cancelRecord(m_table);
}

void TableGrid::exportView()
{
    PromptRequest request;
    request.kind = PromptKind::SaveFile;
    request.caption = u"Eksporter til regneark"_s;
    request.input = settings().folder(u"export"_s) + m_table.tableName() + u".csv"_s;
    request.details = {{u"filter"_s, u"Regneark (*.csv)"_s}};
    const PromptAnswer answer = prompter().ask(request);
    if (!answer.confirmed() || answer.input.isEmpty())
        return;
    QString path = answer.input;
    if (!path.endsWith(u".csv"_s, Qt::CaseInsensitive))
        path += u".csv"_s;
    QList<csvexport::Column> columns;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const int field = m_model->fieldIndex(c);
        if (isColumnHidden(c) || field < 0 || m_table.field(field).isCalculated())
            continue; // a drawn column has no stored value to give
        columns.append({m_table.field(field).name(), m_model->headerData(c, Qt::Horizontal).toString()});
    }
    commitCell();
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool written = m_table.isOpen() && csvexport::writeView(m_table, columns, path, progress(), &error);
    QApplication::restoreOverrideCursor();
    if (!written)
        showError(0, u"Kan ikke eksportere tabellen til "_s + path,
                  error.isEmpty() ? m_table.tableName() : error);
}

void TableGrid::contextMenuEvent(QContextMenuEvent* event)
{
    if (!m_menu->isEmpty())
        m_menu->popup(event->globalPos());
}

} // namespace tav
