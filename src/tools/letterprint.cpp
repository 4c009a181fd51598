/*
 * Turns a letter into sheets, on a printer or in a PDF file. One page layout, built from the print
 * settings, gives both the width of the text column and the sheets that are painted, so the line
 * breaks agree. The PDF path opens a file, paints through the same page loop as a printer, and
 * puts the file in place after the painting has succeeded.
 */
#include "letterprint.h"

#include "print/standardsettings.h"

#include <QAbstractTextDocumentLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextFrame>

#include <memory>

using namespace Qt::StringLiterals;

namespace tav::tools {

namespace {

int margin(const QString& key)
{
    // A negative setting counts as 0.
    return qMax(0, standardInt(key));
}

} // namespace

QPageLayout letterPageLayout()
{
    const QMarginsF margins(margin(u"Skriver_VenstreMarg"_s), margin(u"Skriver_ToppMarg"_s),
                            margin(u"Skriver_HoyreMarg"_s), margin(u"Skriver_BunnMarg"_s));
    const auto orientation =
        standardBool(u"Skriver_OrienteringBrev"_s) ? QPageLayout::Landscape : QPageLayout::Portrait;
    // The layout starts without margins, so setMargins below is what checks them against the
    // sheet.
    QPageLayout layout(QPageSize(QPageSize::A4), orientation, QMarginsF(), QPageLayout::Millimeter);
    // Margins wider than the sheet leave a narrow column rather than none.
    layout.setMode(QPageLayout::StandardMode);
    // In StandardMode setMargins refuses values that do not fit the page and returns false, and 10
    // mm on each side is used instead.
    if (!layout.setMargins(margins))
        layout.setMargins(QMarginsF(10, 10, 10, 10));
    return layout;
}

int letterTextWidth(int dpi)
{
    return letterPageLayout().paintRectPixels(dpi).width();
}

bool paintLetter(const QTextDocument& letter, QPagedPaintDevice& device)
{
    device.setPageLayout(letterPageLayout());
    const int dpi = device.logicalDpiX();
    const QRect area = device.pageLayout().paintRectPixels(dpi);

    // A copy, so the editor's own layout (at screen resolution) stays as it is.
    std::unique_ptr<QTextDocument> copy(letter.clone());
    // The device is set before the page size, so that fonts are measured at its resolution when
    // the text is broken into pages.
    copy->documentLayout()->setPaintDevice(&device);
    // The page layout already holds the sheet's margins, and a document margin would narrow the
    // column a second time.
    copy->setDocumentMargin(0);
    copy->setPageSize(QSizeF(area.size()));

    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const int pages = qMax(1, copy->pageCount());
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            device.newPage();
        // The document is one tall strip: with an area 1000 pixels high, page 2 shows from 1000 to
        // 2000 and is moved up by 1000.
        const QRectF shown(0, page * area.height(), area.width(), area.height());
        painter.save();
        painter.translate(0, -shown.top());
        copy->drawContents(&painter, shown);
        painter.restore();
    }
    return painter.end();
}

bool writeLetterPdf(const QTextDocument& letter, const QString& path, const QString& title, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = u"Kan ikke opprette filen "_s + path + u": "_s + file.errorString();
        return false;
    }
    bool painted = false;
    {
        // The inner block ends the writer before the file is committed or cancelled.
        QPdfWriter writer(&file);
        writer.setResolution(300);
        writer.setTitle(title);
        writer.setCreator(u"Tavlorinken"_s);
        painted = paintLetter(letter, writer);
    }
    if (!painted) {
        file.cancelWriting();
        if (error)
            *error = u"Kan ikke skrive PDF-filen "_s + path;
        return false;
    }
    if (file.commit())
        return true;
    if (error)
        *error = u"Kan ikke skrive filen "_s + path + u": "_s + file.errorString();
    return false;
}

} // namespace tav::tools
