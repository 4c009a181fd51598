#pragma once

#include "data/catalogue/tabledescription.h"

#include <optional>
#include <vector>

namespace tav::catalogue {

// Which of the group's read-only and exclusive keys apply when the group is opened.
enum class ModeKeys {
    Both,           // Database_<group>_Skrivebeskyttet and Database_<group>_Eksklusiv
    Neither,        // opened shared and writable
    AlwaysReadOnly, // read-only whatever the key says; exclusive from Database_<group>_Eksklusiv
};

// One table object of the data module: its settings group, the key naming its database, how it is
// opened, and the progress value reached when it is open.
struct CatalogueEntry
{
    int order = 0;  // groups open in this order
    QString group;  // the <group> of Database_<group>_Åpnes and the mode keys
    QString member; // the data module's member holding the table
    QString tableName;
    QString aliasKey; // empty: always the alias "Tavlorinken"
    ModeKeys modes = ModeKeys::Neither;
    int progressBefore = -1; // -1: no progress step
    int progressAfter = -1;
};

// Every table in the order "open all tables" walks them.
const std::vector<CatalogueEntry>& tableCatalogue();

// The catalogue entry of a table (letter case ignored); nullptr for a table the catalogue does not hold.
const CatalogueEntry* catalogueEntry(const QString& tableName);

// The filter always applied to a table ("aktiv<10" for the complaints), empty for most.
QString fixedFilter(const QString& tableName);

// The order "close all tables" closes them.
const QStringList& closeOrder();

// The definition of every table, and of one by name (letter case ignored).
std::vector<TableSpec> allTableSpecs();
std::optional<TableSpec> tableSpec(const QString& tableName);

} // namespace tav::catalogue
