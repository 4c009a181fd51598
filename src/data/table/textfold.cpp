/*
 * Turns text into the upper-case form that searches compare, in the program through searchFold and
 * inside SQLite through foldValue, which addSearchFold registers on a connection. Both must give
 * the same result for the same text, so a change to one needs the other changed too. The helpers
 * between them work on text that is already folded and split its ASCII characters by whether a
 * letter outside ASCII can also produce them. foldsOnServer settles per connection whether the
 * database can do the folding and keeps the answer on the link.
 */
#include "textfold.h"

#include "connection.h"
#include "tableerror.h"

#include "core/log.h"

#include <sqlite3.h>

#include <string>

namespace tav::table {

namespace {

void foldValue(sqlite3_context* context, int, sqlite3_value** args)
{
    // The text must be fetched before its byte count, because this call may convert the value to
    // UTF-8 and the count has to be that of the converted text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(args[0]));
    if (!text) {
        sqlite3_result_text(context, "", 0, SQLITE_STATIC);
        return;
    }
    const int bytes = sqlite3_value_bytes(args[0]);
    // Most stored texts are plain ASCII, whose upper case is a-z made A-Z, as the program's own fold makes
    // it; that spares two conversions per value.
    std::string folded(text, size_t(bytes));
    for (char& c : folded) {
        // A byte from 0x80 up belongs to a letter outside ASCII, so the whole value is folded
        // again from the original text and the partly changed copy is dropped.
        if (static_cast<unsigned char>(c) >= 0x80) {
            const QByteArray wide = searchFold(QString::fromUtf8(text, bytes)).toUtf8();
            // SQLite has to take its own copy, since the buffer dies on return.
            sqlite3_result_text(context, wide.constData(), int(wide.size()), SQLITE_TRANSIENT);
            return;
        }
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    }
    sqlite3_result_text(context, folded.data(), int(folded.size()), SQLITE_TRANSIENT);
}

} // namespace

QString searchFold(const QString& text)
{
    return text.toUpper();
}

const QString& lettersFoldingToAscii()
{
    static const QString letters = QStringLiteral("ßıŉſǰẖẗẘẙẚﬀﬁﬂﬃﬄﬅﬆ");
    return letters;
}

namespace {
// The ASCII characters in the folds of the letters outside ASCII that fold to some.
const QString& reachedFromOutsideAscii()
{
    static const QString reached = [] {
        QString ascii;
        for (const QChar c : searchFold(lettersFoldingToAscii())) {
            if (c.unicode() < 0x80 && !ascii.contains(c))
                ascii += c;
        }
        return ascii;
    }();
    return reached;
}
} // namespace

bool foldMeetsLettersOutsideAscii(const QString& folded)
{
    for (const QChar c : folded) {
        if (reachedFromOutsideAscii().contains(c))
            return true;
    }
    return false;
}

QString longestRunFromAsciiAlone(const QString& folded)
{
    QString longest;
    qsizetype start = 0;
    // The extra pass at i == size closes a run that reaches the end. For "GATE-B", A and T break
    // the runs, leaving "G" and then "E-B", which is returned; of equally long runs the first
    // wins.
    for (qsizetype i = 0; i <= folded.size(); ++i) {
        if (i < folded.size() && folded[i].unicode() < 0x80 && !reachedFromOutsideAscii().contains(folded[i]))
            continue;
        if (i - start > longest.size())
            longest = folded.mid(start, i - start);
        start = i + 1;
    }
    return longest;
}

bool isAscii(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

void addSearchFold(sqlite3* db)
{
    if (!db)
        throw TableError(ErrorKind::Connection, QStringLiteral("Databasen er ikke åpen"));
    // Deterministic lets SQLite use the function in indexes.
    const int rc = sqlite3_create_function(db, kSqliteFoldFunction, 1,
                                           SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                           foldValue, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw TableError(ErrorKind::Connection, QStringLiteral("Kan ikke gjøre databasen klar for søk"),
                         QString::fromUtf8(sqlite3_errstr(rc)));
}

bool foldsOnServer(Connection& connection)
{
    DatabaseLink& link = connection.link();
    if (link.serverFold)
        return *link.serverFold;
    if (connection.dialect() == Dialect::Sqlite) {
        link.serverFold = true;
        return true;
    }
    // Asked of the catalogue, so a server without ICU gives an answer and not an error that would spoil
    // an open transaction.
    const QVariant encoding = connection.scalar(QStringLiteral("SELECT current_setting('server_encoding')"));
    const bool icu = connection
                         .scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM pg_catalog.pg_collation WHERE "
                                                "collname = 'und-x-icu' AND collprovider = 'i')"))
                         .toBool();
    // Stored only after both queries succeed, so if one throws, the next call asks again.
    link.serverFold = encoding.toString() == u"UTF8" && icu;
    if (!*link.serverFold)
        tav::log(QStringLiteral(
                     "Databasen kan ikke sammenligne tekster med store og små bokstaver slik programmet "
                     "gjør (tegnsett %1%2); søk sammenligner i programmet, som er tregere")
                     .arg(encoding.toString(), icu ? QString() : QStringLiteral(", uten ICU")));
    return *link.serverFold;
}

} // namespace tav::table
