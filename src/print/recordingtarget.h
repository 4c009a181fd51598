#pragma once

#include "print/painttarget.h"
#include "print/recordeddocument.h"

namespace tav {

// A canvas that keeps every call, page by page, so the document can be previewed, printed, written
// to a PDF file or compared with a golden file afterwards.
class RecordingTarget final : public PaintTarget
{
public:
    explicit RecordingTarget(const PageGeometry& geometry);

    const RecordedDocument& document() const { return m_document; }
    RecordedDocument takeDocument();

protected:
    void paint(const PaintOp& op) override { m_document.append(op); }
    void startPage() override { m_document.addPage(); }

private:
    RecordedDocument m_document;
};

} // namespace tav
