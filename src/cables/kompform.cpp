/*
 * Lays out the dialog for a new component and hands its contents over as a ComponentRequest. The
 * caller runs prepare() to fill the two lists, shows the dialog and reads request() after it is
 * accepted. The dialog checks nothing but length: numbers travel as text, and whoever takes the
 * request decides whether they will do. Since the widgets keep their contents between showings, a
 * refused request can be corrected and sent again.
 */
#include "kompform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tav {

namespace {

// The widths of the KABEL fields the edits fill.
constexpr int kCabinetWidth = 8;
constexpr int kComponentWidth = 8;
constexpr int kTextWidth = 40;
constexpr int kCableWidth = 8;
constexpr int kControllerWidth = 8;
constexpr int kModuleWidth = 8;
constexpr int kAddressWidth = 9; // a whole number that stays within IR_NR as it counts up
constexpr int kEquipmentWidth = 9;

// The length limit stops longer typing and also cuts a starting text that does not fit.
QLineEdit* edit(QWidget* parent, const QString& name, int width, const QString& text = QString())
{
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    e->setMaxLength(width);
    return e;
}

QCheckBox* check(QWidget* parent, const QString& name, const QString& text)
{
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(name);
    return c;
}

} // namespace

TKompForm::TKompForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TKompForm"_s);
    setWindowTitle(u"Komponent"_s);
    KompListe = new QComboBox(this);
    KompListe->setObjectName(u"KompListe"_s);
    KompListe->setMinimumWidth(260);
    SkapEdit = new QComboBox(this);
    SkapEdit->setObjectName(u"SkapEdit"_s);
    // Editable, so a cabinet that is not in the list can be typed. The combo box has a line edit
    // only after this call, so the length limit has to come second.
    SkapEdit->setEditable(true);
    SkapEdit->lineEdit()->setMaxLength(kCabinetWidth);
    KompEdit = edit(this, u"KompEdit"_s, kComponentWidth);
    Tekst = edit(this, u"Tekst"_s, kTextWidth);
    UtstyrEdit = edit(this, u"UtstyrEdit"_s, kEquipmentWidth, u"0"_s);
    IX = check(this, u"IX"_s, u"Sorter etter klemmenr."_s);
    ParNr = check(this, u"ParNr"_s, u"Parkabel"_s);
    KabelNr = edit(this, u"KabelNr"_s, kCableWidth);
    IROk = check(this, u"IROk"_s, u"løpende IR-adresse"_s);
    PLSNR = edit(this, u"PLSNR"_s, kControllerWidth, u"0"_s);
    Modul = edit(this, u"Modul"_s, kModuleWidth, u"0"_s);
    IREdit = edit(this, u"IREdit"_s, kAddressWidth, u"0"_s);

    auto* form = new QFormLayout;
    form->addRow(u"Type"_s, KompListe);
    form->addRow(u"Skap"_s, SkapEdit);
    form->addRow(u"Komponent"_s, KompEdit);
    form->addRow(u"Tekst"_s, Tekst);
    form->addRow(u"Utstyrnr."_s, UtstyrEdit);
    form->addRow(QString(), IX);
    form->addRow(QString(), ParNr);
    form->addRow(u"Kabelnr."_s, KabelNr);
    form->addRow(QString(), IROk);
    form->addRow(u"PLS nr."_s, PLSNR);
    form->addRow(u"Modul"_s, Modul);
    form->addRow(u"Start IR"_s, IREdit);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* add = buttons->addButton(u"&Legg til"_s, QDialogButtonBox::AcceptRole);
    add->setObjectName(u"LeggTilKnapp"_s);
    // Enter in an edit presses this button, which accepts the dialog without looking at the
    // contents.
    add->setDefault(true);
    buttons->addButton(u"&Avbryt"_s, QDialogButtonBox::RejectRole)->setObjectName(u"AvbrytKnapp"_s);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

// Refills both lists while keeping the choices made earlier. The old text is read before clear(),
// which would wipe it.
void TKompForm::prepare(const QStringList& types, const QStringList& cabinets)
{
    const QString type = KompListe->currentText();
    KompListe->clear();
    KompListe->addItems(types);
    // A type no longer in the library is not brought back; the combo box then stands on the first
    // type, or on nothing if the list is empty.
    if (types.contains(type))
        KompListe->setCurrentText(type);
    const QString cabinet = SkapEdit->currentText();
    SkapEdit->clear();
    SkapEdit->addItems(cabinets);
    // Adding items to an empty combo box selects the first one, so the old text is put back even
    // when it is empty or not in the list.
    SkapEdit->setCurrentText(cabinet);
}

cables::ComponentRequest TKompForm::request() const
{
    cables::ComponentRequest r;
    r.type = KompListe->currentText();
    // Cuts the cabinet to the field width here too: with a width of 8, "ABCDEFGHIJ" becomes
    // "ABCDEFGH".
    r.cabinet = SkapEdit->currentText().left(kCabinetWidth);
    r.component = KompEdit->text();
    r.text = Tekst->text();
    r.equipmentNumber = UtstyrEdit->text();
    r.sortByTerminal = IX->isChecked();
    r.pairCable = ParNr->isChecked();
    r.cableNumber = KabelNr->text();
    r.runningAddress = IROk->isChecked();
    r.controller = PLSNR->text();
    r.module = Modul->text();
    r.startAddress = IREdit->text();
    return r;
}

} // namespace tav
