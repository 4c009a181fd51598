#pragma once

namespace tav {

class TDataFiler;

// The project accounts, landscape, straight to the printer through the list printer, with their own
// framed table drawn on the canvas (yellow heading rows) and page breaks that repeat the headings.

// One project part by part ("Prosjektregnskap"): the current project, recomputed first when asked.
// False when the printer choice was cancelled; nothing is then recomputed or printed.
bool printProjectAccounts(TDataFiler& module, bool recompute);
// One row per project of the list in its order and filter ("Prosjektliste med regnskap"). The project
// keys are taken first, so a recompute that moves a project within a sort or filter on a total neither
// skips it nor prints it twice. One progress window for the whole run.
bool printProjectListAccounts(TDataFiler& module, bool recompute);

// The same after their questions: "Summere prosjektet på nytt ?" (closing it counts as yes) and
// "Summere alle prosjekter på nytt ?" (closing it counts as no).
bool printProjectAccountsAsked(TDataFiler& module);
bool printProjectListAccountsAsked(TDataFiler& module);

} // namespace tav
