/*
 * Replays a recorded document through a PainterTarget, either page by page onto a paged device or
 * a single page onto a painter the caller owns. writePdf only sets up a PDF writer whose sheet
 * matches the recorded geometry and hands it to renderDocument.
 */
#include "documentoutput.h"

#include "print/paintertarget.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace tav {

bool renderDocument(const RecordedDocument& document, QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    PainterTarget target(painter, document.geometry(), [&device] { device.newPage(); });
    for (int i = 0; i < document.pageCount(); ++i) {
        // After begin the device already stands on its first sheet, so asking for one before page
        // 0 would leave a blank page in front.
        if (i > 0)
            target.newPage();
        document.replay(i, target);
    }
    return painter.end();
}

bool writePdf(const RecordedDocument& document, const QString& path, const QString& title)
{
    const PageGeometry& g = document.geometry();
    QPdfWriter writer(path);
    writer.setResolution(g.dpi);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Tavlorinken"));
    // QPageSize takes the upright form and the orientation turns it. For example, 2480 x 3508
    // pixels at 300 dpi give about 209.97 x 297.01 mm, which the fuzzy match can take for A4.
    const QSize portrait(qMin(g.pagePx.width(), g.pagePx.height()),
                         qMax(g.pagePx.width(), g.pagePx.height()));
    const QPageSize size(QSizeF(portrait.width() * 25.4 / g.dpi, portrait.height() * 25.4 / g.dpi),
                         QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    writer.setPageLayout(QPageLayout(size, g.landscape() ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0)));
    return renderDocument(document, writer);
}

void paintPage(const RecordedDocument& document, int index, QPainter& painter)
{
    PainterTarget target(painter, document.geometry());
    document.replay(index, target);
}

} // namespace tav
