#pragma once

#include <QDate>
#include <QString>

// Values written into filter texts. Every value a window puts into a filter goes through one of these,
// so a typed text, a name with a quote in it or an odd year stays a value and never becomes syntax.
namespace tav::filtervalue {

// 'text' in single quotes, a quote inside doubled.
QString quoted(const QString& text);
// A date as filters write it: 'dd.MM.yyyy'.
QString date(const QDate& day);
// A stored number: whole values as their digits ("12"), others with a point.
QString number(double value);

// FIELD='text', FIELD=<n>, FIELD='dd.MM.yyyy'.
QString equalsText(const QString& field, const QString& text);
QString equalsNumber(const QString& field, double value);
QString equalsDate(const QString& field, const QDate& day);

} // namespace tav::filtervalue
