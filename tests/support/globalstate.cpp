/*
 * Puts the settings store, the log and the process state back to their initial values.
 */
#include "globalstate.h"

#include "core/appstate.h"
#include "core/log.h"
#include "core/settings.h"

namespace tav::test {

void resetGlobalState()
{
    settings().reset();
    Log::instance().reset();
    appState() = AppState();
}

} // namespace tav::test
