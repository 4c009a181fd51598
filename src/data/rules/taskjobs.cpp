/*
 * Finds, reads and postpones the jobs kept in TidTable. The lookups work on a read-only copy of
 * their own, so the shared table's cursor and filter stay put, though they first open the shared
 * table if it is closed. Each job found carries its bookmark, with which readJob can fetch the
 * same record again later. Postponing works differently: it edits the record the shared table
 * currently stands on.
 */
#include "taskjobs.h"

#include "core/settings.h"
#include "data/datafiler.h"
#include "data/filtervalues.h"
#include "data/table/tableerror.h"
#include "data/tableoperations.h"
#include "standalonetable.h"

using namespace Qt::StringLiterals;

namespace tav::rules {

namespace {

using table::Table;

PlannedJob jobOf(Table& t)
{
    return {t.bookmark(),
            t.field(u"DATO"_s).asDateTime(),
            t.field(u"FRA"_s).asString(),
            t.field(u"TIL"_s).asString(),
            t.field(u"TEKST"_s).asString(),
            t.field(u"NOTAT"_s).asString(),
            t.field(u"JOBB"_s).asFloat(),
            t.field(u"UTFORT"_s).asBoolean()};
}

// The first record in date order under `filter`, from a table of its own.
std::optional<PlannedJob> firstByDate(TDataFiler& module, const QString& filter)
{
    Table& shared = module.TidTable;
    if (!shared.isOpen() && !tableops::openTable(shared))
        return std::nullopt;
    std::optional<PlannedJob> found;
    tableops::attempt(shared, u"Kan ikke lese oppgavene"_s, [&] {
        std::unique_ptr<Table> copy = openStandaloneCopy(shared, true);
        // Ordering by DATO makes the first record the filter lets through the earliest one.
        copy->setIndexFields({u"DATO"_s});
        copy->setFilter(filter);
        copy->setFiltered(true);
        copy->first();
        if (!copy->isEmpty())
            found = jobOf(*copy);
    });
    return found;
}

QString openJobsOf(const QString& initials)
{
    return filtervalue::equalsText(u"INITIALER"_s, initials) + u" AND UTFORT=FALSE"_s;
}

} // namespace

QString userInitials()
{
    // Upper case and at most four characters: "abcdef" becomes "ABCD".
    return settings().userName().toUpper().left(4);
}

std::optional<PlannedJob> earliestOpenJob(TDataFiler& module, const QString& initials, const QDate& today)
{
    // Comparing with the start of tomorrow includes jobs dated today at any time of day, as well
    // as overdue ones.
    return firstByDate(module, openJobsOf(initials) + u" AND DATO<"_s + filtervalue::date(today.addDays(1)));
}

std::optional<PlannedJob> nextOpenJob(TDataFiler& module, const QString& initials, const QDate& today)
{
    // Today counts here too, so a job dated today can be the answer to both lookups.
    return firstByDate(module, openJobsOf(initials) + u" AND DATO>="_s + filtervalue::date(today));
}

std::optional<PlannedJob> readJob(TDataFiler& module, const table::Bookmark& record)
{
    Table& shared = module.TidTable;
    if (!record.isValid() || (!shared.isOpen() && !tableops::openTable(shared)))
        return std::nullopt;
    std::optional<PlannedJob> found;
    tableops::attempt(shared, u"Kan ikke lese oppgaven"_s, [&] {
        std::unique_ptr<Table> copy = openStandaloneCopy(shared, true);
        if (copy->gotoBookmark(record))
            found = jobOf(*copy);
    });
    return found;
}

bool postponeJob(TDataFiler& module, const QDate& today)
{
    Table& t = module.TidTable;
    if (!t.isOpen() || t.isEmpty() || t.field(u"UTFORT"_s).asBoolean())
        return false;
    if (!tableops::editRecord(t))
        return false;
    // The new date counts from today, not from the job's old date: one three days overdue also
    // lands on tomorrow, at midnight.
    t.setValue(u"DATO"_s, QDateTime(today.addDays(1), QTime(0, 0)));
    return tableops::saveRecord(t);
}

} // namespace tav::rules
