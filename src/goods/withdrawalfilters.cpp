/*
 * Turns a chosen filter or product selection into filter text and a window caption, without
 * touching any table's filter. currentWithdrawalValues() reads the current record into plain
 * values, and withdrawalFilter() builds text from those alone, so an entry point can also fill the
 * values itself. withProductNumber() adds a condition to a filter already in use.
 */
#include "withdrawalfilters.h"

#include "data/filtervalues.h"
#include "data/table/table.h"

using namespace Qt::StringLiterals;

namespace tav::goods {

namespace fv = tav::filtervalue;

WithdrawalValues currentWithdrawalValues(const table::Table& t)
{
    // With the table closed there is no record to read, and the values are returned as
    // constructed.
    WithdrawalValues v;
    if (!t.isOpen())
        return v;
    v.project = t.field(u"PROSJEKTNR"_s).asFloat();
    v.part = t.field(u"SYSTEMNR"_s).asFloat();
    v.equipment = t.field(u"UTSTYRNR"_s).asFloat();
    v.department = t.field(u"TIMETYPE2"_s).asInteger();
    v.productNumber = t.field(u"VARENR"_s).asString();
    v.date = t.field(u"DATO"_s).asDateTime().date();
    return v;
}

FilterChoice withdrawalFilter(WithdrawalFilter button, const WithdrawalValues& v)
{
    // Built before the switch because several cases share them; filters not tied to a project
    // ignore them.
    const QString p = fv::number(v.project);
    const QString onProject = u"PROSJEKTNR="_s + p;
    const QString projectCaption = u"Vareuttak på prosjekt "_s + p;
    switch (button) {
    case WithdrawalFilter::Off:
        return {false, QString(), u"Vareuttak"_s};
    case WithdrawalFilter::UnreadOnProject:
        return {true, onProject + u" AND AVLEST=FALSE"_s, projectCaption + u", ikke avlest"_s};
    case WithdrawalFilter::ReadOnProject:
        return {true, onProject + u" AND AVLEST=TRUE"_s, projectCaption + u", avleste"_s};
    case WithdrawalFilter::UnreadExtrasOnProject:
        return {true, onProject + u" AND TILLEGG=TRUE AND AVLEST=FALSE"_s,
                projectCaption + u", tillegg ikke anført"_s};
    case WithdrawalFilter::ReadExtrasOnProject:
        return {true, onProject + u" AND TILLEGG=TRUE AND AVLEST=TRUE"_s,
                projectCaption + u", anførte tillegg"_s};
    case WithdrawalFilter::Project:
        return {true, onProject, projectCaption};
    case WithdrawalFilter::ProjectPart: {
        const QString s = fv::number(v.part);
        // Project 0 means the part number is an order of its own. Project 0 with part 15 is
        // captioned "Vareuttak på ordre 15", while project 12 with part 3 gives "Vareuttak på
        // prosjekt 12, del 3".
        const QString caption = p == u"0"_s ? u"Vareuttak på ordre "_s + s : projectCaption + u", del "_s + s;
        return {true, onProject + u" AND "_s + fv::equalsNumber(u"SYSTEMNR"_s, v.part), caption};
    }
    case WithdrawalFilter::Equipment:
        return {true, fv::equalsNumber(u"UTSTYRNR"_s, v.equipment),
                u"Vareuttak på utstyr "_s + fv::number(v.equipment)};
    case WithdrawalFilter::Department:
        return {true, fv::equalsNumber(u"TIMETYPE2"_s, v.department),
                u"Vareuttak på avdeling "_s + fv::number(v.department)};
    case WithdrawalFilter::Date: {
        const QString filter = fv::equalsDate(u"DATO"_s, v.date);
        return {true, filter, u"Vareuttak "_s + filter};
    }
    case WithdrawalFilter::ProductNumber:
        return {true, fv::equalsText(u"VARENR"_s, v.productNumber),
                u"Vareuttak på varenr. "_s + v.productNumber};
    case WithdrawalFilter::Unpriced:
        // Uses nothing from the current record, so it searches across all projects.
        return {true, u"VARENR='' OR TOTAL=0"_s, u"Vareuttak ikke priset, eller varenr mangler"_s};
    }
    return {false, QString(), u"Vareuttak"_s};
}

FilterChoice withProductNumber(const QString& currentFilter, const QString& currentCaption,
                               const QString& productNumber)
{
    // The ProductNumber case reads only the product number, so the zeros and the empty date have
    // no effect.
    if (currentFilter.trimmed().isEmpty())
        return withdrawalFilter(WithdrawalFilter::ProductNumber, {0, 0, 0, 0, productNumber, {}});
    // The brackets keep the old filter together. With "VARENR='' OR TOTAL=0" the added AND could
    // otherwise bind to TOTAL=0 alone and let through records of other products.
    return {true, u"("_s + currentFilter + u") AND "_s + fv::equalsText(u"VARENR"_s, productNumber),
            currentCaption + u", utvalgt varenr."_s};
}

// An empty string means no restriction. today is passed in, so the result depends on the arguments
// alone.
QString productSelectionFilter(ProductSelection selection, const QDate& today)
{
    const QString lastIssue = u"SISTUT"_s;
    switch (selection) {
    case ProductSelection::All:
        return QString();
    case ProductSelection::InStock:
        return u"PAALAGER>0"_s;
    case ProductSelection::BelowMinimum:
        return u"PAALAGER<MINIMUM"_s;
    case ProductSelection::NotInStock:
        return u"PAALAGER<=0"_s;
    case ProductSelection::TakenToday:
        return fv::equalsDate(lastIssue, today);
    case ProductSelection::TakenLastWeek:
        // The limit day is included: on 10 March the filter starts at 3 March, which makes eight
        // calendar days with today.
        return lastIssue + u">="_s + fv::date(today.addDays(-7));
    case ProductSelection::TakenLastThreeMonths:
        // Three months are counted as 90 days, so 31 March reaches back to 31 December, or to 1
        // January in a leap year.
        return lastIssue + u">="_s + fv::date(today.addDays(-90));
    case ProductSelection::NotTakenLastThreeMonths:
        // Negated, so a product never taken out (no date) passes too.
        return u"NOT ("_s + lastIssue + u">="_s + fv::date(today.addDays(-90)) + u")"_s;
    }
    return QString();
}

} // namespace tav::goods
