#pragma once

#include <QString>

struct sqlite3;

namespace tav::table {

class Connection;

// How searches compare texts: both sides in upper case as the program reads letters (æ finds Æ, ß finds
// SS). The databases compute the same fold, so a search can run where the records are.
QString searchFold(const QString& text);

// The letters outside ASCII whose fold holds ASCII letters (ß folds to SS, ı to I, ﬁ to FI). Every other
// letter outside ASCII folds to letters outside ASCII, so a folded ASCII text found in a fold lies either
// in the upper case of the ASCII letters alone or touches one of these.
const QString& lettersFoldingToAscii();
// Whether a folded text could be met in a fold only through one of those letters' folds: it holds an
// ASCII letter that one of them folds to.
bool foldMeetsLettersOutsideAscii(const QString& folded);
// The longest run of a folded text's ASCII characters that no letter outside ASCII folds to. Each of them
// in a fold comes from an ASCII letter of the folded text, so where a fold holds the whole text, the
// text's "C" upper case (a-z made A-Z, nothing else) holds that run.
QString longestRunFromAsciiAlone(const QString& folded);
bool isAscii(const QString& text);

// The name of the SQLite function that gives searchFold() of its argument ('' for NULL).
inline constexpr char kSqliteFoldFunction[] = "tav_search_fold";
// Adds that function to one SQLite connection; throws TableError(Connection) when it cannot.
void addSearchFold(sqlite3* db);

// Whether the database folds texts for searches itself: SQLite through that function, PostgreSQL when
// the database is in UTF8 and has ICU's root collation. Asked once per connection; when it cannot, that
// is logged once and searches compare in the program. Throws TableError(Database).
bool foldsOnServer(Connection& connection);

} // namespace tav::table
