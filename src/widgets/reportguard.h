#pragma once

#include <QString>

#include <functional>

namespace tav::table {
class Table;
}

namespace tav {

// Runs a report over a table from a window's button or menu item: a table failure midway is reported
// with the text (no table-layer exception reaches the event loop), and the half-built document is thrown
// away, so the next report does not find it still open. False when it failed.
bool guardedReport(table::Table& t, const QString& failureText, const std::function<void()>& report);

} // namespace tav
