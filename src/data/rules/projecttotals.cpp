#include "projecttotals.h"

#include "core/progress.h"
#include "core/waitcursor.h"
#include "data/table/table.h"
#include "data/tableoperations.h"
#include "projectfilters.h"
#include "projecttally.h"

#include <QCursor>
#include <QGuiApplication>

#include <cmath>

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

// Filters the table and visits every row of its view without moving the cursor. An empty table that
// cannot be filtered has nothing to visit; any other filter failure stops the walk.
template <class Visit> bool walk(Table& t, const QString& filter, Visit visit)
{
    if (!tableops::filterTable(t, filter))
        return t.isOpen() && !t.isFiltered() && t.isEmpty();
    const int rows = t.recordCount();
    for (int row = 0; row < rows; ++row)
        visit(row);
    return true;
}

QVariant dateValue(const QDateTime& date)
{
    return date.isValid() ? QVariant(date) : QVariant();
}

int column(const Table& t, const QString& name)
{
    return t.field(name).index();
}

double valueAt(Table& t, int row, int col)
{
    return t.valueAt(row, col).toDouble();
}

// Mileage allowance plus travel expenses of the trips and claims the filter selects. Both filters
// are switched off afterwards.
bool sundryCosts(const WorkTables& tables, const QString& filter, double* result)
{
    const MileageRates rates = MileageRates::fromSettings();
    Table& km = *tables.km;
    Table& travel = *tables.travel;
    MileageTally tally;
    const int total = column(km, u"KMTOTAL"_s), trailer = column(km, u"HENGER"_s),
              equipment = column(km, u"UTSTYRFRAK"_s), passengers = column(km, u"PASSASJERE"_s),
              forest = column(km, u"SKOGSVEI"_s);
    bool ok = walk(km, filter, [&](int row) {
        tally.add(valueAt(km, row, total), km.valueAt(row, trailer).toBool(),
                  km.valueAt(row, equipment).toBool(), km.valueAt(row, passengers).toInt(),
                  km.valueAt(row, forest).toBool());
    });
    if (km.isOpen())
        km.setFiltered(false);
    double expenses = 0;
    if (ok) {
        const int sum = column(travel, u"SUMUTGIFT"_s);
        ok = walk(travel, filter, [&](int row) { expenses += valueAt(travel, row, sum); });
        if (travel.isOpen())
            travel.setFiltered(false);
    }
    *result = mileageAllowance(tally, rates) + expenses;
    return ok;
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

    double hours = 0;
    DateSpan dates;
    double goods = 0;
    PostingTally postings;
    double sundry = 0;

    Table& timer = *m_tables.timer;
    const int date = column(timer, u"DATO"_s), normal = column(timer, u"TIMER"_s),
              half = column(timer, u"OVERTID_50"_s), full = column(timer, u"OVERTID_10"_s);
    bool ok = walk(timer, filter, [&](int row) {
        dates.take(timer.valueAt(row, date).toDateTime());
        hours += valueAt(timer, row, normal) + valueAt(timer, row, half) + valueAt(timer, row, full);
    });
    if (ok) {
        Table& goodsTable = *m_tables.goods;
        const int total = column(goodsTable, u"TOTAL"_s);
        ok = walk(goodsTable, filter, [&](int row) { goods += valueAt(goodsTable, row, total); });
    }
    if (ok) {
        Table& posting = *m_tables.posting;
        const int type = column(posting, u"POSTTYPE"_s), sum = column(posting, u"POSTSUM"_s);
        ok = walk(posting, filter, [&](int row) {
            postings.add(postingType(valueAt(posting, row, type)), valueAt(posting, row, sum));
        });
    }
    // Mileage and travel take the project number from the current project, the part number from the part.
    if (ok)
        ok = sundryCosts(m_tables, partFilter(number(*m_tables.project, u"PROSJEKTNR"_s), partNr), &sundry);
    if (!ok) {
        part.cancel();
        return false;
    }

    part.setValue(u"ARBEID"_s, hours);
    // A part without hours has no first or last day worked.
    part.setValue(u"STARTDATO"_s, dateValue(dates.first));
    part.setValue(u"SLUTTDATO"_s, dateValue(dates.last));
    part.setValue(u"VARER"_s, goods);
    part.setValue(u"INNFAKT"_s, postings.incoming);
    part.setValue(u"UTFAKT"_s, postings.invoiced);
    part.setValue(u"DIVERSE"_s, sundry);
    m_paidIn = postings.paidIn;
    part.post();
    return true;
}

bool ProjectTotals::SummerProsjektDiverse()
{
    Table& project = *m_tables.project;
    double sundry = 0;
    if (!sundryCosts(m_tables, projectFilter(project.field(u"PROSJEKTNR"_s).asFloat()), &sundry))
        return false;
    if (!project.isEditing())
        project.edit();
    project.setValue(u"SUMDIVERSE"_s, sundry);
    return true;
}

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
        part.first();
        while (!part.eof()) {
            if (!SummerProsjektDel())
                return false;
            dates.take(part.field(u"STARTDATO"_s).asDateTime(), part.field(u"SLUTTDATO"_s).asDateTime());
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
