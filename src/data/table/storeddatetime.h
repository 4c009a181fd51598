#pragma once

#include <QDateTime>
#include <QString>

namespace tav::table {

// A date-time in the stored form "yyyy-MM-dd HH:mm:ss.zzz" (empty when invalid), written digit by digit:
// Qt's general formatter costs more than a whole insert's other work.
QString storedDateTimeText(const QDateTime& moment);

} // namespace tav::table
