/*
 * Rebuilds a combo box from a table with its signals blocked, so that listeners see no change of
 * choice. If the table cannot be opened, the list holds the empty entry alone.
 */
#include "lookuplist.h"

#include "data/rules/ownview.h"
#include "data/table/table.h"
#include "data/tableoperations.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

namespace tav {

void fillLookupList(QComboBox* combo, table::Table& table, const QString& key, const QStringList& shown)
{
    combo->blockSignals(true);
    combo->clear();
    combo->addItem(QString(), QVariant());
    if (table.isOpen() || tableops::openTable(table)) {
        tableops::attempt(table, u"Kan ikke lese tabellen"_s, [&] {
            // The first shown field sets the order, so shown must not be empty.
            auto view = rules::openOwnView(table, QString(), {shown.front()});
            for (view->first(); !view->eof(); view->next()) {
                QStringList texts;
                for (const QString& f : shown)
                    texts << view->field(f).asString();
                combo->addItem(texts.join(u"  "_s), view->field(key).value());
            }
        });
    }
    combo->blockSignals(false);
}

} // namespace tav
