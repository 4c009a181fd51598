/*
 * Tests the week board without a window: the mapping from pixels to cells, painting, erasing and
 * moving markers, the drawing of a week, and the dates and clock times that weeks and slots stand
 * for. A day has 96 slots of a quarter hour, numbered from 1, and each slot holds a set of marker
 * bits. cellAt turns a pixel into a cell according to the resolution, and the board then works on
 * that cell. A place off the board becomes an empty cell, which paint, erase and cut ignore and
 * paste treats as a drop back to the origin.
 */
#include "calendar/boardpainter.h"
#include "calendar/weekboard.h"
#include "calendar/weekdates.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace tav::calendar;
using namespace Qt::StringLiterals;

namespace {

TEST(WeekBoard, PaintingAndErasingWorkOnTheMarkerBits)
{
    WeekBoard board;
    // Slots are 6 pixels high and count from 1: 216 / 6 + 1 = 37, which is 09:00.
    const Cell monday9 = cellAt({45, 9 * 24}, Resolution::Half);
    ASSERT_EQ(monday9, (Cell{1, 37}));

    board.paint(1, monday9, 1);
    board.paint(1, monday9, 2);
    EXPECT_EQ(board.at(1, 1, 37), 3);
    EXPECT_EQ(board.at(1, 1, 38), 3);
    EXPECT_EQ(board.at(1, 1, 39), 0) << "half an hour is two slots";

    board.erase(1, monday9, 2); // only marker 2 pressed: it is kept, marker 1 goes
    EXPECT_EQ(board.at(1, 1, 37), 2);
    // With no marker pressed nothing is kept, so the cell is emptied.
    board.erase(1, monday9, 0);
    EXPECT_EQ(board.at(1, 1, 37), 0);
    EXPECT_FALSE(board.hasMarks(1));

    // Resolution "F": a click anywhere on Tuesday paints 08:00 to 16:00 of Tuesday.
    board.setResolution(Resolution::Full);
    // Pixel row 500 lies in the last third of the day and gives slot 65, yet painting at this
    // resolution writes slots 33 to 64 whatever the slot.
    board.paint(1, cellAt({100, 500}, Resolution::Full), 0x81);
    for (int slot = 1; slot <= kSlots; ++slot)
        EXPECT_EQ(board.at(1, 2, slot), slot >= 33 && slot <= 64 ? 0x81 : 0) << slot;
    EXPECT_EQ(board.paintedWeeks(), std::vector<int>{1});
}

TEST(WeekBoard, PlacesOffTheDaysOrTheHoursAreNoCell)
{
    // The edges follow from the measures: days are 48 pixels wide from x = 21, so Monday is 21 to
    // 68 and Sunday ends at 356, and the height is 24 * 24 = 576. A cell starts at its
    // resolution's step: row 200 gives slot 34 by quarters but 33 by hours. Full resolution
    // divides the day in three, with the borders at rows 192 and 384.
    const struct
    {
        QPoint pixel;
        Resolution resolution;
        Cell cell;
    } cases[] = {
        {{10, 100}, Resolution::Half, {}}, // the hour ruler
        {{20, 100}, Resolution::Half, {}},
        {{21, 0}, Resolution::Half, {1, 1}},
        {{68, 575}, Resolution::Quarter, {1, 96}},
        {{69, 200}, Resolution::Quarter, {2, 34}}, // row 200 is 08:15
        {{356, 200}, Resolution::Hour, {7, 33}},
        {{357, 200}, Resolution::Half, {}},
        {{5000, 200}, Resolution::Half, {}},
        {{100, -1}, Resolution::Half, {}},
        {{100, 576}, Resolution::Half, {}},
        {{100, 576 * 3}, Resolution::Full, {}},
        {{100, 383}, Resolution::Full, {2, 33}},
        {{100, 384}, Resolution::Full, {2, 65}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cellAt(c.pixel, c.resolution), c.cell) << c.pixel.x() << "," << c.pixel.y();

    WeekBoard board;
    board.paint(1, {}, 1);
    board.erase(1, {}, 0);
    EXPECT_FALSE(board.cut(1, {}));
    EXPECT_TRUE(board.paintedWeeks().empty());
}

TEST(WeekBoard, ABlockMovesWithItsOwnMarkersAndGoesBackWhenDroppedOffTheBoard)
{
    WeekBoard board;
    board.set(1, 1, 37, 1); // Monday 09:00 and 09:15 painted differently at quarter resolution
    board.set(1, 1, 38, 2);

    ASSERT_TRUE(board.cut(1, {1, 37}));
    EXPECT_EQ(board.at(1, 1, 37), 0);
    EXPECT_EQ(board.at(1, 1, 38), 0);
    // paste returns the day the block landed on, here 3, and 0 when nothing is lifted.
    EXPECT_EQ(board.paste(1, {3, 53}), 3); // Wednesday 13:00
    EXPECT_EQ(board.at(1, 3, 53), 1);
    EXPECT_EQ(board.at(1, 3, 54), 2);
    EXPECT_FALSE(board.hasCut());

    ASSERT_TRUE(board.cut(1, {3, 53}));
    EXPECT_EQ(board.paste(1, {}), 3) << "dropped off the board: back on Wednesday";
    EXPECT_EQ(board.at(1, 3, 53), 1);
    EXPECT_EQ(board.at(1, 3, 54), 2);
    EXPECT_EQ(board.paste(1, {1, 1}), 0) << "nothing lifted, nothing written";
    EXPECT_EQ(board.at(1, 1, 1), 0);
}

TEST(WeekBoard, AGreyCellWithABlueStripeForMarkersOneAndTwo)
{
    WeekBoard board;
    board.paint(1, {1, 37}, 3);
    QImage image(kBoardWidth, kBoardHeight, QImage::Format_RGB32);
    // Black differs from the colours expected below, so a pixel that was not drawn cannot pass for
    // one that was.
    image.fill(Qt::black);
    QPainter p(&image);
    drawRuler(p);
    drawWeek(p, board, 1, false);
    // The painter must be finished before the pixels are read.
    p.end();
    const int y = 9 * 24 + 6; // inside Monday's 09:00 cell
    EXPECT_EQ(image.pixelColor(48 - 24, y), markerColour(1));
    EXPECT_EQ(image.pixelColor(48 - 18, y), markerColour(2));
    EXPECT_EQ(image.pixelColor(48 - 12, y), markerColour(1)) << "no red stripe";
    EXPECT_EQ(image.pixelColor(48 - 24, 12 * 24 + 6), QColor(Qt::white)) << "empty without the grid";
    EXPECT_EQ(image.pixelColor(4, 24 * 5 + 20), QColor(255, 255, 0)) << "the hour ruler";
}

// Week 1 is the week that contains 1 January, whatever weekday that is. This differs from ISO
// weeks: 2 May 2011 is in week 19 here but in ISO week 18.
TEST(WeekDates, WeeksCountFromTheWeekOfTheFirstOfJanuary)
{
    EXPECT_EQ(mondayOfWeek(2011, 1), QDate(2010, 12, 27)); // 1 January 2011 is a Saturday
    // Week 0 is taken as week 1, which matters because startWeek can return 0.
    EXPECT_EQ(mondayOfWeek(2011, 0), QDate(2010, 12, 27));
    EXPECT_EQ(dateOfDay(2011, 2, 7), QDate(2011, 1, 9));
    EXPECT_EQ(dateOfDay(2017, 1, 7), QDate(2017, 1, 1)); // the year begins on a Sunday

    // A last entry on a Monday opens its own week, and one on a later day opens the week after:
    // Monday 19 December gives 52, Tuesday the 20th gives 53. The very first Monday of the count
    // gives 0.
    const struct
    {
        QDate lastEntry;
        int week;
    } starts[] = {{QDate(2010, 12, 27), 0},
                  {QDate(2010, 12, 28), 2},
                  {QDate(2011, 1, 3), 2},
                  {QDate(2011, 12, 19), 52},
                  {QDate(2011, 12, 20), 53}};
    for (const auto& s : starts)
        EXPECT_EQ(startWeek(2011, s.lastEntry), s.week) << s.lastEntry.toString().toStdString();

    EXPECT_EQ(clockText(200), u"08:15"_s);
    EXPECT_EQ(slotClock(1), u"00:00"_s);
    // A slot's clock is its start, (slot - 1) * 15 minutes. Slot 97 does not exist on the board
    // but gives the end of the day.
    EXPECT_EQ(slotClock(97), u"24:00"_s);
    EXPECT_EQ(weekdayName(6), u"Lørdag"_s);
}

} // namespace
