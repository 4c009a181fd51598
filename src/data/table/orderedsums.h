#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <unordered_map>
#include <utility>
#include <vector>

namespace tav::table {

// What one record adds to an ordered sum, named by the table's fields: the fields added left to right
// (an empty value as 0), times a factor field or times (percent / 100 + 1) where one is named, with its
// sign turned where negative, when the record passes `when` (a filter text; empty: every record).
struct SumTerm
{
    explicit SumTerm(QStringList added) : fields(std::move(added)) {}
    SumTerm& times(const QString& field)
    {
        factor = field;
        return *this;
    }
    SumTerm& timesPercent(const QString& field)
    {
        percent = field;
        return *this;
    }
    SumTerm& onlyWhen(const QString& filter)
    {
        when = filter;
        return *this;
    }
    SumTerm& subtracted()
    {
        negative = true;
        return *this;
    }

    QStringList fields;
    QString factor;
    QString percent;
    QString when;
    bool negative = false;
};

// A sum per group: each record adds the first of its terms whose condition it passes, nothing when none.
using OrderedSum = std::vector<SumTerm>;

// Where each record counts: the group its field holds, its terms subtracted where negative.
struct SumSide
{
    QString groupField;
    bool negative = false;
};

// One group's results: its sums in the order asked, then the lowest and highest value of each field
// asked for (empty when the group's records hold none).
struct GroupTotals
{
    std::vector<double> sums;
    std::vector<QVariant> lowest;
    std::vector<QVariant> highest;
};
using GroupedTotals = std::unordered_map<double, GroupTotals>;

} // namespace tav::table
