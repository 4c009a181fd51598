#pragma once

#include <QString>

#include <array>

namespace tav {

// The state of the one list document in progress. Positions are printer pixels of the printable
// area, origin at its top left; plain integers, so fine printers (1200 dpi) and large fonts fit.
struct ListState
{
    int Y = 0;      // bottom of the current line
    int X = 0;      // where the untabbed rest of a line is drawn
    int Column = 0; // tab stop (0..20) of the next tabbed piece
    int LeftMargin = 0;
    int TopMargin = 0;
    int BottomMargin = 0;
    int TextHeight = 50; // height of "ABCJabcj" in the current font
    int LineStep = 0;    // TextHeight + TextHeight div 12
    int BodySize = 8;    // points of the body font
    QString Heading;     // left text of the page header
    QString Title;       // right text of the page header and the job's title
    QString InfoLine;    // small line under the header rule
    bool PageBreakDone = false;
    bool HighlightNext = false;
    bool HighlightFramed = false;
    std::array<int, 21> TabStops{0,    100,  200,  300,  400,  500,  600,  700,  800,  900, 1000,
                                 1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800, 1900, 2000};
};

} // namespace tav
