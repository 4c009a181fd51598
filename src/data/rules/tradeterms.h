#pragma once

#include <QDateTime>
#include <QString>

namespace tav::rules {

// The days of a payment terms text ("Omgående" 1, "7 dager" 7 ... "90 dager" 90); -1 for any other text.
int paymentDays(const QString& terms);

// The due date of payment terms as of `now`: the date `paymentDays` later (no time of day), or `now`
// itself when the terms are not one of the known texts. Empty terms mean the setting "FakturaDager".
QDateTime dueDate(const QString& terms, const QDateTime& now);
QDateTime dueDate(const QString& terms);

} // namespace tav::rules
