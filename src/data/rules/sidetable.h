#pragma once

#include "data/table/table.h"

namespace tav::rules {

// A private table object on the same database as one of the module's tables, with none of its view
// (filter, range, master link) and none of its rules: for rules that read or change records of that
// table which the module's table does not show. Opens on construction (throws TableError), closes when
// destroyed.
class SideTable
{
public:
    explicit SideTable(const table::Table& like);
    ~SideTable();
    SideTable(const SideTable&) = delete;
    SideTable& operator=(const SideTable&) = delete;

    table::Table& operator*() { return m_table; }
    table::Table* operator->() { return &m_table; }

private:
    table::Table m_table;
};

} // namespace tav::rules
