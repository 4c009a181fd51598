/*
 * Shows either a live drawing from the shared drawer or a finished document, with paging, zoom and
 * printing. m_documentMode picks the path: a drawing is recorded anew through refreshDrawing,
 * while a document is only scaled. Both leave their pages in m_current, which the paint box reads
 * together with m_page and scale(). Zoom and rotation live in the drawer's state, so a command
 * changes that first and then calls ResetView to fit the paint box.
 */
#include "printform.h"

#include "print/printdestination.h"
#include "print/standardsettings.h"
#include "print/ui/previewpage.h"
#include "print/utskrift.h"
#include "widgets/windowgeometry.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tav {

namespace {
const QString kWindowName = QStringLiteral("UTSKRIFTFORM");
const QString kZoomKey = QStringLiteral("PreViewZoom");
const QString kRotatedKey = QStringLiteral("RotatedView");
} // namespace

TPrintForm::TPrintForm(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("PrintForm"));
    setWindowTitle(QStringLiteral("Forhåndsvisning"));

    m_paintBox = new PreviewPage(this);
    m_scroll = new QScrollArea(this);
    // The page widget is made without a parent; setWidget makes the scroll area its owner.
    m_scroll->setWidget(m_paintBox);
    // The page's size comes from the zoom in ResetView, so the scroll area must leave it alone and
    // show scroll bars when the page is larger.
    m_scroll->setWidgetResizable(false);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop); // centred while narrower than the window
    m_scroll->setBackgroundRole(QPalette::Dark);
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 3, 6, 3);
    m_pageLabel = new QLabel(bar);
    m_pageLabel->setObjectName(QStringLiteral("SideLabel"));
    row->addWidget(m_pageLabel);
    row->addStretch();
    const std::pair<const char*, QString> buttons[] = {{"ForrigeKnapp", QStringLiteral("&Forrige side")},
                                                       {"NesteKnapp", QStringLiteral("&Neste side")},
                                                       {"UtskriftKnapp", QStringLiteral("&Utskrift")},
                                                       {"LukkKnapp", QStringLiteral("&Lukk")}};
    for (const auto& [name, text] : buttons) {
        auto* b = new QPushButton(text, bar);
        // The names are more than labels: the connections below and updatePageLabel find the
        // buttons by them.
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    connect(bar->findChild<QPushButton*>(QStringLiteral("ForrigeKnapp")), &QPushButton::clicked, this,
            [this] { showPage(m_page - 1); });
    connect(bar->findChild<QPushButton*>(QStringLiteral("NesteKnapp")), &QPushButton::clicked, this,
            [this] { showPage(m_page + 1); });
    connect(bar->findChild<QPushButton*>(QStringLiteral("UtskriftKnapp")), &QPushButton::clicked, this,
            &TPrintForm::printClicked);
    connect(bar->findChild<QPushButton*>(QStringLiteral("LukkKnapp")), &QPushButton::clicked, this,
            &QWidget::close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(bar);
    buildMenu();
    // An open preview never keeps the program running once the main window is closed.
    setAttribute(Qt::WA_QuitOnClose, false);

    PageState& s = utskrift().state();
    // A stored zoom of zero or less is ignored and the drawer keeps the one it has, since the zoom
    // is used as a divisor when a page is laid out.
    if (standardInt(kZoomKey) > 0)
        s.Zoom = standardInt(kZoomKey);
    s.Rotated = standardBool(kRotatedKey);
    resize(900, 1000);
    restoreWindow(this, kWindowName, 0);
    updatePageLabel();
}

TPrintForm::~TPrintForm()
{
    // Only the zoom is stored here; the rotation is written by Utskrift::rotate each time it
    // changes.
    writeStandardInt(kZoomKey, utskrift().state().Zoom);
    storeWindow(this, kWindowName);
}

void TPrintForm::buildMenu()
{
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    // The slot is a template parameter, so both lambdas and member functions of this form can be
    // passed.
    auto add = [this](QMenu* menu, const char* name, const QString& text, auto slot) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add(m_popup, "Oppdater1", QStringLiteral("Oppdater"), [this] { m_paintBox->update(); });
    add(m_popup, "Utskrift1", QStringLiteral("Utskrift"), &TPrintForm::printClicked);
    m_popup->addSeparator();
    QMenu* zoom = m_popup->addMenu(QStringLiteral("Zoom"));
    zoom->setObjectName(QStringLiteral("Zoom1"));
    // Wraps a command that changes the drawer's zoom or rotation, so that the paint box is fitted
    // to the new page size right after it.
    auto zoomed = [this](auto command) {
        return [this, command] {
            command();
            ResetView();
        };
    };
    add(zoom, "Zoomin1", QStringLiteral("Zoom in"), zoomed([] { utskrift().zoomIn(); }));
    add(zoom, "Zoomut1", QStringLiteral("Zoom ut"), zoomed([] { utskrift().zoomOut(); }));
    // The two fitting commands measure the whole screen, not this window.
    add(zoom, "Helesiden1", QStringLiteral("Hele siden"),
        zoomed([this] { utskrift().zoomWholePage(screen()->geometry().height()); }));
    add(zoom, "Sidebredde1", QStringLiteral("Sidebredde"),
        zoomed([this] { utskrift().zoomPageWidth(screen()->geometry().width()); }));
    add(m_popup, "Roter1", QStringLiteral("Roter"), zoomed([] { utskrift().rotate(); }));
    m_popup->addSeparator();
    add(m_popup, "ForrigeSide1", QStringLiteral("Forrige side"), [this] { showPage(m_page - 1); });
    add(m_popup, "NesteSide1", QStringLiteral("Neste side"), [this] { showPage(m_page + 1); });
    // The menu's commands also work from the keyboard while the window has the focus.
    for (QAction* action : findChildren<QAction*>())
        addAction(action);
}

void TPrintForm::showOnTop()
{
    // Opened from a modal window (a list shown modally), the preview must take input itself: it is shown
    // modal over that window until closed; opened otherwise it stays beside the other windows.
    const QWidget* modal = QApplication::activeModalWidget();
    // The check against this form keeps it from counting itself as the modal window it was opened
    // from.
    const Qt::WindowModality wanted = modal && modal != this ? Qt::ApplicationModal : Qt::NonModal;
    if (windowModality() != wanted) {
        hide(); // the modality of a shown window does not change
        setWindowModality(wanted);
    }
    show();
    keepOnScreen(this);
    raise();
    activateWindow();
}

void TPrintForm::showDrawing()
{
    m_documentMode = false;
    m_page = 0;
    ResetView();
    showOnTop();
}

// m_document is the copy that gets printed and m_current the one that is painted. Both are set
// before ResetView, which takes the page size from m_current.
void TPrintForm::showDocument(const RecordedDocument& document, const QString& title)
{
    m_documentMode = true;
    m_document = document;
    m_current = document;
    m_documentTitle = title;
    m_page = 0;
    ResetView();
    showOnTop();
}

// Zoom is screen pixels per millimetre, so Zoom * 25.4 is pixels per inch, and dividing by the
// document's dpi gives the factor. Zoom 4 at 600 dpi gives 101.6 / 600, about 0.169, which shows a
// page of 4800 pixels at 812.
double TPrintForm::scale() const
{
    if (!m_documentMode)
        return 1.0; // the drawing is made at the zoom itself
    return utskrift().state().Zoom * 25.4 / m_current.geometry().dpi;
}

int TPrintForm::pageCount() const
{
    // A document without pages counts as one, so the label reads "Side 1 av 1" and the upper bound
    // in showPage does not fall below 0.
    return qMax(1, m_current.pageCount());
}

void TPrintForm::refreshDrawing()
{
    // The drawing procedure runs in full and may now give fewer pages, so the index is pulled
    // back: index 2 becomes 0 when only one page is left.
    m_current = utskrift().drawPreview();
    if (m_page >= m_current.pageCount())
        m_page = qMax(0, m_current.pageCount() - 1);
    updatePageLabel();
}

// Sizes the paint box for the present zoom and rotation, and has to follow any change of these or
// of the shown content.
void TPrintForm::ResetView()
{
    if (m_documentMode) {
        const QSize page = m_current.geometry().pagePx;
        m_paintBox->resize(int(page.width() * scale()), int(page.height() * scale()));
    } else {
        utskrift().ResetView();
        refreshDrawing();
        // Read last, after the drawer has worked out the page size again.
        m_paintBox->resize(utskrift().boxSize());
    }
    updatePageLabel();
    m_paintBox->update();
}

void TPrintForm::showPage(int index)
{
    // Clamping here lets buttons, menu and keys pass m_page - 1 or + 1 unchecked: -1 becomes 0,
    // and 3 of 3 pages becomes 2.
    m_page = qBound(0, index, pageCount() - 1);
    updatePageLabel();
    m_paintBox->update();
}

void TPrintForm::updatePageLabel()
{
    m_pageLabel->setText(QStringLiteral("Side %1 av %2").arg(m_page + 1).arg(pageCount()));
    // Both buttons depend on the page count alone; at the first or last page a click is simply
    // clamped by showPage.
    for (const char* name : {"ForrigeKnapp", "NesteKnapp"}) {
        if (auto* b = findChild<QPushButton*>(QString::fromLatin1(name)))
            b->setEnabled(pageCount() > 1);
    }
}

// A finished document is sent as it was laid out, with no dialog. A drawing is run again for the
// printer's own geometry, which overwrites the drawer's page measures, so the preview is set up
// again afterwards.
void TPrintForm::printClicked()
{
    if (m_documentMode) {
        printDestination().print(m_document, m_documentTitle);
        return;
    }
    utskrift().PrintDrawing();
    utskrift().ShowPreview();
}

void TPrintForm::pagePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at)
{
    if (button != Qt::LeftButton || m_documentMode)
        return;
    // click() returns false when no click procedure is installed; the beep tells the user that the
    // press had no effect.
    if (!utskrift().click(button, modifiers, at.x(), at.y()))
        QApplication::beep();
    // The click procedure may have changed what the drawing shows, and the repaint runs the
    // drawing again.
    m_paintBox->update();
}

void TPrintForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The drawer's zoom and rotation are shared and may have changed while the window was hidden.
    ResetView();
}

void TPrintForm::contextMenuEvent(QContextMenuEvent* event)
{
    m_popup->popup(event->globalPos());
}

// A plain QWidget does not close on Escape by itself. Escape with a modifier goes on to the base
// class like other keys.
void TPrintForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_PageDown)
        showPage(m_page + 1);
    else if (event->key() == Qt::Key_PageUp)
        showPage(m_page - 1);
    else if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        close();
    else
        QWidget::keyPressEvent(event);
}

} // namespace tav
