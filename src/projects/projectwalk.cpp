/*
 * Keeps the table's after-scroll rule in m_afterScroll for as long as a walk lives, so that the
 * destructor can put it back and run it for the final record.
 */
#include "projectwalk.h"

#include "data/table/table.h"

namespace tav {

ProjectWalk::ProjectWalk(table::Table& projects) : m_projects(projects), m_afterScroll(projects.afterScroll)
{
    m_projects.disableControls();
    m_projects.afterScroll = nullptr;
}

ProjectWalk::~ProjectWalk()
{
    m_projects.afterScroll = m_afterScroll;
    m_projects.enableControls();
    // The table may have been closed during the walk. A walk started inside another copies an
    // empty rule and leaves the call to the outer one.
    if (m_afterScroll && m_projects.isOpen()) {
        try {
            m_afterScroll(m_projects);
        } catch (...) {
            // The rule reports its own failures; a walk's end must not throw from a destructor.
        }
    }
}

void ProjectWalk::followParts(bool on)
{
    m_projects.afterScroll = on ? m_afterScroll : nullptr;
}

void forEachProject(table::Table& projects, const std::function<void()>& visit)
{
    if (!projects.isOpen() || projects.isEmpty())
        return;
    projects.first();
    while (!projects.eof()) {
        visit();
        projects.next();
    }
}

} // namespace tav
