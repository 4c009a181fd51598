/*
 * Gives the shared RegisterWindow three forms: staff, documents and pictures, each with its own
 * table, captions and search fields. Staff and documents open modally as local objects, while the
 * pictures and the look-up version of the staff register are kept as single windows that delete
 * themselves on close. Locking of the staff table is left to a function installed with setUnlock.
 */
#include "registers.h"

#include "data/datafiler.h"
#include "data/tableoperations.h"
#include "widgets/singleinstance.h"
#include "widgets/tablegrid.h"
#include "widgets/tablenavigator.h"

#include <QHBoxLayout>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace tav {

namespace {

// The hook is a static inside the function, so it exists from the first call, however early
// setUnlock is used.
TPersonform::Unlock& unlockHook()
{
    static TPersonform::Unlock hook;
    return hook;
}

} // namespace

void TPersonform::setUnlock(Unlock unlock)
{
    unlockHook() = std::move(unlock);
}

int TPersonform::open(TDataFiler& module, QWidget* parent)
{
    TPersonform form(module, parent);
    return form.showModal();
}

TPersonform* TPersonform::openInformation(TDataFiler& module, QWidget* parent)
{
    static SingleInstance<TPersonform> kept;
    // The lambda builds the window and strips it of everything that changes data; the navigator's
    // other buttons stay for moving about.
    return kept.open(parent, [&] {
        auto* shown = new TPersonform(module, parent);
        shown->setAttribute(Qt::WA_DeleteOnClose);
        shown->setModal(false);
        shown->setWindowTitle(u"Personal informasjon"_s);
        // Found by the name given in the constructor, so the two must be changed together.
        shown->findChild<QToolButton*>(u"LaasKnapp"_s)->hide();
        shown->grid()->setEditTriggers(QAbstractItemView::NoEditTriggers);
        for (TableNavigator::Button b : {TableNavigator::Insert, TableNavigator::Delete, TableNavigator::Edit,
                                         TableNavigator::Post, TableNavigator::Cancel})
            shown->navigator()->button(b)->hide();
        return shown;
    });
}

TPersonform::TPersonform(TDataFiler& module, QWidget* parent)
    : RegisterWindow(module, module.PersonTable, u"Personal"_s, u"Personal"_s, {u"INITIALER"_s, u"NAVN"_s},
                     parent)
{
    connect(addButton(u"LaasKnapp"_s, u"Lås &opp"_s, u"Skriv admin-passordet for å endre ansatte"_s),
            &QToolButton::clicked, this, &TPersonform::LaasKnappClick);
    // Added after the last button, so that the row is packed to the left.
    buttonRow()->addStretch();
}

// The caption follows the table's state: "Lås opp" while it is read-only, otherwise "Lås".
void TPersonform::FormShow()
{
    RegisterWindow::FormShow();
    findChild<QToolButton*>(u"LaasKnapp"_s)->setText(mainTable().isReadOnly() ? u"Lås &opp"_s : u"&Lås"_s);
}

void TPersonform::LaasKnappClick()
{
    // The hook's answer is not used; FormShow reads the table's state again, so the caption is
    // right even if nothing was changed. With no hook installed only the display is renewed.
    if (unlockHook())
        unlockHook()(mainTable(), this);
    FormShow();
}

int TDokumentForm::open(TDataFiler& module, QWidget* parent, const QString& caption)
{
    TDokumentForm form(module, parent);
    if (!caption.isEmpty())
        form.setWindowTitle(caption);
    return form.showModal();
}

TDokumentForm::TDokumentForm(TDataFiler& module, QWidget* parent)
    : RegisterWindow(module, module.DokumentTable, u"Dokumenter"_s, u"Dokumenter"_s,
                     {u"TEKST"_s, u"INITIALER"_s}, parent)
{
    buttonRow()->addStretch();
}

TBildeDialog* TBildeDialog::open(TDataFiler& module, QWidget* parent, const QString& caption)
{
    static SingleInstance<TBildeDialog> kept;
    TBildeDialog* shown = kept.open(parent, [&] {
        auto* made = new TBildeDialog(module, parent);
        made->setAttribute(Qt::WA_DeleteOnClose);
        made->setModal(false);
        return made;
    });
    // Set outside the lambda, so a window that is already open also gets the caption of the latest
    // call.
    shown->setWindowTitle(caption.isEmpty() ? u"Bilder"_s : caption);
    return shown;
}

TBildeDialog::TBildeDialog(TDataFiler& module, QWidget* parent)
    : RegisterWindow(module, module.BildeTable, u"Bilder"_s, u"Bilder"_s, {u"Tekst"_s, u"initialer"_s},
                     parent)
{
    buttonRow()->addStretch();
}

} // namespace tav
