#pragma once

#include <QString>

namespace tav::admin {

// One password for the administrator's command: from the terminal without echo (asked twice when
// confirm is set), or the next line of standard input when that is no terminal. Never an argument.
QString readPassword(const QString& prompt, bool confirm);

} // namespace tav::admin
