#pragma once

#include "print/liststate.h"
#include "print/printdestination.h"

#include <QString>

#include <memory>

namespace tav {

class PaintTarget;
class RecordingTarget;

// The list printer: prints a document line by line in printer pixels, with a page header, page
// numbers past the first page, highlight bands and tab stops. One list document at a time.
// The document is laid out for the chosen printer and handed to it (or to the preview) at EndList.
class Prnproc
{
public:
    static Prnproc& instance();

    ListState& state() { return m_state; }
    // The printer canvas; callers draw their own rules on it between BeginList and EndList.
    PaintTarget& canvas();
    bool jobInProgress() const { return m_jobOpen; }

    bool SetupPrinter();
    void BeginList(const QString& heading, const QString& title);
    void PrintPageHeader();
    bool PrintLine(const QString& text);
    void PrintHeadingLine(const QString& text);
    void NewListPage();
    void EndList();
    void LineFeed(double lines);
    void SetTabStop(int index, int value, int measure);
    bool PrintAtTab(int column, const QString& text);
    void UseBodyFont();
    void UseArialFont(int size);
    void SetBold(bool on);
    void HighlightBand(int from, int to, bool framed);
    bool AtPageEnd();
    int PageEnd();
    void PrintPageNumber();
    int ListUnit();

    // Orientation of the next document, for reports that need landscape after SetupPrinter.
    void setLandscape(bool on);
    // Throws the open document away (the answer "Ja" to the question of SetupPrinter).
    void abortJob();

private:
    Prnproc();
    ~Prnproc();
    int rightMargin();
    void deliver(bool addPageNumber);

    ListState m_state;
    std::unique_ptr<RecordingTarget> m_canvas;
    bool m_jobOpen = false;
    PrintChoice m_choice = PrintChoice::Print;    // of the last SetupPrinter
    PrintChoice m_jobChoice = PrintChoice::Print; // of the open document
};

inline Prnproc& prnproc()
{
    return Prnproc::instance();
}

// The info line of the list header: post code and place, then e-mail, telephone, telefax, mobile,
// organisation and account number from the firm's settings, each label standing even when empty.
QString listInfoLine();

} // namespace tav
