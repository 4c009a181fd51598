#pragma once

#include "data/table/table.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace tav {
class TDataFiler;
}

namespace tav::rules {

// Planned jobs as the task list and the reminder note see them: hours records with a done flag.

// The user as INITIALER holds employees: the program's user name in capitals, cut to the field's
// 4 characters, so that a longer name still finds the user's own jobs.
QString userInitials();

// One job as the reminder note shows it.
struct PlannedJob
{
    table::Bookmark record;
    QDateTime date;
    QString from;
    QString to;
    QString text;
    QString note;
    double job = 0;
    bool done = false;
};

// The earliest open job of `initials` dated before the day after `today` (a time of day counts with its
// date), read beside the program's own hours table so no window's cursor, filter or index moves.
std::optional<PlannedJob> earliestOpenJob(TDataFiler& module, const QString& initials, const QDate& today);
// The first open job of `initials` dated on or after `today`, read the same way.
std::optional<PlannedJob> nextOpenJob(TDataFiler& module, const QString& initials, const QDate& today);
// A job as stored now, or nothing when it is gone.
std::optional<PlannedJob> readJob(TDataFiler& module, const table::Bookmark& record);

// Moves the current hours record to the day after `today`. A done job stays where it is: false.
bool postponeJob(TDataFiler& module, const QDate& today);

} // namespace tav::rules
