/*
 * Keeps the painted marks of the whole year in one flat byte array and turns board pixels into the
 * cells that address it. A pixel goes through cellAt to give a cell, which paint, erase and cut
 * expand to the quarters they cover at the current resolution. They change slots through at and
 * set, where places off the board read as 0 and are not written. A cut block lives outside the
 * array until paste or restoreCut puts it back.
 */
#include "weekboard.h"

#include <algorithm>

namespace tav::calendar {

namespace {

// Weeks count from 0, days and slots from 1: week 1, day 2, slot 33 gives (7 + 1) * 96 + 32 = 800.
// Nothing is checked here, so callers test the range first.
int index(int week, int day, int slot)
{
    return (week * kDays + (day - 1)) * kSlots + (slot - 1);
}

bool inRange(int week, int day, int slot)
{
    return week >= 0 && week < kWeeks && day >= 1 && day <= kDays && slot >= 1 && slot <= kSlots;
}

} // namespace

int unitsPerDay(Resolution r)
{
    switch (r) {
    case Resolution::Full:
        return 3;
    case Resolution::Hour:
        return 24;
    case Resolution::Half:
        return 48;
    case Resolution::Quarter:
        return 96;
    }
    return 48;
}

int pixelsPerUnit(Resolution r)
{
    return kBoardHeight / unitsPerDay(r);
}

int slotsPerUnit(Resolution r)
{
    return kSlots / unitsPerDay(r);
}

int firstSlotOfUnit(Resolution r, int unit)
{
    return (unit - 1) * slotsPerUnit(r) + 1;
}

int dayCenter(int day)
{
    return 48 * day;
}

Cell cellAt(QPoint pixel, Resolution r)
{
    // Day d's column runs from 48d - 27 to 48d + 21; left of the first is the hour ruler.
    if (pixel.x() < dayCenter(1) - 27 || pixel.x() >= dayCenter(kDays) + 21 || pixel.y() < 0 ||
        pixel.y() >= kBoardHeight)
        return {};
    // Adding 27 moves day 1's left edge, 21, to 48: x = 68 still gives day 1, x = 69 gives day 2.
    const int day = (pixel.x() + 27) / 48;
    const int quarter = pixel.y() / 6;
    const int size = slotsPerUnit(r);
    // Rounds down to the unit's first quarter: at half hours y = 100 is quarter 16, so slot 17.
    return {day, (quarter / size) * size + 1};
}

WeekBoard::WeekBoard() : m_slots(size_t(kWeeks) * kDays * kSlots, 0) {}

quint8 WeekBoard::at(int week, int day, int slot) const
{
    return inRange(week, day, slot) ? m_slots[size_t(index(week, day, slot))] : 0;
}

void WeekBoard::set(int week, int day, int slot, quint8 markers)
{
    if (inRange(week, day, slot))
        m_slots[size_t(index(week, day, slot))] = markers;
}

int WeekBoard::affectedFirst(const Cell& cell) const
{
    // A whole-day click paints the working day, wherever in the day it lands.
    return m_resolution == Resolution::Full ? 33 : cell.slot;
}

int WeekBoard::affectedCount() const
{
    return slotsPerUnit(m_resolution);
}

void WeekBoard::paint(int week, const Cell& cell, quint8 mask)
{
    if (!cell.isValid())
        return;
    const int first = affectedFirst(cell);
    for (int s = first; s < first + affectedCount() && s <= kSlots; ++s)
        set(week, cell.day, s, at(week, cell.day, s) | mask);
}

void WeekBoard::erase(int week, const Cell& cell, quint8 keep)
{
    if (!cell.isValid())
        return;
    const int first = affectedFirst(cell);
    for (int s = first; s < first + affectedCount() && s <= kSlots; ++s)
        set(week, cell.day, s, at(week, cell.day, s) & keep);
}

bool WeekBoard::cut(int week, const Cell& cell)
{
    if (!cell.isValid() || week < 0 || week >= kWeeks)
        return false;
    // One block is held at a time, so an earlier one goes back before the new slots are read.
    if (hasCut())
        restoreCut();
    m_cutWeek = week;
    m_cutDay = cell.day;
    m_cutSlot = cell.slot;
    for (int s = cell.slot; s < cell.slot + affectedCount() && s <= kSlots; ++s) {
        m_cut.push_back(at(week, cell.day, s));
        set(week, cell.day, s, 0);
    }
    return true;
}

int WeekBoard::paste(int week, const Cell& cell)
{
    if (!hasCut())
        return 0;
    if (!cell.isValid() || week < 0 || week >= kWeeks) {
        const int day = m_cutDay;
        restoreCut();
        return day;
    }
    // Zeros are written too, and the block keeps the length it was cut with even if the resolution
    // has changed since.
    for (size_t i = 0; i < m_cut.size(); ++i)
        set(week, cell.day, cell.slot + int(i), m_cut[i]);
    m_cut.clear();
    return cell.day;
}

void WeekBoard::restoreCut()
{
    for (size_t i = 0; i < m_cut.size(); ++i)
        set(m_cutWeek, m_cutDay, m_cutSlot + int(i), m_cut[i]);
    m_cut.clear();
}

bool WeekBoard::hasMarks(int week) const
{
    // Has to come before the iterator is formed, as index does not check its arguments.
    if (week < 0 || week >= kWeeks)
        return false;
    const auto begin = m_slots.begin() + index(week, 1, 1);
    return std::any_of(begin, begin + kDays * kSlots, [](quint8 b) { return b != 0; });
}

std::vector<int> WeekBoard::paintedWeeks() const
{
    std::vector<int> weeks;
    for (int w = 0; w < kWeeks; ++w)
        if (hasMarks(w))
            weeks.push_back(w);
    return weeks;
}

} // namespace tav::calendar
