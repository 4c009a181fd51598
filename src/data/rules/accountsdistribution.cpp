/*
 * Works on the eight distribution columns of the current posting: they are copied into an array,
 * computed on, and the result is set in the record, which is left unsaved. One rule sums the
 * columns into POSTSUM, the other splits POSTSUM by them.
 */
#include "accountsdistribution.h"

#include "data/datafiler.h"
#include "data/table/table.h"

using namespace Qt::StringLiterals;

namespace tav::rules {

namespace {

QString shareField(size_t i)
{
    return u"FORDELING"_s + QString::number(i + 1);
}

Distribution readShares(const table::Table& t)
{
    Distribution shares{};
    for (size_t i = 0; i < shares.size(); ++i)
        shares[i] = t.field(shareField(i)).asFloat();
    return shares;
}

} // namespace

double distributionTotal(const Distribution& shares)
{
    double total = 0;
    for (double share : shares)
        total += share;
    return total;
}

Distribution percentagesToAmounts(const Distribution& percentages, double total)
{
    Distribution amounts{};
    // 12.5 percent of 2000 gives 250; percentages that do not add up to 100 are not scaled.
    for (size_t i = 0; i < amounts.size(); ++i)
        amounts[i] = percentages[i] / 100 * total;
    return amounts;
}

void SummerFordeling(TDataFiler& m)
{
    table::Table& t = m.PosteringTable;
    if (!t.isOpen() || !t.isEditing())
        return;
    t.setValue(u"POSTSUM"_s, distributionTotal(readShares(t)));
}

void ProsentFordeling(TDataFiler& m)
{
    table::Table& t = m.PosteringTable;
    if (!t.isOpen() || !t.isEditing())
        return;
    // All percentages are read before the first is overwritten; a second run would take the
    // amounts for percentages.
    const Distribution amounts = percentagesToAmounts(readShares(t), t.field(u"POSTSUM"_s).asFloat());
    for (size_t i = 0; i < amounts.size(); ++i)
        t.setValue(shareField(i), amounts[i]);
}

} // namespace tav::rules
