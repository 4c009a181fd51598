/*
 * Builds filter conditions as text: the equals helpers join a field name, taken as it is, to a
 * literal from the value helpers, and dates are quoted like text.
 */
#include "filtervalues.h"

#include "data/rules/projectfilters.h"

using namespace Qt::StringLiterals;

namespace tav::filtervalue {

QString quoted(const QString& text)
{
    QString doubled = text;
    // O'Hara comes out as 'O''Hara'; the doubling must come before the outer quotes are added.
    doubled.replace(u"'"_s, u"''"_s);
    return u"'"_s + doubled + u"'"_s;
}

QString date(const QDate& day)
{
    return quoted(day.toString(u"dd.MM.yyyy"_s));
}

QString number(double value)
{
    return rules::filterNumber(value);
}

QString equalsText(const QString& field, const QString& text)
{
    return field + u"="_s + quoted(text);
}

QString equalsNumber(const QString& field, double value)
{
    return field + u"="_s + number(value);
}

QString equalsDate(const QString& field, const QDate& day)
{
    return field + u"="_s + date(day);
}

} // namespace tav::filtervalue
