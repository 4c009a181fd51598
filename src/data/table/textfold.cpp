#include "textfold.h"

#include "tableerror.h"

#include <sqlite3.h>

namespace tav::table {

namespace {

void foldValue(sqlite3_context* context, int, sqlite3_value** args)
{
    const auto* text = static_cast<const char16_t*>(sqlite3_value_text16(args[0]));
    if (!text) {
        sqlite3_result_text16(context, u"", 0, SQLITE_STATIC);
        return;
    }
    const int bytes = sqlite3_value_bytes16(args[0]);
    const QString folded = searchFold(QString::fromUtf16(text, bytes / 2));
    sqlite3_result_text16(context, folded.utf16(), int(folded.size() * 2), SQLITE_TRANSIENT);
}

} // namespace

QString searchFold(const QString& text)
{
    return text.toUpper();
}

void addSearchFold(sqlite3* db)
{
    if (!db)
        throw TableError(ErrorKind::Connection, QStringLiteral("Databasen er ikke åpen"));
    const int rc = sqlite3_create_function(db, kSqliteFoldFunction, 1,
                                           SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                           foldValue, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw TableError(ErrorKind::Connection, QStringLiteral("Kan ikke gjøre databasen klar for søk"),
                         QString::fromUtf8(sqlite3_errstr(rc)));
}

} // namespace tav::table
