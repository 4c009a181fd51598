#include "table.h"

#include "tableprivate.h"

#include <QSqlQuery>

#include <algorithm>

namespace tav::table {

// The view's ordered keys and the cache of records read in pages.

namespace {

constexpr int kPageSize = 100;       // records fetched per round trip
constexpr size_t kCacheLimit = 3000; // records kept; past this the cache starts afresh
constexpr int kFirstRecords = 1000;  // records read whole when a view is opened; a shorter view is read once

} // namespace

void Table::ensureKeys()
{
    requireOpen();
    if (d->masterDirty)
        followMaster();
    if (d->keysValid && d->keysComplete)
        return;
    const SqlCondition where = viewCondition();
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(kId, d->from);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.sql;
    sql += QStringLiteral(" ORDER BY ") + d->sql->orderBy(d->key);
    std::vector<qint64> keys;
    d->conn->run(sql, where.params, [&](const QSqlQuery& q) { keys.push_back(q.value(0).toLongLong()); });
    d->keys = std::move(keys);
    d->keysValid = true;
    d->keysComplete = true;
    const int n = int(d->keys.size());
    int pos = -1;
    if (d->currentId != 0) {
        const auto it = std::find(d->keys.begin(), d->keys.end(), d->currentId);
        if (it != d->keys.end())
            pos = int(it - d->keys.begin());
    }
    if (pos < 0)
        pos = n == 0 ? -1 : std::clamp(d->pos, 0, n - 1);
    d->pos = pos;
    d->currentId = pos >= 0 ? d->keys[size_t(pos)] : 0;
    if (n == 0)
        m_bof = m_eof = true;
}

void Table::ensureRows(int row)
{
    requireOpen();
    if (d->masterDirty)
        followMaster();
    if (d->keysValid && (d->keysComplete || row < int(d->keys.size())))
        return;
    // Standing on the first record of a view read anew, its first records are enough: a long view's other
    // keys are read only when the cursor goes past them or something needs them all (a count, the end).
    if (!d->keysValid && d->currentId == 0 && d->pos <= 0 && row < kFirstRecords)
        readFirstRecords();
    else
        ensureKeys();
}

void Table::readFirstRecords()
{
    const SqlCondition where = viewCondition();
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(d->selectList, d->from);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.sql;
    sql += QStringLiteral(" ORDER BY ") + d->sql->orderBy(d->key) +
           QStringLiteral(" LIMIT %1").arg(kFirstRecords + 1);
    if (d->cache.size() > kCacheLimit - size_t(kFirstRecords))
        d->cache.clear();
    std::vector<qint64> keys;
    d->conn->run(sql, where.params, [&](const QSqlQuery& q) {
        Row r = readRow(q);
        keys.push_back(r.id);
        d->cache[r.id] = std::move(r);
    });
    d->keysComplete = int(keys.size()) <= kFirstRecords;
    d->keys = std::move(keys);
    d->keysValid = true;
    const bool empty = d->keys.empty();
    d->pos = empty ? -1 : 0;
    d->currentId = empty ? 0 : d->keys.front();
    if (empty)
        m_bof = m_eof = true;
}

void Table::reloadView(bool toFirst)
{
    requireOpen();
    // The keys are read when something first needs them, so switching a filter off and on reads only once.
    d->keysValid = false;
    d->cache.clear();
    if (toFirst) {
        d->pos = 0;
        d->currentId = 0;
        m_bof = true;
        m_eof = false;
    }
    emitReset();
    scrolled();
}

void Table::fetchPageAt(int row)
{
    ensureRows(row);
    const int n = int(d->keys.size());
    if (row < 0 || row >= n)
        return;
    if (d->cache.size() > kCacheLimit)
        d->cache.clear();
    const int start = row - row % kPageSize;
    QStringList marks;
    QVariantList ids;
    for (int i = 0; i < kPageSize; ++i) {
        marks << QStringLiteral("?");
        ids << (start + i < n ? d->keys[size_t(start + i)] : qint64(0));
    }
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (%4)")
                            .arg(d->selectList, d->from, kId, marks.join(u','));
    d->conn->run(sql, ids, [&](const QSqlQuery& q) {
        Row r = readRow(q);
        d->cache[r.id] = std::move(r);
    });
}

TableRow Table::readRow(const QSqlQuery& q) const
{
    Row r;
    r.id = q.value(0).toLongLong();
    r.version = q.value(1).toInt();
    r.values.resize(m_def.fields.size());
    for (size_t i = 0; i < d->storedFields.size(); ++i) {
        const int f = d->storedFields[i];
        const FieldType type = m_def.fields[size_t(f)].type;
        // Dates stay in their stored form until read: making a local date-time is the dearest step.
        r.values[size_t(f)] = type == FieldType::DateTime ? q.value(int(i) + 2)
                                                          : SqlBuilder::fromSql(type, q.value(int(i) + 2));
    }
    return r;
}

const TableRow* Table::rowAt(int row)
{
    if (!isOpen())
        return nullptr;
    if (m_state == TableState::Insert) {
        if (row == d->insertRow)
            return &d->buffer;
        if (row > d->insertRow)
            --row;
    }
    ensureRows(std::max(row, 0));
    if (row < 0 || row >= int(d->keys.size()))
        return nullptr;
    const qint64 id = d->keys[size_t(row)];
    if (m_state == TableState::Edit && id == d->buffer.id)
        return &d->buffer;
    auto it = d->cache.find(id);
    if (it == d->cache.end()) {
        fetchPageAt(row);
        it = d->cache.find(id);
        if (it == d->cache.end())
            return nullptr; // deleted by another program since the view was read
    }
    return &it->second;
}

QVariant Table::currentValue(int field) const
{
    auto outward = [&](const QVariant& v) {
        return m_def.fields[size_t(field)].type == FieldType::DateTime ? SqlBuilder::dateTimeFromStored(v)
                                                                       : v;
    };
    if (d->peek)
        return outward(d->peek->values.at(size_t(field)));
    if (!isOpen())
        return QVariant();
    if (isEditing())
        return outward(d->buffer.values.at(size_t(field)));
    auto* self = const_cast<Table*>(this);
    if (d->currentId != 0) {
        auto it = d->cache.find(d->currentId);
        if (it != d->cache.end())
            return outward(it->second.values.at(size_t(field)));
    }
    self->ensureRows(std::max(d->pos, 0));
    if (d->pos < 0)
        return QVariant();
    self->fetchPageAt(d->pos);
    auto it = d->cache.find(d->currentId);
    return it == d->cache.end() ? QVariant() : outward(it->second.values.at(size_t(field)));
}

QVariant Table::valueAt(int row, int fieldIndex)
{
    const Row* r = rowAt(row);
    if (!r || fieldIndex < 0 || fieldIndex >= fieldCount())
        return QVariant();
    if (m_def.fields[size_t(fieldIndex)].type == FieldType::Calculated) {
        d->peek = r;
        QVariant v;
        try {
            v = m_fields[size_t(fieldIndex)]->value();
        } catch (...) {
            d->peek = nullptr;
            throw;
        }
        d->peek = nullptr;
        return v;
    }
    const QVariant& v = r->values[size_t(fieldIndex)];
    return m_def.fields[size_t(fieldIndex)].type == FieldType::DateTime ? SqlBuilder::dateTimeFromStored(v)
                                                                        : v;
}

QString Table::displayTextAt(int row, int fieldIndex)
{
    if (fieldIndex < 0 || fieldIndex >= fieldCount())
        return QString();
    return m_fields[size_t(fieldIndex)]->displayTextOf(valueAt(row, fieldIndex));
}

} // namespace tav::table
