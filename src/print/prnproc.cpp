/*
 * Lays out a list document line by line on a recording canvas and hands the result to the printer
 * or the preview. SetupPrinter settles printer, dialog and orientation; BeginList then creates the
 * canvas and resets the layout state, and the caller prints the first page header itself. Each
 * line moves Y down first and draws its text above the new Y. PrintLine and PrintAtTab return
 * false at the page end, and the caller answers with NewListPage. EndList closes the job.
 */
#include "prnproc.h"

#include "core/log.h"
#include "core/messages.h"
#include "print/previewhost.h"
#include "print/printerselection.h"
#include "print/recordingtarget.h"
#include "print/standardsettings.h"

#include <cmath>

namespace tav {

namespace {
const QString kMeasureText = QStringLiteral("ABCJabcj");
} // namespace

QString listInfoLine()
{
    auto s = [](const char* key) { return standardString(QString::fromLatin1(key)); };
    return s("Firma_PostNr") + u' ' + s("Firma_PostSted") + QStringLiteral("   e-post: ") + s("Firma_Epost") +
           QStringLiteral("   telefon: ") + s("Firma_Telefon") + QStringLiteral("   telefax: ") +
           s("Firma_Telefax") + QStringLiteral("   mobiltlf.: ") + s("Firma_Mobil") +
           QStringLiteral("   org.nr.: ") + s("Firma_OrgNr") + QStringLiteral("   kontonr.: ") +
           s("Firma_KontoNr");
}

Prnproc& Prnproc::instance()
{
    static Prnproc printer;
    return printer;
}

Prnproc::Prnproc() = default;
Prnproc::~Prnproc() = default;

// Creates a canvas on demand, so measuring works outside a job, but this does not open one. Do not
// hold the reference across BeginList, EndList or abortJob, which replace or destroy the canvas.
PaintTarget& Prnproc::canvas()
{
    if (!m_canvas)
        m_canvas = std::make_unique<RecordingTarget>(printDestination().geometry());
    return *m_canvas;
}

int Prnproc::ListUnit()
{
    // An open canvas keeps the geometry it was created with, even if the destination has changed
    // since. The division is whole: a portrait page 4800 pixels wide gives a unit of 24.
    const PageGeometry g = m_canvas ? m_canvas->geometry() : printDestination().geometry();
    return g.pagePx.width() / (g.landscape() ? 300 : 200);
}

int Prnproc::rightMargin()
{
    return standardInt(QStringLiteral("Skriver_HoyreMarg")) * ListUnit();
}

void Prnproc::setLandscape(bool on)
{
    printDestination().setLandscape(on);
}

bool Prnproc::SetupPrinter()
{
    PrintDestination& destination = printDestination();
    const PrinterSelection chosen = selectPrinter(destination.printerNames(), standardInt(kPrinterIndexKey),
                                                  standardString(kPrinterNameKey));
    destination.selectPrinter(chosen.name);
    if (chosen.bindName)
        writeStandardString(kPrinterNameKey, chosen.name);
    if (chosen.confirm)
        log(QStringLiteral("Skriveren \"%1\" finnes ikke lenger").arg(standardString(kPrinterNameKey)));

    // A vanished printer forces the dialog even when the setting says to print directly.
    const bool direct = standardInt(QStringLiteral("Skriver_VisDialog")) == 1 && !chosen.confirm;
    const PrintChoice choice = direct ? PrintChoice::Print : destination.askUser(true);
    // Comes after the dialog, so the stored orientation replaces the one the destination had until
    // then.
    destination.setLandscape(standardInt(QStringLiteral("Skriver_Orientering")) == 1);

    // Reached even when the dialog was cancelled. If the old document is kept, deliver goes by
    // m_jobChoice, not by the choice just made.
    if (m_jobOpen) {
        if (askYesNo(QStringLiteral("En utskrift pågår allerede, vil du avbryte denne ?")))
            abortJob();
        else
            deliver(false); // the old document is let through as far as it got
    }
    // A cancel leaves the earlier choice standing, so callers must heed the false result before
    // calling BeginList.
    if (choice != PrintChoice::Cancelled)
        m_choice = choice;
    return choice != PrintChoice::Cancelled;
}

void Prnproc::abortJob()
{
    m_canvas.reset();
    m_jobOpen = false;
}

void Prnproc::BeginList(const QString& heading, const QString& title)
{
    if (m_jobOpen)
        abortJob(); // only SetupPrinter keeps an open document; a report without it starts afresh
    m_canvas = std::make_unique<RecordingTarget>(printDestination().geometry());
    ListState& s = m_state;
    s.HighlightNext = false;
    s.HighlightFramed = false;
    s.Y = 0;
    s.Column = 0;
    s.X = 0;
    // ListUnit reads the canvas just created, so margins and tab stops fit this document's page.
    const int unit = ListUnit();
    s.LeftMargin = standardInt(QStringLiteral("Skriver_VenstreMarg")) * unit;
    s.TopMargin = standardInt(QStringLiteral("Skriver_ToppMarg")) * unit;
    s.BottomMargin = standardInt(QStringLiteral("Skriver_BunnMarg")) * unit;
    s.TextHeight = 50;
    s.BodySize = 8;
    s.PageBreakDone = false;
    // These stops count from the page edge, not from the left margin as in SetTabStop: with a unit
    // of 24, stop 1 is at 240 and stop 20 at 4800.
    for (int i = 1; i <= 20; ++i)
        s.TabStops[i] = i * 10 * unit;
    s.InfoLine = listInfoLine();

    m_canvas->setBrush(Qt::white, Qt::SolidPattern);
    m_canvas->setPen(Qt::black, 1, Qt::SolidLine);
    m_jobOpen = true;
    // Fixed for this document, so a later SetupPrinter cannot change how it is delivered.
    m_jobChoice = m_choice;

    // Zero stands for a tenth of the page height: 7000 pixels give a margin of 700.
    if (s.BottomMargin == 0)
        s.BottomMargin = m_canvas->pageHeight() / 10;
    s.Heading = heading;
    s.Title = title;
}

void Prnproc::PrintPageHeader()
{
    PaintTarget& c = canvas();
    ListState& s = m_state;
    SetBold(false);
    if (standardInt(QStringLiteral("Skriver_Fortrykt")) == 1) {
        c.setFont(QStringLiteral("Arial"), 30);
        c.drawText(QPoint(s.LeftMargin, s.TopMargin), s.Title);
        // Y is 0 after BeginList and NewListPage, so this ends just below the title.
        s.Y += c.textHeight(kMeasureText) + s.TopMargin;
    } else {
        c.setFont(QStringLiteral("Times New Roman"), 20);
        c.drawText(QPoint(s.LeftMargin, s.TopMargin), s.Heading);
        const int right = c.pageWidth() - rightMargin();
        c.drawText(QPoint(right - c.textWidth(s.Title), s.TopMargin), s.Title);
        s.Y = s.TopMargin + c.textHeight(kMeasureText);
        c.drawLine(QPoint(s.LeftMargin, s.Y), QPoint(right, s.Y));
        UseArialFont(6);
        PrintLine(s.InfoLine);
    }
    // The gap is two lines of 12 point Arial; setting the body font first would change its height.
    UseArialFont(12);
    LineFeed(2);
    UseBodyFont();
}

void Prnproc::LineFeed(double lines)
{
    PaintTarget& c = canvas();
    ListState& s = m_state;
    s.TextHeight = c.textHeight(kMeasureText);
    // A cell height of 120 gives a step of 120 + 10 = 130, so two lines move Y by 260.
    s.LineStep = s.TextHeight + s.TextHeight / 12;
    s.Y += int(std::nearbyint(s.LineStep * lines));
    s.Column = 0;
    s.X = s.LeftMargin;
    // Clears the yellow a highlight band leaves behind, which would otherwise fill the cells of
    // the following texts.
    c.setBrushColour(Qt::white);
}

bool Prnproc::PrintLine(const QString& text)
{
    ListState& s = m_state;
    LineFeed(1);
    // The band goes down before the text, which it would otherwise cover.
    if (s.HighlightNext)
        HighlightBand(0, 0, s.HighlightFramed);
    QString rest = text;
    // "A", a tab and "B" put A at stop 0 and B at stop 1. Without a tab the text starts at the
    // left margin, where LineFeed left X.
    for (qsizetype tab = rest.indexOf(u'\t'); tab >= 0; tab = rest.indexOf(u'\t')) {
        PrintAtTab(s.Column, rest.left(tab));
        rest.remove(0, tab + 1);
    }
    canvas().drawText(QPoint(s.X, s.Y - s.TextHeight), rest);
    // The line is already drawn when this returns false; the page break is due before the next
    // one.
    return !AtPageEnd();
}

// Draws on the current line without moving Y, so successive calls fill one row. Columns are
// clamped to 0 to 20, and the column after 20 is 20 again.
bool Prnproc::PrintAtTab(int column, const QString& text)
{
    ListState& s = m_state;
    s.Column = qBound(0, column, 20);
    const bool atEnd = AtPageEnd();
    canvas().drawText(QPoint(s.TabStops[s.Column], s.Y - s.TextHeight), text);
    s.Column = qMin(s.Column + 1, 20);
    s.X = s.TabStops[s.Column];
    return !atEnd;
}

void Prnproc::PrintHeadingLine(const QString& text)
{
    ListState& s = m_state;
    SetBold(true);
    s.HighlightNext = true;
    s.HighlightFramed = true;
    PrintLine(text);
    s.HighlightNext = false;
    s.HighlightFramed = false;
    SetBold(false);
}

void Prnproc::NewListPage()
{
    // The number belongs to the page being left, so it must be drawn before newPage.
    PrintPageNumber();
    // Makes EndList number the last page too; a list that never broke gets no number.
    m_state.PageBreakDone = true;
    m_state.Y = 0;
    m_state.Column = 0;
    canvas().newPage();
    PrintPageHeader();
}

void Prnproc::EndList()
{
    if (!m_jobOpen)
        return;
    deliver(m_state.PageBreakDone);
}

void Prnproc::deliver(bool addPageNumber)
{
    // Must be drawn before takeDocument removes the recording from the canvas.
    if (addPageNumber)
        PrintPageNumber();
    const RecordedDocument document = m_canvas->takeDocument();
    const PrintChoice choice = m_jobChoice;
    // The job is closed before the document is handed over, so a call back into this class from
    // there finds none open.
    m_canvas.reset();
    m_jobOpen = false;
    // Without an installed preview window, a Preview choice goes on to the printer.
    if (choice == PrintChoice::Preview && previewHost()) {
        previewHost()->showDocument(document, m_state.Title);
        return;
    }
    if (!printDestination().print(document, m_state.Title)) {
        log(QStringLiteral("Utskrift feilet: ") + m_state.Title);
        message(QStringLiteral("Utskriften kunne ikke sendes til skriveren"), m_state.Title, QString(),
                MessageKind::Error);
    }
}

void Prnproc::SetTabStop(int index, int value, int measure)
{
    if (index < 0 || index > 20)
        return;
    ListState& s = m_state;
    PaintTarget& c = canvas();
    switch (measure) {
    case 0:
        s.TabStops[index] = s.LeftMargin + value;
        break;
    case 1:
        s.TabStops[index] = s.LeftMargin + value * ListUnit();
        break;
    case 3:
        // Measured in the font set at this moment, so choose the font before the stops.
        s.TabStops[index] = s.LeftMargin + value * c.textWidth(QStringLiteral("M"));
        break;
    case 4:
        s.TabStops[index] = s.LeftMargin + value * (c.pageWidth() / (c.geometry().landscape() ? 12 : 8));
        break;
    default:
        return;
    }
    // Index 0 sets the spacing of the whole row: with a left margin of 240 and a step of 720,
    // stops 1 and 2 land at 960 and 1680, and stop 0 returns to the margin.
    if (index == 0) {
        const int step = s.TabStops[0] - s.LeftMargin;
        for (int i = 1; i <= 20; ++i)
            s.TabStops[i] = s.LeftMargin + i * step;
        s.TabStops[0] = s.LeftMargin;
    }
}

void Prnproc::UseBodyFont()
{
    canvas().setFont(QStringLiteral("Courier New"), m_state.BodySize);
}

void Prnproc::UseArialFont(int size)
{
    canvas().setFont(QStringLiteral("Arial"), size);
}

void Prnproc::SetBold(bool on)
{
    canvas().setBold(on);
}

void Prnproc::HighlightBand(int from, int to, bool framed)
{
    PaintTarget& c = canvas();
    const ListState& s = m_state;
    c.setBrushColour(Qt::yellow);
    // Zero for both ends means the full width between the margins.
    const bool stops = from != 0 || to != 0;
    const int left = stops ? s.TabStops[qBound(0, from, 20)] : s.LeftMargin - 1;
    const int right = stops ? s.TabStops[qBound(0, to, 20)] : c.pageWidth() - rightMargin();
    // Covers the line LineFeed has just stepped over, so it relies on the current Y and LineStep.
    const QPoint topLeft(left, s.Y - s.LineStep);
    const QPoint bottomRight(right, s.Y + 1);
    if (framed) {
        c.setPen(Qt::black, c.state().penWidth, Qt::SolidLine);
        c.drawRectangle(topLeft, bottomRight);
    } else {
        c.fillRect(topLeft, bottomRight);
    }
}

int Prnproc::PageEnd()
{
    return canvas().pageHeight() - m_state.BottomMargin;
}

bool Prnproc::AtPageEnd()
{
    return m_state.Y >= PageEnd();
}

void Prnproc::PrintPageNumber()
{
    if (standardInt(QStringLiteral("Skriver_Sidenummer")) == 0)
        return;
    UseBodyFont();
    PaintTarget& c = canvas();
    const QString text = u'-' + QString::number(c.pageNumber()) + u'-';
    // Lies five body text heights below the list area, within the bottom margin if that is deep
    // enough. The body font stays set afterwards.
    c.drawText(QPoint(c.pageWidth() / 2, PageEnd() + 5 * c.textHeight(kMeasureText)), text);
}

} // namespace tav
