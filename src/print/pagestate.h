#pragma once

#include <QString>

#include <functional>

namespace tav {

class PaintTarget;

// Mouse handler of the preview: button, modifier keys, and the point in pixels from the top left
// of the area inside the margins.
using PreviewClick = std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int, int)>;

// The state of the page drawer. Columns and rows are millimetres; Unit turns them into pixels of
// the current target.
struct PageState
{
    int Unit = 5;
    int X = 0; // origin column, millimetres from the target's origin
    int Y = 0; // origin row
    int LeftPx = 0;
    int TopPx = 0;
    int RightPx = 0;
    int BottomPx = 0;
    int HalfWidth = 0;
    int RightCol = 0;
    int BottomRow = 0;
    int LineHeight = 0;            // millimetres
    int WidestText = 0;            // millimetres, since callers last cleared it
    PaintTarget* Target = nullptr; // the preview's page or the printer; null between drawings
    bool Printing = false;
    bool Rotated = false;
    int Zoom = 5; // preview pixels per millimetre
    int PageWidthMm = 210;
    int PageHeightMm = 297;
    QString JobTitle = QStringLiteral("utskrift");
    std::function<void()> DrawProc; // draws the whole document; the test page until a caller sets one
    PreviewClick ClickProc;         // empty: the preview beeps
};

} // namespace tav
