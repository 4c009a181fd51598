/*
 * Builds and opens a separate table object from another table's session, database and definition,
 * and hands its ownership to the caller.
 */
#include "standalonetable.h"

#include "data/table/tableerror.h"
#include "data/tableoperations.h"

namespace tav::rules {

std::unique_ptr<table::Table> openStandaloneCopy(const table::Table& like, bool readOnly)
{
    if (!like.session())
        throw table::TableError(table::ErrorKind::NotOpen, QStringLiteral("Tabellen har ingen database"));
    auto copy = std::make_unique<table::Table>();
    copy->setSession(like.session());
    // A table without a database name of its own gets the default for its table name.
    copy->setDatabaseName(like.databaseName().isEmpty() ? tableops::defaultDatabaseName(like.tableName())
                                                        : like.databaseName());
    copy->setDefinition(like.definition());
    copy->setReadOnly(readOnly);
    copy->open();
    return copy;
}

} // namespace tav::rules
