#pragma once

#include <QString>
#include <QStringList>

namespace tav {
class TDataFiler;
}
namespace tav::table {
class Table;
}

namespace tav::goods {

constexpr int kRegisterKeys = 25; // "Varer_databaseTekst_0" to "_24"

// The registers the window lists: the keys from 0 up to the first empty one.
QStringList registerList();
// Every key, empty ones included (the setup dialog's rows, the catalogue's alias page).
QStringList registerKeys();
// The row of the register list that the product register is open on, -1 when none.
int registerInUse(const QStringList& registers, const table::Table& products);

// Switches the product register and its second record to another database together, and remembers the
// choice in "Varer_Database_Mappe" and in "Database_Vareregister_Mappe" (the key the tables are opened
// with), so it holds after a restart and after opening all tables. False when the register cannot be
// opened (reported by the table operations); the tables are then left closed.
bool switchRegister(TDataFiler& module, const QString& alias);

// Stores the setup dialog's rows: an empty row or an alias the session knows is stored, any other shows
// the error window (4101, "Vareregister finnes ikke") and keeps that key as it was.
void saveRegisterSetup(TDataFiler& module, const QStringList& rows);

} // namespace tav::goods
