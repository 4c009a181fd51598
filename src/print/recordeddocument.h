#pragma once

#include "print/pagegeometry.h"
#include "print/paintop.h"

#include <QList>
#include <QString>

namespace tav {

class PaintTarget;

// A printed document held as the drawing calls of each page, laid out for one target's geometry.
// It goes to the printer, to a PDF file or to the preview unchanged.
class RecordedDocument
{
public:
    RecordedDocument() = default;
    explicit RecordedDocument(const PageGeometry& geometry);

    const PageGeometry& geometry() const { return m_geometry; }
    int pageCount() const { return int(m_pages.size()); }
    const QList<PaintOp>& page(int index) const { return m_pages.at(index); }
    bool isEmpty() const { return m_pages.isEmpty(); }

    void addPage() { m_pages.append(QList<PaintOp>()); }
    void append(const PaintOp& op);

    // Draws page index onto a target of the same geometry.
    void replay(int index, PaintTarget& target) const;

    // Every call as one line of text, the state written where it changes (golden files).
    QString dump() const;

private:
    PageGeometry m_geometry;
    QList<QList<PaintOp>> m_pages;
};

} // namespace tav
