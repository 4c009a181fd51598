/*
 * Shows a table's records as rows of a list with several columns under an editable combo box. The
 * constructor builds the model and the table view once; fill may then be called repeatedly,
 * replacing the rows while the edit's text and the signal state come out as they went in.
 */
#include "lookupcombo.h"

#include "data/filtervalues.h"
#include "data/rules/ownview.h"
#include "data/table/table.h"
#include "data/tableoperations.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace tav {

LookupCombo::LookupCombo(const QString& name, int dropWidth, QWidget* parent) : QComboBox(parent)
{
    setObjectName(name);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setModel(new QStandardItemModel(0, 2, this));
    auto* view = new QTableView(this);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setShowGrid(false);
    view->horizontalHeader()->setStretchLastSection(true);
    view->setMinimumWidth(dropWidth);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
    setView(view);
    setModelColumn(0);
}

bool LookupCombo::fill(table::Table& lookup, const QString& filter, const QString& key,
                       const QStringList& shown)
{
    auto* model = static_cast<QStandardItemModel*>(this->model());
    const QString typed = currentText();
    // Clearing and refilling the model moves the current index; blocked signals keep listeners
    // from taking that for a choice. The former state is kept because the caller may have blocked
    // them already.
    const bool blocked = blockSignals(true);
    model->removeRows(0, model->rowCount());
    // The key sits in column 0, the one the edit shows: two shown fields make three columns.
    model->setColumnCount(int(shown.size()) + 1);
    bool ok = lookup.isOpen() || tableops::openTable(lookup);
    if (ok) {
        ok = tableops::attempt(lookup, u"Kan ikke lese tabellen"_s, [&] {
            auto view = rules::openOwnView(lookup, filter, {key});
            for (view->first(); !view->eof(); view->next()) {
                const table::Field& k = view->field(key);
                QList<QStandardItem*> row{
                    new QStandardItem(k.isNumeric() ? filtervalue::number(k.asFloat()) : k.asString())};
                for (const QString& f : shown)
                    row << new QStandardItem(view->field(f).displayText());
                model->appendRow(row);
            }
        });
    }
    static_cast<QTableView*>(view())->resizeColumnToContents(0);
    // Clearing the index empties the edit, so the typed text goes back after it.
    setCurrentIndex(-1);
    setEditText(typed);
    blockSignals(blocked);
    return ok;
}

} // namespace tav
