#pragma once

#include <QString>

namespace tav {
class TDataFiler;
}

namespace tav::rules {

// Maintenance job scheduling: the standard jobs of an equipment item (STDJOBB) and the due jobs they
// spawn as hours records (TIMER).

// Shows the standard jobs of one equipment item: "UTSTYRNR=<n>". The text is the equipment number as
// a field shows it; empty means 0, and a text that is no number changes nothing and returns false.
bool SettJobbNummer(TDataFiler& module, const QString& equipmentNumber);
bool SettJobbNummer(TDataFiler& module, double equipmentNumber);

// Marks the current hours record done.
bool SetTidUtfort(TDataFiler& module);
inline bool MerkUtfortExecute(TDataFiler& module)
{
    return SetTidUtfort(module);
}

// Copies the current standard job into the current (new) hours record.
void LagJobb(TDataFiler& module);

// Marks the current hours record done and creates the next occurrence of its job, one interval later
// and off the weekend. True when a next job was created.
bool SetNesteJObb(TDataFiler& module);
inline bool MerkUtfortogNyExecute(TDataFiler& module)
{
    return SetNesteJObb(module);
}

// New standard jobs belong to the current equipment; the job list follows the current equipment.
void installJobRules(TDataFiler& module);

} // namespace tav::rules
