#pragma once

namespace tav {
class TDataFiler;
}

namespace tav::rules {

// Takes the quantity off the stock of the current product (PaaLager, no lower limit) and dates the
// last issue (SistUt) today. False when there is no current product or the save failed.
bool TrekkFraLager(TDataFiler& module, double quantity);

} // namespace tav::rules
