#pragma once

#include <QString>

namespace tav::sync {

// The page "Kommandolinje parametere" opens: the switches of flyt32 and its exit codes.
QString commandLineHelpPage();

} // namespace tav::sync
