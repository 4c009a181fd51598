#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace tav::table {

class Table;

// Reads a table's current view (fixed filter, filter, range and master link, in the order of the
// current index) from the first record to the last, only the fields asked for, a page at a time, so
// a view of a million records passes through without being held. It leaves the table's cursor, cache
// and signals alone. Calculated fields have no stored value and read as empty. Throws TableError.
class ForwardReader
{
public:
    ForwardReader(Table& table, const QStringList& fields, int pageSize = 1000);

    // The next record's values in the order of the fields; false after the last record.
    bool next();
    const std::vector<QVariant>& values() const { return m_values; }
    // The records of the view when the reading began (for progress).
    qint64 total() const { return m_total; }
    qint64 read() const { return m_read; }

private:
    void readPage();

    Table& m_table;
    std::vector<int> m_fields;
    int m_pageSize;
    std::vector<qint64> m_ids;
    std::vector<std::vector<QVariant>> m_page;
    size_t m_at = 0;
    bool m_lastPage = false;
    qint64 m_lastId = 0;
    qint64 m_total = 0;
    qint64 m_read = 0;
    std::vector<QVariant> m_values;
};

} // namespace tav::table
