#include "table.h"

#include "abort.h"
#include "connection.h"
#include "filterparser.h"
#include "session.h"
#include "sqlbuilder.h"
#include "tableerror.h"
#include "tablelock.h"

#include <QMetaMethod>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace tav::table {

namespace {

constexpr int kPageSize = 100;       // records fetched per round trip
constexpr size_t kCacheLimit = 3000; // records kept; past this the cache starts afresh
constexpr int kFirstRecords = 1000;  // records read whole when a view is opened; a shorter view is read once
const QString kId = QStringLiteral("\"tav_id\"");
const QString kVersion = QStringLiteral("\"tav_versjon\"");

} // namespace

// One record as read: its identity, its version and its values in display order.
struct TableRow
{
    qint64 id = 0;
    int version = 0;
    std::vector<QVariant> values;
};
using Row = TableRow;

struct Table::Private
{
    Connection* conn = nullptr;
    std::unique_ptr<SqlBuilder> sql;
    std::unique_ptr<TableLock> lock;
    QString stored; // the stored spelling of the table name
    QString from;   // the qualified name as SQL
    std::vector<int> storedFields;
    QString selectList;
    std::vector<StoredIndex> indexes;

    std::vector<KeyPart> key;
    SqlCondition fixedCond, filterCond, rangeCond, masterCond;
    QVariantList rangeStart, rangeEnd;

    bool keysValid = false;
    bool keysComplete = false; // false: keys hold only the first records of the view, read on opening
    std::vector<qint64> keys;
    int pos = -1;
    qint64 currentId = 0;
    std::unordered_map<qint64, Row> cache;
    const Row* peek = nullptr; // a row other than the current one, while a calculated field of it is computed

    Row buffer;
    std::vector<bool> modified;
    int insertRow = -1;

    QStringList masterFields, detailFields;
    std::vector<Table*> details;
    QVariantList masterValues;
    bool masterDirty = false;
    QStringList uniqueNumbers;
    bool pendingScroll = false;
};

Table::Table(QObject* parent) : QObject(parent), d(std::make_unique<Private>()) {}

Table::~Table()
{
    for (Table* detail : d->details)
        detail->m_master = nullptr;
    if (m_master) {
        auto& list = m_master->d->details;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    try {
        if (isOpen()) {
            m_state = TableState::Browse;
            close();
        }
    } catch (const TableError&) {
    }
}

// ---- what the table is --------------------------------------------------------------------------------

namespace {
void requireClosed(const Table& t, const char* what)
{
    if (t.isOpen())
        throw TableError(ErrorKind::State, QStringLiteral("Tabellen «%1» må være lukket for å endre %2")
                                               .arg(t.tableName(), QString::fromUtf8(what)));
}
} // namespace

void Table::setSession(Session* session)
{
    requireClosed(*this, "sesjon");
    m_session = session;
}

void Table::setDatabaseName(const QString& alias)
{
    requireClosed(*this, "database");
    m_alias = alias;
}

void Table::setDefinition(const TableDef& def)
{
    requireClosed(*this, "definisjon");
    m_def = def;
    m_fields.clear();
    for (int i = 0; i < int(def.fields.size()); ++i)
        m_fields.push_back(std::make_unique<Field>(this, i, def.fields.at(size_t(i))));
    d->sql = std::make_unique<SqlBuilder>(Dialect::Sqlite, m_def);
    m_indexName = def.defaultIndex;
}

void Table::setReadOnly(bool readOnly)
{
    requireClosed(*this, "skrivebeskyttelse");
    m_readOnly = readOnly;
}

void Table::setExclusive(bool exclusive)
{
    requireClosed(*this, "eksklusiv tilgang");
    m_exclusive = exclusive;
}

Connection& Table::connection() const
{
    if (!d->conn)
        throw TableError(ErrorKind::NotOpen, QStringLiteral("Tabellen «%1» er ikke åpen").arg(m_def.name));
    return *d->conn;
}

// ---- opening ------------------------------------------------------------------------------------------

void Table::open()
{
    if (isOpen())
        return;
    if (!m_session)
        throw TableError(ErrorKind::Connection,
                         QStringLiteral("Tabellen «%1» har ingen sesjon").arg(m_def.name));
    if (m_def.name.isEmpty() || m_def.fields.empty())
        throw TableError(ErrorKind::State, QStringLiteral("Tabellen har ingen definisjon"));
    Connection& conn = m_session->connection(m_alias);
    d->sql = std::make_unique<SqlBuilder>(conn.dialect(), m_def);
    d->stored = conn.ensureTable(m_def);
    d->from = conn.qualified(d->stored);
    d->lock = conn.lockTable(d->stored, m_exclusive);
    d->conn = &conn;
    m_state = TableState::Browse; // open from here on, so the index calls below may run
    try {
        d->storedFields.clear();
        QStringList columns{kId, kVersion};
        for (int i = 0; i < int(m_def.fields.size()); ++i) {
            if (m_def.fields.at(size_t(i)).type == FieldType::Calculated)
                continue;
            d->storedFields.push_back(i);
            // PostgreSQL hands dates over as text in the stored form, which reads far faster than its own.
            if (conn.dialect() == Dialect::Postgres && m_def.fields.at(size_t(i)).type == FieldType::DateTime)
                columns << QStringLiteral("to_char(%1, 'YYYY-MM-DD HH24:MI:SS.MS')").arg(d->sql->column(i));
            else
                columns << d->sql->column(i);
        }
        d->selectList = columns.join(u", ");
        d->indexes = conn.indexes(d->stored);
        for (const IndexDef& index : m_def.indexes) {
            if (!hasIndex(index.name))
                addIndex(index.name, index.fields, index.options);
        }
        d->fixedCond = d->sql->filter(m_fixedFilter);
        d->filterCond = m_filtered ? d->sql->filter(m_filterText) : SqlCondition();
        if (m_filtered && d->filterCond.isEmpty())
            m_filtered = false;
        const QString index = m_indexName;
        d->key.clear();
        m_indexName.clear();
        if (!index.isEmpty())
            setIndexName(index);
    } catch (...) {
        m_state = TableState::Inactive;
        d->conn = nullptr;
        d->lock.reset();
        throw;
    }
    m_rangeActive = false;
    d->rangeCond = SqlCondition();
    d->keysValid = false;
    d->keys.clear();
    d->cache.clear();
    d->pos = 0;
    d->currentId = 0;
    d->masterDirty = m_master != nullptr;
    m_session->tableOpened(this);
    m_bof = true;
    m_eof = false;
    if (afterOpen)
        afterOpen(*this);
    m_bof = true;
    scrolled();
    if (!controlsDisabled()) {
        Q_EMIT stateChanged(m_state);
        Q_EMIT viewReset();
    }
}

void Table::close()
{
    if (!isOpen())
        return;
    if (m_state == TableState::Insert && !controlsDisabled())
        Q_EMIT rowRemoved(d->insertRow);
    m_state = TableState::Inactive;
    d->buffer = Row();
    d->keys.clear();
    d->keys.shrink_to_fit();
    d->cache.clear();
    d->keysValid = false;
    d->lock.reset();
    d->conn = nullptr;
    d->pos = -1;
    d->currentId = 0;
    m_bof = m_eof = true;
    if (m_session)
        m_session->tableClosed(this);
    notifyDetails();
    if (!controlsDisabled()) {
        Q_EMIT stateChanged(m_state);
        Q_EMIT viewReset();
    }
}

// ---- the view -----------------------------------------------------------------------------------------

void Table::requireOpen() const
{
    if (!isOpen())
        throw TableError(ErrorKind::NotOpen, QStringLiteral("Tabellen «%1» er ikke åpen").arg(m_def.name));
}

void Table::requireWritable() const
{
    requireOpen();
    if (m_readOnly)
        throw TableError(
            ErrorKind::ReadOnly,
            QStringLiteral("Tabellen «%1» er åpnet skrivebeskyttet og kan ikke endres").arg(m_def.name));
}

SqlCondition Table::viewCondition() const
{
    SqlCondition c = d->fixedCond;
    c.andWith(d->filterCond);
    c.andWith(d->rangeCond);
    c.andWith(d->masterCond);
    return c;
}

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

bool Table::bof() const
{
    if (isOpen() && !d->keysValid)
        const_cast<Table*>(this)->ensureRows(0);
    return m_bof;
}

bool Table::eof() const
{
    if (isOpen() && !d->keysValid)
        const_cast<Table*>(this)->ensureRows(0);
    return m_eof;
}

void Table::emitReset()
{
    if (!controlsDisabled())
        Q_EMIT viewReset();
}

void Table::scrolled()
{
    if (afterScroll)
        afterScroll(*this);
    notifyDetails();
    if (!controlsDisabled() && d->keysValid)
        Q_EMIT currentChanged(d->pos);
}

void Table::notifyDetails()
{
    for (Table* detail : d->details) {
        detail->d->masterDirty = true;
        if (!controlsDisabled() && detail->isOpen())
            detail->followMaster();
    }
}

void Table::followMaster()
{
    d->masterDirty = false;
    if (!m_master) {
        if (!d->masterCond.isEmpty()) {
            d->masterCond = SqlCondition();
            d->keysValid = false;
        }
        return;
    }
    QVariantList values;
    for (const QString& name : d->masterFields)
        values << (m_master->isOpen() ? m_master->field(name).value() : QVariant());
    if (values == d->masterValues && !d->masterCond.isEmpty())
        return;
    if (isEditing() && !leaveEdit())
        return;
    d->masterValues = values;
    SqlCondition cond;
    for (int i = 0; i < d->detailFields.size(); ++i) {
        const int f = d->sql->fieldIndex(d->detailFields.at(i));
        cond.andWith(d->sql->compare(f, CompareOp::Equal, SqlBuilder::coerce(d->sql->def(f), values.at(i))));
    }
    d->masterCond = cond;
    if (!isOpen())
        return;
    reloadView(true);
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

void Table::setBufferValue(int field, const QVariant& value)
{
    if (!isEditing())
        throw TableError(ErrorKind::State,
                         QStringLiteral("Tabellen «%1» er ikke i redigeringsmodus").arg(m_def.name));
    const FieldDef& def = m_def.fields.at(size_t(field));
    if (def.type == FieldType::Calculated)
        throw TableError(ErrorKind::State,
                         QStringLiteral("Feltet «%1» er beregnet og kan ikke endres").arg(def.name));
    const QVariant coerced = SqlBuilder::coerce(def, value);
    d->buffer.values[size_t(field)] = coerced;
    d->modified[size_t(field)] = true;
    if (!controlsDisabled())
        Q_EMIT rowChanged(currentRow());
    if (onFieldChange)
        onFieldChange(*m_fields[size_t(field)]);
}

// ---- navigation ---------------------------------------------------------------------------------------

bool Table::leaveEdit()
{
    if (!isEditing())
        return true;
    return post();
}

void Table::first()
{
    requireOpen();
    if (!leaveEdit())
        return;
    ensureRows(0);
    const bool empty = d->keys.empty();
    d->pos = empty ? -1 : 0;
    d->currentId = empty ? 0 : d->keys.front();
    m_bof = true;
    m_eof = empty;
    scrolled();
}

void Table::last()
{
    requireOpen();
    if (!leaveEdit())
        return;
    ensureKeys();
    const bool empty = d->keys.empty();
    d->pos = int(d->keys.size()) - 1;
    d->currentId = empty ? 0 : d->keys.back();
    m_eof = true;
    m_bof = empty;
    scrolled();
}

int Table::moveBy(int distance)
{
    requireOpen();
    if (!leaveEdit())
        return 0;
    ensureRows(0);
    if (!d->keysComplete && d->pos + distance >= int(d->keys.size()))
        ensureKeys();
    const int n = int(d->keys.size());
    if (n == 0) {
        m_bof = m_eof = true;
        return 0;
    }
    const int target = d->pos + distance;
    const int clamped = std::clamp(target, 0, n - 1);
    const int moved = clamped - d->pos;
    m_bof = target < 0;
    m_eof = target > n - 1;
    if (moved != 0) {
        d->pos = clamped;
        d->currentId = d->keys[size_t(clamped)];
        scrolled();
    }
    return moved;
}

void Table::next()
{
    moveBy(1);
}

void Table::prior()
{
    moveBy(-1);
}

bool Table::moveTo(int row)
{
    requireOpen();
    if (!leaveEdit())
        return false;
    ensureRows(std::max(row, 0));
    if (row < 0 || row >= int(d->keys.size()))
        return false;
    if (row != d->pos) {
        d->pos = row;
        d->currentId = d->keys[size_t(row)];
        m_bof = m_eof = false;
        scrolled();
    }
    return true;
}

bool Table::moveToId(qint64 id)
{
    ensureKeys();
    auto it = std::find(d->keys.begin(), d->keys.end(), id);
    if (it == d->keys.end()) {
        d->keysValid = false;
        ensureKeys();
        it = std::find(d->keys.begin(), d->keys.end(), id);
        if (it == d->keys.end())
            return false;
    }
    d->pos = int(it - d->keys.begin());
    d->currentId = id;
    m_bof = m_eof = false;
    scrolled();
    return true;
}

int Table::recordCount()
{
    if (!isOpen())
        return 0;
    ensureKeys();
    return int(d->keys.size());
}

bool Table::isEmpty()
{
    return recordCount() == 0 && m_state != TableState::Insert;
}

int Table::currentRow()
{
    if (!isOpen())
        return -1;
    if (m_state == TableState::Insert)
        return d->insertRow;
    ensureRows(std::max(d->pos, 0));
    return d->pos;
}

int Table::displayRowCount()
{
    return recordCount() + (m_state == TableState::Insert ? 1 : 0);
}

Bookmark Table::bookmark() const
{
    if (!isOpen() || m_state == TableState::Insert)
        return Bookmark();
    if (d->currentId == 0)
        const_cast<Table*>(this)->ensureRows(0);
    return Bookmark{d->currentId};
}

bool Table::gotoBookmark(const Bookmark& bookmark)
{
    requireOpen();
    if (!bookmark.isValid() || !leaveEdit())
        return false;
    return moveToId(bookmark.id);
}

void Table::refresh()
{
    requireOpen();
    if (!leaveEdit())
        return;
    reloadView(false);
}

// ---- finding ------------------------------------------------------------------------------------------

qint64 Table::firstIdWhere(const SqlCondition& extra)
{
    SqlCondition where = viewCondition();
    where.andWith(extra);
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(kId, d->from);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.sql;
    sql += QStringLiteral(" ORDER BY ") + d->sql->orderBy(d->key) + QStringLiteral(" LIMIT 1");
    const QVariant id = d->conn->scalar(sql, where.params);
    return id.isValid() ? id.toLongLong() : 0;
}

namespace {
TableError noIndex(const QString& table)
{
    return TableError(ErrorKind::UnknownIndex,
                      QStringLiteral("Tabellen «%1» har ingen gjeldende indeks å søke i").arg(table));
}
} // namespace

bool Table::findKey(const QVariantList& values)
{
    requireOpen();
    if (d->key.empty())
        throw noIndex(m_def.name);
    if (!leaveEdit())
        return false;
    ensureKeys();
    const qint64 id = firstIdWhere(d->sql->keyCompare(d->key, values, CompareOp::Equal));
    return id != 0 && moveToId(id);
}

void Table::findNearest(const QVariantList& values)
{
    requireOpen();
    if (d->key.empty())
        throw noIndex(m_def.name);
    if (!leaveEdit())
        return;
    ensureKeys();
    const qint64 id = firstIdWhere(d->sql->keyCompare(d->key, values, CompareOp::GreaterEqual));
    if (id == 0 || !moveToId(id))
        last();
}

bool Table::locate(const QStringList& fields, const QVariantList& values, int options)
{
    requireOpen();
    if (!leaveEdit())
        return false;
    SqlCondition cond;
    for (int i = 0; i < fields.size(); ++i) {
        const int f = field(fields.at(i)).index();
        const QVariant v = SqlBuilder::coerce(d->sql->def(f), values.value(i));
        cond.andWith(d->sql->compare(f, CompareOp::Equal, v, options & LocateCaseInsensitive,
                                     options & LocatePartialKey));
    }
    ensureKeys();
    const qint64 id = firstIdWhere(cond);
    return id != 0 && moveToId(id);
}

// ---- indexes ------------------------------------------------------------------------------------------

bool Table::hasIndex(const QString& name) const
{
    auto known = [&]() {
        for (const StoredIndex& index : d->indexes) {
            if (index.name.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    };
    if (known())
        return true;
    if (!d->conn)
        return false;
    d->indexes = d->conn->indexes(d->stored); // another program may have added it
    return known();
}

QStringList Table::indexNames() const
{
    if (d->conn)
        d->indexes = d->conn->indexes(d->stored);
    QStringList names;
    for (const StoredIndex& index : d->indexes)
        names << index.name;
    return names;
}

void Table::setIndexName(const QString& name)
{
    if (!isOpen()) {
        m_indexName = name;
        d->key.clear();
        return;
    }
    std::vector<KeyPart> key;
    QString found;
    if (!name.isEmpty()) {
        if (!hasIndex(name))
            throw TableError(
                ErrorKind::UnknownIndex,
                QStringLiteral("Indeksen «%1» finnes ikke for tabellen «%2»").arg(name, m_def.name));
        for (const StoredIndex& index : d->indexes) {
            if (index.name.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            found = index.name;
            for (const QString& f : index.fields) {
                const int i = d->sql->fieldIndex(f);
                if (i < 0)
                    throw TableError(
                        ErrorKind::UnknownField,
                        QStringLiteral("Indeksen «%1» bruker feltet «%2», som ikke finnes").arg(name, f));
                key.push_back(KeyPart{i, (index.options & IndexDescending) != 0,
                                      (index.options & IndexCaseInsensitive) != 0});
            }
        }
    }
    if (!leaveEdit())
        return;
    m_indexName = found;
    d->key = std::move(key);
    if (m_rangeActive) {
        m_rangeActive = false;
        d->rangeCond = SqlCondition();
    }
    reloadView(false);
}

void Table::setIndexFields(const QStringList& fields)
{
    std::vector<KeyPart> key;
    for (const QString& f : fields)
        key.push_back(KeyPart{field(f).index(), false, false});
    if (isOpen() && !leaveEdit())
        return;
    m_indexName.clear();
    d->key = std::move(key);
    if (isOpen()) {
        if (m_rangeActive) {
            m_rangeActive = false;
            d->rangeCond = SqlCondition();
        }
        reloadView(false);
    }
}

QStringList Table::indexFields() const
{
    QStringList names;
    for (const KeyPart& part : d->key)
        names << m_def.fields.at(size_t(part.field)).name;
    return names;
}

void Table::addIndex(const QString& name, const QStringList& fields, int options)
{
    requireOpen();
    if (name.trimmed().isEmpty() || fields.isEmpty())
        throw TableError(ErrorKind::UnknownIndex, QStringLiteral("En indeks må ha navn og felt"));
    for (const QString& f : fields)
        field(f);
    d->conn->addIndex(d->stored, StoredIndex{name, fields, options});
    d->indexes = d->conn->indexes(d->stored);
}

void Table::emptyTable()
{
    requireWritable();
    if (isEditing())
        cancel();
    d->conn->run(QStringLiteral("DELETE FROM %1").arg(d->from));
    reloadView(true);
}

// ---- filter and range ---------------------------------------------------------------------------------

void Table::checkFilter(const QString& text) const
{
    d->sql->filter(text);
}

void Table::setFilter(const QString& text)
{
    if (m_filtered) {
        const SqlCondition cond = d->sql->filter(text);
        if (isOpen() && !leaveEdit())
            return;
        m_filterText = text;
        d->filterCond = cond;
        if (isOpen())
            reloadView(true);
        return;
    }
    m_filterText = text;
}

void Table::setFiltered(bool on)
{
    if (on == m_filtered)
        return;
    SqlCondition cond;
    if (on)
        cond = d->sql->filter(m_filterText);
    if (isOpen() && !leaveEdit())
        return;
    m_filtered = on;
    d->filterCond = cond;
    if (isOpen())
        reloadView(true);
}

void Table::setFixedFilter(const QString& text)
{
    const SqlCondition cond = d->sql->filter(text);
    if (isOpen() && !leaveEdit())
        return;
    m_fixedFilter = text;
    d->fixedCond = cond;
    if (isOpen())
        reloadView(true);
}

void Table::setRangeStart(const QVariantList& values)
{
    d->rangeStart = values;
}

void Table::setRangeEnd(const QVariantList& values)
{
    d->rangeEnd = values;
}

void Table::applyRange()
{
    requireOpen();
    if (d->key.empty())
        throw noIndex(m_def.name);
    SqlCondition cond = d->sql->keyCompare(d->key, d->rangeStart, CompareOp::GreaterEqual);
    cond.andWith(d->sql->keyCompare(d->key, d->rangeEnd, CompareOp::LessEqual));
    if (!leaveEdit())
        return;
    d->rangeCond = cond;
    m_rangeActive = true;
    reloadView(true);
}

void Table::cancelRange()
{
    if (!m_rangeActive)
        return;
    if (isOpen() && !leaveEdit())
        return;
    m_rangeActive = false;
    d->rangeCond = SqlCondition();
    if (isOpen())
        reloadView(true);
}

// ---- master and detail --------------------------------------------------------------------------------

void Table::setMaster(Table* master, const QStringList& masterFields, const QStringList& detailFields)
{
    if (!master || masterFields.size() != detailFields.size() || masterFields.isEmpty())
        throw TableError(
            ErrorKind::State,
            QStringLiteral("Ugyldig kobling av tabellen «%1» til en hovedtabell").arg(m_def.name));
    for (const QString& f : masterFields)
        master->field(f);
    for (const QString& f : detailFields)
        field(f);
    clearMaster();
    m_master = master;
    master->d->details.push_back(this);
    d->masterFields = masterFields;
    d->detailFields = detailFields;
    d->masterValues.clear();
    d->masterCond = SqlCondition();
    d->masterDirty = true;
    if (isOpen())
        followMaster();
}

void Table::clearMaster()
{
    if (!m_master)
        return;
    auto& list = m_master->d->details;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    m_master = nullptr;
    d->masterFields.clear();
    d->detailFields.clear();
    d->masterDirty = true;
    if (isOpen())
        followMaster();
}

// ---- editing ------------------------------------------------------------------------------------------

bool Table::runBefore(const std::function<void(Table&)>& hook)
{
    if (!hook)
        return true;
    try {
        hook(*this);
    } catch (const Abort&) {
        return false;
    }
    return true;
}

bool Table::insert()
{
    requireWritable();
    if (m_state == TableState::Insert)
        return true;
    if (!leaveEdit())
        return false;
    return startNew(false);
}

bool Table::append()
{
    requireWritable();
    if (m_state == TableState::Insert)
        return true;
    if (!leaveEdit())
        return false;
    return startNew(true);
}

bool Table::startNew(bool atEnd)
{
    if (!runBefore(beforeInsert))
        return false;
    // Only a grid needs the exact row of the new record; without one, a stale view is not read again here.
    if (d->keysValid || isSignalConnected(QMetaMethod::fromSignal(&Table::rowInserted))) {
        ensureKeys();
        const int n = int(d->keys.size());
        d->insertRow = atEnd || d->pos < 0 ? n : d->pos;
    } else {
        d->insertRow = std::max(d->pos, 0) + (atEnd ? 1 : 0);
    }
    d->buffer = Row();
    d->buffer.values.resize(m_def.fields.size());
    d->modified.assign(m_def.fields.size(), false);
    for (size_t i = 0; i < m_def.fields.size(); ++i) {
        const FieldDef& def = m_def.fields[i];
        if (def.type != FieldType::Calculated && def.defaultValue.isValid())
            d->buffer.values[i] = SqlBuilder::coerce(def, def.defaultValue);
    }
    if (m_master) {
        for (int i = 0; i < d->detailFields.size(); ++i) {
            const int f = d->sql->fieldIndex(d->detailFields.at(i));
            d->buffer.values[size_t(f)] = SqlBuilder::coerce(
                d->sql->def(f),
                m_master->isOpen() ? m_master->field(d->masterFields.at(i)).value() : QVariant());
        }
    }
    m_state = TableState::Insert;
    if (!controlsDisabled()) {
        Q_EMIT rowInserted(d->insertRow);
        Q_EMIT stateChanged(m_state);
    }
    try {
        if (onNewRecord)
            onNewRecord(*this);
    } catch (const Abort&) {
        m_state = TableState::Browse;
        d->buffer = Row();
        if (!controlsDisabled()) {
            Q_EMIT rowRemoved(d->insertRow);
            Q_EMIT stateChanged(m_state);
        }
        return false;
    }
    // Whatever the new-record rule set counts as typed, so it is written.
    std::fill(d->modified.begin(), d->modified.end(), true);
    m_bof = m_eof = false;
    if (afterInsert)
        afterInsert(*this);
    scrolled();
    return true;
}

void Table::edit()
{
    requireWritable();
    if (isEditing())
        return;
    ensureKeys();
    if (d->pos < 0) {
        insert();
        return;
    }
    // Read the record afresh, so the edit starts from what is stored now.
    const int fieldCount = int(m_def.fields.size());
    Row fresh;
    d->conn->run(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(d->selectList, d->from, kId),
                 {d->currentId}, [&](const QSqlQuery& q) {
                     fresh.id = q.value(0).toLongLong();
                     fresh.version = q.value(1).toInt();
                     fresh.values.resize(size_t(fieldCount));
                     for (size_t i = 0; i < d->storedFields.size(); ++i) {
                         const int f = d->storedFields[i];
                         fresh.values[size_t(f)] =
                             SqlBuilder::fromSql(m_def.fields[size_t(f)].type, q.value(int(i) + 2));
                     }
                 });
    if (fresh.id == 0)
        throw TableError(
            ErrorKind::Deleted,
            QStringLiteral("Posten er slettet av en annen bruker. Trykk «Frisk opp» for å lese tabellen "
                           "på nytt."));
    d->cache[fresh.id] = fresh;
    d->buffer = fresh;
    d->modified.assign(m_def.fields.size(), false);
    m_state = TableState::Edit;
    if (!controlsDisabled()) {
        Q_EMIT stateChanged(m_state);
        Q_EMIT rowChanged(d->pos);
    }
}

void Table::throwChanged(qint64 id)
{
    const QVariant exists =
        d->conn->scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(d->from, kId), {id});
    if (exists.isValid())
        throw TableError(
            ErrorKind::Conflict,
            QStringLiteral("Posten er endret av en annen bruker etter at du begynte å redigere. Endringen "
                           "din er ikke lagret; avbryt og frisk opp for å se den nye posten."));
    throw TableError(
        ErrorKind::Deleted,
        QStringLiteral("Posten er slettet av en annen bruker etter at du begynte å redigere. Endringen din "
                       "er ikke lagret."));
}

bool Table::post()
{
    requireOpen();
    if (!isEditing())
        return true;
    if (!runBefore(beforePost))
        return false;
    for (size_t i = 0; i < m_def.fields.size(); ++i) {
        const FieldDef& def = m_def.fields[i];
        if (!def.required || def.type == FieldType::Calculated)
            continue;
        const QVariant& v = d->buffer.values[i];
        if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()))
            throw TableError(ErrorKind::Required,
                             QStringLiteral("Feltet «%1» må ha en verdi").arg(m_fields[i]->displayLabel()));
    }
    const bool inserting = m_state == TableState::Insert;
    const int row = inserting ? d->insertRow : d->pos;
    bool reshaped = true;
    if (inserting)
        writeInsert();
    else
        reshaped = writeUpdate();
    m_state = TableState::Browse;
    if (!controlsDisabled()) {
        Q_EMIT stateChanged(m_state);
        if (d->keysValid && !reshaped)
            Q_EMIT rowChanged(row);
        else
            Q_EMIT viewReset();
    }
    if (afterPost)
        afterPost(*this);
    notifyDetails();
    return true;
}

void Table::writeInsert()
{
    QStringList columns;
    QStringList marks;
    for (int f : d->storedFields) {
        columns << d->sql->column(f);
        marks << QStringLiteral("?");
    }
    QStringList numbers = d->uniqueNumbers;
    for (const FieldDef& def : m_def.fields) {
        if (def.type == FieldType::AutoInc && !numbers.contains(def.name, Qt::CaseInsensitive))
            numbers << def.name;
    }
    Connection& conn = *d->conn;
    const Row saved = d->buffer;
    conn.begin();
    try {
        for (const QString& name : numbers) {
            const int f = d->sql->fieldIndex(name);
            conn.lockNumber(d->stored, m_def.fields[size_t(f)].name);
            QVariant& value = d->buffer.values[size_t(f)];
            bool taken = value.isNull() || value.toDouble() == 0;
            if (!taken) {
                taken =
                    conn.scalar(
                            QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(d->from, d->sql->column(f)),
                            {SqlBuilder::toSql(m_def.fields[size_t(f)].type, value)})
                        .isValid();
            }
            if (taken)
                value = SqlBuilder::coerce(m_def.fields[size_t(f)], nextNumber(m_def.fields[size_t(f)].name));
        }
        QVariantList params;
        for (int f : d->storedFields)
            params << SqlBuilder::toSql(m_def.fields[size_t(f)].type, d->buffer.values[size_t(f)]);
        const QVariant id = conn.scalar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                                            .arg(d->from, columns.join(u", "), marks.join(u", "), kId),
                                        params);
        conn.commit();
        d->buffer.id = id.toLongLong();
        d->buffer.version = 1;
    } catch (...) {
        conn.rollback();
        d->buffer = saved;
        throw;
    }
    d->cache[d->buffer.id] = d->buffer;
    d->currentId = d->buffer.id;
    d->pos = d->insertRow;
    // Without a grid nothing needs the new record's row now: the keys are read again when next needed, so
    // a run of appends costs no query beyond its inserts.
    if (isSignalConnected(QMetaMethod::fromSignal(&Table::rowInserted)))
        placePosted(-1, d->insertRow);
    else
        d->keysValid = false;
}

bool Table::writeUpdate()
{
    QStringList sets;
    QVariantList params;
    for (int f : d->storedFields) {
        if (!d->modified[size_t(f)])
            continue;
        sets << d->sql->column(f) + QStringLiteral(" = ?");
        params << SqlBuilder::toSql(m_def.fields[size_t(f)].type, d->buffer.values[size_t(f)]);
    }
    if (sets.isEmpty())
        return false;
    sets << kVersion + QStringLiteral(" = ") + kVersion + QStringLiteral(" + 1");
    params << d->buffer.id << d->buffer.version;
    const int n = d->conn->runCount(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? AND %4 = ?")
                                        .arg(d->from, sets.join(u", "), kId, kVersion),
                                    params);
    if (n == 0)
        throwChanged(d->buffer.id);
    d->buffer.version += 1;
    d->cache[d->buffer.id] = d->buffer;
    // A record whose order and view fields are as they were stays where it is.
    if (!viewDependsOn(d->modified))
        return false;
    return !placePosted(d->pos, d->pos);
}

namespace {
// Marks the fields a filter compares; false when it names a field the table does not know.
bool markFilterFields(const FilterNode& node, const SqlBuilder& sql, std::vector<bool>& used)
{
    for (const auto& child : node.children) {
        if (!markFilterFields(*child, sql, used))
            return false;
    }
    if (node.kind != FilterNode::Compare)
        return true;
    for (const FilterOperand* side : {&node.left, &node.right}) {
        if (side->kind != FilterOperand::Field)
            continue;
        const int f = sql.fieldIndex(side->text);
        if (f < 0)
            return false;
        used[size_t(f)] = true;
    }
    return true;
}
} // namespace

bool Table::viewDependsOn(const std::vector<bool>& fields) const
{
    std::vector<bool> used(m_def.fields.size(), false);
    for (const KeyPart& part : d->key) // the order, and the range on it
        used[size_t(part.field)] = true;
    for (const QString& name : d->detailFields) {
        const int f = d->sql->fieldIndex(name);
        if (f < 0)
            return true;
        used[size_t(f)] = true;
    }
    QStringList filters;
    if (!d->fixedCond.isEmpty())
        filters << m_fixedFilter;
    if (!d->filterCond.isEmpty())
        filters << m_filterText;
    try {
        for (const QString& text : filters) {
            if (!markFilterFields(*FilterParser::parse(text), *d->sql, used))
                return true;
        }
    } catch (const TableError&) {
        return true;
    }
    for (size_t f = 0; f < fields.size() && f < used.size(); ++f) {
        if (fields[f] && used[f])
            return true;
    }
    return false;
}

// Puts the posted current record (taken from oldRow, or new when -1) at its place among the view's keys:
// one query tells whether it is in the view, and a binary search over the keys asks the database which of
// two records comes first, so the order is exactly the one a full read gives. A record that left the view
// leaves the cursor on the row where it was. The keys are instead read again when next needed when they
// were not all read or the view is about to follow its master. True when the record kept its row.
bool Table::placePosted(int oldRow, int fallbackRow)
{
    const qint64 id = d->currentId;
    auto readAgain = [&] {
        d->keysValid = false;
        return false;
    };
    if (!d->keysValid || !d->keysComplete || d->masterDirty || id == 0)
        return readAgain();
    if (oldRow >= 0) {
        if (oldRow >= int(d->keys.size()) || d->keys[size_t(oldRow)] != id)
            return readAgain();
        d->keys.erase(d->keys.begin() + oldRow);
    }
    SqlCondition inView{kId + QStringLiteral(" = ?"), {id}};
    inView.andWith(viewCondition());
    const bool member =
        d->conn->scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(d->from, inView.sql), inView.params)
            .isValid();
    const int n = int(d->keys.size());
    if (!member) {
        d->pos = n == 0 ? -1 : std::clamp(fallbackRow, 0, n - 1);
        d->currentId = d->pos >= 0 ? d->keys[size_t(d->pos)] : 0;
        if (n == 0)
            m_bof = m_eof = true;
        return false;
    }
    const QString firstOfTwo = QStringLiteral("SELECT %1 FROM %2 WHERE %1 IN (?, ?) ORDER BY %3 LIMIT 1")
                                   .arg(kId, d->from, d->sql->orderBy(d->key));
    auto precedes = [&](qint64 a, qint64 b) { return d->conn->scalar(firstOfTwo, {a, b}).toLongLong() == a; };
    // Most records stay where they were (or go where the new record was shown): try that place first.
    const int hint = std::clamp(fallbackRow, 0, n);
    int low = 0;
    int high = n;
    if (hint > 0 && !precedes(d->keys[size_t(hint - 1)], id))
        high = hint - 1;
    else if (hint < n && !precedes(id, d->keys[size_t(hint)]))
        low = hint + 1;
    else
        low = high = hint;
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (precedes(d->keys[size_t(mid)], id))
            low = mid + 1;
        else
            high = mid;
    }
    d->keys.insert(d->keys.begin() + low, id);
    d->pos = low;
    return low == oldRow;
}

bool Table::cancel()
{
    if (!isEditing())
        return true;
    if (!runBefore(beforeCancel))
        return false;
    const bool wasInsert = m_state == TableState::Insert;
    m_state = TableState::Browse;
    d->buffer = Row();
    if (!controlsDisabled()) {
        if (wasInsert)
            Q_EMIT rowRemoved(d->insertRow);
        else
            Q_EMIT rowChanged(d->pos);
        Q_EMIT stateChanged(m_state);
    }
    if (wasInsert)
        scrolled();
    return true;
}

bool Table::remove()
{
    requireOpen();
    if (m_state == TableState::Insert)
        return cancel();
    requireWritable();
    if (m_state == TableState::Edit) {
        m_state = TableState::Browse;
        d->buffer = Row();
    }
    ensureKeys();
    if (d->pos < 0)
        throw TableError(ErrorKind::State, QStringLiteral("Tabellen «%1» er tom").arg(m_def.name));
    if (!runBefore(beforeDelete))
        return false;
    const int row = d->pos;
    const qint64 id = d->currentId;
    int version = 0;
    auto it = d->cache.find(id);
    if (it == d->cache.end()) {
        fetchPageAt(row);
        it = d->cache.find(id);
    }
    if (it == d->cache.end())
        throwChanged(id);
    version = it->second.version;
    const int n = d->conn->runCount(
        QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 = ?").arg(d->from, kId, kVersion), {id, version});
    if (n == 0)
        throwChanged(id);
    d->cache.erase(id);
    d->keys.erase(d->keys.begin() + row);
    const int count = int(d->keys.size());
    d->pos = count == 0 ? -1 : std::min(row, count - 1);
    d->currentId = d->pos >= 0 ? d->keys[size_t(d->pos)] : 0;
    m_bof = d->pos <= 0;
    m_eof = count == 0 || (row >= count);
    if (!controlsDisabled())
        Q_EMIT rowRemoved(row);
    if (afterDelete)
        afterDelete(*this);
    scrolled();
    return true;
}

// ---- fields -------------------------------------------------------------------------------------------

Field& Table::field(int index)
{
    if (index < 0 || index >= fieldCount())
        throw TableError(ErrorKind::UnknownField,
                         QStringLiteral("Tabellen «%1» har ikke felt nr. %2").arg(m_def.name).arg(index + 1));
    return *m_fields[size_t(index)];
}

const Field& Table::field(int index) const
{
    return const_cast<Table*>(this)->field(index);
}

Field* Table::findField(const QString& name)
{
    const int index = d->sql ? d->sql->fieldIndex(name) : -1;
    return index < 0 ? nullptr : m_fields[size_t(index)].get();
}

Field& Table::field(const QString& name)
{
    Field* f = findField(name);
    if (!f)
        throw TableError(ErrorKind::UnknownField,
                         QStringLiteral("Feltet «%1» finnes ikke i tabellen «%2»").arg(name, m_def.name));
    return *f;
}

const Field& Table::field(const QString& name) const
{
    return const_cast<Table*>(this)->field(name);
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

// ---- set-based helpers --------------------------------------------------------------------------------

std::vector<double> Table::sum(const QStringList& fields, const QString& extraFilter)
{
    requireOpen();
    QStringList parts;
    for (const QString& name : fields) {
        const Field& f = field(name);
        if (!f.isNumeric())
            throw TableError(ErrorKind::Value,
                             QStringLiteral("Feltet «%1» er ikke et tallfelt").arg(f.name()));
        parts << QStringLiteral("SUM(%1)").arg(d->sql->column(f.index()));
    }
    SqlCondition where = viewCondition();
    where.andWith(d->sql->filter(extraFilter));
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(parts.join(u", "), d->from);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.sql;
    std::vector<double> result(size_t(fields.size()), 0.0);
    d->conn->run(sql, where.params, [&](const QSqlQuery& q) {
        for (int i = 0; i < fields.size(); ++i)
            result[size_t(i)] = q.value(i).toDouble();
    });
    return result;
}

int Table::count(const QString& extraFilter)
{
    requireOpen();
    if (extraFilter.isEmpty() && d->keysValid && d->keysComplete)
        return int(d->keys.size());
    SqlCondition where = viewCondition();
    where.andWith(d->sql->filter(extraFilter));
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1").arg(d->from);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.sql;
    return d->conn->scalar(sql, where.params).toInt();
}

QVariant Table::maxValue(const QString& name, const QString& extraFilter)
{
    requireOpen();
    const Field& f = field(name);
    SqlCondition where = viewCondition();
    where.andWith(d->sql->filter(extraFilter));
    QString sql = QStringLiteral("SELECT MAX(%1) FROM %2").arg(d->sql->column(f.index()), d->from);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.sql;
    return SqlBuilder::fromSql(f.type(), d->conn->scalar(sql, where.params));
}

double Table::nextNumber(const QString& name)
{
    requireOpen();
    const Field& f = field(name);
    if (!f.isNumeric())
        throw TableError(ErrorKind::Value, QStringLiteral("Feltet «%1» er ikke et tallfelt").arg(f.name()));
    const QVariant top =
        d->conn->scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(d->sql->column(f.index()), d->from));
    return (top.isNull() ? 0.0 : std::floor(top.toDouble())) + 1.0;
}

void Table::setUniqueNumber(const QString& name)
{
    const Field& f = field(name);
    if (!f.isNumeric())
        throw TableError(ErrorKind::Value, QStringLiteral("Feltet «%1» er ikke et tallfelt").arg(f.name()));
    if (!d->uniqueNumbers.contains(f.name()))
        d->uniqueNumbers << f.name();
}

// ---- bound controls -----------------------------------------------------------------------------------

void Table::disableControls()
{
    ++m_disabled;
}

void Table::enableControls()
{
    if (m_disabled == 0 || --m_disabled > 0)
        return;
    if (isOpen())
        notifyDetails();
    Q_EMIT viewReset();
    if (isOpen() && d->keysValid)
        Q_EMIT currentChanged(currentRow());
}

} // namespace tav::table
