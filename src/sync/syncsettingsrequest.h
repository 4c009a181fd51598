#pragma once

#include "syncrequest.h"

namespace tav::sync {

// The section of the synchroniser's options, and the prefix of a profile's own copy of them.
inline const QString kOptionSection = QStringLiteral("FLYT32_OPTION");
inline const QString kProfileSectionPrefix = QStringLiteral("FLYT32_OPTION_");

// The run the options in section "FLYT32_OPTION" describe (not runnable when source or target is
// empty). Leaves the settings store in section "STANDARD".
SyncRequest requestFromSettings();

} // namespace tav::sync
