#include "equipmentwalk.h"

#include "data/table/table.h"

namespace tav {

EquipmentWalk::EquipmentWalk(table::Table& equipment)
    : m_equipment(equipment), m_afterScroll(equipment.afterScroll)
{
    m_equipment.disableControls();
    m_equipment.afterScroll = nullptr;
}

EquipmentWalk::~EquipmentWalk()
{
    m_equipment.afterScroll = m_afterScroll;
    m_equipment.enableControls();
    if (m_afterScroll && m_equipment.isOpen()) {
        try {
            m_afterScroll(m_equipment);
        } catch (...) {
            // The rule reports its own failures; the end of a walk must not throw from a destructor.
        }
    }
}

} // namespace tav
