#pragma once

#include <QPoint>

#include <array>
#include <vector>

namespace tav::calendar {

constexpr int kWeeks = 54; // weeks 0 .. 53
constexpr int kDays = 7;   // Monday .. Sunday, numbered 1 .. 7
constexpr int kSlots = 96; // quarters of an hour, numbered 1 .. 96
constexpr int kBoardWidth = 357;
constexpr int kBoardHeight = 576; // 24 pixels an hour, 6 a quarter

// How finely the board is painted: a unit is 8 hours, an hour, half an hour or a quarter.
enum class Resolution { Full = 1, Hour = 2, Half = 3, Quarter = 4 };

int unitsPerDay(Resolution r);
int pixelsPerUnit(Resolution r);
int slotsPerUnit(Resolution r);
// The first slot of unit u (1 .. unitsPerDay).
int firstSlotOfUnit(Resolution r, int unit);

// A place on the board: a day and the first slot of the unit there; 0 when the place is off the board.
struct Cell
{
    int day = 0;
    int slot = 0;
    bool isValid() const { return day > 0 && slot > 0; }
    bool operator==(const Cell&) const = default;
};
// The cell under a board pixel; the hour ruler, the gaps past the last day and anything outside the
// board's height give an invalid cell.
Cell cellAt(QPoint pixel, Resolution r);
// The reference column c = 48d of day d; its column runs from c - 27 to c + 21.
int dayCenter(int day);

// The painted week plan: one byte of markers per quarter of an hour of every week (bit 0 marker 1 ..
// bit 7 marker 8; 0 nothing), with the painting, erasing and block moves of the board.
class WeekBoard
{
public:
    WeekBoard();

    quint8 at(int week, int day, int slot) const;
    void set(int week, int day, int slot, quint8 markers);

    Resolution resolution() const { return m_resolution; }
    void setResolution(Resolution r) { m_resolution = r; }

    // Paints the markers of `mask` onto the unit at `cell` (resolution "F": 08:00 to 16:00 of the day).
    void paint(int week, const Cell& cell, quint8 mask);
    // Erases the unit at `cell` down to the markers of `keep` (nothing kept when `keep` is 0).
    void erase(int week, const Cell& cell, quint8 keep);

    // Lifts the unit at `cell` off the board, each slot with its own markers; false off the board.
    bool cut(int week, const Cell& cell);
    bool hasCut() const { return !m_cut.empty(); }
    int cutDay() const { return m_cutDay; }
    // Puts the lifted block down at `cell` of `week` (slots past the day's end are not written);
    // off the board it goes back where it came from. The day it landed on, 0 when nothing was cut.
    int paste(int week, const Cell& cell);
    void restoreCut();

    bool hasMarks(int week) const;
    std::vector<int> paintedWeeks() const;

private:
    int affectedFirst(const Cell& cell) const;
    int affectedCount() const;

    std::vector<quint8> m_slots;
    Resolution m_resolution = Resolution::Half;
    std::vector<quint8> m_cut;
    int m_cutWeek = 0;
    int m_cutDay = 0;
    int m_cutSlot = 0;
};

} // namespace tav::calendar
