#pragma once

#include "print/pagestate.h"
#include "print/recordeddocument.h"

#include <QColor>
#include <QSize>
#include <QString>

namespace tav {

// Font style bits of SetFontStyle.
enum PageFontStyle { StyleBold = 1, StyleItalic = 2, StyleUnderline = 4, StyleStrikeOut = 8 };

// The page drawer: draws pages in millimetre coordinates through the installed DrawProc, either
// into the preview window ("Forhåndsvisning") or onto the printer. One drawn document at a time.
class Utskrift
{
public:
    static Utskrift& instance();

    PageState& state() { return m_state; }

    // Running a document.
    void ShowPreview();
    void PrintDrawing();
    void ResetView();
    QSize boxSize() const { return m_box; } // the page in target pixels after ResetView
    // DrawProc run onto the preview's page at the current zoom; each DrawNewPage starts a page.
    RecordedDocument drawPreview();

    // Preview commands.
    void zoomIn();
    void zoomOut();
    void zoomWholePage(int screenHeight);
    void zoomPageWidth(int screenWidth);
    void rotate();
    // A mouse press on the page at (x, y) pixels of the page; false when nothing handled it (beep).
    bool click(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);

    // Drawing, in millimetres added to X and Y.
    void SetColumn(int column);
    void SetRow(int row);
    void NewLines(double lines);
    bool NoRoomFor(double lines) const;
    void DrawNewPage();
    void DrawText(int column, int row, const QString& text);
    void TextAt(int column, const QString& text);
    void TextRight(int indent, const QString& text);
    void TextRotated(int angle, int column, int row, const QString& text);
    void SetFont(const QString& face, int points);
    void SetFontSize(int points);
    void SetPenWidth(int n);
    void SetTextColour(const QColor& colour);
    void SetFillColour(const QColor& colour);
    void SetFontStyle(int styles);
    void DrawLine(int column, int row, int dx, int dy);
    void DrawEllipse(int c1, int r1, int c2, int r2);
    void DrawArc(int c1, int r1, int c2, int r2, int c3, int r3, int c4, int r4);
    void PageFrame();
    void HatchedBox(int c1, int r1, int c2, int r2, int style);
    void GridPaper(int step, const QColor& colour);
    void CheckBox(int column, const QString& label, bool checked);
    void BlockArrow(int column, int row, int size, int direction);
    void SectionBand(const QString& title);
    void PageLetterhead(const QString& title, bool infoInFooter);
    void FormHeader(const QString& title);
    void FooterNote(const QString& text);

private:
    Utskrift();
    PaintTarget* target() const { return m_state.Target; }
    QPoint px(int column, int row) const;
    void updateLineHeight();

    PageState m_state;
    QSize m_box;
};

inline Utskrift& utskrift()
{
    return Utskrift::instance();
}

} // namespace tav
