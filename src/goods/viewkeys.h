#pragma once

#include "data/table/table.h"

#include <vector>

namespace tav::goods {

// Keeps a table's bound controls detached for a scope, whatever happens inside it.
class ControlsSuspended
{
public:
    explicit ControlsSuspended(table::Table& t) : m_table(t) { m_table.disableControls(); }
    ~ControlsSuspended() { m_table.enableControls(); }
    ControlsSuspended(const ControlsSuspended&) = delete;
    ControlsSuspended& operator=(const ControlsSuspended&) = delete;

private:
    table::Table& m_table;
};

// The records of the view, from the first or from the current one, taken before any of them is changed:
// a change that moves a record in the order or out of the filter then neither skips nor repeats one.
std::vector<table::Bookmark> viewBookmarks(table::Table& t, bool fromCurrent);

} // namespace tav::goods
