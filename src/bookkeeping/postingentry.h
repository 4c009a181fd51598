#pragma once

#include "data/rules/accountsdistribution.h"

#include <optional>

namespace tav::bookkeeping {

// The accounts and VAT a new posting of a type starts with.
struct TypeDefaults
{
    double in;
    double out;
    double vat;
};

// The defaults of a posting type; none for a type without defaults.
std::optional<TypeDefaults> typeDefaults(int type);

// A double click on distribution `index` (0..7): a marked department is unmarked, an unmarked one is
// marked, and the amount is shared evenly over the marked ones, rounded to øre, the remainder on the
// lowest-numbered marked department, so the parts add up to the amount.
rules::Distribution toggleDistribution(const rules::Distribution& shares, int index, double amount);

} // namespace tav::bookkeeping
