/*
 * Reads a view page by page, each query asking for the records beyond the last identity read
 * instead of counting an offset. The constructor resolves the fields and counts the view; next
 * then hands out one row at a time and calls readPage when the page is used up. The table is held
 * by reference and must outlive the reader.
 */
#include "forwardreader.h"

#include "resultrow.h"
#include "tableerror.h"
#include "tableprivate.h"

namespace tav::table {

ForwardReader::ForwardReader(Table& table, const QStringList& fields, int pageSize)
    : m_table(table), m_pageSize(std::max(1, pageSize))
{
    m_table.requireOpen();
    for (const QString& name : fields)
        m_fields.push_back(m_table.field(name).index());
    // Must come before viewCondition, so that the count is taken after the table has caught up
    // with its master.
    if (m_table.d->masterDirty)
        m_table.followMaster();
    const SqlCondition where = m_table.viewCondition();
    m_total = m_table.d->conn
                  ->scalar(SqlBuilder::select(SqlBuilder::countAll(), m_table.d->from, where), where.params)
                  .toLongLong();
}

void ForwardReader::readPage()
{
    Table::Private& d = *m_table.d;
    SqlCondition where = m_table.viewCondition();
    // 0 means that nothing has been read yet, which relies on no record having the identity 0.
    if (m_lastId != 0) {
        bool inView = false;
        where.andWith(m_table.beyond(m_lastId, Beyond::After, &inView));
        if (!inView) {
            // The last record read left the view meanwhile (another program changed it): the
            // reading ends there rather than guessing where the order went on.
            m_lastPage = true;
            m_ids.clear();
            m_page.clear();
            return;
        }
    }
    // The identity takes column 0, so the fields start at 1. A stored, a calculated and another
    // stored field give 1, -1, 2.
    QStringList columns{kId};
    std::vector<int> stored; // position in the select list, or -1 for a field without a stored value
    for (int f : m_fields) {
        if (m_table.m_def.fields[size_t(f)].type == FieldType::Calculated) {
            stored.push_back(-1);
            continue;
        }
        stored.push_back(int(columns.size()));
        columns << d.sql->column(f);
    }
    const QString sql = SqlBuilder::select(columns.join(QStringLiteral(", ")), d.from, where,
                                           d.sql->orderBy(d.key), m_pageSize);
    m_ids.clear();
    m_page.clear();
    d.conn->read(sql, where.params, [&](const ResultRow& cells) {
        m_ids.push_back(cells.integer(0));
        std::vector<QVariant> row;
        row.reserve(m_fields.size());
        for (size_t i = 0; i < m_fields.size(); ++i) {
            const FieldType type = m_table.m_def.fields[size_t(m_fields[i])].type;
            // fieldValue leaves a date-time in its stored form, so it is converted here.
            row.push_back(stored[i] < 0 ? QVariant()
                          : type == FieldType::DateTime
                              ? SqlBuilder::fromSql(type, cells.fieldValue(stored[i], type))
                              : cells.fieldValue(stored[i], type));
        }
        m_page.push_back(std::move(row));
    });
    // A full page may still be the last: 2000 records at 1000 a page take a third query, whose
    // empty page ends the reading in next.
    m_lastPage = int(m_ids.size()) < m_pageSize;
    if (!m_ids.empty())
        m_lastId = m_ids.back();
    m_at = 0;
}

bool ForwardReader::next()
{
    if (m_at >= m_page.size()) {
        if (m_lastPage)
            return false;
        readPage();
        if (m_page.empty())
            return false;
    }
    // The row is moved out, so values() holds it only until the next call.
    m_values = std::move(m_page[m_at]);
    ++m_at;
    ++m_read;
    return true;
}

} // namespace tav::table
