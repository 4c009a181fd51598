#pragma once

#include <QByteArray>

namespace tav::table {
class Table;
}

namespace tav::companies {

// Every record of the table's view as XML: one element per record named after the table, holding one
// element per field; UTF-8 with a declaration.
QByteArray tableXml(table::Table& t, const QString& rootName, const QString& recordName);

} // namespace tav::companies
