/*
 * Answers totals, counts, extremes and ordered reads of an open table with SQL statements instead
 * of walking its cursor. Methods that follow the view start from viewCondition() and add the
 * caller's filter, while readInOrder and orderedSums join the fixed, range and master conditions
 * with a filter given by the caller. The stored helpers and nextNumber look at the whole table. A
 * pending change of master record must be followed before the master condition is copied, which
 * those two methods do first. In readInOrder, records with an empty number group are held back and
 * merged into group 0.
 */
#include "table.h"

#include "resultrow.h"
#include "tableerror.h"
#include "tableprivate.h"

#include <QHash>
#include <QSqlQuery>

#include <cmath>
#include <optional>
#include <unordered_map>

namespace tav::table {

// Sums, counts and number helpers over the view, computed by the database.

namespace {

// Most records share their dates with others, and an ordered read gives a date's records one after
// another: each stored date is made a local date-time once, from SQLite's own text without a copy.
class StoredDates
{
public:
    // Tries the previous cell's date first, then the dates already met, and converts only a new
    // one. The reference points into a hash and may go stale at the next call, so the caller
    // copies the value.
    const QVariant& value(const ResultRow& cells, int column)
    {
        QByteArrayView text;
        if (!cells.storedText(column, &text)) {
            // These cells have no text to view, so they are keyed by their string form. Their own
            // hash means that an insert here cannot move the entry m_last points to.
            const QVariant stored = cells.fieldValue(column, FieldType::DateTime);
            const QString key = stored.toString();
            auto it = m_otherDates.constFind(key);
            if (it == m_otherDates.constEnd())
                it = m_otherDates.insert(key, SqlBuilder::dateTimeFromStored(stored));
            return *it;
        }
        if (m_last && m_lastText == text)
            return *m_last;
        // The lookup key only borrows the cell's bytes; the key inserted below is a real copy, as
        // it must outlive the row. m_lastText then views that copy and not the cell.
        auto it = m_dates.constFind(QByteArray::fromRawData(text.data(), text.size()));
        if (it == m_dates.constEnd()) {
            const QByteArray key(text.data(), text.size());
            it = m_dates.insert(key, SqlBuilder::dateTimeFromStored(QString::fromUtf8(key)));
        }
        // An insert may move the hash's entries: both are taken anew after each one.
        m_lastText = QByteArrayView(it.key());
        m_last = &*it;
        return *m_last;
    }

private:
    QHash<QByteArray, QVariant> m_dates;
    QByteArrayView m_lastText;
    const QVariant* m_last = nullptr;
    QHash<QString, QVariant> m_otherDates; // cells the driver gives as values
};

} // namespace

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
        parts << d->sql->aggregate(QStringLiteral("SUM"), f.index());
    }
    SqlCondition where = viewCondition();
    where.andWith(d->sql->filter(extraFilter));
    std::vector<double> result(size_t(fields.size()), 0.0);
    d->conn->run(SqlBuilder::select(parts.join(u", "), d->from, where), where.params,
                 [&](const QSqlQuery& q) {
                     for (int i = 0; i < fields.size(); ++i)
                         result[size_t(i)] = q.value(i).toDouble();
                 });
    return result;
}

int Table::count(const QString& extraFilter)
{
    requireOpen();
    // Once the count is known, keys has a slot for every record, read or not, and its size is the
    // answer. A changed master makes those keys belong to the former master record, and an extra
    // filter needs the database.
    if (extraFilter.isEmpty() && d->keysValid && d->countKnown && !d->masterDirty)
        return int(d->keys.size());
    SqlCondition where = viewCondition();
    where.andWith(d->sql->filter(extraFilter));
    return d->conn->scalar(SqlBuilder::select(SqlBuilder::countAll(), d->from, where), where.params).toInt();
}

QVariant Table::maxValue(const QString& name, const QString& extraFilter)
{
    requireOpen();
    const Field& f = field(name);
    SqlCondition where = viewCondition();
    where.andWith(d->sql->filter(extraFilter));
    const QString sql =
        SqlBuilder::select(d->sql->aggregate(QStringLiteral("MAX"), f.index()), d->from, where);
    return SqlBuilder::fromSql(f.type(), d->conn->scalar(sql, where.params));
}

void Table::readInOrder(const QString& filter, const QStringList& fields,
                        const std::function<void(const std::vector<QVariant>&)>& visit,
                        const QString& groupField)
{
    requireOpen();
    // Must come before masterCond is copied below, or the read would take the former master's
    // records.
    if (d->masterDirty)
        followMaster();
    std::vector<int> indexes;
    QStringList columns;
    for (const QString& name : fields) {
        const Field& f = field(name);
        // A calculated field has no stored column to select.
        if (f.type() == FieldType::Calculated)
            throw TableError(
                ErrorKind::Value,
                QStringLiteral("Feltet «%1» er beregnet og kan ikke leses samlet").arg(f.name()));
        indexes.push_back(f.index());
        columns << d->fieldSelect[size_t(f.index())];
    }
    // The view's own filter, filterCond, is not among these conditions; the caller's filter takes
    // its place.
    SqlCondition where = d->fixedCond;
    where.andWith(d->sql->filter(filter));
    where.andWith(d->rangeCond);
    where.andWith(d->masterCond);
    std::vector<KeyPart> order;
    const int group = groupField.isEmpty() ? -1 : field(groupField).index();
    // The group leads and the view's order follows, so each group's records come together and keep
    // the view's order among themselves.
    if (group >= 0)
        order.push_back(KeyPart{group, false, false});
    order.insert(order.end(), d->key.begin(), d->key.end());
    // A number group's empty records belong to its group 0, as a filter on 0 takes them, but the order puts
    // them first: they are held and given out in their place among group 0's records. So the read
    // also gives the group, the view's order values and the identity.
    const bool emptyIsZero = group >= 0 && field(groupField).isNumeric();
    QString select = columns.join(u", ");
    if (emptyIsZero) {
        // The extra columns follow the requested ones. With three fields and two key parts the
        // group is column 3, the order values are 4 and 5, and the identity is 6.
        select += QStringLiteral(", ") + d->sql->column(group);
        // Without key parts there are no order values, and a bare comma would break the statement.
        if (!d->key.empty())
            select += QStringLiteral(", ") + d->sql->orderValues(d->key);
        select += QStringLiteral(", ") + kId;
    }
    const QString sql = SqlBuilder::select(select, d->from, where, d->sql->orderBy(order));
    std::vector<FieldType> types;
    for (int i : indexes)
        types.push_back(m_def.fields[size_t(i)].type);
    StoredDates dates;
    std::vector<QVariant> values(indexes.size());
    // One vector is refilled for each record, so visit must copy whatever it wants to keep.
    auto take = [&](const ResultRow& cells) {
        for (size_t i = 0; i < types.size(); ++i)
            values[i] = types[i] == FieldType::DateTime ? dates.value(cells, int(i))
                                                        : cells.fieldValue(int(i), types[i]);
    };
    // Without a number group there is nothing to merge, and records go out as they are read.
    if (!emptyIsZero) {
        d->conn->read(sql, where.params, [&](const ResultRow& cells) {
            take(cells);
            visit(values);
        });
        return;
    }
    struct Held
    {
        std::vector<QVariant> values;
        std::vector<OrderValue> order;
        qint64 id = 0;
    };
    std::vector<Held> empties;
    size_t nextEmpty = 0;
    std::string bytes; // the text of the held order values and of the row compared with them
    const int groupColumn = int(types.size());
    const size_t parts = d->key.size();
    const auto orderOf = [&](const ResultRow& cells, Held& into) {
        for (size_t i = 0; i < parts; ++i)
            into.order.push_back(cells.orderValue(groupColumn + 1 + int(i), bytes));
        into.id = cells.integer(groupColumn + 1 + int(parts));
    };
    // Compares part by part in the view's order, turning the result round for a descending part;
    // equal records go by ascending identity.
    const auto before = [&](const Held& a, const Held& b) {
        for (size_t i = 0; i < parts; ++i) {
            const int c = compareOrderValues(a.order[i], b.order[i], bytes);
            if (c != 0)
                return d->key[i].descending ? c > 0 : c < 0;
        }
        return a.id < b.id;
    };
    d->conn->read(sql, where.params, [&](const ResultRow& cells) {
        const QVariant value = cells.fieldValue(groupColumn, m_def.fields[size_t(group)].type);
        // Empty records are held with their values and order values. They arrive in the view's
        // order, so empties stays sorted and one index, nextEmpty, is enough for the merge.
        if (value.isNull()) {
            Held& held = empties.emplace_back();
            take(cells);
            held.values = values;
            orderOf(cells, held);
            return;
        }
        // Say the empty records are A and D, followed by X in group -1, B and E in group 0 and C
        // in group 1. X goes out first, as a negative group leaves the empties waiting. B lets A
        // out before it, E lets D out, and the order given is X, A, B, D, E, C.
        if (nextEmpty < empties.size()) {
            const double g = value.toDouble();
            if (g == 0) {
                // The current row's order text is added to the shared buffer only for the
                // comparison. Cutting back to the mark keeps the text of the held records and
                // stops the buffer growing with each row of group 0.
                const size_t mark = bytes.size();
                Held current;
                orderOf(cells, current);
                while (nextEmpty < empties.size() && before(empties[nextEmpty], current))
                    visit(empties[nextEmpty++].values);
                bytes.resize(mark);
            } else if (g > 0) {
                // Group 0 is over or had no records of its own, so the remaining empties go out
                // before the first positive group.
                while (nextEmpty < empties.size())
                    visit(empties[nextEmpty++].values);
            }
        }
        take(cells);
        visit(values);
    });
    // No positive group came to release the remaining empties, as when every record is empty or
    // the last group is 0 or below.
    while (nextEmpty < empties.size())
        visit(empties[nextEmpty++].values);
}

std::optional<GroupedTotals> Table::orderedSums(const QString& filter, const std::vector<SumSide>& sides,
                                                const std::vector<OrderedSum>& sums,
                                                const QStringList& extremes)
{
    requireOpen();
    // No value means that the sums were not computed, unlike an empty result, which means that no
    // group was found. The caller must total the records another way.
    if (d->conn->dialect() != Dialect::Postgres)
        return std::nullopt;
    if (d->masterDirty)
        followMaster();
    // The factor and percent of a term are optional; an empty name becomes -1.
    auto indexOf = [&](const QString& name) { return name.isEmpty() ? -1 : field(name).index(); };
    std::vector<SqlBuilder::SumSide> sumSides;
    for (const SumSide& side : sides)
        sumSides.push_back({field(side.groupField).index(), side.negative});
    std::vector<std::vector<SqlBuilder::SumTerm>> builtSums;
    for (const OrderedSum& sum : sums) {
        std::vector<SqlBuilder::SumTerm>& terms = builtSums.emplace_back();
        for (const SumTerm& term : sum) {
            SqlBuilder::SumTerm& t = terms.emplace_back();
            for (const QString& name : term.fields)
                t.fields.push_back(field(name).index());
            if (t.fields.empty())
                throw TableError(ErrorKind::Value,
                                 QStringLiteral("En sum mangler feltene den skal legge sammen"));
            t.factorField = indexOf(term.factor);
            t.percentField = indexOf(term.percent);
            t.when = d->sql->filter(term.when);
            t.negative = term.negative;
        }
    }
    std::vector<int> extremeFields;
    for (const QString& name : extremes)
        extremeFields.push_back(field(name).index());
    SqlCondition where = d->fixedCond;
    where.andWith(d->sql->filter(filter));
    where.andWith(d->rangeCond);
    where.andWith(d->masterCond);
    const SqlStatement query =
        d->sql->orderedGroupSums(d->key, d->from, where, sumSides, builtSums, extremeFields);
    GroupedTotals result;
    d->conn->runSorting(query.sql, query.params, [&](const QSqlQuery& q) {
        GroupTotals& group = result[q.value(0).toDouble()];
        // The columns are read in the order the statement gives them: the group, one for each sum,
        // then a lowest and highest pair for each extreme. Two sums and one extreme use columns 1
        // and 2, then 3 and 4.
        int column = 1;
        // A walk starts each sum at +0, so a group of zeros ends at +0 even where the server gave -0.
        for (size_t s = 0; s < sums.size(); ++s)
            group.sums.push_back(q.value(column++).toDouble() + 0.0);
        for (int f : extremeFields) {
            const FieldType type = m_def.fields[size_t(f)].type;
            group.lowest.push_back(SqlBuilder::fromSql(type, q.value(column++)));
            group.highest.push_back(SqlBuilder::fromSql(type, q.value(column++)));
        }
    });
    return result;
}

double Table::nextNumber(const QString& name)
{
    requireOpen();
    const Field& f = field(name);
    if (!f.isNumeric())
        throw TableError(ErrorKind::Value, QStringLiteral("Feltet «%1» er ikke et tallfelt").arg(f.name()));
    // No condition is given, so numbers used by records outside the view count too.
    const QVariant top =
        d->conn->scalar(SqlBuilder::select(d->sql->aggregate(QStringLiteral("MAX"), f.index()), d->from));
    // Rounding down before adding 1 gives a whole number above the highest: 7.5 leads to 8, and
    // -2.5 to -2. A table without numbers starts at 1. The number is not reserved, so another call
    // before a record uses it returns the same.
    return (top.isNull() ? 0.0 : std::floor(top.toDouble())) + 1.0;
}

void Table::setUniqueNumber(const QString& name, NumberChoice choose)
{
    // Runs first because it throws for a field that is not numeric, and then no choice is stored.
    // The choice is kept under the field's own name, not the caller's spelling.
    setUniqueNumber(name);
    d->numberChoices[field(name).name()] = std::move(choose);
}

int Table::storedCount(const QString& filter)
{
    requireOpen();
    // Only the caller's filter applies; the view's range, master and filters do not.
    const SqlCondition where = d->sql->filter(filter);
    return d->conn->scalar(SqlBuilder::select(SqlBuilder::countAll(), d->from, where), where.params).toInt();
}

QVariant Table::storedMax(const QString& name, const QString& filter)
{
    requireOpen();
    const Field& f = field(name);
    // As in storedCount, the view does not narrow the search, so the result may belong to a record
    // the view does not show.
    const SqlCondition where = d->sql->filter(filter);
    const QString sql =
        SqlBuilder::select(d->sql->aggregate(QStringLiteral("MAX"), f.index()), d->from, where);
    return SqlBuilder::fromSql(f.type(), d->conn->scalar(sql, where.params));
}

std::vector<QVariantList> Table::groupSums(const QStringList& groupFields, const QStringList& sumFields,
                                           const QString& extraFilter)
{
    requireOpen();
    QStringList groups;
    std::vector<FieldType> types;
    for (const QString& name : groupFields) {
        const Field& f = field(name);
        groups << d->sql->column(f.index());
        types.push_back(f.type());
    }
    QStringList sums;
    for (const QString& name : sumFields) {
        const Field& f = field(name);
        if (!f.isNumeric())
            throw TableError(ErrorKind::Value,
                             QStringLiteral("Feltet «%1» er ikke et tallfelt").arg(f.name()));
        sums << d->sql->aggregate(QStringLiteral("SUM"), f.index());
    }
    SqlCondition where = viewCondition();
    where.andWith(d->sql->filter(extraFilter));
    // The sums are appended to a copy, because groups must still hold only the group columns for
    // the grouping itself.
    const QString sql = SqlBuilder::groupedSelect((QStringList(groups) << sums).join(u", "), d->from, where,
                                                  groups.join(u", "));
    std::vector<QVariantList> result;
    d->conn->run(sql, where.params, [&](const QSqlQuery& q) {
        // Each row holds the group values in their field types, then the sums as doubles. One
        // group field and two sums give three values, with the sums at 1 and 2; a group whose
        // numbers are all empty sums to 0.
        QVariantList row;
        for (int i = 0; i < groups.size(); ++i)
            row << SqlBuilder::fromSql(types[size_t(i)], q.value(i));
        for (int i = 0; i < sums.size(); ++i)
            row << q.value(groups.size() + i).toDouble();
        result.push_back(row);
    });
    return result;
}

void Table::setUniqueNumber(const QString& name)
{
    const Field& f = field(name);
    if (!f.isNumeric())
        throw TableError(ErrorKind::Value, QStringLiteral("Feltet «%1» er ikke et tallfelt").arg(f.name()));
    // Comparing the field's own name keeps a field listed once, however often it is registered.
    if (!d->uniqueNumbers.contains(f.name()))
        d->uniqueNumbers << f.name();
}

} // namespace tav::table
