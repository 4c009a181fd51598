/*
 * Totals hours in one forward pass over the table's view. Each record is added three times: to its
 * part, to its employee and to the grand sum. The maps create a group when its key first appears
 * and hand the groups over in ascending key order.
 */
#include "hoursdistribution.h"

#include "data/table/forwardreader.h"

#include <map>

using namespace Qt::StringLiterals;

namespace tav::tools {

namespace {

void add(HoursShare& share, const std::vector<QVariant>& v)
{
    // The positions follow the column list given to the reader, so 2, 3 and 4 are TIMER,
    // OVERTID_50 and OVERTID_10.
    share.normal += v[2].toDouble();
    share.half += v[3].toDouble();
    share.full += v[4].toDouble();
}

} // namespace

HoursDistribution hoursDistribution(table::Table& timer)
{
    std::map<double, HoursShare> parts;
    std::map<QString, HoursShare> employees;
    HoursDistribution d;
    d.sum.group = u"Sum"_s;
    table::ForwardReader reader(
        timer, {u"SYSTEMNR"_s, u"INITIALER"_s, u"TIMER"_s, u"OVERTID_50"_s, u"OVERTID_10"_s});
    while (reader.next()) {
        const std::vector<QVariant>& v = reader.values();
        const double part = v[0].toDouble();
        HoursShare& p = parts[part];
        p.group = part == 0 ? u"uten del"_s : QString::number(part, 'f', 0);
        add(p, v);
        const QString initials = v[1].toString().trimmed();
        HoursShare& e = employees[initials];
        e.group = initials.isEmpty() ? u"(ingen)"_s : initials;
        add(e, v);
        add(d.sum, v);
    }
    for (const auto& [key, share] : parts)
        d.byPart.append(share);
    for (const auto& [key, share] : employees)
        d.byEmployee.append(share);
    return d;
}

} // namespace tav::tools
