/*
 * Opens a second table object with another table's session, database and definition, and closes it
 * on destruction.
 */
#include "sidetable.h"

namespace tav::rules {

SideTable::SideTable(const table::Table& like)
{
    m_table.setSession(like.session());
    m_table.setDatabaseName(like.databaseName());
    m_table.setDefinition(like.definition());
    m_table.open();
}

SideTable::~SideTable()
{
    m_table.close();
}

} // namespace tav::rules
