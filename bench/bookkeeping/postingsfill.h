#pragma once

namespace tav {
class TDataFiler;
}

namespace tav::bench {

// The bookkeeping benchmarks' firm: `accounts` accounts 1000, 1010, ... (every twentieth a current
// account) and `postings` postings over 2010 and 2011 between random accounts, each with a company, a
// name, a text and eight distributions, written through the table layer in one transaction per table.
void fillPostings(TDataFiler& dm, int postings, int accounts);

} // namespace tav::bench
