/*
 * Limits the hours window to one company's records through a condition on REG_NR. It also holds
 * the shared customerHours switch on while the window is shown, and both closing and destruction
 * turn it off again.
 */
#include "kundetimeform.h"

#include "data/datafiler.h"
#include "data/filtervalues.h"
#include "data/rules/lastentry.h"
#include "data/table/table.h"
#include "data/tableoperations.h"
#include "widgets/tablenavigator.h"

using namespace Qt::StringLiterals;

namespace tav {

TKundeTimeForm::TKundeTimeForm(TDataFiler& module, double company, const QString& name, QWidget* parent)
    : HoursWindow(module, u"KundeTimeForm"_s, u"Timer for "_s + name,
                  u"Timer ført på "_s + name + u" (nr. "_s + filtervalue::number(company) + u')',
                  filtervalue::equalsNumber(u"REG_NR"_s, company), TableNavigator::All, parent)
{
    setObjectName(u"TKundeTimeForm"_s);
}

TKundeTimeForm::~TKundeTimeForm()
{
    // Covers a window destroyed without having been closed through done(), since the switch
    // outlives the window.
    rules::timeSwitches().customerHours = false;
}

void TKundeTimeForm::FormShow()
{
    // Set before the base class opens and filters the table, so the switch is on when the records
    // appear.
    rules::timeSwitches().customerHours = true;
    HoursWindow::FormShow();
}

void TKundeTimeForm::done(int result)
{
    HoursWindow::done(result);
    // If the base class kept the window open, the switch must stay on as well.
    if (!isVisible())
        rules::timeSwitches().customerHours = false;
}

void TKundeTimeForm::open(TDataFiler& module, QWidget* parent)
{
    table::Table& companies = module.FirmaTable;
    if (!companies.isOpen() && !tableops::openTable(companies))
        return;
    if (companies.isEmpty())
        return;
    TKundeTimeForm window(module, companies.field(u"Nr"_s).asFloat(), companies.field(u"Navn"_s).asString(),
                          parent);
    window.showModal();
}

} // namespace tav
