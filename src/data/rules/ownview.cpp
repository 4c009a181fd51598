/*
 * Opens separate views on tables that share a session and definition, and builds the date and
 * employee filters used with them. The caller owns the view.
 */
#include "ownview.h"

#include "data/filtervalues.h"
#include "data/table/table.h"

using namespace Qt::StringLiterals;

namespace tav::rules {

std::unique_ptr<table::Table> openOwnView(const table::Table& shared, const QString& filter,
                                          const QStringList& order, bool writable)
{
    auto view = std::make_unique<table::Table>();
    view->setSession(shared.session());
    view->setDatabaseName(shared.databaseName());
    view->setDefinition(shared.definition());
    view->setReadOnly(!writable);
    view->open();
    // Order and filter are applied to the opened table, so a view is returned only once both have
    // been set.
    if (!order.isEmpty())
        view->setIndexFields(order);
    if (!filter.isEmpty()) {
        view->setFilter(filter);
        view->setFiltered(true);
    }
    return view;
}

QString dateSpanFilter(const QDate& from, const QDate& toExclusive)
{
    return u"DATO>="_s + filtervalue::date(from) + u" AND DATO<"_s + filtervalue::date(toExclusive);
}

QString employeeMonthFilter(const QString& initials, int year, int month)
{
    // A month outside 1..12 selects the whole year. The end is exclusive: December 2025 runs from
    // 01.12.2025 to before 01.01.2026.
    const QDate from = month >= 1 && month <= 12 ? QDate(year, month, 1) : QDate(year, 1, 1);
    const QDate to = month >= 1 && month <= 12 ? from.addMonths(1) : from.addYears(1);
    return filtervalue::equalsText(u"INITIALER"_s, initials) + u" AND "_s + dateSpanFilter(from, to);
}

} // namespace tav::rules
