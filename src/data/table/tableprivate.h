#pragma once

// The inner state of a table, shared by the files that implement it: the cursor, the cache, writing and
// the set helpers.

#include "table.h"

#include "connection.h"
#include "countworker.h"
#include "sqlbuilder.h"
#include "tablelock.h"
#include "viewkeys.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace tav::table {

inline const QString kId = QStringLiteral("\"tav_id\"");
inline const QString kVersion = QStringLiteral("\"tav_versjon\"");

// One record as read: its identity, its version and its values in display order.
struct TableRow
{
    qint64 id = 0;
    int version = 0;
    std::vector<QVariant> values;
    quint64 readIn = 0; // the transaction it was read or written in (Connection::transactionNumber)
    // The fields read when the record was read with only some of them; empty when read whole.
    std::shared_ptr<const std::vector<bool>> held;
    bool holds(int field) const { return !held || (*held)[size_t(field)]; }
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
    std::vector<QString> fieldSelect; // each stored field as it is read; empty for a calculated one
    // The stored fields read from this table's records since it was opened. Once there are some, a
    // view's records are read with only those; a field asked for later is read with its page again.
    std::vector<bool> fieldsRead;
    std::shared_ptr<const std::vector<bool>> narrowFields; // the fields of narrowList
    QString narrowList;
    std::vector<StoredIndex> indexes;
    QStringList indexWarnings;

    std::vector<KeyPart> key;
    SqlCondition fixedCond, filterCond, rangeCond, masterCond;
    QVariantList rangeStart, rangeEnd;

    // The view's keys in order. Once its size is counted, keys has a slot for every record and a key not
    // yet read is a hole; before that it holds only the first keys, read on opening.
    bool keysValid = false;
    bool countKnown = false;
    bool lastViewFitted = false; // the view read anew last time fitted in its first read
    bool firstPutOff = false;    // first() stood on the first record of a view to be read anew
    int walkedWindows = 0;       // key windows read in a row, each just after the one before (a walk)
    bool keysComplete() const { return countKnown && !lateCount && keys.holes() == 0; } // every key read
    // The view's count begun on opening on a second connection, and the count it stands for.
    std::shared_ptr<AheadCount> aheadCount;
    SqlStatement aheadFor;
    // The exact count under way on the second connection while the rows are counted from the view's end
    // (keys holds the size counted on opening), and the count it stands for.
    std::shared_ptr<AheadCount> lateCount;
    SqlStatement lateFor;
    ViewKeys keys;
    int pos = -1;
    qint64 currentId = 0;
    std::unordered_map<qint64, Row> cache;
    const Row* peek = nullptr; // a row other than the current one, while a calculated field of it is computed

    Row buffer;
    std::vector<bool> modified;
    int insertRow = -1;
    qint64 postedId = 0;

    QStringList masterFields, detailFields;
    std::vector<Table*> details;
    QVariantList masterValues;
    bool masterDirty = false;
    QStringList uniqueNumbers;
    std::map<QString, Table::NumberChoice> numberChoices; // by field name, for some of uniqueNumbers
    bool pendingScroll = false;
    std::map<std::vector<int>, QString> inserts; // the insert statement of each set of fields written
    // Each spelling of a field name the program used, resolved once; emptied with the definition.
    QHash<QString, int> spellings;
};

} // namespace tav::table
