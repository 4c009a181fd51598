/*
 * Writes recorded documents, or pages painted by a callback, to a PDF at the configured path,
 * remembering the last non-empty title for later jobs.
 */
#include "pdfdestination.h"

#include "print/documentoutput.h"

#include <QPdfWriter>

namespace tav {

PdfDestination::PdfDestination(const QString& path, int dpi) : m_path(path), m_dpi(dpi) {}

PageGeometry PdfDestination::geometry() const
{
    return PageGeometry::a4(m_dpi, m_landscape);
}

bool PdfDestination::print(const RecordedDocument& document, const QString& title)
{
    if (!title.isEmpty())
        m_title = title;
    return writePdf(document, m_path, m_title);
}

bool PdfDestination::printPainted(const QString& title, const std::function<bool(QPagedPaintDevice&)>& paint)
{
    if (!title.isEmpty())
        m_title = title;
    // The orientation flag is not applied to this writer, so the callback must set the page layout
    // before painting.
    QPdfWriter writer(m_path);
    writer.setResolution(m_dpi);
    writer.setTitle(m_title);
    writer.setCreator(QStringLiteral("Tavlorinken"));
    return paint(writer);
}

} // namespace tav
