#pragma once

#include "field.h"
#include "orderedsums.h"
#include "tabledef.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class QSqlQuery;

namespace tav::table {

class Connection;
class Session;
struct SqlCondition;
struct AheadCount;
enum class Beyond;
struct TableRow;
class ResultRow;

enum class TableState { Inactive, Browse, Edit, Insert };

// Options of locate().
enum LocateOption { LocateCaseInsensitive = 1, LocatePartialKey = 2 };

// A place in a table that survives re-filtering and re-sorting (the record's identity).
struct Bookmark
{
    qint64 id = 0;
    bool isValid() const { return id != 0; }
    bool operator==(const Bookmark&) const = default;
};

// A table of a database alias with a cursor over the records of its current view: the records that pass
// the filter, the range and the master link, in the order of the current index. Only the ordered record
// keys of the view are held; records are fetched in pages as they are visited.
//
// Events: each is a plain hook set by the data module's rules. A before-event abandons its operation by
// throwing Abort; the operation then returns false and nothing changes. Database failures throw TableError.
// Moving the cursor while editing or inserting posts the record first (as a grid does).
class Table : public QObject
{
    Q_OBJECT

public:
    explicit Table(QObject* parent = nullptr);
    ~Table() override;

    // What the table is.
    void setSession(Session* session);
    Session* session() const { return m_session; }
    void setDatabaseName(const QString& alias); // only while closed
    QString databaseName() const { return m_alias; }
    void setDefinition(const TableDef& def); // only while closed; also sets the table name
    const TableDef& definition() const { return m_def; }
    QString tableName() const { return m_def.name; }

    // Opening. Opening creates a missing table, adds missing fields and keeps everything stored.
    void setReadOnly(bool readOnly); // only while closed
    bool isReadOnly() const { return m_readOnly; }
    void setExclusive(bool exclusive); // only while closed; real across programs
    bool isExclusive() const { return m_exclusive; }
    // On a server the view's count is begun on a second connection as the table opens, for a table kept
    // open whose view a window shows later (the data module's tables). Off by default.
    void setCountAhead(bool on) { m_countAhead = on; }
    void open();  // throws TableError (NoAlias, Locked, Connection, Database)
    void close(); // cancels an unposted edit
    bool isOpen() const { return m_state != TableState::Inactive; }
    TableState state() const { return m_state; }
    bool isEditing() const { return m_state == TableState::Edit || m_state == TableState::Insert; }

    // Indexes. An empty name means record order.
    void setIndexName(const QString& name); // throws TableError(UnknownIndex)
    QString indexName() const { return m_indexName; }
    void setIndexFields(const QStringList& fields); // sort by these fields, ascending
    QStringList indexFields() const;
    bool hasIndex(const QString& name) const; // also sees indexes other programs added
    QStringList indexNames() const;
    // Adds a real index (IndexOption flags); allowed while others have the table open.
    void addIndex(const QString& name, const QStringList& fields, int options = 0);
    // What the last open and the indexes added since could not make as asked (a unique index over a
    // doubled key is made without uniqueness), for the user.
    QStringList indexWarnings() const;
    void emptyTable(); // deletes every record (also those outside the view)

    // Filter.
    void setFilter(
        const QString& text); // while filtered, applies at once; TableError(Filter) leaves all as it was
    QString filter() const { return m_filterText; }
    void setFiltered(bool on); // TableError(Filter) leaves the table unfiltered
    bool isFiltered() const { return m_filtered; }
    // Checks a filter text against the definition without applying it; throws TableError(Filter).
    void checkFilter(const QString& text) const;

    // A condition always in force under any filter (a table's fixed selection); throws TableError(Filter).
    void setFixedFilter(const QString& text);
    QString fixedFilter() const { return m_fixedFilter; }

    // Range on the current index: values for the first fields of the index, bounds included.
    void setRangeStart(const QVariantList& values);
    void setRangeEnd(const QVariantList& values);
    void applyRange();
    void cancelRange();
    bool hasRange() const { return m_rangeActive; }

    // Finding, on the current index within the view. Both move the cursor only when they succeed.
    bool findKey(const QVariantList& values);     // a record whose first index fields equal the values
    void findNearest(const QVariantList& values); // the first record at or after the values, else the last
    bool locate(const QStringList& fields, const QVariantList& values, int options = 0);
    // The row of the first record of the view, from row fromRow on, that also passes the filter text;
    // -1 when none does. The cursor stays where it is; throws TableError(Filter).
    int findRow(const QString& filter, int fromRow = 0);

    // Master/detail: the view holds only records whose detail fields equal the master's current values,
    // and follows the master as it moves. New records get the master's values.
    void setMaster(Table* master, const QStringList& masterFields, const QStringList& detailFields);
    void clearMaster();
    Table* master() const { return m_master; }

    // Navigation.
    void first();
    void last();
    void next();
    void prior();
    int moveBy(int distance); // returns how far it moved
    bool moveTo(int row);     // row in 0..recordCount()-1
    bool bof();               // may read the view's first keys
    bool eof();
    int recordCount(); // records in the view (an unposted new record not counted)
    bool isEmpty();
    int currentRow(); // -1 when the view is empty; the new record's row while inserting
    // Rows a grid shows: the records plus an unposted new record. On a server a long view's first count
    // may come late (countArrived, then rowsRenumbered); until then its rows are counted from the view's
    // end and its size is the one counted on opening.
    int displayRowCount();
    bool countPending() const;
    // Takes the count that came late (waiting for it if need be) and renumbers the rows; on a failure the
    // view is read again when next needed. Throws TableError.
    void settleCount();
    Bookmark bookmark() const;
    bool gotoBookmark(const Bookmark& bookmark); // false when the record is no longer in the view
    void refresh(); // reads the view again, keeping the current record where it still is

    // Editing.
    bool insert(); // a new record before the current one
    bool append(); // a new record at the end
    void edit();   // throws TableError(Conflict/Deleted) when the record changed or vanished elsewhere
    bool post();   // throws TableError(Conflict/Deleted/Required/Database); the buffer is kept on error
    bool cancel();
    bool remove(); // the current record
    // The record the last post wrote, also when it then left the view (a record saved at once that the
    // view's filter does not show).
    Bookmark postedBookmark() const;

    // Fields, by name (case-insensitive) and by position in display order.
    int fieldCount() const { return int(m_fields.size()); }
    Field& field(int index);
    const Field& field(int index) const;
    Field& field(const QString& name); // throws TableError(UnknownField)
    const Field& field(const QString& name) const;
    Field* findField(const QString& name); // nullptr when there is none
    QVariant value(const QString& name) const { return field(name).value(); }
    void setValue(const QString& name, const QVariant& value) { field(name).setValue(value); }

    // Values of any row of the view without moving the cursor (for grids).
    QVariant valueAt(int row, int fieldIndex);
    QString displayTextAt(int row, int fieldIndex);

    // Set-based helpers over the view, narrowed further by an optional filter text.
    std::vector<double> sum(const QStringList& fields, const QString& extraFilter = QString());
    int count(const QString& extraFilter = QString());
    QVariant maxValue(const QString& field, const QString& extraFilter = QString());
    // The fields of every record the view holds under this filter text (its fixed filter, range and master
    // link kept), in the view's order, as valueAt() gives them; the view and the cursor stay as they are.
    // With a group field the records of each of its values come together, each group in the view's order,
    // so an index on the filter's, the group's and the view's fields gives them without a sort.
    void readInOrder(const QString& filter, const QStringList& fields,
                     const std::function<void(const std::vector<QVariant>&)>& visit,
                     const QString& groupField = QString());
    // Sums per group over the records the view holds under this filter text, added exactly as a walk in
    // the view's order adds them: each record counts for each side in turn, adding to each sum the terms
    // its side gives (see orderedsums.h); with the lowest and highest value of the extreme fields. Only
    // PostgreSQL adds in a given order (an ordered aggregate); elsewhere there is no result and the caller
    // adds an ordered read itself.
    std::optional<GroupedTotals> orderedSums(const QString& filter, const std::vector<SumSide>& sides,
                                             const std::vector<OrderedSum>& sums,
                                             const QStringList& extremes = {});
    // The highest value of a number field in the whole table plus one (1 for an empty table).
    double nextNumber(const QString& field);
    // On posting a new record, a value of this field that another program took meanwhile, or an empty one,
    // is replaced by nextNumber(); taking the number and writing the record is one locked step.
    void setUniqueNumber(const QString& field);
    // The same step with a rule of the table's own: `choose` gets the value in the buffer and gives the
    // value to write; it may read this and other tables of the database (storedCount, storedMax).
    using NumberChoice = std::function<QVariant(Table&, const QVariant& proposed)>;
    void setUniqueNumber(const QString& field, NumberChoice choose);

    // Over every stored record, whatever the view (filter, range, master link): how many match the filter
    // text, and the highest value of a field among them (null when none match).
    int storedCount(const QString& filter = QString());
    QVariant storedMax(const QString& field, const QString& filter = QString());
    // Sums of number fields over the view per distinct combination of the group fields, narrowed by an
    // optional filter: one list per group holding its group values and then its sums, in group order.
    std::vector<QVariantList> groupSums(const QStringList& groupFields, const QStringList& sumFields,
                                        const QString& extraFilter = QString());

    // Bound controls: while disabled (counted), no signal reaches grids and details do not follow.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disabled > 0; }

    // Event hooks of the rules.
    std::function<void(Table&)> onNewRecord;
    std::function<void(Table&)> beforeInsert;
    std::function<void(Table&)> afterInsert;
    std::function<void(Table&)> beforePost;
    std::function<void(Table&)> afterPost;
    std::function<void(Table&)> beforeDelete;
    std::function<void(Table&)> afterDelete;
    std::function<void(Table&)> beforeCancel;
    std::function<void(Table&)> afterOpen;
    std::function<void(Table&)> afterScroll;
    // After a value was set in the edit buffer (a rule may set further fields; it runs for those too).
    std::function<void(Field&)> onFieldChange;

    // The back end serving this table (the table layer's own use); the table must be open.
    Connection& connection() const;

Q_SIGNALS:
    void viewReset();             // the view was read anew (open, close, filter, index, range, refresh)
    void rowChanged(int row);     // the values of one row changed
    void rowInserted(int row);    // a new record's row appeared (insert or append began)
    void rowRemoved(int row);     // a row went away (delete, or a new record cancelled)
    void currentChanged(int row); // the cursor moved
    void stateChanged(TableState state);
    void posted();        // a record was saved while the controls listen (not in a batch with them disabled)
    void fieldsChanged(); // labels, widths or visibility changed
    void countArrived();  // the count that came late is there: settleCount() takes it
    // Every row moved by delta: the count that came late differed from the one the rows were counted by.
    void rowsRenumbered(int delta);

private:
    // Stored by an older definition (other or fewer fields), or without its uniqueness: made again at open.
    bool differsFromStored(const IndexDef& index) const;
    friend class Field;
    friend class ForwardReader; // reads the view's SQL beside the cursor
    QVariant currentValue(int field) const;
    void setBufferValue(int field, const QVariant& value);
    void requireOpen() const;
    void lookAtEnds(); // bof() and eof() of a view to be read anew
    void requireWritable() const;
    void ensureRows(int row); // a valid view with this row's key known, when the view has the row
    qint64 keyAt(int row);    // 0 past the view
    int viewCount();
    bool viewHasRecords();
    void readView();
    void recountView();
    void startView();
    void countView();
    void countAhead(); // begins the count of the view just opened on a second connection
    // Counts the view on the second connection, the rows meanwhile counted from the end by the count
    // taken on opening; false when no such count can be begun.
    bool countLate(qint64 earlier, const SqlCondition& where);
    void dropLateCount();
    void lateCountArrived(const std::weak_ptr<AheadCount>& count);
    void renumber(int delta);
    // Settles a late count before a move to a row whose number only the exact count gives.
    void settleBefore(int row);
    bool anchored(int row) const; // a key known near the row
    void placeKey(int row, qint64 id);
    std::vector<qint64> selectKeys(const SqlCondition& extra, bool reversed, int limit, int offset);
    void fillKeys(int row, int step, const std::vector<qint64>& keys);
    SqlCondition beyond(qint64 id, Beyond side, bool* inView);
    int rowOfId(qint64 id);   // -1 when the record is not in the view
    int countFrom(qint64 id); // records of the view at or after it in its order; -1 when not in it
    void readKeysAround(int row);
    void readBefore(int row, int count);
    void readKeyWindow(int row);
    void readLastKeys();
    void readFirstRecords();
    // The select list of a read of records, and the fields it holds (empty: every field).
    QString recordColumns(bool whole, std::shared_ptr<const std::vector<bool>>* held);
    TableRow readRow(const ResultRow& cells, const std::shared_ptr<const std::vector<bool>>& held) const;
    void reloadView(bool toFirst);
    void scrolled();
    void notifyDetails();
    void followMaster();
    bool leaveEdit();
    bool runBefore(const std::function<void(Table&)>& hook);
    bool moveToId(qint64 id);
    qint64 firstIdWhere(const SqlCondition& extra);
    // findRow() where the database cannot fold texts: the view read from the row on, compared here.
    int findRowInProgram(const QString& filter, int fromRow);
    SqlCondition viewCondition() const;
    void fetchPageAt(int row, bool whole = false);
    const TableRow* rowAt(int row, int field); // holding the field's value; every field when it is -1
    bool startNew(bool atEnd);
    void writeInsert();
    bool writeUpdate(); // true when the record may have moved in the view or left it
    bool viewDependsOn(const std::vector<bool>& fields) const;
    bool placePosted(int oldRow, int fallbackRow); // true when the record kept its row
    [[noreturn]] void throwChanged(qint64 id);
    void emitReset();

    struct Private;
    std::unique_ptr<Private> d;

    Session* m_session = nullptr;
    QString m_alias;
    TableDef m_def;
    std::vector<std::unique_ptr<Field>> m_fields;
    bool m_readOnly = false;
    bool m_exclusive = false;
    bool m_countAhead = false;
    TableState m_state = TableState::Inactive;
    QString m_indexName;
    QString m_filterText;
    QString m_fixedFilter;
    bool m_filtered = false;
    bool m_rangeActive = false;
    Table* m_master = nullptr;
    bool m_bof = true;
    bool m_eof = true;
    int m_disabled = 0;
};

} // namespace tav::table
