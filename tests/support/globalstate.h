#pragma once

namespace tav::test {

// The process-wide state every test starts from and leaves behind: an empty settings store, no log,
// a fresh process state (working year, arguments, closing flag).
void resetGlobalState();

} // namespace tav::test
