#include "table.h"

#include "tableerror.h"
#include "tableprivate.h"

#include <QHash>
#include <QSqlQuery>

#include <cmath>
#include <optional>
#include <unordered_map>

namespace tav::table {

// Sums, counts and number helpers over the view, computed by the database.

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
    if (extraFilter.isEmpty() && d->keysValid && d->countKnown && !d->masterDirty)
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

void Table::readInOrder(const QString& filter, const QStringList& fields,
                        const std::function<void(const std::vector<QVariant>&)>& visit)
{
    requireOpen();
    if (d->masterDirty)
        followMaster();
    std::vector<int> indexes;
    QStringList columns;
    for (const QString& name : fields) {
        const Field& f = field(name);
        if (f.type() == FieldType::Calculated)
            throw TableError(
                ErrorKind::Value,
                QStringLiteral("Feltet «%1» er beregnet og kan ikke leses samlet").arg(f.name()));
        indexes.push_back(f.index());
        columns << d->fieldSelect[size_t(f.index())];
    }
    SqlCondition where = d->fixedCond;
    where.andWith(d->sql->filter(filter));
    where.andWith(d->rangeCond);
    where.andWith(d->masterCond);
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(columns.join(u", "), d->from);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.sql;
    sql += QStringLiteral(" ORDER BY ") + d->sql->orderBy(d->key);
    // Most records share their dates with others: each stored date is made a local date-time once.
    QHash<QString, QVariant> dates;
    std::vector<QVariant> values(indexes.size());
    d->conn->run(sql, where.params, [&](const QSqlQuery& q) {
        for (size_t i = 0; i < indexes.size(); ++i) {
            const FieldType type = m_def.fields[size_t(indexes[i])].type;
            const QVariant stored = q.value(int(i));
            if (type != FieldType::DateTime) {
                values[i] = SqlBuilder::fromSql(type, stored);
                continue;
            }
            const QString text = stored.toString();
            auto it = dates.constFind(text);
            if (it == dates.constEnd())
                it = dates.insert(text, SqlBuilder::dateTimeFromStored(stored));
            values[i] = *it;
        }
        visit(values);
    });
}

std::optional<std::unordered_map<double, std::vector<double>>>
Table::orderedSums(const QString& filter, const std::vector<std::pair<QString, bool>>& sides,
                   const std::vector<std::pair<QString, QString>>& terms)
{
    requireOpen();
    if (d->conn->dialect() != Dialect::Postgres)
        return std::nullopt;
    if (d->masterDirty)
        followMaster();
    std::vector<SqlBuilder::SumSide> sumSides;
    for (const auto& [name, negative] : sides)
        sumSides.push_back({field(name).index(), negative});
    std::vector<SqlBuilder::SumTerm> sumTerms;
    for (const auto& [name, percent] : terms)
        sumTerms.push_back({field(name).index(), percent.isEmpty() ? -1 : field(percent).index()});
    SqlCondition where = d->fixedCond;
    where.andWith(d->sql->filter(filter));
    where.andWith(d->rangeCond);
    where.andWith(d->masterCond);
    // Each side's select repeats the condition, so its values are bound once per side.
    QVariantList params;
    for (size_t i = 0; i < sides.size(); ++i)
        params += where.params;
    std::unordered_map<double, std::vector<double>> result;
    d->conn->run(d->sql->orderedGroupSums(d->key, d->from, where.sql, sumSides, sumTerms), params,
                 [&](const QSqlQuery& q) {
                     std::vector<double>& sums = result[q.value(0).toDouble()];
                     for (size_t t = 0; t < terms.size(); ++t)
                         sums.push_back(q.value(int(t) + 1).toDouble());
                 });
    return result;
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

void Table::setUniqueNumber(const QString& name, NumberChoice choose)
{
    setUniqueNumber(name);
    d->numberChoices[field(name).name()] = std::move(choose);
}

int Table::storedCount(const QString& filter)
{
    requireOpen();
    const SqlCondition where = d->sql->filter(filter);
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1").arg(d->from);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.sql;
    return d->conn->scalar(sql, where.params).toInt();
}

QVariant Table::storedMax(const QString& name, const QString& filter)
{
    requireOpen();
    const Field& f = field(name);
    const SqlCondition where = d->sql->filter(filter);
    QString sql = QStringLiteral("SELECT MAX(%1) FROM %2").arg(d->sql->column(f.index()), d->from);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.sql;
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
        sums << QStringLiteral("SUM(%1)").arg(d->sql->column(f.index()));
    }
    SqlCondition where = viewCondition();
    where.andWith(d->sql->filter(extraFilter));
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg((QStringList(groups) << sums).join(u", "), d->from);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.sql;
    if (!groups.isEmpty())
        sql += QStringLiteral(" GROUP BY %1 ORDER BY %1").arg(groups.join(u", "));
    std::vector<QVariantList> result;
    d->conn->run(sql, where.params, [&](const QSqlQuery& q) {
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
    if (!d->uniqueNumbers.contains(f.name()))
        d->uniqueNumbers << f.name();
}

} // namespace tav::table
