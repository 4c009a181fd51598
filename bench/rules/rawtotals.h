#pragma once

#include <QDateTime>

#include <map>

namespace tav::table {
class Connection;
}

namespace tav::bench {

// What the project sum stores on one part, computed by SQL aggregates.
struct PartTotals
{
    double hours = 0;
    QDateTime start, end;
    double goods = 0, incoming = 0, invoiced = 0, sundry = 0;
};

struct ProjectTotalsRaw
{
    std::map<double, PartTotals> parts; // by part number
    double hours = 0, goods = 0, incoming = 0, invoiced = 0, paidIn = 0, sundry = 0;
    double budgetHours = 0, budgetGoods = 0, budgetIncoming = 0, budgetInvoiced = 0;
    QDateTime start, end;
};

struct Rates
{
    double car, trailer, passenger, forest;
};

// The same totals the project sum writes, as one grouped aggregate per table.
ProjectTotalsRaw rawProjectTotals(table::Connection& conn, double project, const Rates& rates);

// Stores them as plain UPDATEs in one transaction (what the sum's posts amount to, without the layer).
void storeRawTotals(table::Connection& conn, double project, const ProjectTotalsRaw& totals);

} // namespace tav::bench
