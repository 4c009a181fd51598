#pragma once

#include "paysheet.h"

#include <vector>

namespace tav::table {
class Table;
}

namespace tav {

// The pay sheet of every employee (Ansatt in the order of their initials) for one month, each computed
// for its own employee. Throws TableError.
std::vector<PaySheet> allPaySheets(const table::Table& timer, const table::Table& km,
                                   const table::Table& ansatt, int year, int month,
                                   const rules::PaySettings& settings);

// The pay sheets on paper through the list printer ("Lønnsberegning"), scaled from window pixels to
// the printer's resolution on a copy of the layout. False when the printer choice was cancelled.

// "Utskrift en": one sheet.
bool printPaySheet(const PaySheet& sheet, const rules::PaySettings& settings);
// "Utskrift alle": two sheets to a page, then the firm's wage costs of the month on a page of its own.
bool printPaySheets(const std::vector<PaySheet>& sheets, const rules::PaySettings& settings, int month,
                    int year);

} // namespace tav
