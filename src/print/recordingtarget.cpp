/*
 * Keeps at least one page open in the recording, both at construction and after the document is
 * moved out, so drawing calls have a page to land on.
 */
#include "recordingtarget.h"

namespace tav {

RecordingTarget::RecordingTarget(const PageGeometry& geometry) : PaintTarget(geometry), m_document(geometry)
{
    m_document.addPage();
}

RecordedDocument RecordingTarget::takeDocument()
{
    RecordedDocument taken = std::move(m_document);
    m_document = RecordedDocument(geometry());
    m_document.addPage();
    return taken;
}

} // namespace tav
