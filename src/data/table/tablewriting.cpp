#include "table.h"

#include "abort.h"
#include "filterparser.h"
#include "heldsaves.h"
#include "resultrow.h"
#include "tableerror.h"
#include "tableprivate.h"

#include <QMetaMethod>
#include <QSqlQuery>

#include <algorithm>
#include <optional>

namespace tav::table {

// Editing, posting and deleting records.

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
        const int n = viewCount();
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
    ensureRows(std::max(d->pos, 0));
    if (d->pos < 0) {
        insert();
        return;
    }
    // The edit starts from what is stored now: a record read in the transaction now open is (the post's
    // version test catches a change made since); any other is read afresh, inside a transaction with the
    // other records of its page, since a batch goes on to edit those.
    const quint64 transaction = d->conn->transactionNumber();
    auto readInThisTransaction = [&]() -> const Row* {
        const auto it = d->cache.find(d->currentId);
        return it != d->cache.end() && it->second.readIn == transaction && !it->second.held ? &it->second
                                                                                            : nullptr;
    };
    Row fresh;
    if (transaction == 0) {
        const SqlCondition record = SqlBuilder::idIs(d->currentId);
        d->conn->read(SqlBuilder::select(d->selectList, d->from, record), record.params,
                      [&](const ResultRow& cells) { fresh = readRow(cells, nullptr); });
    } else {
        if (!readInThisTransaction())
            fetchPageAt(d->pos, true);
        if (const Row* known = readInThisTransaction())
            fresh = *known;
    }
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
    throwChangedElsewhere(*d->conn, d->from, id);
}

bool Table::post()
{
    requireOpen();
    if (!isEditing())
        return true;
    if (!runBefore(beforePost))
        return false;
    // A record placed among rows counted from the end would be counted twice when the late count came.
    settleCount();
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
    if (!controlsDisabled())
        Q_EMIT posted();
    return true;
}

void Table::writeInsert()
{
    QStringList numbers = d->uniqueNumbers;
    for (const FieldDef& def : m_def.fields) {
        if (def.type == FieldType::AutoInc && !numbers.contains(def.name, Qt::CaseInsensitive))
            numbers << def.name;
    }
    Connection& conn = *d->conn;
    // Without a number to take under the lock, the insert is one statement and needs no transaction.
    const bool locked = !numbers.isEmpty();
    // A failed insert leaves the record as typed; only taking numbers changes it before the insert.
    std::optional<Row> typed;
    if (locked)
        typed = d->buffer;
    qint64 id = 0;
    if (locked)
        conn.begin();
    try {
        for (const QString& name : numbers) {
            const int f = d->sql->fieldIndex(name);
            conn.lockNumber(d->stored, m_def.fields[size_t(f)].name);
            QVariant& value = d->buffer.values[size_t(f)];
            if (const auto choice = d->numberChoices.find(m_def.fields[size_t(f)].name);
                choice != d->numberChoices.end()) {
                value = SqlBuilder::coerce(m_def.fields[size_t(f)], choice->second(*this, value));
                continue;
            }
            bool taken = value.isNull() || value.toDouble() == 0;
            if (!taken) {
                const SqlCondition same = d->sql->compare(
                    f, CompareOp::Equal, SqlBuilder::toSql(m_def.fields[size_t(f)].type, value));
                taken = conn.scalar(SqlBuilder::select(QStringLiteral("1"), d->from, same), same.params)
                            .isValid();
            }
            if (taken)
                value = SqlBuilder::coerce(m_def.fields[size_t(f)], nextNumber(m_def.fields[size_t(f)].name));
        }
        // Only the fields with a value are written: the others are stored empty all the same, and the
        // statement of each set of fields is built once.
        std::vector<int> written;
        written.reserve(d->storedFields.size());
        QVariantList params;
        params.reserve(qsizetype(d->storedFields.size()));
        for (int f : d->storedFields) {
            const QVariant& value = d->buffer.values[size_t(f)];
            if (value.isNull())
                continue;
            written.push_back(f);
            params << SqlBuilder::toSql(m_def.fields[size_t(f)].type, value);
        }
        auto statement = d->inserts.find(written);
        if (statement == d->inserts.end())
            statement = d->inserts.emplace(written, d->sql->insert(d->from, written)).first;
        id = conn.insert(statement->second, params).toLongLong();
        if (locked)
            conn.commit();
    } catch (...) {
        if (locked)
            conn.rollback();
        if (typed)
            d->buffer = std::move(*typed);
        throw;
    }
    d->buffer.id = id;
    d->buffer.version = 1;
    d->buffer.readIn = conn.transactionNumber();
    d->postedId = id;
    d->currentId = id;
    d->pos = d->insertRow;
    // The new record becomes the current one as written, moved into the cache once placed; a long run of
    // appends does not keep every record it wrote (the cache of read pages lets go the same way).
    constexpr size_t kWrittenKept = 3000;
    if (d->cache.size() >= kWrittenKept)
        d->cache.clear();
    // Without a grid nothing needs the new record's row now: the keys are read again when next needed, so
    // a run of appends costs no query beyond its inserts.
    if (isSignalConnected(QMetaMethod::fromSignal(&Table::rowInserted)))
        placePosted(-1, d->insertRow);
    else
        d->keysValid = false;
    d->cache.insert_or_assign(id, std::move(d->buffer));
    d->buffer = Row();
}

bool Table::writeUpdate()
{
    d->postedId = d->buffer.id;
    std::vector<int> changed;
    QVariantList params;
    for (int f : d->storedFields) {
        if (!d->modified[size_t(f)])
            continue;
        changed.push_back(f);
        params << SqlBuilder::toSql(m_def.fields[size_t(f)].type, d->buffer.values[size_t(f)]);
    }
    if (changed.empty())
        return false;
    params << d->buffer.id << d->buffer.version;
    if (d->conn->holdsSaves()) {
        // Sent with the transaction's other saves; a record changed elsewhere fails the whole transaction.
        HeldSave held{
            d->sql->update(d->from, changed), d->from, {}, {}, params, d->buffer.id, d->buffer.version};
        for (int f : changed) {
            held.columns << d->sql->column(f);
            held.types << d->sql->valueType(f);
        }
        d->conn->holdSave(std::move(held));
    } else if (d->conn->runCount(d->sql->update(d->from, changed), params) == 0) {
        throwChanged(d->buffer.id);
    }
    d->buffer.version += 1;
    d->buffer.readIn = d->conn->transactionNumber();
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
// one query tells whether it is in the view, and the database tells which of two records comes first, so
// the order is exactly the one a full read gives: at the place it was shown when its neighbours there
// agree, else by a binary search over all keys, or where only some keys were read, by counting the records
// from it on. A record that left the view leaves the cursor on the row where it was. The keys are instead
// read again when next needed when the view was not counted yet or is about to follow its master. True
// when the record kept its row.
bool Table::placePosted(int oldRow, int fallbackRow)
{
    const qint64 id = d->currentId;
    auto readAgain = [&] {
        d->keysValid = false;
        return false;
    };
    if (!d->keysValid || !d->countKnown || d->masterDirty || id == 0)
        return readAgain();
    if (oldRow >= 0) {
        if (oldRow >= int(d->keys.size()) || d->keys[size_t(oldRow)] != id)
            return readAgain();
        d->keys.erase(size_t(oldRow));
    }
    SqlCondition inView = SqlBuilder::idIs(id);
    inView.andWith(viewCondition());
    const bool member =
        d->conn->scalar(SqlBuilder::select(QStringLiteral("1"), d->from, inView), inView.params).isValid();
    const int n = int(d->keys.size());
    if (!member) {
        d->pos = n == 0 ? -1 : std::clamp(fallbackRow, 0, n - 1);
        d->currentId = d->pos >= 0 ? keyAt(d->pos) : 0;
        if (n == 0)
            m_bof = m_eof = true;
        return false;
    }
    const QString firstOfTwo = d->sql->firstOfTwo(d->key, d->from);
    auto precedes = [&](qint64 a, qint64 b) { return d->conn->scalar(firstOfTwo, {a, b}).toLongLong() == a; };
    // Most records stay where they were (or go where the new record was shown): try that place first.
    const int hint = std::clamp(fallbackRow, 0, n);
    const qint64 before = hint > 0 ? d->keys[size_t(hint - 1)] : 0;
    const qint64 after = hint < n ? d->keys[size_t(hint)] : 0;
    int low = 0;
    int high = n;
    if (!d->keysComplete()) {
        const bool fits = (hint == 0 || (before != 0 && precedes(before, id))) &&
                          (hint == n || (after != 0 && precedes(id, after)));
        low = high = fits ? hint : std::clamp(n + 1 - countFrom(id), 0, n);
    } else if (hint > 0 && !precedes(before, id)) {
        high = hint - 1;
    } else if (hint < n && !precedes(id, after)) {
        low = hint + 1;
    } else {
        low = high = hint;
    }
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (precedes(d->keys[size_t(mid)], id))
            low = mid + 1;
        else
            high = mid;
    }
    d->keys.insert(size_t(low), id);
    d->pos = low;
    return low == oldRow;
}

Bookmark Table::postedBookmark() const
{
    return Bookmark{d->postedId};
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
    viewCount();
    ensureRows(std::max(d->pos, 0));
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
    const int n = d->conn->runCount(SqlBuilder::remove(d->from), {id, version});
    if (n == 0)
        throwChanged(id);
    d->cache.erase(id);
    d->keys.erase(size_t(row));
    const int count = int(d->keys.size());
    d->pos = count == 0 ? -1 : std::min(row, count - 1);
    d->currentId = d->pos >= 0 ? keyAt(d->pos) : 0;
    m_bof = d->pos <= 0;
    m_eof = count == 0 || (row >= count);
    if (!controlsDisabled())
        Q_EMIT rowRemoved(row);
    if (afterDelete)
        afterDelete(*this);
    scrolled();
    return true;
}

} // namespace tav::table
