/*
 * Keeps the entry memory, the time switches and the last document as process-wide objects handed
 * out by reference, so a change by one caller is seen by the next.
 */
#include "lastentry.h"

namespace tav::rules {

namespace {
LastEntry startEntry()
{
    LastEntry entry;
    entry.date = QDateTime(QDate::currentDate(), QTime(0, 0));
    return entry;
}

LastEntry g_lastEntry = startEntry();
TimeSwitches g_switches;
LastDocument g_lastDocument;
} // namespace

LastEntry& lastEntry()
{
    return g_lastEntry;
}

TimeSwitches& timeSwitches()
{
    return g_switches;
}

LastDocument& lastDocument()
{
    return g_lastDocument;
}

void resetLastEntry()
{
    g_lastEntry = startEntry();
    g_switches = TimeSwitches();
    g_lastDocument = LastDocument();
}

} // namespace tav::rules
