#pragma once

#include "tabledef.h"

#include <QByteArrayView>
#include <QVariant>

#include <string>

class QSqlQuery;
struct sqlite3_stmt;
struct pg_result;

namespace tav::table {

// The row a query stands on, read cell by cell. On SQLite it reads the statement's cells directly, so a
// value is made only for the cells asked for and text is not turned into UTF-16 and back by the driver.
// A cell kept to order rows as SQLite orders stored values: empty first, then numbers, text, blobs.
struct OrderValue
{
    enum Storage { Null, Number, Text, Blob };
    Storage storage = Null;
    bool isInteger = false;
    qint64 integer = 0;
    double real = 0;
    size_t offset = 0; // text as UTF-8, or the blob, in the bytes of the rows read
    size_t length = 0;
};
// Below zero, zero or above zero as SQLite's comparison of the values (text and blobs bytewise).
int compareOrderValues(const OrderValue& a, const OrderValue& b, const std::string& bytes);

class ResultRow
{
public:
    explicit ResultRow(sqlite3_stmt* statement) : m_statement(statement) {}
    explicit ResultRow(const QSqlQuery& query) : m_query(&query) {}
    // A row of a PostgreSQL result held whole by the driver: common cells are read from libpq's text.
    ResultRow(const QSqlQuery& query, const pg_result* result, int row)
        : m_query(&query), m_pg(result), m_pgRow(row)
    {}

    qint64 integer(int column) const;
    // The cell as a table holds a value of the field type: SqlBuilder::fromSql's value, except that a
    // date stays in its stored form until it is read.
    QVariant fieldValue(int column, FieldType type) const;
    OrderValue orderValue(int column, std::string& bytes) const; // text and blobs added to bytes
    // The cell's text as SQLite holds it (UTF-8), valid until the statement steps on; false when the row
    // is not a SQLite statement's or the cell holds no text.
    bool storedText(int column, QByteArrayView* text) const;

private:
    QVariant storedValue(int column) const;                  // the cell as the Qt driver gives it
    QVariant pgFieldValue(int column, FieldType type) const; // invalid when the driver must make it

    sqlite3_stmt* m_statement = nullptr;
    const QSqlQuery* m_query = nullptr;
    const pg_result* m_pg = nullptr;
    int m_pgRow = 0;
};

} // namespace tav::table
