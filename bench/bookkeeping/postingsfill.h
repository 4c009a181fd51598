#pragma once

namespace tav {
class TDataFiler;
}

namespace tav::bench {

// The bookkeeping benchmarks' firm: `accounts` accounts 1000, 1010, ... (every twentieth a current
// account) and `postings` postings over 2010 and 2011 between random accounts, each with a company, a
// name, a text and eight distributions, written through the table layer in one transaction per table.
void fillPostings(TDataFiler& dm, int postings, int accounts);

// The same kind of firm with the postings loaded by one bulk SQL statement (minutes for a million, where
// the table layer takes well over ten): the accounts through the table layer, the postings numbered
// 1, 2, ... in REGNR, their dates, accounts, sums and distributions spread by fixed arithmetic over the
// number, so every run loads the same postings. The table is analysed after.
void loadPostings(TDataFiler& dm, int postings, int accounts);

} // namespace tav::bench
