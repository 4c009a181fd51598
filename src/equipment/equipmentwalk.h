#pragma once

#include <functional>

namespace tav::table {
class Table;
}

namespace tav {

// A walk over the equipment table (a search, a print): the bound controls are detached and the
// after-scroll rule (the standard jobs follow the current item) is held back while it runs, then run
// once for the item the walk ends on, so a long list costs one re-filter, not one per item.
class EquipmentWalk
{
public:
    explicit EquipmentWalk(table::Table& equipment);
    ~EquipmentWalk();
    EquipmentWalk(const EquipmentWalk&) = delete;
    EquipmentWalk& operator=(const EquipmentWalk&) = delete;

private:
    table::Table& m_equipment;
    std::function<void(table::Table&)> m_afterScroll;
};

} // namespace tav
