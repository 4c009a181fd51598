#pragma once

#include "print/recordeddocument.h"

#include <QString>

class QPagedPaintDevice;
class QPainter;

namespace tav {

// Paints every page of a document onto a device set up for the document's geometry (a printer or a
// PDF writer); false when the device could not be painted on.
bool renderDocument(const RecordedDocument& document, QPagedPaintDevice& device);

// Writes the document to a PDF file of the document's page size and resolution.
bool writePdf(const RecordedDocument& document, const QString& path, const QString& title);

// Paints one page through a painter that may be scaled (the preview).
void paintPage(const RecordedDocument& document, int index, QPainter& painter);

} // namespace tav
