#pragma once

namespace tav {
class TDataFiler;
}
namespace tav::table {
class Table;
}

namespace tav::rules {

// The travel claims (REISER) and their expense lines (UTLEGG, linked to the current claim).

// Puts the sum of the claim's lines into SUMUTGIFT and SUMUTGIFT - PREBETALT - FORSKUDD into TILGODE,
// also when the lines add up to 0 (a claim whose lines were all removed owes nothing). The claim must be
// in edit or insert.
void setClaimTotals(table::Table& claims, table::Table& lines);

// "Oppdater" and closing the claim dialog: a typed expense line is posted first, then the current claim
// is edited, its totals computed and posted. With no current claim nothing changes (false). Throws
// TableError; the claim stays in edit then.
bool updateClaim(table::Table& claims, table::Table& lines);

// Deletes every expense line of claim `claimNumber`, also lines outside the view `lines` shows; returns
// how many.
int deleteClaimLines(const table::Table& lines, double claimNumber);

// Empties the claims and every expense line with them.
void emptyClaims(table::Table& claims, table::Table& lines);

// A deleted claim takes its lines with it, and a new claim starts without lines even where an old claim
// with its number left some behind. Attached after the data module's own claim rules.
void installTravelRules(TDataFiler& module);

} // namespace tav::rules
