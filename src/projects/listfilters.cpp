/*
 * Turns a choice in the project list's filter bar into a filter expression and sets it on the
 * table. projectListFilterText builds the expression from the current record, the working year or
 * fixed conditions; applyProjectListFilter hands it to the table operations, while Off takes a
 * separate path. An empty expression means there is nothing to filter by and leaves the table as
 * it was.
 */
#include "listfilters.h"

#include "data/filtervalues.h"
#include "data/table/table.h"
#include "data/tableoperations.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace tav {

namespace {

QString currentNumber(const table::Table& projects, const QString& field)
{
    return filtervalue::equalsNumber(field, projects.field(field).asFloat());
}

} // namespace

QString projectListFilterText(ProjectListFilter choice, const table::Table& projects, const QString& year)
{
    auto& view = const_cast<table::Table&>(projects);
    // isEmpty is asked only of an open table; without a current record the value choices yield an
    // empty text.
    const bool hasCurrent = projects.isOpen() && !view.isEmpty();
    switch (choice) {
    case ProjectListFilter::Off:
        return QString();
    case ProjectListFilter::Department:
        return hasCurrent ? currentNumber(projects, u"TYPE2"_s) : QString();
    case ProjectListFilter::Customer:
        return hasCurrent ? currentNumber(projects, u"NR"_s) : QString();
    case ProjectListFilter::Responsible:
        return hasCurrent ? filtervalue::equalsText(u"INITIALER"_s, projects.field(u"INITIALER"_s).asString())
                          : QString();
    case ProjectListFilter::Year: {
        static const QRegularExpression fourDigits(u"^\\d{4}$"_s);
        if (!fourDigits.match(year).hasMatch())
            return QString();
        // On or after 1 January: a project dated New Year's Day belongs to the year.
        const QString newYear = filtervalue::date(QDate(year.toInt(), 1, 1));
        // No upper bound: for 2023 a project started in 2024 passes as well, and one started in
        // 2022 passes if it ended in March 2023.
        return u"DATOSTART>="_s + newYear + u" OR DATOSLUTT>="_s + newYear;
    }
    case ProjectListFilter::Ongoing:
        return u"REST>0"_s;
    case ProjectListFilter::Finished:
        return u"REST=0"_s;
    case ProjectListFilter::Bad:
        return u"FORTJENEST<0"_s;
    case ProjectListFilter::Good:
        return u"FORTJENEST>0"_s;
    case ProjectListFilter::Incomplete:
        return u"CALFORTJEN=0 OR INITIALER='' OR NR=0"_s;
    }
    return QString();
}

bool applyProjectListFilter(ProjectListFilter choice, table::Table& projects, const QString& year)
{
    // Taken before the text is built, since Off's empty text would otherwise return false with the
    // old filter still on.
    if (choice == ProjectListFilter::Off) {
        return tableops::attempt(projects, u"Ingenting å filtrere"_s,
                                 [&projects] { projects.setFiltered(false); });
    }
    const QString text = projectListFilterText(choice, projects, year);
    if (text.isEmpty())
        return false;
    return tableops::filterTable(projects, text);
}

} // namespace tav
