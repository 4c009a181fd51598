#pragma once

namespace tav::table {
class Table;
}

namespace tav {

// "Sett dagens dato": a planned time record that is not done yet moves to today. A done record is
// left alone. False when nothing changed or the save was refused (the table operations report it).
bool setTodayIfNotDone(table::Table& timer);

// The same for every record dated before today, walked in storage order so that changing dates does not
// move records under the walk; the index is restored afterwards. Returns how many records moved.
int setTodayOnOverdue(table::Table& timer);

} // namespace tav
