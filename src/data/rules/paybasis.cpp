/*
 * Turns one employee's hours and trips of a month into payroll amounts. computePayBasis reads the
 * records in date order and feeds them to PayBasisBuilder, which sums them by department column;
 * its finish then forms the row totals and prices them. WageCosts adds up such results over
 * several employees, and its own finish has to come after the last add, since it works from the
 * sums.
 */
#include "paybasis.h"

#include "ownview.h"

#include "data/table/table.h"

#include <numeric>

using namespace Qt::StringLiterals;

namespace tav::rules {

namespace {

constexpr int kAbsence = 16;
constexpr int kChildIllness = 20; // "Barns sykdom" counts in the second department's row

bool leftOut(int type)
{
    return type == 19 || type == 21 || type == 24 || type == 25;
}

bool paidAbsence(int type)
{
    return type == 16 || type == 17 || type == 18 || type == 20 || type == 22;
}

bool hasColumn(int department)
{
    return department >= 0 && department <= 7;
}

} // namespace

// Reads whatever record the cursor is on, so the caller must have placed it on one.
Employee Employee::fromRecord(const table::Table& t)
{
    Employee e;
    e.initials = t.field(u"INITIALER"_s).asString();
    e.number = t.field(u"NR"_s).asString();
    e.name = t.field(u"NAVN"_s).asString();
    e.car = t.field(u"LINJE"_s).asString();
    e.hourlyWage = t.field(u"TIMELONN"_s).asFloat();
    e.fixedSalary = t.field(u"FASTLONN"_s).asFloat();
    e.salaried = t.field(u"FASTLONNET"_s).asBoolean();
    return e;
}

std::vector<Employee> allEmployees(const table::Table& ansatt)
{
    auto view = openOwnView(ansatt, QString(), {u"INITIALER"_s});
    std::vector<Employee> employees;
    for (view->first(); !view->eof(); view->next())
        employees.push_back(Employee::fromRecord(*view));
    return employees;
}

// A column outside 0..8 has no place in the table; its value is kept aside per row and joins the
// row total in finish.
void PayBasisBuilder::add(std::array<PayRow, 5>::size_type row, int column, double value)
{
    if (column >= 0 && column < kTotalColumn)
        m_basis.hours[row][column] += value;
    else
        m_hoursOutside[row] += value;
}

void PayBasisBuilder::addKm(int row, int column, double value)
{
    if (hasColumn(column))
        m_basis.km[row][column] += value;
    else
        m_kmOutside[row] += value;
}

void PayBasisBuilder::addHours(const QDate& date, int department, int type, double normal, double half,
                               double full, bool away)
{
    // Absence returns before the overtime and away steps, so neither can arise from an absence
    // record.
    if (department == kAbsence) {
        if (leftOut(type))
            return;
        const int column = type == kChildIllness ? 1 : kSickPayColumn;
        // A kind in neither list also adds nothing: absence hours count only when listed as paid.
        if (paidAbsence(type))
            add(NormalRow, column, normal);
        return;
    }
    // Codes without a department column become -1. Code 8 passed on unchanged would land in the
    // sick pay column.
    const int column = hasColumn(department) ? department : -1;
    if (column < 0)
        ++m_basis.hoursOutside;
    add(NormalRow, column, normal);
    add(Half, column, half);
    add(Full, column, full);
    if (!away)
        return;
    // Away hours repeat hours already counted in the rows above; they only carry the supplement,
    // with overtime included at its plain number of hours.
    add(AwayHours, column, normal + half + full);
    // One away day per date, in the column of the date's first away record.
    if (!m_awayDates.contains(date)) {
        m_awayDates.insert(date);
        add(AwayDays, column, 1);
    }
}

void PayBasisBuilder::addTrip(int department, double km, bool trailer, bool equipment, int passengers)
{
    if (!hasColumn(department))
        ++m_basis.tripsOutside;
    addKm(CarKm, department, km);
    if (trailer)
        addKm(TrailerKm, department, km);
    // Each passenger counts the full distance: 100 km with 2 passengers gives 200 passenger
    // kilometres.
    if (passengers > 0)
        addKm(PassengerKm, department, km * passengers);
    if (equipment) // a trip with trailer and equipment counts twice at the trailer rate
        addKm(TrailerKm, department, km);
}

PayBasis PayBasisBuilder::finish(const Employee& employee, const PaySettings& settings)
{
    // Works on a copy, so the builder's running sums stay without totals and finish does not alter
    // them.
    PayBasis b = m_basis;
    // The sum stops before the total column itself, covering columns 0 to 8, and then takes in the
    // hours kept aside.
    for (std::size_t r = 0; r < b.hours.size(); ++r)
        b.hours[r][kTotalColumn] =
            std::accumulate(b.hours[r].begin(), b.hours[r].begin() + kTotalColumn, 0.0) + m_hoursOutside[r];
    for (std::size_t r = 0; r < b.km.size(); ++r)
        b.km[r][kTotalColumn] =
            std::accumulate(b.km[r].begin(), b.km[r].begin() + kTotalColumn, 0.0) + m_kmOutside[r];

    const double w = employee.hourlyWage;
    auto& p = b.results;
    // The results use the row totals, so records without a column are paid too. At a wage of 200,
    // 10 hours in the Half row give 200 * 10 * 1.5 = 3000.
    p[NormalPay] = w * b.hours[NormalRow][kTotalColumn];
    p[HalfPay] = w * b.hours[Half][kTotalColumn] * 1.5;
    p[FullPay] = w * b.hours[Full][kTotalColumn] * 2;
    const double awayHours = b.hours[AwayHours][kTotalColumn];
    // With a supplement of 10, a wage of 200 and 8 away hours, the percentage gives 160 and the
    // fixed amount per hour 80. Dividing by 100.0 matters because the supplement is an integer.
    p[AwaySupplement] = settings.awayPercent ? settings.awaySupplement / 100.0 * w * awayHours
                                             : settings.awaySupplement * awayHours;
    // The fixed salary replaces normal pay only; overtime and the away supplement still follow the
    // hourly wage. This must precede the BeforeTax sum.
    if (employee.salaried)
        p[NormalPay] = employee.fixedSalary;
    p[BeforeTax] = p[NormalPay] + p[HalfPay] + p[FullPay] + p[AwaySupplement];
    // Subsistence and mileage stay out of BeforeTax, and so out of the holiday pay and employer's
    // tax that WageCosts derives from it.
    p[Subsistence] = settings.subsistence * b.hours[AwayDays][kTotalColumn];
    p[MileageAllowance] = settings.kmCar * b.km[CarKm][kTotalColumn] +
                          settings.kmTrailer * b.km[TrailerKm][kTotalColumn] +
                          settings.kmPassenger * b.km[PassengerKm][kTotalColumn];
    return b;
}

PayBasis computePayBasis(const table::Table& timer, const table::Table& km, const Employee& employee,
                         int year, int month, const PaySettings& settings)
{
    PayBasisBuilder builder;
    // One filter serves both tables, as each is selected by INITIALER and DATO.
    const QString filter = employeeMonthFilter(employee.initials, year, month);
    {
        auto hours = openOwnView(timer, filter, {u"DATO"_s});
        const table::Table& h = *hours;
        // OVERTID_50 goes in as the hours paid at 1.5 and OVERTID_10 as those paid double;
        // swapping them would misprice both.
        for (hours->first(); !hours->eof(); hours->next())
            builder.addHours(h.field(u"DATO"_s).asDateTime().date(), h.field(u"TIMETYPE2"_s).asInteger(),
                             h.field(u"TYPE"_s).asInteger(), h.field(u"TIMER"_s).asFloat(),
                             h.field(u"OVERTID_50"_s).asFloat(), h.field(u"OVERTID_10"_s).asFloat(),
                             h.field(u"EKSTERN"_s).asBoolean());
    }
    {
        auto trips = openOwnView(km, filter, {u"DATO"_s});
        const table::Table& t = *trips;
        for (trips->first(); !trips->eof(); trips->next())
            builder.addTrip(t.field(u"TIMETYPE2"_s).asInteger(), t.field(u"KMTOTAL"_s).asFloat(),
                            t.field(u"HENGER"_s).asBoolean(), t.field(u"UTSTYRFRAK"_s).asBoolean(),
                            t.field(u"PASSASJERE"_s).asInteger());
    }
    return builder.finish(employee, settings);
}

void WageCosts::add(const PayBasis& basis)
{
    for (std::size_t i = 0; i < sums.size(); ++i)
        sums[i] += basis.results[i];
}

void WageCosts::finish(const PaySettings& settings)
{
    // At the default percentages a pay of 10000 gives 1020 in holiday pay, and 10.6 % of 11020 =
    // 1168.12 in employer's tax.
    const double pay = sums[BeforeTax];
    holidayPay = pay * settings.holidayPayPercent / 100;
    employerTax = (pay + holidayPay) * settings.employerTaxPercent / 100;
    total = pay + holidayPay + employerTax + sums[Subsistence] + sums[MileageAllowance];
}

} // namespace tav::rules
