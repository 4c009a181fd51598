/*
 * Turns what is typed or picked for a piece of equipment into a filter on the standard jobs and
 * into supplier fields. Typed text becomes a number first and the filter is built from that, so
 * unreadable text filters on equipment 0.
 */
#include "equipmentrules.h"

#include "core/log.h"
#include "data/datafiler.h"
#include "data/filtervalues.h"
#include "data/table/tableerror.h"
#include "ownview.h"
#include "projectfilters.h"
#include "projectrules.h"

#include <QLocale>

#include <cmath>

using namespace Qt::StringLiterals;

namespace tav::rules {

using table::Table;

double typedEquipmentNumber(const QString& text)
{
    QString trimmed = text.trimmed();
    bool ok = false;
    // The comma is swapped because the C locale takes a point as decimal sign: "12,5" gives 12.5.
    // The finite test rejects "inf" and "nan", which parse as numbers.
    const double value = QLocale::c().toDouble(trimmed.replace(u',', u'.'), &ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

void followTypedEquipmentNumber(TDataFiler& m, const QString& text)
{
    Table& jobs = m.JobbTable;
    if (!jobs.isOpen())
        return;
    try {
        followFilter(jobs, equipmentFilter(typedEquipmentNumber(text)));
    } catch (const table::TableError& e) {
        log(u"Kan ikke filtrere standardjobbene: "_s + e.detail());
    }
}

bool chooseSupplier(TDataFiler& m, double companyNumber)
{
    Table& equipment = m.Utstyrtable;
    if (!equipment.isEditing())
        return false;
    auto company = openOwnView(m.FirmaTable, filtervalue::equalsNumber(u"Nr"_s, companyNumber));
    if (company->isEmpty())
        return false;
    equipment.setValue(u"NR"_s, companyNumber);
    equipment.setValue(u"NAVN"_s, company->field(u"Navn"_s).asString());
    return true;
}

} // namespace tav::rules
