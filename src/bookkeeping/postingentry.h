#pragma once

#include "data/rules/accountsdistribution.h"

#include <QString>

#include <optional>

namespace tav::table {
class Table;
}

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

// On a new posting (rules::isNewPosting), the accounts and VAT of its POSTTYPE; a posting only being
// edited keeps its accounts. True when something was set.
bool applyTypeDefaults(table::Table& postings);

// A company chosen for the posting being typed: the company (Nr) becomes the current one of
// `companies`, the posting takes its name and number, and its default accounts where it has them (a
// company without accounts leaves the posting's). A new posting then takes type 1 for a customer, else
// 2 for a supplier, and that type's defaults. False when the posting is not being typed or there is no
// such company.
bool chooseCompany(table::Table& postings, table::Table& companies, double number);
// F9 in the name list: the first company whose name contains `text` (case-blind) becomes current and
// gives the posting its name and number; accounts and type stay. False when none matches.
bool findCompany(table::Table& postings, table::Table& companies, const QString& text);

// A double click on distribution `index` (0..7): a marked department is unmarked, an unmarked one is
// marked, and the amount is shared evenly over the marked ones, rounded to øre, the remainder on the
// lowest-numbered marked department, so the parts add up to the amount.
rules::Distribution toggleDistribution(const rules::Distribution& shares, int index, double amount);
// The same on the posting being typed (put into edit state first when browsed).
void toggleDistribution(table::Table& postings, int index);

} // namespace tav::bookkeeping
