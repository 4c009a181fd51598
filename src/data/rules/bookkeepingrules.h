#pragma once

namespace tav {
class TDataFiler;
}
namespace tav::table {
class Table;
}

namespace tav::rules {

// The rules of the chart of accounts (KONTOER) and the postings (POSTER): posting numbers and
// defaults, the accounts remembered from one posting to the next, and the company's default accounts.
// Attached before the tables open.
void installBookkeepingRules(TDataFiler& module);

// Before post of a posting: the posting's own company (NR), when it is the current record of the
// company register, learns its first in- and out-accounts from it.
void teachCompanyAccounts(const table::Table& posting, table::Table& companies);
// After post of a posting: the settings remember its accounts, the last-entry memory its project,
// equipment and type.
void rememberPosting(const table::Table& posting);

// The entry window's posting number buttons. "#": the next new posting takes this number (and keeps it
// even when another posting has it). "-": the posting being edited takes the number before its own, so it
// shares the previous voucher's number; false when no posting is being edited.
void setNextPostingNumber(table::Table& postings, double number);
bool usePreviousPostingNumber(table::Table& postings);

// Whether the posting being typed is a new one: being inserted, or just made and saved at once
// ("LagreNyPost") and back in edit state, until the user saves or cancels it. The entry window's type
// defaults and the company's posting type apply to new postings only.
bool isNewPosting(const table::Table& postings);

// The payment registration: adds the payment posting of the current invoice posting (type 0 only)
// into the bank account "PosteringKontoBank". False when nothing was added.
bool BetalFaktura(TDataFiler& module);

} // namespace tav::rules
