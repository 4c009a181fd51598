#pragma once

#include <QList>

#include <functional>

namespace tav::table {
class Table;
}

namespace tav {

// A walk over the project table: the bound controls are detached and the after-scroll rule (the
// parts and orders follow the current project) is held back while it runs, then run once for the
// record the walk ends on. Thousands of projects cost one re-filter, not one per record.
class ProjectWalk
{
public:
    explicit ProjectWalk(table::Table& projects);
    ~ProjectWalk();
    ProjectWalk(const ProjectWalk&) = delete;
    ProjectWalk& operator=(const ProjectWalk&) = delete;

    // While on, the after-scroll rule runs again on every move (a walk that needs a project's parts).
    void followParts(bool on);

private:
    table::Table& m_projects;
    std::function<void(table::Table&)> m_afterScroll;
};

// Visits every project of the view, in its order, from the first; the walk ends on the last.
void forEachProject(table::Table& projects, const std::function<void()>& visit);

} // namespace tav
