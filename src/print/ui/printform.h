#pragma once

#include "print/previewhost.h"
#include "print/recordeddocument.h"

#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QScrollArea;

namespace tav {

class PreviewPage;

// The preview window "Forhåndsvisning": shows the page drawer's document (drawn anew on every
// paint) or a finished list document, page by page, at the zoom kept in "PreViewZoom". It closes with
// Escape or its close button, and never keeps the program running on its own.
class TPrintForm final : public QWidget, public PreviewHost
{
    Q_OBJECT

public:
    explicit TPrintForm(QWidget* parent = nullptr);
    ~TPrintForm() override;

    // PreviewHost
    void showDrawing() override;
    void showDocument(const RecordedDocument& document, const QString& title) override;

    void ResetView();
    int pageIndex() const { return m_page; }
    int pageCount() const;
    void showPage(int index);
    bool showsDocument() const { return m_documentMode; }

    // What the page widget paints: the current page and the scale from document pixels to the screen.
    const RecordedDocument& currentDocument() const { return m_current; }
    double scale() const;
    void pagePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at);
    void refreshDrawing(); // runs the drawing procedure again (every paint of the drawing)

protected:
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildMenu();
    void showOnTop();
    void printClicked();
    void updatePageLabel();

    PreviewPage* m_paintBox;
    QScrollArea* m_scroll;
    QLabel* m_pageLabel;
    QMenu* m_popup;
    bool m_documentMode = false;
    RecordedDocument m_document; // the list document shown
    QString m_documentTitle;
    RecordedDocument m_current; // what is painted: the list document or the last drawing
    int m_page = 0;
};

} // namespace tav
