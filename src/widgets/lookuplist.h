#pragma once

#include <QString>
#include <QStringList>

class QComboBox;

namespace tav::table {
class Table;
}

namespace tav {

// Fills a fixed lookup list from a table, in the order of its first shown field: an empty entry first,
// then one entry per record with the shown fields joined by two blanks and the key as its data. It reads
// a view of its own, so the shared table's filter and cursor stay as they are; a failure is reported.
void fillLookupList(QComboBox* combo, table::Table& table, const QString& key, const QStringList& shown);

} // namespace tav
