/*
 * Supplies the hours window with a title, a heading and a filter that combines the project number
 * with TYPE=2.
 */
#include "tilleggform.h"

#include "data/filtervalues.h"
#include "widgets/tablenavigator.h"

using namespace Qt::StringLiterals;

namespace tav {

TTilleggForm::TTilleggForm(TDataFiler& module, double project, QWidget* parent)
    : HoursWindow(module, u"TilleggForm"_s, u"Tilleggs-timer"_s,
                  u"Tilleggstimer på prosjekt "_s + filtervalue::number(project),
                  filtervalue::equalsNumber(u"PROSJEKTNR"_s, project) + u" AND TYPE=2"_s,
                  TableNavigator::Moves, parent)
{
    setObjectName(u"TTilleggForm"_s);
}

void TTilleggForm::open(TDataFiler& module, double project, QWidget* parent)
{
    // The window lives on the stack, so it is destroyed as soon as showModal() returns.
    TTilleggForm window(module, project, parent);
    window.showModal();
}

} // namespace tav
