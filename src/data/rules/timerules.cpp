/*
 * Keeps hours, mileage and document records consistent by running rules inside the tables' events.
 * The before-post handlers store the values just entered in the shared lastEntry() and
 * lastDocument() memory, and the new-record handlers read that memory to prefill the next record.
 * The three tables share it, so a project posted with a trip or a document is also proposed for
 * the next hours entry. Posting hours also normalises the clock texts and splits the time into
 * normal and overtime hours. installTimeRules() connects it all and marks KODE as a calculated
 * field.
 */
#include "timerules.h"

#include "data/datafiler.h"
#include "data/table/table.h"
#include "lastentry.h"
#include "mileagerules.h"
#include "overtimelimits.h"
#include "publicholidays.h"
#include "timecalc.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace tav::rules {

namespace {

// Midnight of the current date, so the DATO it fills carries no time of day.
QDateTime today()
{
    return QDateTime(QDate::currentDate(), QTime(0, 0));
}

// Rounds to the nearest whole number, halves away from zero: 12.6 becomes 13.
double wholeNumber(const table::Field& field)
{
    return std::round(field.asFloat());
}

} // namespace

void timerNewRecord(table::Table& t, const table::Table* company)
{
    LastEntry& last = lastEntry();
    // The step is made in the memory itself, so two new records in a row move two days on, even if
    // the first was not posted. Posting sets the memory to the date of the posted record.
    if (timeSwitches().increaseDate)
        last.date = last.date.addDays(1);
    t.setValue(u"DATO"_s, last.date);
    t.setValue(u"INITIALER"_s, last.initials);
    t.setValue(u"PROSJEKTNR"_s, last.project);
    t.setValue(u"SYSTEMNR"_s, last.part);
    t.setValue(u"UTSTYRNR"_s, last.equipment);
    t.setValue(u"UTSTYRDEL"_s, last.equipmentPart);
    t.setValue(u"AVLEST"_s, last.readOff);
    t.setValue(u"RUTINE"_s, last.routine);
    t.setValue(u"TYPE"_s, last.type);
    t.setValue(u"KunKalender"_s, last.calendarOnly);
    t.setValue(u"TIMETYPE2"_s, last.department);
    t.setValue(u"FRA"_s, last.from);
    t.setValue(u"TIL"_s, last.to);
    t.setValue(u"UTFORT"_s, last.done);
    t.setValue(u"PRIORITERT"_s, last.prioritised);
    t.setValue(u"EKSTERN"_s, last.away);
    // The job is not repeated, although timerBeforePost() remembers it.
    t.setValue(u"JOBB"_s, 0.0);
    if (timeSwitches().customerHours && company && company->isOpen())
        t.setValue(u"REG_NR"_s, company->field(u"Nr"_s).asFloat());
}

void timerBeforePost(table::Table& t)
{
    // Normalising comes first because splitHours() compares times as texts and reads the minutes
    // from the 4th and 5th characters: "730" has to become "07:30".
    const QString from = normaliseTime(t.field(u"FRA"_s).asString());
    const QString to = normaliseTime(t.field(u"TIL"_s).asString());
    t.setValue(u"FRA"_s, from);
    t.setValue(u"TIL"_s, to);

    const QDateTime date = t.field(u"DATO"_s).asDateTime();
    // The memory is written before the early return below, so entries with hand-typed hours are
    // repeated too.
    LastEntry& last = lastEntry();
    last.date = date;
    last.initials = t.field(u"INITIALER"_s).asString();
    last.project = t.field(u"PROSJEKTNR"_s).asFloat();
    last.part = t.field(u"SYSTEMNR"_s).asFloat();
    last.equipment = t.field(u"UTSTYRNR"_s).asFloat();
    last.equipmentPart = t.field(u"UTSTYRDEL"_s).asFloat();
    last.job = t.field(u"JOBB"_s).asFloat();
    last.readOff = t.field(u"AVLEST"_s).asBoolean();
    last.routine = t.field(u"RUTINE"_s).asBoolean();
    last.type = t.field(u"TYPE"_s).asInteger();
    last.department = t.field(u"TIMETYPE2"_s).asInteger();
    last.from = from;
    last.to = to;
    last.done = t.field(u"UTFORT"_s).asBoolean();
    last.prioritised = t.field(u"PRIORITERT"_s).asBoolean();
    last.away = t.field(u"EKSTERN"_s).asBoolean();
    last.calendarOnly = t.field(u"KunKalender"_s).asBoolean();

    // Hours are split only when all three amounts are 0 or the recalculate switch is on. After a
    // first split, a changed FRA or TIL therefore leaves the amounts alone while the switch is
    // off.
    if (!hoursNeedCalculation(t.field(u"TIMER"_s).asFloat(), t.field(u"OVERTID_50"_s).asFloat(),
                              t.field(u"OVERTID_10"_s).asFloat(), timeSwitches().recalculate))
        return;
    // Example: an ordinary Tuesday, 07:30 to 17:30, day end 16:00 and a 30 minute pause at 11:00.
    // The 10 hours become 8 normal and 2 at 50 %, then the pause brings normal down to 7.5.
    const HoursSplit h =
        splitHours(from, to, weekdayForHours(date.date(), holidaySettings()), workTimeSettings());
    t.setValue(u"TIMER"_s, h.normal);
    t.setValue(u"OVERTID_50"_s, h.half);
    t.setValue(u"OVERTID_10"_s, h.full);
}

QVariant timerCode(const table::Table& t)
{
    return t.field(u"PRIORITERT"_s).asBoolean() ? u"!"_s : QString();
}

void kmNewRecord(table::Table& km)
{
    for (const QString& flag : {u"UTSTYRFRAK"_s, u"HENGER"_s, u"SKOGSVEI"_s, u"BELASTKUND"_s, u"AVLEST"_s})
        km.setValue(flag, false);
    km.setValue(u"TYPEBIL"_s, 0);
    km.setValue(u"PASSASJERE"_s, 0);
    km.setValue(u"DATO"_s, today());
    km.setValue(u"PROSJEKTNR"_s, lastEntry().project);
    km.setValue(u"TIMETYPE2"_s, lastEntry().department);
    km.setValue(u"NR"_s, 0.0);
}

void kmBeforePost(table::Table& km)
{
    // The total typed so far goes in with both readings, and the result replaces it.
    km.setValue(u"KMTOTAL"_s,
                tripTotal(km.value(u"KMSTART"_s), km.value(u"KMSLUTT"_s), km.field(u"KMTOTAL"_s).asFloat()));
    // Only project, department and part are taken over; date, times and initials stay as the last
    // hours entry left them.
    LastEntry& last = lastEntry();
    last.project = wholeNumber(km.field(u"PROSJEKTNR"_s));
    last.department = km.field(u"TIMETYPE2"_s).asInteger();
    last.part = wholeNumber(km.field(u"SYSTEMNR"_s));
}

void documentNewRecord(table::Table& d)
{
    const LastEntry& last = lastEntry();
    d.setValue(u"PROSJEKTNR"_s, last.project);
    d.setValue(u"UTSTYRNR"_s, last.equipment);
    d.setValue(u"UTSTYRDEL"_s, last.equipmentPart);
    d.setValue(u"INITIALER"_s, last.initials);
    d.setValue(u"NR"_s, lastDocument().company);
    d.setValue(u"NAVN"_s, lastDocument().name);
    d.setValue(u"DATO"_s, today());
}

void documentBeforePost(table::Table& d)
{
    LastEntry& last = lastEntry();
    last.project = d.field(u"PROSJEKTNR"_s).asFloat();
    last.equipment = d.field(u"UTSTYRNR"_s).asFloat();
    last.initials = d.field(u"INITIALER"_s).asString();
    lastDocument().company = d.field(u"NR"_s).asFloat();
    lastDocument().name = d.field(u"NAVN"_s).asString();
}

void installTimeRules(TDataFiler& m)
{
    // The definition is changed in a local variable and takes effect when setDefinition() hands it
    // back.
    table::TableDef def = m.TidTable.definition();
    for (table::FieldDef& field : def.fields) {
        if (field.name == u"KODE"_s)
            field.calculate = timerCode;
    }
    m.TidTable.setDefinition(def);
    // The handler keeps a reference to the module, which must outlive its use.
    m.TidTable.onNewRecord = [&m](table::Table& t) { timerNewRecord(t, &m.FirmaTable); };
    m.TidTable.beforePost = timerBeforePost;
    QObject::connect(&m.TidTable, &table::Table::posted, &m.TidTable,
                     [&m] { warnAboutOvertimeLimits(m.TidTable); });
    m.KmTable.onNewRecord = kmNewRecord;
    m.KmTable.beforePost = kmBeforePost;
    m.DokumentTable.onNewRecord = documentNewRecord;
    m.DokumentTable.beforePost = documentBeforePost;
}

} // namespace tav::rules
