/*
 * Paints one page of the form's current document and hands mouse presses back to the form, which
 * holds the document, the page index and the scale.
 */
#include "previewpage.h"

#include "print/documentoutput.h"
#include "print/ui/printform.h"

#include <QMouseEvent>
#include <QPainter>

namespace tav {

PreviewPage::PreviewPage(TPrintForm* form) : QWidget(nullptr), m_form(form)
{
    setObjectName(QStringLiteral("PaintBox"));
    setCursor(Qt::CrossCursor);
    // paintEvent fills the whole widget with white itself, so no background is needed first.
    setAutoFillBackground(false);
}

void PreviewPage::paintEvent(QPaintEvent*)
{
    // Must come before the document and page index are read: the refresh replaces the document and
    // may lower the index.
    if (!m_form->showsDocument())
        m_form->refreshDrawing();
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const RecordedDocument& document = m_form->currentDocument();
    if (m_form->pageIndex() >= document.pageCount())
        return;
    painter.scale(m_form->scale(), m_form->scale());
    paintPage(document, m_form->pageIndex(), painter);
}

void PreviewPage::mousePressEvent(QMouseEvent* event)
{
    m_form->pagePressed(event->button(), event->modifiers(), event->position().toPoint());
}

} // namespace tav
