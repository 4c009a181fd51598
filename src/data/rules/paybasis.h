#pragma once

#include "paysettings.h"

#include <QDate>
#include <QSet>
#include <QString>

#include <array>
#include <vector>

namespace tav::table {
class Table;
}

namespace tav::rules {

// One employee as the pay basis and the mileage printout need them (a record of Ansatt).
struct Employee
{
    QString initials; // INITIALER
    QString number;   // NR
    QString name;     // NAVN
    QString car;      // LINJE, the car number
    double hourlyWage = 0;
    double fixedSalary = 0;
    bool salaried = false; // FASTLONNET

    static Employee fromRecord(const table::Table& ansatt); // the current record
};

// Every employee in the order of their initials, read through a view of its own (the shared cursor of
// Ansatt stays where it is). Throws TableError.
std::vector<Employee> allEmployees(const table::Table& ansatt);

// The columns of the pay tables: department codes 0..7, sick pay, and the row total.
inline constexpr int kSickPayColumn = 8;
inline constexpr int kTotalColumn = 9;
inline constexpr int kPayColumns = 10;
using PayRow = std::array<double, kPayColumns>;

// Rows of the hours table and the mileage table.
enum HoursRow { NormalRow, Half, Full, AwayHours, AwayDays };
enum MileageRow { CarKm, TrailerKm, PassengerKm };

// Pay results 1..7 (index 0..6).
enum PayResult { NormalPay, HalfPay, FullPay, AwaySupplement, BeforeTax, Subsistence, MileageAllowance };

// The basis for the payroll of one employee in one month: hours and kilometres by department and
// kind, priced with the employee's wage and the allowance settings.
struct PayBasis
{
    std::array<PayRow, 5> hours{};
    std::array<PayRow, 3> km{};
    std::array<double, 7> results{};
    // Records whose department code has no column (not 0..7, nor absence for hours): counted in the
    // totals only.
    int hoursOutside = 0;
    int tripsOutside = 0;
};

// Builds a pay basis from records fed in date order.
class PayBasisBuilder
{
public:
    // One TIMER record. Absence (department 16) of kinds 19, 21, 24, 25 is left out.
    void addHours(const QDate& date, int department, int type, double normal, double half, double full,
                  bool away);
    // One KM trip.
    void addTrip(int department, double km, bool trailer, bool equipment, int passengers);
    // Row totals and the pay results.
    PayBasis finish(const Employee& employee, const PaySettings& settings);

private:
    void add(std::array<PayRow, 5>::size_type row, int column, double value);
    void addKm(int row, int column, double value);
    PayBasis m_basis;
    std::array<double, 5> m_hoursOutside{};
    std::array<double, 3> m_kmOutside{};
    QSet<QDate> m_awayDates;
};

// The pay basis of `employee` in `month` (1..12) of `year`: the employee's hours and trips of that month
// are read through views of their own (never the shared cursors, whatever filter they carry). Throws
// TableError.
PayBasis computePayBasis(const table::Table& timer, const table::Table& km, const Employee& employee,
                         int year, int month, const PaySettings& settings);

// The firm's wage costs of a month: the pay results of every employee added up, holiday pay on the
// pay before tax, and the employer's tax on pay plus holiday pay.
struct WageCosts
{
    std::array<double, 7> sums{};
    double holidayPay = 0;
    double employerTax = 0;
    double total = 0; // before tax + holiday pay + employer's tax + subsistence + mileage allowance

    void add(const PayBasis& basis);
    void finish(const PaySettings& settings);
};

} // namespace tav::rules
