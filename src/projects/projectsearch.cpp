/*
 * Finds a project by stepping the table itself, so a hit is left as the current record.
 */
#include "projectsearch.h"

#include "data/table/table.h"
#include "projectwalk.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace tav {

bool projectMatches(const table::Table& projects, const QString& text)
{
    // Every name contains the empty text, so without this test any project would match.
    if (text.isEmpty())
        return false;
    if (projects.field(u"PROSJEKTNR"_s).asString() == text)
        return true;
    // Only the name is upper-cased here, so the text must come in upper case: "VIK" finds "Vik
    // skole".
    return QLocale(QLocale::NorwegianBokmal).toUpper(projects.field(u"PROSNAVN"_s).asString()).contains(text);
}

bool searchProjects(table::Table& projects, const QString& text, ProjectSearchStart start)
{
    if (!projects.isOpen() || projects.isEmpty())
        return false;
    ProjectWalk walk(projects);
    if (start == ProjectSearchStart::First)
        projects.first();
    else if (start == ProjectSearchStart::Next)
        projects.next();
    while (!projects.eof() && !projectMatches(projects, text))
        projects.next();
    return !projects.eof();
}

} // namespace tav
