#pragma once

#include <QDateTime>
#include <QString>

namespace tav::rules {

// The last-entry memory: what the previously saved hours, mileage, goods, posting or document
// entry left behind, so that a new entry can repeat it. One per process, shared by every window.
struct LastEntry
{
    QDateTime date; // the next hours entry's date; today at connection
    QString initials;
    double project = 0;       // project number
    double part = 0;          // part or order number
    double equipment = 0;     // equipment number
    double equipmentPart = 0; // equipment part
    double job = 0;
    bool readOff = false;
    bool routine = false;
    int type = 0;       // entry type; a saved posting's POSTTYPE lands here too
    int department = 0; // 0..7, 16 for absence
    QString from;       // 5 characters
    QString to;         // 5 characters
    bool done = false;
    bool prioritised = false;
    bool away = false;
    bool calendarOnly = false;
};

// Switches the time windows turn on and off; all off at start.
struct TimeSwitches
{
    bool increaseDate = false;  // "Øk dato På/av": each new hours entry one day after the last
    bool recalculate = false;   // "S": recompute hours even when some are typed in
    bool customerHours = false; // the hours-per-customer window is open
};

// The company of the last document saved in this run, which the next document repeats.
struct LastDocument
{
    double company = 0; // NR
    QString name;       // NAVN
};

LastEntry& lastEntry();
LastDocument& lastDocument();
TimeSwitches& timeSwitches();

// Back to the start state: empty memories, dated today, every switch off.
void resetLastEntry();

} // namespace tav::rules
