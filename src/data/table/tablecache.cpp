#include "table.h"

#include "resultrow.h"
#include "tableerror.h"
#include "tableprivate.h"

#include <QSqlQuery>

#include <algorithm>
#include <numeric>
#include <optional>
#include <utility>

namespace tav::table {

// The view's ordered keys and the cache of records read in pages.

namespace {

constexpr int kPageSize = 100;       // records fetched per round trip
constexpr size_t kCacheLimit = 3000; // records kept; past this the cache starts afresh
constexpr int kFirstRecords = 1000;  // records read whole when a view is opened; a shorter view is read once
constexpr int kKeyWindow = 1000; // keys read at a time on each side of a known one, past the first records
constexpr size_t kKeyChunksHeld = 256; // stretches of keys kept (a quarter of a million), the far ones let go
// A walk's key windows double up to this many: where the database sorts the view under its limit (a filter
// on one index, the order by another), each window costs a pass over the rest of the view, so windows of
// a fixed size made a walk of a long view quadratic.
constexpr int kWalkWindowMax = 64 * kKeyWindow;
// A view counted on opening to at least this many records (a grid shows it a page at a time) is counted
// again on the second connection while a window shows it; a shorter one is counted at once.
constexpr qint64 kLateCountFrom = 20000;

} // namespace

void Table::ensureRows(int row)
{
    requireOpen();
    if (d->masterDirty)
        followMaster();
    if (!d->keysValid)
        readView();
    if (d->keysComplete() || (!d->countKnown && row < int(d->keys.size())))
        return;
    if (!d->countKnown)
        recountView();
    d->keys.dropFar(size_t(std::max(row, 0)), size_t(std::max(d->pos, 0)), kKeyChunksHeld);
    auto hole = [&] { return row >= 0 && row < int(d->keys.size()) && d->keys[size_t(row)] == 0; };
    if (hole())
        readKeyWindow(row);
    // A hole the read could not fill means other programs changed the view: it is counted again (rows
    // counted from the end are renumbered by the exact count).
    if (hole()) {
        if (d->lateCount)
            settleCount();
        else
            recountView();
        if (hole())
            readKeyWindow(row);
    }
}

qint64 Table::keyAt(int row)
{
    ensureRows(row);
    return row >= 0 && row < int(d->keys.size()) ? d->keys[size_t(row)] : 0;
}

int Table::viewCount()
{
    settleCount();
    ensureRows(0);
    if (!d->countKnown)
        countView();
    return int(d->keys.size());
}

// Standing on the first record of a view read anew, its first records are enough: a long view's other
// keys are read in windows as the cursor or a grid gets to them. Elsewhere the cursor keeps its record
// (or its row, when the record left the view), its row found by counting the records from it on.
void Table::readView()
{
    d->firstPutOff = false;
    if (d->currentId == 0 && d->pos <= 0)
        readFirstRecords();
    else
        recountView();
}

void Table::recountView()
{
    const qint64 id = d->currentId;
    startView();
    const int n = int(d->keys.size());
    const int row = id != 0 && n > 0 ? rowOfId(id) : -1;
    if (row >= 0) {
        placeKey(row, id);
        return;
    }
    d->pos = n == 0 ? -1 : std::clamp(d->pos, 0, n - 1);
    d->currentId = 0;
    if (n == 0) {
        m_bof = m_eof = true;
        return;
    }
    readKeyWindow(d->pos);
    d->currentId = d->keys[size_t(d->pos)];
}

// Takes the view as valid with only its size known; every key a hole to be read when needed.
void Table::startView()
{
    // Rows a grid shows by a count that was to come late are told how far the exact one moved them.
    const std::optional<qint64> shown = d->lateCount ? std::optional<qint64>(d->keys.size()) : std::nullopt;
    dropLateCount();
    d->keys.clear();
    d->walkedWindows = 0;
    d->keysValid = true;
    d->countKnown = false;
    countView();
    if (shown && qint64(d->keys.size()) != *shown && !controlsDisabled())
        Q_EMIT rowsRenumbered(int(qint64(d->keys.size()) - *shown));
}

void Table::countView()
{
    dropLateCount();
    const SqlCondition where = viewCondition();
    const QString sql = SqlBuilder::select(SqlBuilder::countAll(), d->from, where);
    std::optional<qint64> n;
    if (const std::shared_ptr<AheadCount> ahead = std::exchange(d->aheadCount, nullptr);
        ahead && d->aheadFor.sql == sql && d->aheadFor.params == where.params) {
        n = d->conn->takeAheadCount(*ahead);
        // Stale (something was committed since): that count still places the rows from the end while
        // the exact one is taken beside the window.
        std::optional<qint64> earlier;
        if (!n) {
            const std::lock_guard lock(ahead->mutex);
            if (ahead->done && ahead->ok)
                earlier = ahead->count;
        }
        if (earlier && countLate(*earlier, where))
            return;
    }
    d->keys.resize(size_t(n ? *n : d->conn->scalar(sql, where.params).toLongLong()));
    d->countKnown = true;
}

// A long view's count is the dearest part of its first read on a server: begun on opening on a second
// connection, it is often ready when a window first shows the view. A detail view waits for its master.
void Table::countAhead()
{
    d->aheadCount.reset();
    if (!m_countAhead || d->masterDirty || d->conn->dialect() != Dialect::Postgres)
        return;
    const SqlCondition where = viewCondition();
    d->aheadFor = {SqlBuilder::select(SqlBuilder::countAll(), d->from, where), where.params};
    d->aheadCount =
        d->conn->countAhead(SqlBuilder::select(SqlBuilder::countAndSnapshot(), d->from, where), where.params);
}

bool Table::countLate(qint64 earlier, const SqlCondition& where)
{
    if (earlier < kLateCountFrom)
        return false;
    std::shared_ptr<AheadCount> late =
        d->conn->countAhead(SqlBuilder::select(SqlBuilder::countAndSnapshot(), d->from, where), where.params);
    if (!late)
        return false;
    d->lateFor = {SqlBuilder::select(SqlBuilder::countAll(), d->from, where), where.params};
    d->keys.resize(size_t(earlier));
    d->countKnown = true;
    d->lateCount = late;
    // The worker's thread only posts the news; the table takes the count on its own thread.
    auto tell = [this, weak = std::weak_ptr<AheadCount>(late)] {
        QMetaObject::invokeMethod(
            this, [this, weak] { lateCountArrived(weak); }, Qt::QueuedConnection);
    };
    const std::lock_guard lock(late->mutex);
    if (late->done)
        tell();
    else
        late->onDone = tell;
    return true;
}

void Table::dropLateCount()
{
    if (const std::shared_ptr<AheadCount> late = std::exchange(d->lateCount, nullptr)) {
        const std::lock_guard lock(late->mutex);
        late->onDone = nullptr;
    }
}

void Table::lateCountArrived(const std::weak_ptr<AheadCount>& count)
{
    if (d->lateCount && d->lateCount == count.lock())
        Q_EMIT countArrived();
}

bool Table::countPending() const
{
    return d->lateCount != nullptr;
}

void Table::settleCount()
{
    const std::shared_ptr<AheadCount> late = d->lateCount;
    if (!late)
        return;
    late->wait();
    dropLateCount();
    qint64 exact = late->count;
    if (!late->ok) {
        // The second connection could not count: this one does.
        try {
            exact = d->conn->scalar(d->lateFor.sql, d->lateFor.params).toLongLong();
        } catch (const TableError&) {
            d->keysValid = false;
            throw;
        }
    }
    renumber(int(exact - qint64(d->keys.size())));
}

// The rows were counted from the end: each moves by what the exact count adds, the cursor with them.
void Table::renumber(int delta)
{
    if (delta == 0)
        return;
    d->keys.shift(delta);
    const int n = int(d->keys.size());
    if (d->pos >= 0)
        d->pos = n == 0 ? -1 : std::clamp(d->pos + delta, 0, n - 1);
    if (m_state == TableState::Insert)
        d->insertRow = std::clamp(d->insertRow + delta, 0, n);
    if (!controlsDisabled())
        Q_EMIT rowsRenumbered(delta);
}

bool Table::anchored(int row) const
{
    const int n = int(d->keys.size());
    for (int r = std::max(0, row - kKeyWindow); r < n && r <= row + kKeyWindow; ++r) {
        if (d->keys[size_t(r)] != 0)
            return true;
    }
    return false;
}

// Rows counted from the end are right near the end and near the keys read; the first rows, and a row
// far from any key read, take the exact count first.
void Table::settleBefore(int row)
{
    if (d->lateCount &&
        (row <= 0 || (row < int(d->keys.size()) && d->keys[size_t(row)] == 0 && !anchored(row))))
        settleCount();
}

void Table::placeKey(int row, qint64 id)
{
    if (d->keys[size_t(row)] == 0)
        d->keys.set(size_t(row), id);
    d->pos = row;
    d->currentId = id;
    readKeysAround(row);
}

std::vector<qint64> Table::selectKeys(const SqlCondition& extra, bool reversed, int limit, int offset)
{
    SqlCondition where = viewCondition();
    where.andWith(extra);
    const QString sql =
        SqlBuilder::select(kId, d->from, where, d->sql->orderBy(d->key, reversed), limit, offset);
    std::vector<qint64> keys;
    keys.reserve(size_t(limit));
    d->conn->read(sql, where.params, [&](const ResultRow& cells) { keys.push_back(cells.integer(0)); });
    return keys;
}

// Fills holes from row on, a step of -1 going backwards; keys already known stay.
void Table::fillKeys(int row, int step, const std::vector<qint64>& keys)
{
    const int n = int(d->keys.size());
    for (qint64 id : keys) {
        if (row < 0 || row >= n)
            break;
        if (d->keys[size_t(row)] == 0)
            d->keys.set(size_t(row), id);
        row += step;
    }
}

SqlCondition Table::beyond(qint64 id, Beyond side, bool* inView)
{
    // Which of the record's order values are empty decides the form of the comparison.
    std::vector<bool> empty(d->key.size(), false);
    SqlCondition where = viewCondition();
    where.andWith(SqlBuilder::idIs(id));
    *inView = false;
    d->conn->run(SqlBuilder::select(d->sql->orderValuesEmpty(d->key), d->from, where), where.params,
                 [&](const QSqlQuery& q) {
                     *inView = true;
                     for (size_t i = 0; i < d->key.size(); ++i)
                         empty[i] = q.value(int(i)).toInt() != 0;
                 });
    return d->sql->beyondRecord(d->key, empty, d->from, id, side);
}

int Table::rowOfId(qint64 id)
{
    const int fromHere = countFrom(id);
    if (fromHere < 0)
        return -1;
    const int row = int(d->keys.size()) - fromHere;
    return row >= 0 && row < int(d->keys.size()) ? row : -1;
}

int Table::countFrom(qint64 id)
{
    bool inView = false;
    const SqlCondition atOrAfter = beyond(id, Beyond::AtOrAfter, &inView);
    if (!inView)
        return -1;
    // Counting from the record on lets an index on the first order field find the range at once.
    SqlCondition where = viewCondition();
    where.andWith(atOrAfter);
    return d->conn->scalar(SqlBuilder::select(SqlBuilder::countAll(), d->from, where), where.params).toInt();
}

// The keys of a window around a known row, read from that record on both sides.
void Table::readKeysAround(int row)
{
    const int n = int(d->keys.size());
    const qint64 id = d->keys[size_t(row)];
    bool inView = false;
    if (row + 1 < n && d->keys[size_t(row + 1)] == 0)
        fillKeys(row + 1, 1, selectKeys(beyond(id, Beyond::After, &inView), false, kKeyWindow, 0));
    if (row > 0 && d->keys[size_t(row - 1)] == 0)
        readBefore(row, kKeyWindow);
}

// The keys of the rows before a known one: from the start when that is nearer, else back from it.
void Table::readBefore(int row, int count)
{
    const int first = std::max(0, row - count);
    // Rows counted from the end are read back from the known one, never by their number from the start.
    if (!d->lateCount && first < int(d->keys.size()) - row) {
        fillKeys(first, 1, selectKeys(SqlCondition(), false, row - first, first));
        return;
    }
    bool inView = false;
    fillKeys(row - 1, -1,
             selectKeys(beyond(d->keys[size_t(row)], Beyond::Before, &inView), true, row - first, 0));
}

void Table::readKeyWindow(int row)
{
    const int n = int(d->keys.size());
    // A known key shortly before or after the hole anchors the read; else the window is counted to.
    const int walked = std::exchange(d->walkedWindows, 0);
    for (int a = row - 1; a >= 0 && a >= row - kKeyWindow; --a) {
        if (d->keys[size_t(a)] == 0)
            continue;
        // The hole just after a known key: a walk going on reads twice as far as the window before.
        const int window =
            a == row - 1 ? std::min(kKeyWindow << std::min(walked, 6), kWalkWindowMax) : kKeyWindow;
        d->walkedWindows = a == row - 1 ? walked + 1 : 0;
        bool inView = false;
        fillKeys(a + 1, 1,
                 selectKeys(beyond(d->keys[size_t(a)], Beyond::After, &inView), false, row - a + window, 0));
        return;
    }
    for (int b = row + 1; b < n && b <= row + kKeyWindow; ++b) {
        if (d->keys[size_t(b)] != 0) {
            readBefore(b, b - row + kKeyWindow);
            return;
        }
    }
    const int start = std::max(0, row - kKeyWindow / 2);
    const int count = std::min(kKeyWindow, n - start);
    if (d->lateCount)
        fillKeys(start + count - 1, -1, selectKeys(SqlCondition(), true, count, n - start - count));
    else
        fillKeys(start, 1, selectKeys(SqlCondition(), false, count, start));
}

// The last keys of the view, read from its end.
void Table::readLastKeys()
{
    const int n = int(d->keys.size());
    if (n > 0 && d->keys[size_t(n - 1)] == 0)
        fillKeys(n - 1, -1, selectKeys(SqlCondition(), true, std::min(n, kKeyWindow), 0));
}

bool Table::viewHasRecords()
{
    requireOpen();
    if (d->masterDirty)
        followMaster();
    if (d->keysValid && (d->countKnown || !d->keys.empty()))
        return !d->keys.empty();
    const SqlCondition where = viewCondition();
    // Read as the records are, so SQLite steps its statement without the driver's query around it.
    bool found = false;
    d->conn->read(SqlBuilder::select(QStringLiteral("1"), d->from, where, QString(), 1), where.params,
                  [&](const ResultRow&) { found = true; });
    return found;
}

void Table::readFirstRecords()
{
    dropLateCount();
    const SqlCondition where = viewCondition();
    std::shared_ptr<const std::vector<bool>> held;
    const QString columns = recordColumns(false, &held);
    if (d->cache.size() > kCacheLimit - size_t(kFirstRecords))
        d->cache.clear();
    std::vector<qint64> keys;
    // SQLite sorts dearly under a limit (each row into a temporary tree): when the table's last view fitted
    // in one read, this one is read unordered first and, when it fits too, put in the key's order here.
    auto readUnordered = [&]() {
        std::vector<Row> rows;
        std::vector<OrderValue> order; // each row's order values in turn
        std::string bytes;             // their text
        rows.reserve(64);
        const size_t parts = d->key.size();
        order.reserve(64 * parts);
        int orderColumn = 2; // the order values follow the record's columns
        for (int f : d->storedFields)
            orderColumn += !held || (*held)[size_t(f)] ? 1 : 0;
        const QString sql = SqlBuilder::select(columns + QStringLiteral(", ") + d->sql->orderValues(d->key),
                                               d->from, where, QString(), kFirstRecords + 1);
        d->conn->read(sql, where.params, [&](const ResultRow& cells) {
            rows.push_back(readRow(cells, held));
            for (size_t i = 0; i < parts; ++i)
                order.push_back(cells.orderValue(orderColumn + int(i), bytes));
        });
        if (rows.size() > size_t(kFirstRecords))
            return false;
        std::vector<size_t> sorted(rows.size());
        std::iota(sorted.begin(), sorted.end(), size_t(0));
        std::sort(sorted.begin(), sorted.end(), [&](size_t a, size_t b) {
            for (size_t i = 0; i < parts; ++i) {
                const int c = compareOrderValues(order[a * parts + i], order[b * parts + i], bytes);
                if (c != 0)
                    return d->key[i].descending ? c > 0 : c < 0;
            }
            return rows[a].id < rows[b].id;
        });
        keys.reserve(rows.size());
        for (size_t i : sorted) {
            keys.push_back(rows[i].id);
            d->cache.insert_or_assign(rows[i].id, std::move(rows[i]));
        }
        return true;
    };
    if (!d->lastViewFitted || d->conn->dialect() != Dialect::Sqlite || d->key.empty() || !readUnordered()) {
        const QString sql =
            SqlBuilder::select(columns, d->from, where, d->sql->orderBy(d->key), kFirstRecords + 1);
        d->conn->read(sql, where.params, [&](const ResultRow& cells) {
            Row r = readRow(cells, held);
            keys.push_back(r.id);
            d->cache.insert_or_assign(r.id, std::move(r));
        });
    }
    d->countKnown = int(keys.size()) <= kFirstRecords;
    d->lastViewFitted = d->countKnown;
    d->keys.assign(keys);
    d->keysValid = true;
    const bool empty = d->keys.empty();
    d->pos = empty ? -1 : 0;
    d->currentId = empty ? 0 : d->keys[0];
    if (empty)
        m_bof = m_eof = true;
}

void Table::reloadView(bool toFirst)
{
    requireOpen();
    // The keys are read when something first needs them, so switching a filter off and on reads only once.
    dropLateCount();
    d->keysValid = false;
    d->firstPutOff = false;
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

void Table::fetchPageAt(int row, bool whole)
{
    ensureRows(row);
    const int n = int(d->keys.size());
    if (row < 0 || row >= n)
        return;
    if (d->cache.size() > kCacheLimit)
        d->cache.clear();
    const int start = row - row % kPageSize;
    QVariantList ids;
    for (int i = 0; i < kPageSize; ++i)
        ids << (start + i < n ? d->keys[size_t(start + i)] : qint64(0));
    const SqlCondition page = SqlBuilder::idIn(ids);
    std::shared_ptr<const std::vector<bool>> held;
    d->conn->read(SqlBuilder::select(recordColumns(whole, &held), d->from, page), page.params,
                  [&](const ResultRow& cells) {
                      Row r = readRow(cells, held);
                      d->cache[r.id] = std::move(r);
                  });
}

// Once the program has read fields of this table's records, the records are read with only those
// fields: walking a view reads a few of many, and SQLite then neither sorts nor hands over the rest.
QString Table::recordColumns(bool whole, std::shared_ptr<const std::vector<bool>>* held)
{
    held->reset();
    size_t wanted = 0;
    for (int f : d->storedFields)
        wanted += d->fieldsRead[size_t(f)] ? 1 : 0;
    if (whole || wanted == 0 || wanted == d->storedFields.size())
        return d->selectList;
    if (!d->narrowFields || *d->narrowFields != d->fieldsRead) {
        QStringList columns{kId, kVersion};
        for (int f : d->storedFields) {
            if (d->fieldsRead[size_t(f)])
                columns << d->fieldSelect[size_t(f)];
        }
        d->narrowFields = std::make_shared<const std::vector<bool>>(d->fieldsRead);
        d->narrowList = columns.join(u", ");
    }
    *held = d->narrowFields;
    return d->narrowList;
}

TableRow Table::readRow(const ResultRow& cells, const std::shared_ptr<const std::vector<bool>>& held) const
{
    Row r;
    r.id = cells.integer(0);
    r.version = int(cells.integer(1));
    r.readIn = d->conn->transactionNumber();
    r.held = held;
    r.values.resize(m_def.fields.size());
    // Dates stay in their stored form until read: making a local date-time is the dearest step.
    int column = 2;
    for (int f : d->storedFields) {
        if (r.holds(f))
            r.values[size_t(f)] = cells.fieldValue(column++, m_def.fields[size_t(f)].type);
    }
    return r;
}

const TableRow* Table::rowAt(int row, int field)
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
    auto held = [&](auto it) {
        return it != d->cache.end() && (field < 0 ? !it->second.held : it->second.holds(field));
    };
    auto it = d->cache.find(id);
    if (!held(it)) {
        fetchPageAt(row, field < 0);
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
    d->fieldsRead.at(size_t(field)) = true;
    if (isEditing())
        return outward(d->buffer.values.at(size_t(field)));
    auto* self = const_cast<Table*>(this);
    auto cached = [&]() -> const Row* {
        if (d->currentId == 0)
            return nullptr;
        auto it = d->cache.find(d->currentId);
        return it != d->cache.end() && it->second.holds(field) ? &it->second : nullptr;
    };
    if (const Row* r = cached())
        return outward(r->values.at(size_t(field)));
    self->ensureRows(std::max(d->pos, 0));
    if (d->pos < 0)
        return QVariant();
    // A view read just now for its first record holds the record already.
    if (const Row* r = cached())
        return outward(r->values.at(size_t(field)));
    // The page is read with every field read so far, this one now among them.
    self->fetchPageAt(d->pos);
    auto it = d->cache.find(d->currentId);
    return it == d->cache.end() ? QVariant() : outward(it->second.values.at(size_t(field)));
}

QVariant Table::valueAt(int row, int fieldIndex)
{
    if (fieldIndex < 0 || fieldIndex >= fieldCount())
        return QVariant();
    // A calculated field may read any field of the row, so its row is held whole.
    const bool calculated = m_def.fields[size_t(fieldIndex)].type == FieldType::Calculated;
    if (!calculated && isOpen())
        d->fieldsRead[size_t(fieldIndex)] = true;
    const Row* r = rowAt(row, calculated ? -1 : fieldIndex);
    if (!r)
        return QVariant();
    if (calculated) {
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
