#pragma once

#include "connection.h"
#include "filternode.h"
#include "tabledef.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <vector>

namespace tav::table {

// A WHERE condition with its bound values.
struct SqlCondition
{
    QString sql;
    QVariantList params;
    bool isEmpty() const { return sql.isEmpty(); }
    void andWith(const SqlCondition& other);
};

// A whole statement with its bound values, in the order of their places in the text.
struct SqlStatement
{
    QString sql;
    QVariantList params;
};

// One field of an ordering key (an index) and its direction.
struct KeyPart
{
    int field = 0;
    bool descending = false;
    bool caseInsensitive = false;
};

struct ProgramFilter;
struct ProgramFilterNode;

// Records before, after, or at and after one record in the order of a key.
enum class Beyond { Before, After, AtOrAfter };

// Turns filter trees, keys and searches into SQL over one table's quoted columns, values always bound.
// An empty field compares as its empty value (0, '' or false), so "NR=0" also finds records never given
// a number; an empty date matches nothing.
class SqlBuilder
{
public:
    SqlBuilder(Dialect dialect, const TableDef& def);

    int fieldIndex(const QString& name) const; // case-insensitive; -1 when unknown
    QString column(int field) const;           // quoted
    const FieldDef& def(int field) const { return m_def.fields.at(size_t(field)); }

    SqlCondition filter(const QString& text) const; // throws TableError(Filter)
    // Whether the filter text searches texts (CONTAINS, STARTS WITH); throws TableError(Filter).
    static bool searchesText(const QString& text);
    // The filter for a database that cannot fold texts: each part without a search as SQL whose truth
    // the database gives, the searches left to the program. Throws TableError(Filter).
    ProgramFilter programFilter(const QString& text) const;
    SqlCondition compare(int field, CompareOp op, const QVariant& value, bool caseInsensitive = false,
                         bool partial = false) const;
    // At or after (GreaterEqual), at or before (LessEqual) or equal to (Equal) the values in key order.
    SqlCondition keyCompare(const std::vector<KeyPart>& key, const QVariantList& values, CompareOp op) const;
    // The order of the key with the record identity last; reversed runs it from the end.
    QString orderBy(const std::vector<KeyPart>& key, bool reversed = false) const;
    QString orderExpression(const KeyPart& part) const;
    // The key's order values as a select list, for rows the program puts in the key's order itself.
    QString orderValues(const std::vector<KeyPart>& key) const;
    // A select list telling, for one record, which of the key's order values are empty (1) or not (0).
    QString orderValuesEmpty(const std::vector<KeyPart>& key) const;
    // The records before, after, or at and after one record (its identity) in the order of the key;
    // empty tells which of that record's order values are empty, from orderValuesEmpty().
    SqlCondition beyondRecord(const std::vector<KeyPart>& key, const std::vector<bool>& empty,
                              const QString& from, qint64 id, Beyond side) const;

    // One query that adds, per group, terms in the order of the key as a walk would: each record counts
    // for each side in turn (the group a side's field names, its terms with the side's sign), the terms
    // fed to each sum in the key's order, then by record, then by side. A record adds to a sum the first
    // of its terms whose condition it passes: the fields added left to right, times a factor field or
    // times (percent / 100 + 1) where one is named, negated where negative; an empty value counts as 0.
    // The server keeps that order only in an aggregate fed in a given order (an ordered aggregate for
    // one sum, one window shared by several), so this is for PostgreSQL. Each row: the group, one sum per sum
    // (empty when no record added to it), then the lowest and highest stored value of each extreme field.
    struct SumTerm
    {
        std::vector<int> fields;
        int factorField = -1;
        int percentField = -1;
        SqlCondition when; // empty: every record
        bool negative = false;
    };
    struct SumSide
    {
        int groupField = 0;
        bool negative = false;
    };
    SqlStatement orderedGroupSums(const std::vector<KeyPart>& key, const QString& from,
                                  const SqlCondition& where, const std::vector<SumSide>& sides,
                                  const std::vector<std::vector<SumTerm>>& sums,
                                  const std::vector<int>& extremes) const;

    // Statements over the table stored as `from` (its qualified name), every value a placeholder.
    // The columns or expressions of the records the condition selects, ordered and limited where given.
    static QString select(const QString& columns, const QString& from, const SqlCondition& where = {},
                          const QString& orderBy = {}, int limit = 0, int offset = 0);
    // The same per distinct value of the group columns, in their order.
    static QString groupedSelect(const QString& columns, const QString& from, const SqlCondition& where,
                                 const QString& groups);
    QString aggregate(const QString& function, int field) const; // SUM, MAX or MIN of one field
    static QString countAll();
    // PostgreSQL: the count with the text of the snapshot it was taken in, and that text alone, so a
    // count taken on another connection can be known to be what a count now gives.
    static QString countAndSnapshot();
    static QString currentSnapshot();
    // PostgreSQL, for the transaction of a statement that sorts many rows: the work memory raised to the
    // bound amount where it is smaller (the amount is bound twice), and workers started at no counted
    // cost, so the server sorts a large table's rows in parallel and merges them. A sum's order runs
    // over unique keys (the record and its side last), so the merged order is the one a single sort gives.
    static QString sortSettings();
    // A new record of these fields' values (bound in their order), for Connection::insert.
    QString insert(const QString& from, const std::vector<int>& fields) const;
    // These fields' values (bound in their order) into the record of the identity and version bound
    // after them, its version counted on.
    QString update(const QString& from, const std::vector<int>& fields) const;
    // PostgreSQL: the type a field's value is sent as where nothing else tells the server (a text without
    // its length, which the column then checks).
    QString valueType(int field) const;
    // Several records' updates of the same fields in one statement: per record its identity, version and
    // values (bound in that order, each sent as its type), each record's version counted on; the rows
    // give the identities of the records updated, so one whose version no longer matches is missing.
    static QString updateRows(const QString& from, const QStringList& columns, const QStringList& types,
                              int rows);
    // The record of the bound identity and version.
    static QString remove(const QString& from);
    static QString removeAll(const QString& from);
    static SqlCondition idIs(qint64 id);
    static SqlCondition idIn(const QVariantList& ids);
    // Of the two records of the bound identities, the one first in the order of the key.
    QString firstOfTwo(const std::vector<KeyPart>& key, const QString& from) const;

    // Value conversions between the program, the field types and the stored form.
    static QVariant coerce(const FieldDef& def, const QVariant& value); // throws TableError(Value)
    static QVariant toSql(FieldType type, const QVariant& value);
    static QVariant fromSql(FieldType type, const QVariant& stored);
    static QVariant dateTimeFromStored(const QVariant& stored);
    static QVariant emptyValue(FieldType type); // null for dates and pictures

private:
    // The field's text holds (Contains) or begins with (StartsWith) the text, both folded by searchFold().
    SqlCondition textSearch(int field, CompareOp op, const QString& text) const;
    SqlCondition compile(const FilterNode& node, bool negated, const QString& text) const;
    SqlCondition compileCompare(const FilterNode& node, const QString& text) const;
    // The text field a CONTAINS or STARTS WITH compares and, in searched, the text it looks for.
    int searchedField(const FilterNode& node, const QString& text, QString* searched) const;
    // A part of a filter for programFilter(); its tests and searched fields are added to filter.
    ProgramFilterNode programNode(const FilterNode& node, const QString& text, ProgramFilter& filter) const;
    QVariant literalFor(const FieldDef& def, const FilterOperand& literal, const QString& text) const;

    Dialect m_dialect;
    TableDef m_def;
    QHash<QString, int> m_byName;
};

} // namespace tav::table
