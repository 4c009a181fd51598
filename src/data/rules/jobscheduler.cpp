/*
 * Marks due maintenance jobs done, creates their successors from the standard jobs, and keeps the
 * standard job list filtered on the current equipment. Creating a successor filters the standard
 * jobs, marks the hours record done, finds the job by number and inserts a new hours record filled
 * from it. The steps work on the current records of the two tables, so the cursors must stand
 * right before each copy.
 */
#include "jobscheduler.h"

#include "data/datafiler.h"
#include "data/table/tableerror.h"
#include "data/tableoperations.h"
#include "jobschedule.h"
#include "projectfilters.h"
#include "projectrules.h"

#include <QLocale>

#include <cmath>

using namespace Qt::StringLiterals;

namespace tav::rules {

namespace {

using table::Table;

void followCurrentEquipment(TDataFiler& m)
{
    const double equipment = m.Utstyrtable.isOpen() ? m.Utstyrtable.field(u"UTSTYRNR"_s).asFloat() : 0.0;
    try {
        followFilter(m.JobbTable, equipmentFilter(equipment));
    } catch (const table::TableError&) {
        // Built from a stored number, the text always reads; a closed database is reported when opened.
    }
}

// The equipment number as a field shows it: digits, perhaps with a decimal comma or point.
bool readNumber(const QString& text, double* value)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        *value = 0;
        return true;
    }
    // The target is written even when the text is no number, so callers must check the result
    // before using it.
    bool ok = false;
    *value = QLocale::c().toDouble(QString(trimmed).replace(u',', u'.'), &ok);
    return ok && std::isfinite(*value);
}

} // namespace

bool SettJobbNummer(TDataFiler& m, const QString& equipmentNumber)
{
    double number = 0;
    if (!readNumber(equipmentNumber, &number))
        return false;
    return SettJobbNummer(m, number);
}

bool SettJobbNummer(TDataFiler& m, double equipmentNumber)
{
    return tableops::filterTable(m.JobbTable, equipmentFilter(equipmentNumber));
}

bool SetTidUtfort(TDataFiler& m)
{
    Table& t = m.TidTable;
    if (!tableops::editRecord(t))
        return false;
    t.setValue(u"UTFORT"_s, true);
    return tableops::saveRecord(t);
}

void LagJobb(TDataFiler& m)
{
    Table& job = m.JobbTable;
    Table& t = m.TidTable;
    for (const QString& name : {u"TEKST"_s, u"UTSTYRDEL"_s, u"TIL"_s, u"FRA"_s, u"TIMER"_s, u"INITIALER"_s,
                                u"PRIORITERT"_s, u"JOBB"_s})
        t.setValue(name, job.value(name));
    t.setValue(u"UTFORT"_s, false);
}

bool SetNesteJObb(TDataFiler& m)
{
    Table& t = m.TidTable;
    // A record already done stops here, so repeating the command on it creates no second
    // successor.
    if (t.field(u"UTFORT"_s).asBoolean())
        return false;
    // An empty job list cannot be filtered and has no job to find either.
    const bool jobsShown = SettJobbNummer(m, t.field(u"UTSTYRNR"_s).asFloat());
    // Read before the insert below makes another record current.
    const double jobNumber = std::round(t.field(u"JOBB"_s).asFloat());
    // Marking comes first in the condition, so the record is set done even when the job list could
    // not be filtered.
    if (!SetTidUtfort(m) || !jobsShown)
        return false;

    Table& job = m.JobbTable;
    if (!tableops::firstRecord(job))
        return false;
    // The walk leaves the cursor on the matching standard job, which LagJobb and the lines after
    // it read from.
    while (!job.eof() && job.field(u"JOBB"_s).asFloat() != jobNumber) {
        if (!tableops::nextRecord(job))
            return false;
    }
    if (job.eof() || job.isEmpty())
        return false; // no such standard job: the record just stays done

    if (!tableops::insertRecord(t))
        return false;
    LagJobb(m);
    // REG_NR serves as the interval in days. Counted from a Monday, 20 days end on a Sunday, so
    // the job falls due the Monday after, or later if that is a counted holiday.
    t.setValue(u"DATO"_s, nextJobDate(t.field(u"DATO"_s).asDateTime(), job.field(u"REG_NR"_s).asFloat(),
                                      holidaySettings()));
    t.setValue(u"JOBB"_s, jobNumber);
    // Of these four, NOTAT is the one LagJobb has not copied.
    for (const QString& name : {u"FRA"_s, u"TIL"_s, u"INITIALER"_s, u"NOTAT"_s})
        t.setValue(name, job.value(name));
    t.setValue(u"RUTINE"_s, true);
    t.setValue(u"PRIORITERT"_s, job.value(u"PRIORITERT"_s));
    return tableops::saveRecord(t);
}

void installJobRules(TDataFiler& m)
{
    m.JobbTable.onNewRecord = [&m](Table& t) {
        t.setValue(u"UTSTYRNR"_s,
                   m.Utstyrtable.isOpen() ? m.Utstyrtable.field(u"UTSTYRNR"_s).asFloat() : 0.0);
    };
    // Both events are hooked, so the job list also follows when a deletion changes the current
    // equipment.
    m.Utstyrtable.afterScroll = [&m](Table&) { followCurrentEquipment(m); };
    m.Utstyrtable.afterDelete = [&m](Table&) { followCurrentEquipment(m); };
}

} // namespace tav::rules
