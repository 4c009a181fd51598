/*
 * Prints one line per project of the current view and opens a new page when PrintLine reports no
 * more room.
 */
#include "projectlistprint.h"

#include "core/settings.h"
#include "data/table/table.h"
#include "print/prnproc.h"
#include "projectwalk.h"

using namespace Qt::StringLiterals;

namespace tav {

QString projectListLine(const table::Table& projects)
{
    return projects.field(u"PROSJEKTNR"_s).asString() + u"  "_s + projects.field(u"PROSNAVN"_s).asString();
}

bool printProjectList(table::Table& projects)
{
    Prnproc& p = prnproc();
    if (!p.SetupPrinter())
        return false;
    p.BeginList(settings().readString(u"Firma_Navn"_s), u"Prosjektliste"_s);
    p.PrintPageHeader();
    {
        // The inner block ends the walk, and with it the held-back after-scroll rule, before
        // EndList closes the list.
        ProjectWalk walk(projects);
        forEachProject(projects, [&] {
            if (!p.PrintLine(projectListLine(projects)))
                p.NewListPage();
        });
    }
    p.EndList();
    return true;
}

} // namespace tav
