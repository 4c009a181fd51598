#pragma once

namespace tav {

// The built-in test page of the page drawer (shown and printed from the system information window).
void drawTestPage();

} // namespace tav
