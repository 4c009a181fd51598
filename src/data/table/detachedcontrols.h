#pragma once

#include "table.h"

namespace tav::table {

// Keeps a table's bound controls detached for a scope, and attaches them again however it is left.
class DetachedControls
{
public:
    explicit DetachedControls(Table& table) : m_table(table) { m_table.disableControls(); }
    ~DetachedControls() { m_table.enableControls(); }
    DetachedControls(const DetachedControls&) = delete;
    DetachedControls& operator=(const DetachedControls&) = delete;

private:
    Table& m_table;
};

} // namespace tav::table
