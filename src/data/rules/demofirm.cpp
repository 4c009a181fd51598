/*
 * Fills an empty database with an invented electrical firm, from staff and companies to projects,
 * hours, equipment and cabinet wiring. Records are written through insertInto, which uses the
 * ordinary insert and save operations, so the rules installed on the tables apply to them as well.
 * The steps run in a fixed order because later ones refer to numbers written by earlier ones, and
 * the first that fails stops the rest. While they run, fillDemoFirm replaces the process-wide time
 * settings; it puts them back afterwards and then totals the projects.
 */
#include "demofirm.h"

#include "data/datafiler.h"
#include "data/rules/companyrules.h"
#include "data/tableoperations.h"
#include "lastentry.h"
#include "projectfilters.h"
#include "projecttotals.h"
#include "timecalc.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace tav::rules {

namespace {

using table::Table;

// The texts are UTF-8 literals and are converted with fromUtf8 where they are written. The
// initials are what the hours, mileage and job records refer to.
struct Employee
{
    const char* initials;
    const char* name;
    double wage;
};
const Employee kEmployees[] = {
    {"OLA", "Ola Nordmann", 345}, {"KARI", "Kari Hansen", 380}, {"PER", "Per Berg", 320}};

struct Project
{
    double number;
    const char* name;
    // Must be the number of a company in addCompaniesAndProducts, and customerName must repeat
    // that company's name, as both are stored on the project.
    double customer;
    const char* customerName;
    // Filled from the front, with nullptr in the unused places: the loops stop at the first null,
    // and addHours counts the parts by looking at places 2 and 1. The first place is used in every
    // project.
    const char* parts[3];
};
const Project kProjects[] = {
    {101, "Ny trafostasjon Nordvik", 1002, "Nordvik kommune", {"Grunnarbeid", "Tavler", "Kabling"}},
    {102, "Styring pumpestasjon", 1000, "Fjordkraft Industri AS", {"Programmering", "Montasje", "Test"}},
    {103, "Belysning idrettshall", 1002, "Nordvik kommune", {"Armaturer", "Styring", nullptr}},
    {104, "Service ventilasjon", 1000, "Fjordkraft Industri AS", {"Service", nullptr, nullptr}},
    {105, "Elanlegg bolig", 1003, "Bente Lie", {"Kjøkken", "Bad", "Uteområde"}},
};

bool insertInto(Table& t, const std::function<void(Table&)>& fill)
{
    // The fill function runs after the insert events, so its values replace the defaults they set.
    // False means that the insert or the save did not go through.
    if (!tableops::insertRecord(t))
        return false;
    fill(t);
    return tableops::saveRecord(t);
}

QDateTime at(const QDate& date)
{
    // The date fields are given midnight, so the time of day plays no part in them.
    return QDateTime(date, QTime(0, 0));
}

bool addEmployees(TDataFiler& m)
{
    // The staff table opens read-only; the demo writes it once and closes it back to read-only.
    Table& t = m.PersonTable;
    tableops::closeTable(t);
    t.setReadOnly(false);
    // The outcome is gathered in a flag instead of returning early, because the table has to be
    // closed and made read-only again after a failure too.
    bool ok = tableops::openTable(t);
    for (const Employee& e : kEmployees) {
        // Once ok is false, the && skips the remaining employees.
        ok = ok && insertInto(t, [&](Table& r) {
                 r.setValue(u"INITIALER"_s, QString::fromUtf8(e.initials));
                 r.setValue(u"NAVN"_s, QString::fromUtf8(e.name));
                 r.setValue(u"TIMELONN"_s, e.wage);
             });
    }
    tableops::closeTable(t);
    t.setReadOnly(true);
    // openTable stands before ok so that the table is reopened even when a record could not be
    // written.
    return tableops::openTable(t) && ok;
}

bool addCompaniesAndProducts(TDataFiler& m)
{
    struct Company
    {
        double number;
        const char* name;
        const char* place;
    };
    const Company companies[] = {{1000, "Fjordkraft Industri AS", "Nordvik"},
                                 {1001, "Elektrogrossisten AS", "Bergen"},
                                 {1002, "Nordvik kommune", "Nordvik"},
                                 {1003, "Bente Lie", "Nordvik"}};
    for (const Company& c : companies) {
        // Needed before every company, since each insert switches the type question back on;
        // without it the second company would open a dialog.
        importNextCompany();
        if (!insertInto(m.FirmaTable, [&](Table& r) {
                // These numbers lie below the customer and supplier series but are kept, as long
                // as no contact or posting holds them.
                r.setValue(u"Nr"_s, c.number);
                r.setValue(u"Navn"_s, QString::fromUtf8(c.name));
                r.setValue(u"Poststed"_s, QString::fromUtf8(c.place));
            }))
            return false;
    }
    struct Product
    {
        const char* number;
        const char* text;
        double in, out, stock;
    };
    const Product products[] = {{"1000101", "Kabel PFSP 3x2,5 mm²", 9.5, 18, 500},
                                {"1000204", "Stikkontakt dobbel jordet", 48, 89, 40},
                                {"1000310", "Automatsikring 16 A", 62, 119, 25},
                                {"1000422", "LED-armatur 36 W", 410, 695, 12}};
    for (const Product& p : products) {
        if (!insertInto(m.VareRegister, [&](Table& r) {
                r.setValue(u"Varenr"_s, QString::fromUtf8(p.number));
                r.setValue(u"Tekst"_s, QString::fromUtf8(p.text));
                r.setValue(u"Innpris"_s, p.in);
                r.setValue(u"Utpris"_s, p.out);
                r.setValue(u"PaaLager"_s, p.stock);
            }))
            return false;
    }
    return true;
}

bool addProjects(TDataFiler& m)
{
    for (const Project& p : kProjects) {
        if (!insertInto(m.ProsjektTable, [&](Table& r) {
                r.setValue(u"PROSJEKTNR"_s, p.number);
                r.setValue(u"PROSNAVN"_s, QString::fromUtf8(p.name));
                r.setValue(u"NR"_s, p.customer);
                r.setValue(u"NAVN"_s, QString::fromUtf8(p.customerName));
                r.setValue(u"TIMEPRIS"_s, 650.0);
                r.setValue(u"CALTIMEPRI"_s, 620.0);
            }))
            return false;
        // The part list follows the project just saved; new parts take its number.
        for (int i = 0; i < 3 && p.parts[i]; ++i) {
            if (!insertInto(m.SystemTable, [&](Table& r) {
                    // Parts are numbered from 1, which addHours and addMileage rely on when they
                    // refer to a part. The estimates grow with the number: 40, 80 and 120 for
                    // work, 5000, 10000 and 15000 for goods.
                    r.setValue(u"SYSTEMNR"_s, double(i + 1));
                    r.setValue(u"TEKST"_s, QString::fromUtf8(p.parts[i]));
                    r.setValue(u"CALARBEID"_s, 40.0 * (i + 1));
                    r.setValue(u"CALVARER"_s, 5000.0 * (i + 1));
                }))
                return false;
        }
    }
    return true;
}

// Two months of working days up to today, each employee on a project part of the day, entered as a
// user types them (date, project, part, times) so the hours rules split them.
bool addHours(TDataFiler& m, const QDate& today)
{
    // Counts the records over all days and employees, so n / 3 is the working day and n % 3 the
    // employee.
    int n = 0;
    // addMonths falls back to the last day of a shorter month, so 30 April starts at the end of
    // February. Both the first day and today are included.
    for (QDate date = today.addMonths(-2); date <= today; date = date.addDays(1)) {
        // Qt numbers the days from Monday as 1, so 6 and 7 are the weekend.
        if (date.dayOfWeek() > 5)
            continue;
        for (const Employee& e : kEmployees) {
            // The three employees work on neighbouring projects and move on by one each working
            // day: n = 0, 1, 2 gives projects 0, 1, 2 and n = 3, 4, 5 gives 1, 2, 3. The final % 5
            // keeps the index within kProjects.
            const Project& p = kProjects[(n / 3 + n % 3) % 5];
            const int partCount = p.parts[2] ? 3 : (p.parts[1] ? 2 : 1);
            // Day 4 is Thursday. Every second record that falls on it ends at 18:00 instead of
            // 15:30, which gives the demo some overtime.
            const bool late = date.dayOfWeek() == 4 && n % 2 == 0;
            // Raised before the record is filled, so the part is chosen with the new value. Number
            // and text use the same remainder and therefore agree: the first record has n = 1 on
            // project 101 with three parts, giving part 2 and the text "Tavler".
            ++n;
            if (!insertInto(m.TidTable, [&](Table& r) {
                    r.setValue(u"DATO"_s, at(date));
                    r.setValue(u"INITIALER"_s, QString::fromUtf8(e.initials));
                    r.setValue(u"PROSJEKTNR"_s, p.number);
                    r.setValue(u"SYSTEMNR"_s, double(1 + n % partCount));
                    r.setValue(u"FRA"_s, u"0700"_s);
                    r.setValue(u"TIL"_s, late ? u"1800"_s : u"1530"_s);
                    r.setValue(u"TEKST"_s, QString::fromUtf8(p.parts[n % partCount]));
                    // The three hour fields start at 0 and are left to the hours rules, which work
                    // from the times above.
                    r.setValue(u"TIMER"_s, 0.0);
                    r.setValue(u"OVERTID_50"_s, 0.0);
                    r.setValue(u"OVERTID_10"_s, 0.0);
                }))
                return false;
        }
    }
    return true;
}

bool addMileage(TDataFiler& m, const QDate& today)
{
    double odometer = 48210;
    for (int i = 0; i < 8; ++i) {
        // Projects repeat after five trips and employees after three, so the combinations vary:
        // the sixth trip (i = 5) goes to project 101 again, but with PER instead of OLA.
        const Project& p = kProjects[i % 5];
        const double km = 20 + 7 * i;
        if (!insertInto(m.KmTable, [&](Table& r) {
                r.setValue(u"DATO"_s, at(today.addDays(-6 * i)));
                r.setValue(u"INITIALER"_s, QString::fromUtf8(kEmployees[i % 3].initials));
                r.setValue(u"REISEFRA"_s, u"Verkstedet"_s);
                r.setValue(u"REISETIL"_s, QString::fromUtf8(p.name));
                r.setValue(u"KMSTART"_s, odometer);
                r.setValue(u"KMSLUTT"_s, odometer + km);
                r.setValue(u"PROSJEKTNR"_s, p.number);
                // Part 1 can be used for any of the projects, as each has at least one part.
                r.setValue(u"SYSTEMNR"_s, 1.0);
                // Spread over the eight trips by remainder: HENGER is true for i = 1 and 5, and
                // PASSASJERE is 1 for i = 0, 3 and 6.
                r.setValue(u"HENGER"_s, i % 4 == 1);
                r.setValue(u"PASSASJERE"_s, i % 3 == 0 ? 1 : 0);
            }))
            return false;
        odometer += km;
    }
    return true;
}

bool addEquipment(TDataFiler& m, const QDate& today)
{
    struct Item
    {
        double number;
        const char* name;
        const char* place;
    };
    const Item items[] = {{1, "Pumpestasjon P1", "Fjordkraft, kai 2"},
                          {2, "Ventilasjonsaggregat VA-3", "Idrettshallen"}};
    for (const Item& item : items) {
        if (!insertInto(m.Utstyrtable, [&](Table& r) {
                r.setValue(u"UTSTYRNR"_s, item.number);
                r.setValue(u"KOMPONENT"_s, QString::fromUtf8(item.name));
                r.setValue(u"PLASSERING"_s, QString::fromUtf8(item.place));
            }))
            return false;
        // The job list follows the equipment just saved; new jobs take its number.
        tableops::filterTable(m.JobbTable, equipmentFilter(item.number));
        struct Job
        {
            double number;
            const char* text;
            double interval;
        };
        // Both pieces of equipment get the same two jobs. Job numbers start again at 1 for each,
        // so a job is identified by equipment number and job number together.
        for (const Job& job : {Job{1, "Skift filter", 30}, Job{2, "Årlig kontroll", 365}}) {
            if (!insertInto(m.JobbTable, [&](Table& r) {
                    r.setValue(u"UTSTYRNR"_s, item.number);
                    r.setValue(u"JOBB"_s, job.number);
                    r.setValue(u"TEKST"_s, QString::fromUtf8(job.text));
                    // REG_NR takes the interval, 30 for the filter job and 365 for the yearly
                    // check.
                    r.setValue(u"REG_NR"_s, job.interval);
                    r.setValue(u"FRA"_s, u"08:00"_s);
                    r.setValue(u"TIL"_s, u"10:00"_s);
                    r.setValue(u"TIMER"_s, 2.0);
                    r.setValue(u"INITIALER"_s, u"PER"_s);
                    r.setValue(u"PRIORITERT"_s, job.number == 1);
                }))
                return false;
            // Each job is due once, a week from today, as a routine hours record not yet done.
            if (!insertInto(m.TidTable, [&](Table& r) {
                    r.setValue(u"DATO"_s, at(today.addDays(7)));
                    // Project and part are 0 because this work belongs to equipment; UTSTYRNR and
                    // JOBB below are what link the record to its job.
                    r.setValue(u"PROSJEKTNR"_s, 0.0);
                    r.setValue(u"SYSTEMNR"_s, 0.0);
                    r.setValue(u"UTSTYRNR"_s, item.number);
                    r.setValue(u"JOBB"_s, job.number);
                    r.setValue(u"TEKST"_s, QString::fromUtf8(job.text));
                    r.setValue(u"INITIALER"_s, u"PER"_s);
                    r.setValue(u"FRA"_s, u"08:00"_s);
                    r.setValue(u"TIL"_s, u"10:00"_s);
                    r.setValue(u"RUTINE"_s, true);
                    r.setValue(u"UTFORT"_s, false);
                }))
                return false;
        }
    }
    return true;
}

// The wiring of the pump station's cabinet: a relay, an input card and the terminal strip between them
// and the field, with the supply buses of each terminal (bits of TYPENR).
bool addCables(TDataFiler& m)
{
    // The cable table is not among those holdsNoFirm opens, so it may still be closed here.
    if (!m.KabelTable.isOpen() && !tableops::openTable(m.KabelTable))
        return false;
    struct Row
    {
        const char* cabinet;
        const char* component;
        const char* terminal;
        const char* to; // far end: cabinet.component.terminal, or empty
        const char* text;
        const char* cable;
        const char* colour;
        // Goes to TYPENR as one number made of bit fields. It stays exact as a double, because the
        // values used are far below 2^53.
        double word;
        const char* address;
        // Counts from 1 within a component; cabinet and component rows have 0.
        double order;
    };
    // Bus 1 (+24V) crosses; 1 << (8 + k) connects bus k; contact kind in bits 16..23.
    constexpr double plus = 2, plusConnected = 2 + (1 << 9), minusConnected = 4 + (1 << 10);
    // The parts use separate bits, so adding them works like combining flags: plusConnected is 2 +
    // 512 = 514 and noContact 514 + 131072 = 131586; minusConnected is 4 + 1024 = 1028 and load
    // 1028 + 196608 = 197636.
    constexpr double noContact = plusConnected + (2 << 16), load = minusConnected + (3 << 16);
    const Row rows[] = {
        {"A1", "#", "", "", "Styreskap pumpestasjon P1", "", "", 0, "", 0},
        {"A1", "K1", "#", "", "Rele pumpe start", "", "", 0, "", 0},
        {"A1", "K1", "A1", "A1.X1.1", "Spole +", "W1", "BRUN", plusConnected, "", 1},
        {"A1", "K1", "A2", "A1.X1.2", "Spole -", "W1", "BLÅ", load, "", 2},
        {"A1", "K1", "11", "A1.X1.3", "Felles", "W2", "SORT", plus, "", 3},
        {"A1", "K1", "14", "A1.KF1.I0", "Pumpe går", "W2", "GRÅ", noContact, "", 4},
        {"A1", "KF1", "#", "", "Digital inngang 16 kanaler", "", "", 0, "", 0},
        {"A1", "KF1", "I0", "", "Pumpe går", "", "", plus, "100", 1},
        {"A1", "KF1", "I1", "P1.B1.1", "Nivå høy", "W3", "RØD", noContact, "101", 2},
        {"A1", "KF1", "I2", "P1.B2.1", "Nivå lav", "W3", "HVIT", noContact, "102", 3},
        {"A1", "X1", "#", "", "Rekkeklemmer", "", "", 0, "", 0},
        {"A1", "X1", "1", "P1.M1.U1", "Motor L1", "W10", "BRUN", plus, "", 1},
        {"A1", "X1", "2", "P1.M1.V1", "Motor L2", "W10", "SORT", plus, "", 2},
        {"A1", "X1", "3", "P1.M1.W1", "Motor L3", "W10", "GRÅ", plus, "", 3},
        {"A1", "X1", "JORD", "P1.M1.PE", "Jord motor", "W10", "gul/grønn", 0, "", 4},
    };
    for (const Row& row : rows) {
        // "A1.X1.3" splits into cabinet A1, component X1 and terminal 3. An empty far end still
        // gives a list with one element, so the test for exactly three parts below is what leaves
        // the TIL fields unset.
        const QStringList far = QString::fromUtf8(row.to).split(u'.');
        if (!insertInto(m.KabelTable, [&](Table& r) {
                r.setValue(u"SKAPNR"_s, QString::fromUtf8(row.cabinet));
                r.setValue(u"KOMPNR"_s, QString::fromUtf8(row.component));
                r.setValue(u"KLEMME"_s, QString::fromUtf8(row.terminal));
                if (far.size() == 3) {
                    r.setValue(u"TILSKAPNR"_s, far[0]);
                    r.setValue(u"TILKOMPNR"_s, far[1]);
                    r.setValue(u"TILKLEMME"_s, far[2]);
                }
                r.setValue(u"TEKST"_s, QString::fromUtf8(row.text));
                r.setValue(u"KABELNR"_s, QString::fromUtf8(row.cable));
                r.setValue(u"FARGE"_s, QString::fromUtf8(row.colour));
                r.setValue(u"TYPENR"_s, row.word);
                r.setValue(u"IR_NR"_s, QString::fromUtf8(row.address));
                r.setValue(u"SORTERNR"_s, row.order);
                // Component rows, marked by "#" as their terminal, are tied to equipment 1, the
                // pump station written by addEquipment. The cabinet row and the terminals get 0.
                r.setValue(u"UTSTYRNR"_s, QString::fromUtf8(row.terminal) == u"#"_s ? 1.0 : 0.0);
            }))
            return false;
    }
    return true;
}

// The working day the demo's hours are typed under: the firm's own settings where they hold a day end
// and a pause, a typical firm's (the day ending 15:30, lunch at 11:30 for 30 minutes) where they lack
// either, so the demo shows normal time and overtime as a real firm's would.
WorkTimeSettings demoWorkingDay(WorkTimeSettings day)
{
    // day is the function's own copy, so filling in the gaps does not touch the settings it was
    // called with.
    if (day.dayEnd.isEmpty())
        day.dayEnd = u"15:30"_s;
    bool anyPause = false;
    // A pause counts when it has both a start and a length above 0; a start time with 0 minutes is
    // treated as no pause.
    for (std::size_t i = 0; i < day.pauseStart.size(); ++i)
        anyPause = anyPause || (!day.pauseStart[i].isEmpty() && day.pauseMinutes[i] > 0);
    if (!anyPause) {
        // Reached when no place holds a usable pause, so overwriting the first one loses no
        // working setting.
        day.pauseStart[0] = u"11:30"_s;
        day.pauseMinutes[0] = 30;
    }
    return day;
}

} // namespace

bool holdsNoFirm(TDataFiler& m)
{
    for (Table* t : {&m.PersonTable, &m.FirmaTable, &m.VareRegister, &m.ProsjektTable, &m.SystemTable,
                     &m.TidTable, &m.KmTable, &m.Utstyrtable, &m.JobbTable}) {
        // A table that cannot be opened gives false as well: its contents are unknown, so the
        // database is not taken to be empty.
        if (!t->isOpen() && !tableops::openTable(*t))
            return false;
        // A filter that matches nothing would make a filled table look empty, so it is removed
        // before the test. It is not set again afterwards.
        if (t->isFiltered())
            t->setFiltered(false);
        if (!t->isEmpty())
            return false;
    }
    return true;
}

bool fillDemoFirm(TDataFiler& m, const QDate& today)
{
    // Besides guarding existing data, a successful check leaves its nine tables open and
    // unfiltered for the steps below.
    if (!holdsNoFirm(m))
        return false;
    // Both are copies, not references, since the process-wide values are overwritten in the next
    // lines.
    const TimeSwitches switches = timeSwitches();
    const WorkTimeSettings firmDay = workTimeSettings();
    timeSwitches() = TimeSwitches(); // typed as a user would, without the window switches
    workTimeSettings() = demoWorkingDay(firmDay);
    // The order matters: projects name companies, hours and mileage name employees and projects,
    // and the cable rows name equipment 1.
    const bool ok = addEmployees(m) && addCompaniesAndProducts(m) && addProjects(m) && addHours(m, today) &&
                    addMileage(m, today) && addEquipment(m, today) && addCables(m);
    // Restored before ok is looked at, so a failed fill does not leave the demo's working day in
    // force.
    workTimeSettings() = firmDay;
    timeSwitches() = switches;
    if (!ok)
        return false;
    for (const Project& p : kProjects) {
        // The totalling takes no project number, so the project is made the current record first.
        // It runs last, when the hours are in place; a project that is not found or not totalled
        // makes the whole call return false.
        if (!m.ProsjektTable.locate({u"PROSJEKTNR"_s}, {p.number}) || !SummerHeleProsjektet(m))
            return false;
    }
    return true;
}

} // namespace tav::rules
