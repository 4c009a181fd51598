#pragma once

#include "data/table/tabledef.h"

#include <QMap>

namespace tav::catalogue {

// A master/detail link: the detail shows only records whose detailFields equal the master's current
// masterFields, and a new detail record takes the master's values.
struct MasterLink
{
    QString masterTable; // empty: the table is no detail
    QStringList masterFields;
    QStringList detailFields;
    bool isSet() const { return !masterTable.isEmpty(); }
};

// Everything the program states about one table beyond its storage definition.
struct TableSpec
{
    table::TableDef def;
    MasterLink master;
    QString fixedFilter;                // always applied, under any filter a window sets
    bool deleteRule = false;            // a delete asks "may delete" first and is dropped silently on no
    QMap<QString, QString> editMasks;   // field name -> edit mask of its input
    QMap<QString, QString> editFormats; // field name -> number format while editing
};

// An index named after the field it orders by (the names set index uses), optionally on a field whose
// letter case differs from the index name.
inline table::IndexDef fieldIndex(const QString& name, const QString& field = QString(), int options = 0)
{
    return table::IndexDef{name, QStringList{field.isEmpty() ? name : field}, options};
}

// The index the project sums read by: one part's records, or a whole project's part by part, come in
// the order of the table's own view (its default index's fields) without a sort.
inline table::IndexDef projectPartIndex(const QStringList& viewOrder = QStringList())
{
    return table::IndexDef{QStringLiteral("PROSJEKTDEL"),
                           QStringList{QStringLiteral("PROSJEKTNR"), QStringLiteral("SYSTEMNR")} + viewOrder,
                           0};
}

} // namespace tav::catalogue
