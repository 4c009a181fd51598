/*
 * Reads the cells of a result row from a SQLite statement, a PostgreSQL result or a Qt query,
 * whichever is set. fieldValue tries a direct way for the common cells and otherwise goes through
 * storedValue and SqlBuilder::fromSql. For sorting, orderValue takes a cell out of the row into a
 * compact key, with its bytes in a buffer shared by many keys, and compareOrderValues puts two
 * such keys in order.
 */
#include "resultrow.h"

#include "sqlbuilder.h"

#include <QSqlQuery>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <charconv>
#include <cstring>

namespace tav::table {

namespace {

// PostgreSQL's fixed identities of its built-in types.
constexpr Oid kBoolOid = 16;
constexpr Oid kInt8Oid = 20;
constexpr Oid kInt2Oid = 21;
constexpr Oid kInt4Oid = 23;
constexpr Oid kTextOid = 25;
constexpr Oid kFloat8Oid = 701;
constexpr Oid kBpcharOid = 1042;
constexpr Oid kVarcharOid = 1043;

// Succeeds only when the whole text is used up and the value fits the type. "12.5" read as an
// integer stops at the point and fails, which sends the caller on to the general way.
template <typename T> bool parseWhole(const char* text, int length, T* value)
{
    const auto [end, error] = std::from_chars(text, text + length, *value);
    return error == std::errc() && end == text + length;
}

} // namespace

qint64 ResultRow::integer(int column) const
{
    // SQLite gives 0 for a NULL cell here, and the last line does the same for a null from the
    // driver.
    if (m_statement)
        return sqlite3_column_int64(m_statement, column);
    if (m_pg) {
        auto* result = const_cast<pg_result*>(m_pg);
        const Oid type = PQftype(result, column);
        qint64 value = 0;
        if ((type == kInt8Oid || type == kInt4Oid || type == kInt2Oid) &&
            !PQgetisnull(result, m_pgRow, column) &&
            parseWhole(PQgetvalue(result, m_pgRow, column), PQgetlength(result, m_pgRow, column), &value))
            return value;
    }
    return m_query->value(column).toLongLong();
}

// The value the driver and SqlBuilder::fromSql make of the commonest cells, without a QVariant per cell
// from the driver: numbers parsed exactly from the server's text, text taken as UTF-8.
QVariant ResultRow::pgFieldValue(int column, FieldType type) const
{
    // The caller must have ruled out NULL, since libpq gives an empty text for it. An invalid
    // result means that this pair of column type and field type is not handled here, not that the
    // cell is empty.
    auto* result = const_cast<pg_result*>(m_pg);
    const char* text = PQgetvalue(result, m_pgRow, column);
    const int length = PQgetlength(result, m_pgRow, column);
    const bool whole = type == FieldType::Int16 || type == FieldType::Int32 || type == FieldType::Word ||
                       type == FieldType::AutoInc;
    switch (PQftype(result, column)) {
    case kFloat8Oid: {
        double value = 0;
        if (type == FieldType::Float && parseWhole(text, length, &value))
            return value;
        break;
    }
    case kInt2Oid:
    case kInt4Oid: {
        int value = 0;
        // The column's type and the field's type may differ: "42" becomes the double 42.0 for a
        // Float field and the int 42 for an Int32 field. An int8 column has no case here and takes
        // the general way.
        if ((type == FieldType::Float || whole) && parseWhole(text, length, &value))
            return type == FieldType::Float ? QVariant(double(value)) : QVariant(value);
        break;
    }
    case kBoolOid:
        // PostgreSQL writes a boolean as the single letter t or f.
        if (type == FieldType::Boolean && length == 1)
            return text[0] == 't';
        break;
    case kTextOid:
    case kVarcharOid:
    case kBpcharOid:
        if (type == FieldType::Text || type == FieldType::Memo || type == FieldType::DateTime)
            return QString::fromUtf8(text, length);
        break;
    default:
        break;
    }
    return QVariant();
}

QVariant ResultRow::storedValue(int column) const
{
    // Without a query the SQLite statement must be set, as the switch below reads from it
    // unchecked.
    if (m_query)
        return m_query->value(column);
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_statement, column));
    case SQLITE_BLOB: {
        const void* data = sqlite3_column_blob(m_statement, column);
        // Copies the bytes, because SQLite's pointer is good only until the statement moves on or
        // the cell is converted.
        return QByteArray(static_cast<const char*>(data), sqlite3_column_bytes(m_statement, column));
    }
    default: {
        // The text is fetched before its length: the first call may convert the cell, and the
        // length must be that of the converted form.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        return QString::fromUtf8(text, sqlite3_column_bytes(m_statement, column));
    }
    }
}

QVariant ResultRow::fieldValue(int column, FieldType type) const
{
    if (m_pg) {
        if (PQgetisnull(const_cast<pg_result*>(m_pg), m_pgRow, column))
            return QVariant();
        // Nulls have already returned above, so an invalid value here can only mean that the
        // direct way did not apply.
        if (QVariant value = pgFieldValue(column, type); value.isValid())
            return value;
    }
    if (m_statement) {
        // The common cells of each type go straight to their value; the rest take the general way.
        switch (sqlite3_column_type(m_statement, column)) {
        case SQLITE_NULL:
            return QVariant();
        case SQLITE_FLOAT:
            if (type == FieldType::Float)
                return sqlite3_column_double(m_statement, column);
            break;
        case SQLITE_INTEGER:
            // In SQLite the type belongs to the cell and not to the column, so a Float field can
            // meet a whole number; 5 is returned as 5.0.
            if (type == FieldType::Float)
                return double(sqlite3_column_int64(m_statement, column));
            if (type == FieldType::Int16 || type == FieldType::Int32 || type == FieldType::Word ||
                type == FieldType::AutoInc)
                return int(sqlite3_column_int64(m_statement, column));
            if (type == FieldType::Boolean)
                return sqlite3_column_int64(m_statement, column) != 0;
            break;
        case SQLITE_TEXT:
            if (type == FieldType::Text || type == FieldType::Memo || type == FieldType::DateTime)
                return storedValue(column);
            break;
        default:
            break;
        }
    }
    const QVariant stored = storedValue(column);
    // A date-time goes back in its stored form, and the caller converts it with fromSql, as
    // ForwardReader::readPage does.
    return type == FieldType::DateTime ? stored : SqlBuilder::fromSql(type, stored);
}

bool ResultRow::storedText(int column, QByteArrayView* text) const
{
    // False means that the cell is not a SQLite text, and *text is left as it was. On success the
    // view points into SQLite's own memory without a copy, so it must be used before the statement
    // steps on.
    if (!m_statement || sqlite3_column_type(m_statement, column) != SQLITE_TEXT)
        return false;
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    *text = QByteArrayView(data, sqlite3_column_bytes(m_statement, column));
    return true;
}

OrderValue ResultRow::orderValue(int column, std::string& bytes) const
{
    OrderValue v;
    auto keep = [&](const char* data, size_t length) {
        // Keys hold an offset instead of a pointer, because the buffer may move when it grows.
        // With 10 bytes already there, a text of 3 bytes gets offset 10 and length 3. The offset
        // must be taken before the append.
        v.offset = bytes.size();
        v.length = length;
        bytes.append(data, length);
    };
    if (m_statement) {
        switch (sqlite3_column_type(m_statement, column)) {
        case SQLITE_INTEGER:
            v.storage = OrderValue::Number;
            v.isInteger = true;
            v.integer = sqlite3_column_int64(m_statement, column);
            break;
        case SQLITE_FLOAT:
            v.storage = OrderValue::Number;
            v.real = sqlite3_column_double(m_statement, column);
            break;
        case SQLITE_TEXT:
            v.storage = OrderValue::Text;
            keep(reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column)),
                 size_t(sqlite3_column_bytes(m_statement, column)));
            break;
        case SQLITE_BLOB:
            v.storage = OrderValue::Blob;
            keep(static_cast<const char*>(sqlite3_column_blob(m_statement, column)),
                 size_t(sqlite3_column_bytes(m_statement, column)));
            break;
        default:
            break;
        }
        return v;
    }
    const QVariant stored = storedValue(column);
    switch (stored.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        v.storage = OrderValue::Number;
        v.isInteger = true;
        v.integer = stored.toLongLong();
        break;
    case QMetaType::Double:
        v.storage = OrderValue::Number;
        v.real = stored.toDouble();
        break;
    case QMetaType::QByteArray: {
        v.storage = OrderValue::Blob;
        const QByteArray blob = stored.toByteArray();
        keep(blob.constData(), size_t(blob.size()));
        break;
    }
    case QMetaType::QString: {
        v.storage = OrderValue::Text;
        // Kept as UTF-8, so the comparison works on bytes whichever source the text came from.
        const QByteArray text = stored.toString().toUtf8();
        keep(text.constData(), size_t(text.size()));
        break;
    }
    default:
        break;
    }
    // A null QVariant can still carry its column's type, and the switch would then have marked it
    // as a number or a text. This test has to come after the switch to override that.
    if (stored.isNull())
        v.storage = OrderValue::Null;
    return v;
}

namespace {

// SQLite's exact comparison of an integer with a real.
int compareIntegerReal(qint64 i, double r)
{
    // Converting a real outside the range of qint64 is undefined, so both ends are settled first.
    // The lower limit itself fits in qint64, the upper one does not, hence < and >=.
    if (r < -9223372036854775808.0)
        return 1;
    if (r >= 9223372036854775808.0)
        return -1;
    // The fraction is cut off and the whole parts are compared as integers, which keeps large
    // values exact: 9007199254740993 stays above the real 9007199254740992, though as a double it
    // would equal it.
    const auto y = qint64(r);
    if (i != y)
        return i < y ? -1 : 1;
    // The whole parts are equal, so the fraction decides: 3 against 3.5 gives 3.0 < 3.5 and thus
    // -1.
    const auto s = double(i);
    return s < r ? -1 : s > r ? 1 : 0;
}

} // namespace

// Both keys must have been made with this same buffer, or their offsets point at other bytes. Keys
// of different storage are ordered by the order in which the enum lists its kinds, so changing
// that order changes the sorting.
int compareOrderValues(const OrderValue& a, const OrderValue& b, const std::string& bytes)
{
    if (a.storage != b.storage)
        return a.storage < b.storage ? -1 : 1;
    switch (a.storage) {
    case OrderValue::Null:
        return 0;
    case OrderValue::Number:
        if (a.isInteger && b.isInteger)
            return a.integer < b.integer ? -1 : a.integer > b.integer ? 1 : 0;
        if (!a.isInteger && !b.isInteger)
            return a.real < b.real ? -1 : a.real > b.real ? 1 : 0;
        // The helper wants the integer first; when it is b, the arguments are swapped and the sign
        // is turned.
        return a.isInteger ? compareIntegerReal(a.integer, b.real) : -compareIntegerReal(b.integer, a.real);
    case OrderValue::Text:
    case OrderValue::Blob: {
        // Compares the common length bytewise, without regard to language or letter case, so "Z"
        // comes before "a". When that part is equal the shorter one comes first, as "ab" before
        // "abc".
        const size_t n = std::min(a.length, b.length);
        const int c = n == 0 ? 0 : std::memcmp(bytes.data() + a.offset, bytes.data() + b.offset, n);
        if (c != 0)
            return c < 0 ? -1 : 1;
        return a.length < b.length ? -1 : a.length > b.length ? 1 : 0;
    }
    }
    return 0;
}

} // namespace tav::table
