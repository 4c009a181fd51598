/*
 * Shows the choices for printing address labels and hands them to printLabels as one LabelSheet.
 * Showing the dialog fills the sheet and margin controls from the settings, sheet() reads the
 * controls back, and closing stores the result. Printing happens inside the open dialog, which
 * closes itself only after printLabels has answered true. The chosen font has no control of its
 * own and lives in two members until sheet() copies it.
 */
#include "etikettdialog.h"

#include "data/datafiler.h"
#include "data/rules/companyrules.h"
#include "widgets/reportguard.h"
#include "widgets/windowgeometry.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tav {

namespace {

const QString kWindowRecord = u"ETIKETT"_s;

QSpinBox* spin(QWidget* parent, const QString& name, int low, int high)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(name);
    s->setRange(low, high);
    return s;
}

// The range 0 to 15 is the one LabelSheet gives for its margins, so a slider cannot yield a value
// outside it.
QSlider* margin(QWidget* parent, const QString& name)
{
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(name);
    s->setRange(0, 15);
    s->setTickPosition(QSlider::TicksBelow);
    return s;
}

} // namespace

TEtikettDialog::TEtikettDialog(TDataFiler& module, QWidget* parent) : QDialog(parent), m_module(module)
{
    setObjectName(u"EtikettDialog"_s);
    setWindowTitle(u"Utskrift av adresse-etiketter"_s);
    auto* root = new QVBoxLayout(this);
    auto* include = new QGroupBox(u"Ta med:"_s, this);
    auto* kinds = new QHBoxLayout(include);
    // The boxes are appended in the order of the kind numbers, so kind 1 is m_kinds.at(0). sheet()
    // reads customers, suppliers and equipment by these positions.
    for (int kind = 1; kind <= 3; ++kind) {
        auto* box = new QCheckBox(rules::companyKindWord(kind), include);
        box->setObjectName(u"Kind%1"_s.arg(kind));
        box->setChecked(true);
        kinds->addWidget(box);
        m_kinds << box;
    }
    root->addWidget(include);

    auto* sheet = new QGroupBox(u"Etiketter"_s, this);
    auto* form = new QFormLayout(sheet);
    m_columns = spin(sheet, u"EtikettX"_s, 1, 5);
    m_across = spin(sheet, u"EtikettHorX"_s, 0, 300);
    auto* across = new QHBoxLayout;
    across->addWidget(m_columns);
    across->addWidget(new QLabel(u"Avstand:"_s, sheet));
    across->addWidget(m_across);
    form->addRow(u"Etiketter &horisontalt"_s, across);
    m_rows = spin(sheet, u"EtikettY"_s, 1, 15);
    m_down = spin(sheet, u"EtikettVertY"_s, 0, 300);
    auto* down = new QHBoxLayout;
    down->addWidget(m_rows);
    down->addWidget(new QLabel(u"Avstand:"_s, sheet));
    down->addWidget(m_down);
    form->addRow(u"Etiketter &vertikalt"_s, down);
    root->addWidget(sheet);

    auto* margins = new QGroupBox(u"Marger"_s, this);
    auto* m = new QFormLayout(margins);
    m_left = margin(margins, u"VenstreMarg"_s);
    m_top = margin(margins, u"ToppMarg"_s);
    m_bottom = margin(margins, u"BunnMarg"_s);
    m->addRow(u"Venstre"_s, m_left);
    m->addRow(u"Topp"_s, m_top);
    m->addRow(u"Bunn"_s, m_bottom);
    root->addWidget(margins);

    m_wholeTable = new QCheckBox(u"Hele tabellen"_s, this);
    m_wholeTable->setObjectName(u"HeleTabellen"_s);
    m_fromStart = new QCheckBox(u"Fra start"_s, this);
    m_fromStart->setObjectName(u"FraStart"_s);
    auto* which = new QHBoxLayout;
    which->addWidget(m_wholeTable);
    which->addWidget(m_fromStart);
    which->addStretch();
    root->addLayout(which);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* font = buttons->addButton(u"&Font"_s, QDialogButtonBox::ActionRole);
    connect(font, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, QFont(m_fontFace, m_fontSize), this);
        if (ok) {
            m_fontFace = chosen.family();
            // pointSize() is -1 for a font whose size is set in pixels; the lower limit turns that
            // into 1.
            m_fontSize = std::max(1, chosen.pointSize());
        }
    });
    QPushButton* print = buttons->addButton(u"S&kriv ut"_s, QDialogButtonBox::AcceptRole);
    print->setObjectName(u"SkrivUtKnapp"_s);
    print->setDefault(true);
    // The button's own click is connected, not the button box's accepted signal. The accept role
    // alone therefore does not close the dialog, and SkrivUtClick decides about that.
    connect(print, &QPushButton::clicked, this, &TEtikettDialog::SkrivUtClick);
    connect(buttons->addButton(u"&Avbryt"_s, QDialogButtonBox::RejectRole), &QPushButton::clicked, this,
            &QDialog::reject);
    root->addWidget(buttons);
}

// The counts, pitches and margins are read from the settings at each showing, so a reused dialog
// does not keep stale values. "Fra start" is ticked anew each time.
void TEtikettDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    restoreWindow(this, kWindowRecord);
    const companies::LabelSheet s = companies::labelSheetFromSettings();
    m_columns->setValue(s.columns);
    m_rows->setValue(s.rows);
    m_across->setValue(s.across);
    m_down->setValue(s.down);
    m_left->setValue(s.left);
    m_top->setValue(s.top);
    m_bottom->setValue(s.bottom);
    m_fromStart->setChecked(true);
}

// accept() and reject() both end here, so the values are also stored when the user leaves with
// "Avbryt". The window's place is stored before the base class hides the dialog.
void TEtikettDialog::done(int result)
{
    storeLabelSheet(sheet());
    storeWindow(this, kWindowRecord);
    QDialog::done(result);
}

companies::LabelSheet TEtikettDialog::sheet() const
{
    companies::LabelSheet s;
    s.columns = m_columns->value();
    s.rows = m_rows->value();
    s.across = m_across->value();
    s.down = m_down->value();
    s.left = m_left->value();
    s.top = m_top->value();
    s.bottom = m_bottom->value();
    s.customers = m_kinds.at(0)->isChecked();
    s.suppliers = m_kinds.at(1)->isChecked();
    s.equipment = m_kinds.at(2)->isChecked();
    s.wholeTable = m_wholeTable->isChecked();
    s.fromStart = m_fromStart->isChecked();
    s.fontFace = m_fontFace;
    s.fontSize = m_fontSize;
    return s;
}

// The values are stored before printing, so they are kept even if printing is cancelled or fails.
// The flag starts as false and becomes true only when printLabels answers true, so the dialog
// otherwise stays open for another try.
void TEtikettDialog::SkrivUtClick()
{
    storeLabelSheet(sheet());
    bool printed = false;
    guardedReport(m_module.FirmaTable, u"Kan ikke skrive ut adresselappene"_s,
                  [&] { printed = companies::printLabels(m_module, sheet()); });
    if (printed)
        accept();
}

} // namespace tav
