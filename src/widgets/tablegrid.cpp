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
    // A grid entered for the first time starts on the first cell that takes typing.
    const int column = currentIndex().isValid() ? currentIndex().column() : firstEditableColumn(0);
    const QModelIndex index = m_model->index(row, column);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
    m_following = false;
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
    if (m_following || !current.isValid() || !m_table.isOpen() || m_table.controlsDisabled())
        return;
    m_following = true;
    // Leaving an edited record saves it; a refused save (reported) keeps the cursor on it.
    tableops::attempt(m_table, u"Kan ikke gå til posten"_s, [this, &current] {
        if (current.row() == m_table.currentRow())
            return;
        if (!m_table.isEditing() || tableops::saveRecord(m_table))
            m_table.moveTo(current.row());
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
