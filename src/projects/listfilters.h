#pragma once

#include <QString>

namespace tav::table {
class Table;
}

namespace tav {

// The filter bar of the project list: one choice at a time, "Filter AV" at start.
enum class ProjectListFilter {
    Off,         // filtering switched off, the text stays
    Department,  // TYPE2 of the current project
    Customer,    // NR of the current project
    Year,        // started or ended on or after 1 January of the working year
    Ongoing,     // REST>0
    Finished,    // REST=0
    Bad,         // FORTJENEST<0
    Good,        // FORTJENEST>0
    Responsible, // INITIALER of the current project
    Incomplete,  // no budgeted invoicing, no responsible person or no customer
};

// The filter text of a choice, its values taken from the current project (an empty number counts as 0)
// and the working year. Empty for Off, for a value choice on an empty list and for a year that is not
// four digits: nothing to filter by.
QString projectListFilterText(ProjectListFilter choice, const table::Table& projects, const QString& year);

// Applies a choice to the project table through the table operations; false when the filter could
// not be set (reported) or there was nothing to filter by.
bool applyProjectListFilter(ProjectListFilter choice, table::Table& projects, const QString& year);

} // namespace tav
