/*
 * Keeps a cursor over one database table: a condition joined from fixed filter, filter, range and
 * master selects the records, a key orders them, and the cursor stands on one of them by row and
 * identity. open() has to come before navigation, as it sets up the SQL builder, the stored name,
 * the lock and the conditions the rest works with. Moves and changes of the view first finish a
 * running edit through leaveEdit() and stop when that fails. A changed condition or key goes on to
 * reloadView(), and scrolled() tells the hook, the detail tables and the bound controls about a
 * new position.
 */
#include "table.h"

#include "abort.h"
#include "session.h"
#include "tableerror.h"
#include "tableprivate.h"

#include <algorithm>

namespace tav::table {

Table::Table(QObject* parent) : QObject(parent), d(std::make_unique<Private>()) {}

Table::~Table()
{
    dropLateCount(); // the second connection's thread posts to this table no more
    // Details may live longer than their master. Without this their next followMaster() would read
    // a destroyed table.
    for (Table* detail : d->details)
        detail->m_master = nullptr;
    if (m_master) {
        auto& list = m_master->d->details;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    // Browse is set first so that close() announces no removed insert row. A TableError is caught
    // because an exception must not leave a destructor.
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
// Guards the settings that open() builds its state from. It throws before the setter has changed
// anything.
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
    // The Field objects are made anew, so pointers and references to the former ones end here. The
    // remembered spellings go too, since they lead to indexes in the former definition.
    m_fields.clear();
    d->spellings.clear();
    for (int i = 0; i < int(def.fields.size()); ++i)
        m_fields.push_back(std::make_unique<Field>(this, i, def.fields.at(size_t(i))));
    // A builder for SQLite serves while the table is closed, so that field names can be looked up
    // and filters checked; open() replaces it with one for the connection's dialect.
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
    // What comes before this may throw and leaves state and connection as they were. From here on
    // the catch block has to undo them.
    d->conn = &conn;
    m_state = TableState::Browse; // open from here on, so the index calls below may run
    try {
        d->storedFields.clear();
        d->fieldSelect.assign(m_def.fields.size(), QString());
        // Identity and version lead the select list, then the stored fields follow in the order of
        // the definition. A calculated field has no column: it is left out of storedFields and its
        // fieldSelect stays empty.
        QStringList columns{kId, kVersion};
        for (int i = 0; i < int(m_def.fields.size()); ++i) {
            if (m_def.fields.at(size_t(i)).type == FieldType::Calculated)
                continue;
            d->storedFields.push_back(i);
            // PostgreSQL hands dates over as text in the stored form, which reads far faster than its own.
            if (conn.dialect() == Dialect::Postgres && m_def.fields.at(size_t(i)).type == FieldType::DateTime)
                d->fieldSelect[size_t(i)] =
                    QStringLiteral("to_char(%1, 'YYYY-MM-DD HH24:MI:SS.MS')").arg(d->sql->column(i));
            else
                d->fieldSelect[size_t(i)] = d->sql->column(i);
            columns << d->fieldSelect[size_t(i)];
        }
        d->selectList = columns.join(u", ");
        d->fieldsRead.assign(m_def.fields.size(), false);
        d->narrowFields.reset();
        d->indexes = conn.indexes(d->stored);
        d->indexWarnings.clear();
        // A defined index is added when its name is not stored, or when the stored one does not
        // serve its fields or lacks the uniqueness asked for.
        for (const IndexDef& index : m_def.indexes) {
            if (!hasIndex(index.name) || differsFromStored(index))
                addIndex(index.name, index.fields, index.options);
        }
        d->fixedCond = d->sql->filter(m_fixedFilter);
        d->filterCond = m_filtered ? d->sql->filter(m_filterText) : SqlCondition();
        // A filter text that gives no condition counts as no filter, so filtering is turned off.
        if (m_filtered && d->filterCond.isEmpty())
            m_filtered = false;
        // A name chosen while closed has not been checked. It is taken aside and set again through
        // setIndexName(), which now can look it up and build the key from the stored index.
        const QString index = m_indexName;
        d->key.clear();
        m_indexName.clear();
        if (!index.isEmpty())
            setIndexName(index);
    } catch (...) {
        // The lock must not stay held by a table that failed to open, so it is released before the
        // error goes on to the caller.
        m_state = TableState::Inactive;
        d->conn = nullptr;
        d->lock.reset();
        throw;
    }
    m_rangeActive = false;
    d->rangeCond = SqlCondition();
    d->keysValid = false;
    d->keys.clear();
    d->walkedWindows = 0;
    d->cache.clear();
    // Row 0 with identity 0 stands for the first record of a view not read yet; bookmark() reads
    // the view when it meets that 0.
    d->pos = 0;
    d->currentId = 0;
    // A detail table starts with its master condition marked as out of date, so that last() or
    // findKey(), for example, calls followMaster() before it searches.
    d->masterDirty = m_master != nullptr;
    m_session->tableOpened(this);
    m_bof = true;
    m_eof = false;
    if (afterOpen)
        afterOpen(*this);
    countAhead();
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
    // Sent while the insert row is still known: displayRowCount() counted the new record as one
    // row extra, and the controls have to drop it.
    if (m_state == TableState::Insert && !controlsDisabled())
        Q_EMIT rowRemoved(d->insertRow);
    m_state = TableState::Inactive;
    // An edit still running is dropped here, not posted. A caller that wants to keep it must post
    // first.
    d->buffer = Row();
    d->keys.clear();
    d->walkedWindows = 0;
    d->cache.clear();
    d->keysValid = false;
    d->aheadCount.reset();
    dropLateCount();
    d->lock.reset();
    d->conn = nullptr;
    d->pos = -1;
    d->currentId = 0;
    m_bof = m_eof = true;
    if (m_session)
        m_session->tableClosed(this);
    // The state is Inactive by now, so details that follow at once take null for each of the
    // master's values.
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
    // Each setter replaces its own part and the whole is joined afresh here, so cancelling a
    // range, for instance, leaves the filters and the master condition as they were.
    SqlCondition c = d->fixedCond;
    c.andWith(d->filterCond);
    c.andWith(d->rangeCond);
    c.andWith(d->masterCond);
    return c;
}

// Reading the view changes the ends only for an empty view, so a look at them asks no more than that.
bool Table::bof()
{
    lookAtEnds();
    return m_bof;
}

bool Table::eof()
{
    lookAtEnds();
    return m_eof;
}

// After first() put off reading the view, a look at the ends is the start of a walk from the first
// record: the view is read then, the records with it, not asked first whether it has any.
void Table::lookAtEnds()
{
    if (!isOpen() || d->keysValid)
        return;
    // The mark is taken and cleared in one step, so one first() leads to at most one such read.
    // Other looks only ask whether the view has records.
    if (std::exchange(d->firstPutOff, false))
        ensureRows(0);
    else if (!viewHasRecords())
        m_bof = m_eof = true;
}

void Table::emitReset()
{
    if (!controlsDisabled())
        Q_EMIT viewReset();
}

void Table::scrolled()
{
    // The hook runs first, then the details follow, and the controls hear of it last. They hear
    // nothing while the keys are unread, since d->pos is then only a put-off position.
    if (afterScroll)
        afterScroll(*this);
    notifyDetails();
    if (!controlsDisabled() && d->keysValid)
        Q_EMIT currentChanged(d->pos);
}

void Table::notifyDetails()
{
    for (Table* detail : d->details) {
        // Each detail is marked, but follows at once only when it is open and the controls here
        // are on. A walk with the controls disabled thus does not query the details anew for each
        // record; they catch up when they next look at the mark, or in enableControls().
        detail->d->masterDirty = true;
        if (!controlsDisabled() && detail->isOpen())
            detail->followMaster();
    }
}

// Makes this table's condition from the master's current values, one test for equality per linked
// pair. With the master's NR at 7 linked to the detail's KUNDENR, the view keeps the records whose
// KUNDENR is 7.
void Table::followMaster()
{
    d->masterDirty = false;
    if (!m_master) {
        // The link was removed, so the condition goes and the keys read under it no longer hold.
        if (!d->masterCond.isEmpty()) {
            d->masterCond = SqlCondition();
            d->keysValid = false;
        }
        return;
    }
    QVariantList values;
    for (const QString& name : d->masterFields)
        values << (m_master->isOpen() ? m_master->field(name).value() : QVariant());
    // The same values select the same records, so a master moving between records with equal link
    // values costs no new read. An empty condition means none has been built yet.
    if (values == d->masterValues && !d->masterCond.isEmpty())
        return;
    if (isEditing() && !leaveEdit())
        return;
    d->masterValues = values;
    SqlCondition cond;
    for (int i = 0; i < d->detailFields.size(); ++i) {
        const int f = d->sql->fieldIndex(d->detailFields.at(i));
        // The linked fields may differ in type, so the master's value is first converted to the
        // type of the detail's field.
        cond.andWith(d->sql->compare(f, CompareOp::Equal, SqlBuilder::coerce(d->sql->def(f), values.at(i))));
    }
    d->masterCond = cond;
    if (!isOpen())
        return;
    reloadView(true);
}

// ---- navigation ---------------------------------------------------------------------------------------

bool Table::leaveEdit()
{
    if (!isEditing())
        return true;
    // On false the callers return before they touch position, key or conditions, so the record
    // that could not be posted keeps its place.
    return post();
}

void Table::first()
{
    requireOpen();
    if (!leaveEdit())
        return;
    settleBefore(0);
    // With no control bound to show it, a view to be read anew is not read only to stand on its first
    // record: it stands there as after a new filter, and is read when something first needs it.
    if (!d->keysValid && controlsDisabled()) {
        // The mark makes the next look at bof() or eof() read the view together with its records.
        // Until then m_eof is only assumed false, as the view may prove empty.
        d->firstPutOff = true;
        d->pos = 0;
        d->currentId = 0;
        m_bof = true;
        m_eof = false;
        scrolled();
        return;
    }
    // Identity 0 means no record. An empty view gives row -1 and sets both ends.
    const bool empty = keyAt(0) == 0;
    d->pos = empty ? -1 : 0;
    d->currentId = empty ? 0 : d->keys[0];
    m_bof = true;
    m_eof = empty;
    scrolled();
}

void Table::last()
{
    requireOpen();
    if (!leaveEdit())
        return;
    // The end of a long view is read from its end, not by reading every key up to it.
    if (d->masterDirty)
        followMaster();
    // The last row is taken from d->keys.size() below, so the size has to stand for the whole
    // view: an unread view is started, and one read without its count is counted.
    if (!d->keysValid)
        startView();
    else if (!d->countKnown)
        countView();
    readLastKeys();
    const bool empty = d->keys.empty();
    d->pos = int(d->keys.size()) - 1;
    d->currentId = empty ? 0 : d->keys[d->keys.size() - 1];
    m_eof = true;
    m_bof = empty;
    scrolled();
}

int Table::moveBy(int distance)
{
    requireOpen();
    if (!leaveEdit())
        return 0;
    settleBefore(d->pos + distance);
    ensureRows(std::max(d->pos + distance, 0));
    const int n = int(d->keys.size());
    if (n == 0) {
        m_bof = m_eof = true;
        return 0;
    }
    const int target = d->pos + distance;
    // The target is kept within the view, and the ends tell whether it went past. At row 3 of 10
    // records, moveBy(20) aims at 23, stops at 9, sets m_eof and returns 6. next() on the last
    // record returns to its caller with nothing moved and m_eof set, which is what ends a walk.
    const int clamped = std::clamp(target, 0, n - 1);
    const int moved = clamped - d->pos;
    m_bof = target < 0;
    m_eof = target > n - 1;
    if (moved != 0) {
        d->pos = clamped;
        d->currentId = keyAt(clamped);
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

// Unlike moveBy(), this does not stop at the nearest end: a row without a record gives false and
// leaves the position alone.
bool Table::moveTo(int row)
{
    requireOpen();
    if (!leaveEdit())
        return false;
    settleBefore(row);
    const qint64 id = keyAt(row);
    if (id == 0)
        return false;
    // On the row already current nothing is announced, and bof and eof keep their values.
    if (row != d->pos) {
        d->pos = row;
        d->currentId = id;
        m_bof = m_eof = false;
        scrolled();
    }
    return true;
}

// Does not finish a running edit itself; gotoBookmark(), findKey() and locate() call leaveEdit()
// before they come here.
bool Table::moveToId(qint64 id)
{
    if (d->masterDirty)
        followMaster();
    const long long known = d->keysValid ? d->keys.find(id) : -1;
    if (known >= 0) {
        d->pos = int(known);
        d->currentId = id;
    } else {
        // Not among the keys read: its row is counted afresh, and the keys around it read.
        startView();
        const int row = d->keys.empty() ? -1 : rowOfId(id);
        if (row < 0) {
            // The record is not in the view. The cursor stays as near its former row as the view
            // allows: row 12 in a view of 10 records becomes row 9.
            const int n = int(d->keys.size());
            d->pos = n == 0 ? -1 : std::clamp(d->pos, 0, n - 1);
            d->currentId = d->pos >= 0 ? keyAt(d->pos) : 0;
            if (n == 0)
                m_bof = m_eof = true;
            return false;
        }
        placeKey(row, id);
    }
    m_bof = m_eof = false;
    scrolled();
    return true;
}

int Table::recordCount()
{
    if (!isOpen())
        return 0;
    return viewCount();
}

bool Table::isEmpty()
{
    // A record being inserted counts, so the table is not empty then, even when the view has no
    // records. A closed table is empty.
    return m_state != TableState::Insert && (!isOpen() || !viewHasRecords());
}

int Table::currentRow()
{
    if (!isOpen())
        return -1;
    if (m_state == TableState::Insert)
        return d->insertRow;
    // The rows are ensured before d->pos is read, because the view may still be unread. A row of
    // -1 asks for row 0.
    ensureRows(std::max(d->pos, 0));
    return d->pos;
}

int Table::displayRowCount()
{
    const int inserting = m_state == TableState::Insert ? 1 : 0;
    // While lateCount is set, the controls get the number of keys held so far instead of the count
    // from recordCount(). A record being inserted adds one: 10 keys give 11 rows.
    return (d->lateCount ? int(d->keys.size()) : recordCount()) + inserting;
}

Bookmark Table::bookmark() const
{
    if (!isOpen() || m_state == TableState::Insert)
        return Bookmark();
    // Identity 0 may only mean that reading was put off, so the view is read first to let the
    // bookmark name a record. It holds the identity, not the row, and so still fits after a change
    // of order.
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
    // The search keeps to the view's own condition and order, with a limit of 1: the database
    // gives the first match in key order, and 0 stands for none.
    SqlCondition where = viewCondition();
    where.andWith(extra);
    const QVariant id =
        d->conn->scalar(SqlBuilder::select(kId, d->from, where, d->sql->orderBy(d->key), 1), where.params);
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
    // viewCondition() takes in the master condition, so that must be current. Otherwise the search
    // would run among the records of the master's former position.
    if (d->masterDirty)
        followMaster();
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
    if (d->masterDirty)
        followMaster();
    const qint64 id = firstIdWhere(d->sql->keyCompare(d->key, values, CompareOp::GreaterEqual));
    // With keys 10, 20 and 30, a search for 15 stands on 20, while 40 has nothing at or after it
    // and goes to the last record, 30.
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
        // A missing value becomes a null QVariant, so a list of values shorter than the fields is
        // not read past its end.
        const QVariant v = SqlBuilder::coerce(d->sql->def(f), values.value(i));
        cond.andWith(d->sql->compare(f, CompareOp::Equal, v, options & LocateCaseInsensitive,
                                     options & LocatePartialKey));
    }
    if (d->masterDirty)
        followMaster();
    // No index is needed here; the current key only decides which of several matches comes first.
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
    // While closed the name is only noted, without a check; open() looks it up.
    if (!isOpen()) {
        m_indexName = name;
        d->key.clear();
        return;
    }
    // The key is gathered in local variables, so an unknown index or field throws with the current
    // order untouched. An empty name gives an empty key, which leaves the record identity as the
    // order.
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
                // Only text folds case; a date or number part keeps its own order.
                key.push_back(KeyPart{
                    i, (index.options & IndexDescending) != 0,
                    (index.options & IndexCaseInsensitive) != 0 &&
                        (d->sql->def(i).type == FieldType::Text || d->sql->def(i).type == FieldType::Memo)});
            }
        }
    }
    if (!leaveEdit())
        return;
    m_indexName = found;
    d->key = std::move(key);
    // The range was built from the fields of the former key, so it ends with that key. The filters
    // stay.
    if (m_rangeActive) {
        m_rangeActive = false;
        d->rangeCond = SqlCondition();
    }
    reloadView(false);
}

void Table::setIndexFields(const QStringList& fields)
{
    std::vector<KeyPart> key;
    // Orders by fields alone, without a stored index: each part is ascending and tells upper from
    // lower case.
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
    // Called for its error only: an unknown field name throws before the database is touched.
    for (const QString& f : fields)
        field(f);
    const QString warning = d->conn->addIndex(d->stored, StoredIndex{name, fields, options});
    // A warning does not make the call fail. It is kept for indexWarnings() until the table is
    // opened again.
    if (!warning.isEmpty())
        d->indexWarnings << warning;
    d->indexes = d->conn->indexes(d->stored);
}

QStringList Table::indexWarnings() const
{
    return d->indexWarnings;
}

bool Table::differsFromStored(const IndexDef& index) const
{
    for (const StoredIndex& stored : d->indexes) {
        // A stored index that is unique where the definition does not ask for it is accepted; the
        // reverse is not. A name that is not stored gives false, which is why open() asks
        // hasIndex() first.
        if (stored.name.compare(index.name, Qt::CaseInsensitive) == 0)
            return !servesIndexFields(stored.fields, index.fields) ||
                   ((index.options & IndexUnique) && !(stored.options & IndexUnique));
    }
    return false;
}

void Table::emptyTable()
{
    requireWritable();
    if (isEditing())
        cancel();
    // Removes each record of the table, not just those in the view: filter, range and master play
    // no part.
    d->conn->run(SqlBuilder::removeAll(d->from));
    reloadView(true);
}

// ---- filter and range ---------------------------------------------------------------------------------

void Table::checkFilter(const QString& text) const
{
    // Compiled only for the TableError a faulty text throws; the condition is dropped.
    d->sql->filter(text);
}

void Table::setFilter(const QString& text)
{
    if (m_filtered) {
        // Compiled before anything changes, so a faulty text throws and the former filter stays in
        // force. With filtering off the text is stored unchecked, and setFiltered() compiles it.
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
    // Turning the filter off empties the condition but keeps m_filterText, so turning it on again
    // brings back the same filter.
    d->filterCond = cond;
    if (isOpen())
        reloadView(true);
}

void Table::setFixedFilter(const QString& text)
{
    const SqlCondition cond = d->sql->filter(text);
    if (isOpen() && !leaveEdit())
        return;
    // This filter holds whether or not m_filtered is set, and setFilter() does not touch it.
    m_fixedFilter = text;
    d->fixedCond = cond;
    if (isOpen())
        reloadView(true);
}

void Table::setRangeStart(const QVariantList& values)
{
    // Only noted here; the view changes when applyRange() is called.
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
    // Both ends belong to the range: with a key on NR, start 10 and end 20, the records numbered
    // 10 to 20 are kept, those two included.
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
    // The start and end values are kept, so applyRange() can set the same range again.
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
    // The names are checked in both tables before the former link is cut, so an unknown field
    // throws and leaves that link in place.
    for (const QString& f : masterFields)
        master->field(f);
    for (const QString& f : detailFields)
        field(f);
    // Takes this table off the former master's list, which also keeps it from being listed twice
    // when the master is the same.
    clearMaster();
    m_master = master;
    master->d->details.push_back(this);
    d->masterFields = masterFields;
    d->detailFields = detailFields;
    // Emptied so that followMaster() cannot take the new link's values for unchanged and keep a
    // condition made for other fields.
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
    // With m_master now null, followMaster() drops the condition and marks the keys as no longer
    // valid.
    if (isOpen())
        followMaster();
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
    // Code names its fields by the same few spellings over and over, each post and each record of a walk:
    // a spelling is folded and looked up once. Only found names are kept, and only so many, since a name
    // can also come from outside (a filter, an import).
    constexpr qsizetype kSpellingsKept = 512;
    // Spellings are kept exactly as written: "Navn" and "NAVN" take an entry each and lead to the
    // same field.
    if (const auto known = d->spellings.constFind(name); known != d->spellings.cend())
        return m_fields[size_t(*known)].get();
    const int index = d->sql ? d->sql->fieldIndex(name) : -1;
    if (index < 0)
        return nullptr;
    if (d->spellings.size() < kSpellingsKept)
        d->spellings.insert(name, index);
    return m_fields[size_t(index)].get();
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

// ---- bound controls -----------------------------------------------------------------------------------

void Table::disableControls()
{
    ++m_disabled;
}

void Table::enableControls()
{
    // Calls nest: after two calls of disableControls() the first call here only counts down to 1,
    // and the second tells the controls. One call too many does nothing.
    if (m_disabled == 0 || --m_disabled > 0)
        return;
    // The details come first: while the controls were off they were only marked, and now the open
    // ones follow the master's current record.
    if (isOpen())
        notifyDetails();
    Q_EMIT viewReset();
    // Sent after the reset, so the controls take up the current row in the renewed view. An unread
    // view is not read just for this.
    if (isOpen() && d->keysValid)
        Q_EMIT currentChanged(currentRow());
}

} // namespace tav::table
