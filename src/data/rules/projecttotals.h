#pragma once

#include "worktables.h"

#include <QDateTime>

namespace tav::table {
class Table;
}

namespace tav::rules {

// Rolls the hours, goods, postings, mileage and travel booked to a project up into the totals stored
// on its parts (SYSTEMER) and on the project (PROSJEKT). The totals change only here. Table errors
// while editing or posting the part or project pass to the caller; a filter that cannot be set on a
// table with records stops the sum (the table operation has reported it) and the sum returns false.
class ProjectTotals
{
public:
    explicit ProjectTotals(const WorkTables& tables) : m_tables(tables) {}

    // Recomputes every part of the current project, then the project; shows the progress window.
    bool SummerHeleProsjektet();
    // Recomputes the current part and posts it. Leaves TIMER, VAREUTAK and POSTER filtered to it.
    bool SummerProsjektDel();
    // Puts the mileage and travel of the whole current project into SUMDIVERSE; does not post.
    bool SummerProsjektDiverse();

    // Payments of outgoing invoices found by the last part sum (not stored on the part).
    double paidIn() const { return m_paidIn; }

private:
    void writePart(double hours, const QDateTime& first, const QDateTime& last, double goods, double incoming,
                   double invoiced, double sundry, double paidIn);

    WorkTables m_tables;
    double m_paidIn = 0;
};

// Normal plus 50 % plus 100 % hours of the current hours record.
double TotalTimeSum(const table::Table& timer);

// The operations on the data module's tables.
bool SummerHeleProsjektet(TDataFiler& module);
bool SummerProsjektDel(TDataFiler& module);
bool SummerProsjektDiverse(TDataFiler& module);
double TotalTimeSum(TDataFiler& module);

} // namespace tav::rules
