#include "pdfdestination.h"

#include "print/documentoutput.h"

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

} // namespace tav
