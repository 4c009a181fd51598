#pragma once

#include <array>

namespace tav {
class TDataFiler;
}

namespace tav::rules {

// The eight department columns FORDELING1 .. FORDELING8 of a posting or an account.
using Distribution = std::array<double, 8>;

// The sum of the eight distributions.
double distributionTotal(const Distribution& shares);
// Each distribution read as a percent of `total`, turned into its amount.
Distribution percentagesToAmounts(const Distribution& percentages, double total);

// While a posting is being edited or inserted: POSTSUM := the sum of its eight distributions.
void SummerFordeling(TDataFiler& module);
// While a posting is being edited or inserted: each distribution, a percent of POSTSUM, becomes its
// amount; POSTSUM itself stays.
void ProsentFordeling(TDataFiler& module);

} // namespace tav::rules
