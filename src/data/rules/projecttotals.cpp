#include "projecttotals.h"

#include "core/progress.h"
#include "core/waitcursor.h"
#include "data/table/table.h"
#include "data/table/transaction.h"
#include "data/tableoperations.h"
#include "projectfilters.h"
#include "projecttally.h"

#include <QCursor>
#include <QGuiApplication>

#include <cmath>
#include <exception>
#include <map>
#include <optional>

using namespace Qt::StringLiterals;

namespace tav::rules {

namespace {

using table::Table;

class ProgressWindow
{
public:
    ProgressWindow(const QString& caption, const QString& label)
    {
        progress().begin(caption, label);
        progress().setValue(0);
    }
    ~ProgressWindow() { progress().end(); }
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;
};

double number(const Table& t, const QString& field)
{
    return t.isOpen() ? t.field(field).asFloat() : 0.0;
}

// A posting type as a whole number; any other value counts nowhere.
int postingType(double value)
{
    return value == std::trunc(value) && std::abs(value) < 1e9 ? int(value) : -1;
}

// Filters the table and reads the fields of every record of its view in the view's order, without
// moving the cursor. An empty table that cannot be filtered has nothing to read; any other filter failure
// stops the sum.
template <class Visit> bool readView(Table& t, const QString& filter, const QStringList& fields, Visit visit)
{
    if (!tableops::filterTable(t, filter))
        return t.isOpen() && !t.isFiltered() && t.isEmpty();
    t.readInOrder(filter, fields, visit);
    return true;
}

QVariant dateValue(const QDateTime& date)
{
    return date.isValid() ? QVariant(date) : QVariant();
}

// What the records of one part add up to, each table's records added in the order of its view.
struct PartSums
{
    double hours = 0;
    DateSpan dates;
    double goods = 0;
    PostingTally postings;
    MileageTally mileage;
    double expenses = 0;
};

const QStringList kHoursFields{u"DATO"_s, u"TIMER"_s, u"OVERTID_50"_s, u"OVERTID_10"_s, u"SYSTEMNR"_s};
const QStringList kGoodsFields{u"TOTAL"_s, u"SYSTEMNR"_s};
const QStringList kPostingFields{u"POSTTYPE"_s, u"POSTSUM"_s, u"SYSTEMNR"_s};
const QStringList kMileageFields{u"KMTOTAL"_s,    u"HENGER"_s,   u"UTSTYRFRAK"_s,
                                 u"PASSASJERE"_s, u"SKOGSVEI"_s, u"SYSTEMNR"_s};
const QStringList kTravelFields{u"SUMUTGIFT"_s, u"SYSTEMNR"_s};

using Values = std::vector<QVariant>;

// The additions of each table, shared by the sum of one part and that of a whole project.
void addHours(PartSums& s, const Values& v)
{
    s.dates.take(v[0].toDateTime());
    s.hours += v[1].toDouble() + v[2].toDouble() + v[3].toDouble();
}
void addGoods(PartSums& s, const Values& v)
{
    s.goods += v[0].toDouble();
}
void addPosting(PartSums& s, const Values& v)
{
    s.postings.add(postingType(v[0].toDouble()), v[1].toDouble());
}
void addTrip(PartSums& s, const Values& v)
{
    s.mileage.add(v[0].toDouble(), v[1].toBool(), v[2].toBool(), v[3].toInt(), v[4].toBool());
}
void addTravel(PartSums& s, const Values& v)
{
    s.expenses += v[0].toDouble();
}

// Mileage and travel of the trips and claims the filter selects; both filters are switched off afterwards.
bool readSundry(const WorkTables& tables, const QString& filter, PartSums* sums)
{
    Table& km = *tables.km;
    Table& travel = *tables.travel;
    bool ok = readView(km, filter, kMileageFields, [&](const Values& v) { addTrip(*sums, v); });
    if (km.isOpen())
        km.setFiltered(false);
    if (ok) {
        ok = readView(travel, filter, kTravelFields, [&](const Values& v) { addTravel(*sums, v); });
        if (travel.isOpen())
            travel.setFiltered(false);
    }
    return ok;
}

double sundryOf(const PartSums& sums)
{
    return mileageAllowance(sums.mileage, MileageRates::fromSettings()) + sums.expenses;
}

// A part's records as the project's read gives them: in the project view's order, each part's records
// keep the order of the part's own view, so the sums come out exactly as the part's own walk gives them.
using ProjectSums = std::map<double, PartSums>;

// How one table's records add up per part, for the server: the sums, the fields whose extremes count,
// and where each part's results go; the same additions as the walk's, term for term.
struct ServerSums
{
    std::vector<table::OrderedSum> sums;
    QStringList extremes;
    void (*put)(PartSums&, const table::GroupTotals&);
};

using table::SumTerm;

table::OrderedSum plain(const QStringList& fields, const QString& when = QString())
{
    return {SumTerm(fields).onlyWhen(when)};
}

QString postingTypeIs(PostingType type)
{
    return u"POSTTYPE=%1"_s.arg(int(type));
}

// The dates' extremes come from the server: its order of stored times is the walk's order of local
// times for every time outside the hour a change to summer time skips.
const ServerSums kHoursSums{{plain({u"TIMER"_s, u"OVERTID_50"_s, u"OVERTID_10"_s})},
                            {u"DATO"_s},
                            [](PartSums& s, const table::GroupTotals& g) {
                                s.hours = g.sums[0];
                                s.dates.take(g.lowest[0].toDateTime(), g.highest[0].toDateTime());
                            }};
const ServerSums kGoodsSums{
    {plain({u"TOTAL"_s})}, {}, [](PartSums& s, const table::GroupTotals& g) { s.goods = g.sums[0]; }};
const ServerSums kPostingSums{
    {plain({u"POSTSUM"_s}, postingTypeIs(IncomingInvoice) + u" OR "_s + postingTypeIs(GoodsPurchase)),
     {SumTerm({u"POSTSUM"_s}).onlyWhen(postingTypeIs(OutgoingInvoice)),
      SumTerm({u"POSTSUM"_s}).onlyWhen(postingTypeIs(CreditNote)).subtracted()},
     plain({u"POSTSUM"_s}, postingTypeIs(OutgoingPayment))},
    {},
    [](PartSums& s, const table::GroupTotals& g) {
        s.postings.incoming = g.sums[0];
        s.postings.invoiced = g.sums[1];
        s.postings.paidIn = g.sums[2];
    }};
const ServerSums kMileageSums{{plain({u"KMTOTAL"_s}),
                               plain({u"KMTOTAL"_s}, u"HENGER=TRUE"_s),
                               {SumTerm({u"KMTOTAL"_s}).times(u"PASSASJERE"_s).onlyWhen(u"PASSASJERE>0"_s)},
                               plain({u"KMTOTAL"_s}, u"SKOGSVEI=TRUE"_s),
                               plain({u"KMTOTAL"_s}, u"UTSTYRFRAK=TRUE"_s)},
                              {},
                              [](PartSums& s, const table::GroupTotals& g) {
                                  s.mileage.km = g.sums[0];
                                  s.mileage.trailerKm = g.sums[1];
                                  s.mileage.passengerKm = g.sums[2];
                                  s.mileage.forestKm = g.sums[3];
                                  s.mileage.equipmentKm = g.sums[4];
                              }};
const ServerSums kTravelSums{
    {plain({u"SUMUTGIFT"_s})}, {}, [](PartSums& s, const table::GroupTotals& g) { s.expenses = g.sums[0]; }};

// Adds each part's records of one table: by the server where it adds in the view's order, else by one
// ordered read of the project's records in which each part's records keep the order of its own view.
bool readByPart(Table& t, const QString& filter, const ServerSums& server, const QStringList& fields,
                void (*add)(PartSums&, const Values&), ProjectSums& sums)
{
    if (!t.isOpen())
        return false;
    if (const auto totals = t.orderedSums(filter, {{u"SYSTEMNR"_s}}, server.sums, server.extremes)) {
        for (const auto& [part, group] : *totals)
            server.put(sums[part], group);
        return true;
    }
    const size_t part = size_t(fields.size() - 1);
    // The read gives each part's records together: the part's sums are looked up when the part changes.
    PartSums* partSums = nullptr;
    double partNr = 0;
    t.readInOrder(
        filter, fields,
        [&](const Values& v) {
            const double nr = v[part].toDouble();
            if (!partSums || nr != partNr) {
                partSums = &sums[nr];
                partNr = nr;
            }
            add(*partSums, v);
        },
        u"SYSTEMNR"_s);
    return true;
}

} // namespace

double TotalTimeSum(const Table& timer)
{
    return timer.field(u"TIMER"_s).asFloat() + timer.field(u"OVERTID_50"_s).asFloat() +
           timer.field(u"OVERTID_10"_s).asFloat();
}

bool ProjectTotals::SummerProsjektDel()
{
    Table& part = *m_tables.part;
    WaitCursor wait;
    if (!part.isEditing())
        part.edit();
    m_paidIn = 0;
    const double projectNr = part.field(u"PROSJEKTNR"_s).asFloat();
    const double partNr = part.field(u"SYSTEMNR"_s).asFloat();
    const QString filter = partFilter(projectNr, partNr);

    PartSums sums;
    bool ok = readView(*m_tables.timer, filter, kHoursFields, [&](const Values& v) { addHours(sums, v); });
    if (ok)
        ok = readView(*m_tables.goods, filter, kGoodsFields, [&](const Values& v) { addGoods(sums, v); });
    if (ok)
        ok = readView(*m_tables.posting, filter, kPostingFields,
                      [&](const Values& v) { addPosting(sums, v); });
    // Mileage and travel take the project number from the current project, the part number from the part.
    if (ok)
        ok = readSundry(m_tables, partFilter(number(*m_tables.project, u"PROSJEKTNR"_s), partNr), &sums);
    if (!ok) {
        part.cancel();
        return false;
    }
    writePart(sums.hours, sums.dates.first, sums.dates.last, sums.goods, sums.postings.incoming,
              sums.postings.invoiced, sundryOf(sums), sums.postings.paidIn);
    return true;
}

void ProjectTotals::writePart(double hours, const QDateTime& first, const QDateTime& last, double goods,
                              double incoming, double invoiced, double sundry, double paidIn)
{
    Table& part = *m_tables.part;
    if (!part.isEditing())
        part.edit();
    part.setValue(u"ARBEID"_s, hours);
    // A part without hours has no first or last day worked.
    part.setValue(u"STARTDATO"_s, dateValue(first));
    part.setValue(u"SLUTTDATO"_s, dateValue(last));
    part.setValue(u"VARER"_s, goods);
    part.setValue(u"INNFAKT"_s, incoming);
    part.setValue(u"UTFAKT"_s, invoiced);
    part.setValue(u"DIVERSE"_s, sundry);
    m_paidIn = paidIn;
    part.post();
}

bool ProjectTotals::SummerProsjektDiverse()
{
    Table& project = *m_tables.project;
    PartSums sums;
    if (!readSundry(m_tables, projectFilter(project.field(u"PROSJEKTNR"_s).asFloat()), &sums))
        return false;
    if (!project.isEditing())
        project.edit();
    project.setValue(u"SUMDIVERSE"_s, sundryOf(sums));
    return true;
}

namespace {

// Every part's sums of the project at once: one read of each table in its view's order, when every table
// is open and each part's filter selects exactly the records of that part number.
std::optional<ProjectSums> readProject(const WorkTables& tables, double projectNr)
{
    const Table& project = *tables.project;
    if (!std::isfinite(projectNr) || number(project, u"PROSJEKTNR"_s) != projectNr)
        return std::nullopt;
    Table& part = *tables.part;
    const int partColumn = part.field(u"SYSTEMNR"_s).index();
    for (int row = 0, rows = part.recordCount(); row < rows; ++row) {
        if (!std::isfinite(part.valueAt(row, partColumn).toDouble()))
            return std::nullopt;
    }
    const QString filter = projectFilter(projectNr);
    ProjectSums sums;
    if (!readByPart(*tables.timer, filter, kHoursSums, kHoursFields, addHours, sums) ||
        !readByPart(*tables.goods, filter, kGoodsSums, kGoodsFields, addGoods, sums) ||
        !readByPart(*tables.posting, filter, kPostingSums, kPostingFields, addPosting, sums) ||
        !readByPart(*tables.km, filter, kMileageSums, kMileageFields, addTrip, sums) ||
        !readByPart(*tables.travel, filter, kTravelSums, kTravelFields, addTravel, sums))
        return std::nullopt;
    return sums;
}

// The tables as the part sums leave them: hours, goods and postings filtered to the last part, mileage
// and travel with that part's filter switched off.
bool leaveFiltered(const WorkTables& tables, double projectNr, double lastPart)
{
    const QString filter = partFilter(projectNr, lastPart);
    for (Table* t : {tables.timer, tables.goods, tables.posting, tables.km, tables.travel}) {
        if (!tableops::filterTable(*t, filter) && !(t->isOpen() && !t->isFiltered() && t->isEmpty()))
            return false;
    }
    tables.km->setFiltered(false);
    tables.travel->setFiltered(false);
    return true;
}

} // namespace

bool ProjectTotals::SummerHeleProsjektet()
{
    Table& project = *m_tables.project;
    Table& part = *m_tables.part;
    const double projectNr = project.field(u"PROSJEKTNR"_s).asFloat();
    ProgressWindow window(filterNumber(projectNr) + u", "_s + project.field(u"PROSNAVN"_s).asString(),
                          u"summerer prosjekt ...."_s);

    double goods = 0, budgetGoods = 0, hours = 0, budgetHours = 0, invoiced = 0, budgetInvoiced = 0,
           incoming = 0, budgetIncoming = 0, paidIn = 0;
    DateSpan dates;

    // The part list follows the current project; make sure it does before walking it.
    const bool partsFiltered = tableops::filterTable(part, projectFilter(projectNr));
    if (!partsFiltered && !(part.isOpen() && !part.isFiltered() && part.isEmpty()))
        return false;
    if (part.isOpen() && !part.isEmpty()) {
        const int step = 100 / part.recordCount(); // 0 beyond 100 parts: the bar stays put
        int bar = 0;
        const std::optional<ProjectSums> all = readProject(m_tables, projectNr);
        double lastPart = 0;
        bool stopped = false;
        std::exception_ptr failure;
        {
            // The parts' saves go together: sent in few statements, one commit, not one per part.
            table::Transaction batch(part, table::Transaction::Saves::Together);
            try {
                part.first();
                while (!part.eof()) {
                    lastPart = part.field(u"SYSTEMNR"_s).asFloat();
                    if (all) {
                        const auto it = all->find(lastPart);
                        const PartSums sums = it == all->end() ? PartSums() : it->second;
                        writePart(sums.hours, sums.dates.first, sums.dates.last, sums.goods,
                                  sums.postings.incoming, sums.postings.invoiced, sundryOf(sums),
                                  sums.postings.paidIn);
                    } else if (!SummerProsjektDel()) {
                        stopped = true;
                        break;
                    }
                    dates.take(part.field(u"STARTDATO"_s).asDateTime(),
                               part.field(u"SLUTTDATO"_s).asDateTime());
                    goods += part.field(u"VARER"_s).asFloat();
                    budgetGoods += part.field(u"CALVARER"_s).asFloat();
                    hours += part.field(u"ARBEID"_s).asFloat();
                    budgetHours += part.field(u"CALARBEID"_s).asFloat();
                    invoiced += part.field(u"UTFAKT"_s).asFloat();
                    budgetInvoiced += part.field(u"CALUTFAKT"_s).asFloat();
                    incoming += part.field(u"INNFAKT"_s).asFloat();
                    budgetIncoming += part.field(u"CALINNFAKT"_s).asFloat();
                    paidIn += m_paidIn;
                    bar += step;
                    progress().setValue(bar);
                    part.next();
                }
                batch.commit();
            } catch (...) {
                failure = std::current_exception();
            }
        }
        if (failure) {
            // The saves were rolled back: the part list must not keep them as if stored.
            if (part.isEditing())
                part.cancel();
            part.refresh();
            std::rethrow_exception(failure);
        }
        if (stopped)
            return false;
        if (all && !leaveFiltered(m_tables, projectNr, lastPart))
            return false;
    }

    if (!project.isEditing())
        project.edit();
    // A project without hours keeps the dates it has (typed in the project dialog or left by a sum).
    if (!dates.isEmpty()) {
        project.setValue(u"DATOSTART"_s, dates.first);
        project.setValue(u"DATOSLUTT"_s, dates.last);
    }
    const double rate = project.field(u"TIMEPRIS"_s).asFloat();
    const double budgetRate = project.field(u"CALTIMEPRI"_s).asFloat();
    project.setValue(u"SUMVARER"_s, goods);
    project.setValue(u"CALVARER"_s, budgetGoods);
    project.setValue(u"SUMTIMER"_s, hours);
    project.setValue(u"SUMARBEID"_s, hours * rate);
    project.setValue(u"CALTIMER"_s, budgetHours);
    project.setValue(u"CALARBEID"_s, budgetHours * budgetRate);
    project.setValue(u"SUMFAKTURA"_s, incoming);
    project.setValue(u"UTFAKTURER"_s, invoiced);
    project.setValue(u"INNBETALT"_s, paidIn);
    project.setValue(u"CALFAKTURA"_s, budgetIncoming);
    project.setValue(u"CALFORTJEN"_s, budgetInvoiced);
    if (!SummerProsjektDiverse()) {
        project.cancel();
        return false;
    }
    const double cost = project.field(u"SUMARBEID"_s).asFloat() + project.field(u"SUMVARER"_s).asFloat() +
                        project.field(u"SUMDIVERSE"_s).asFloat() + project.field(u"SUMFAKTURA"_s).asFloat();
    project.setValue(u"KOSTPRIS"_s, cost);
    project.setValue(u"FORTJENEST"_s,
                     project.field(u"UTFAKTURER"_s).asFloat() - cost + project.field(u"REST"_s).asFloat());
    project.post();
    return true;
}

bool SummerHeleProsjektet(TDataFiler& module)
{
    return ProjectTotals(workTables(module)).SummerHeleProsjektet();
}

bool SummerProsjektDel(TDataFiler& module)
{
    return ProjectTotals(workTables(module)).SummerProsjektDel();
}

bool SummerProsjektDiverse(TDataFiler& module)
{
    return ProjectTotals(workTables(module)).SummerProsjektDiverse();
}

double TotalTimeSum(TDataFiler& module)
{
    return TotalTimeSum(*workTables(module).timer);
}

} // namespace tav::rules
