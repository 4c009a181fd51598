#include "resultrow.h"

#include "sqlbuilder.h"

#include <QSqlQuery>

#include <sqlite3.h>

namespace tav::table {

qint64 ResultRow::integer(int column) const
{
    if (m_statement)
        return sqlite3_column_int64(m_statement, column);
    return m_query->value(column).toLongLong();
}

QVariant ResultRow::storedValue(int column) const
{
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
        return QByteArray(static_cast<const char*>(data), sqlite3_column_bytes(m_statement, column));
    }
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        return QString::fromUtf8(text, sqlite3_column_bytes(m_statement, column));
    }
    }
}

QVariant ResultRow::fieldValue(int column, FieldType type) const
{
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
    return type == FieldType::DateTime ? stored : SqlBuilder::fromSql(type, stored);
}

} // namespace tav::table
