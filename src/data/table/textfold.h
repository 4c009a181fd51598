#pragma once

#include <QString>

struct sqlite3;

namespace tav::table {

// How searches compare texts: both sides in upper case as the program reads letters (æ finds Æ, ß finds
// SS). The databases compute the same fold, so a search can run where the records are.
QString searchFold(const QString& text);

// The name of the SQLite function that gives searchFold() of its argument ('' for NULL).
inline constexpr char kSqliteFoldFunction[] = "tav_search_fold";
// Adds that function to one SQLite connection; throws TableError(Connection) when it cannot.
void addSearchFold(sqlite3* db);

} // namespace tav::table
