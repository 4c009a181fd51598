#include "postingentry.h"

#include <cmath>

namespace tav::bookkeeping {

std::optional<TypeDefaults> typeDefaults(int type)
{
    switch (type) {
    case 1:
        return TypeDefaults{1210, 3010, 25};
    case 2:
        return TypeDefaults{6010, 2010, 25};
    case 3:
        return TypeDefaults{2010, 2180, 25};
    case 4:
        return TypeDefaults{4010, 2010, 25};
    case 6:
        return TypeDefaults{2180, 1210, 25};
    case 8:
        return TypeDefaults{1910, 2010, 25};
    case 10:
        return TypeDefaults{3010, 1210, 25};
    case 12:
        return TypeDefaults{6510, 2010, 25};
    default:
        return std::nullopt;
    }
}

rules::Distribution toggleDistribution(const rules::Distribution& shares, int index, double amount)
{
    rules::Distribution out = shares;
    out[size_t(index)] = out[size_t(index)] != 0 ? 0 : amount;
    int marked = 0;
    for (double v : out)
        marked += v != 0 ? 1 : 0;
    if (marked == 0)
        return out;
    // In whole øre, so the parts add up to the amount exactly.
    const long long total = std::llround(amount * 100);
    const long long each = total / marked;
    long long rest = total - each * marked;
    for (double& v : out) {
        if (v == 0)
            continue;
        long long part = each;
        if (rest != 0) {
            part += rest;
            rest = 0;
        }
        v = double(part) / 100;
    }
    return out;
}

} // namespace tav::bookkeeping
