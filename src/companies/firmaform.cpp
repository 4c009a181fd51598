/*
 * Shows the current FirmaTable record for editing on six tabs, with the rows of KontaktTable in a
 * grid on the last. The record's input controls are bound by field name to one RecordBinder: store
 * takes their content to the record and load fills them again, so TableAction, the folder choice
 * and done call store before they go on. Changes come back through the tables' stateChanged and
 * the binder's afterChange, which set the buttons, the window title and the totals. Captions made
 * from companyKindWord are filled in by FormShow, ahead of the first load. Other windows reach the
 * dialog through the opener that install sets up.
 */
#include "firmaform.h"

#include "companies/companyactions.h"
#include "companies/companyprints.h"
#include "companies/textfiles.h"
#include "core/messages.h"
#include "core/settings.h"
#include "data/datafiler.h"
#include "data/rules/companyrules.h"
#include "data/table/detachedcontrols.h"
#include "data/table/tableerror.h"
#include "data/tableoperations.h"
#include "print/utskrift.h"
#include "widgets/laterwindow.h"
#include "widgets/recordbinder.h"
#include "widgets/singleinstance.h"
#include "widgets/tablegrid.h"
#include "widgets/windowkeeper.h"
#include "widgets/windowopeners.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace tav {

using rules::companyKindWord;
using table::Table;
using table::TableState;

namespace {

const QString kWindowRecord = u"FirmaForm"_s;

// The button gets its parent at once, since the contacts tab fills its bar before that layout is
// put into the page. The parent owns the button; callers use the pointer to name it, connect it or
// switch it on and off, and must not delete it.
QToolButton* tool(QWidget* parent, QHBoxLayout* bar, const QString& text, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    bar->addWidget(b);
    return b;
}

// Builds the text that a full search looks in: the fields joined by single spaces, in capitals.
// Number 12, "Bø AS", "Storgata 1", "Kari" and "Bygg" give "12 BØ AS STORGATA 1 KARI BYGG", so a
// search can also hit across two fields, as "AS STOR" does. Phone numbers and mail addresses are
// not part of it.
QString matchText(Table& t, int row)
{
    const auto v = [&](const char16_t* f) {
        return t.valueAt(row, t.field(QString::fromUtf16(f)).index()).toString();
    };
    return (v(u"Nr") + u' ' + (v(u"Navn") + u' ' + v(u"Gateadresse") + u' ' + v(u"Kontakt")).toUpper() +
            u' ' + v(u"Bransje"))
        .toUpper();
}

} // namespace

// The binder is made in the initialiser list because the tab builders called further down already
// bind their controls to it. No record is read here; that waits for FormShow.
TFirmaForm::TFirmaForm(TDataFiler& module, QWidget* parent)
    : TableWindow(module, module.FirmaTable, kWindowRecord, parent), m_module(module),
      m_binder(new RecordBinder(module.FirmaTable, this))
{
    setObjectName(u"FirmaForm"_s);
    setWindowTitle(u"Kontakter"_s);
    auto* root = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    root->addLayout(bar);
    const struct
    {
        int tag;
        const char16_t* text;
        const char16_t* hint;
    } actions[] = {{1, u"Lagre og lukk", u"Lagre endret data og lukk dialogboksen"},
                   {2, u"Ny", u"Opprett nytt firma/person"},
                   {3, u"Angre", u"Avbryt gjeldene endringer"},
                   {4, u"Slett", u"Slett denne posten"},
                   {5, u"|<", u"Første post i listen"},
                   {6, u"<", u"Forrige post i listen"},
                   {7, u">", u"Neste post i listen"},
                   {8, u">|", u"Siste post i listen"},
                   {9, u"Oppdater", u"Lagre endringer og oppdater hele tabellen"}};
    // The buttons carry only a tag, and TableAction decides what it does. New, cancel and delete
    // are also kept in members, because statesChanged switches them with the state of the table.
    for (const auto& a : actions) {
        QToolButton* b = tool(this, bar, QString::fromUtf16(a.text), QString::fromUtf16(a.hint));
        // Copied so that the lambda holds its own value: the loop variable refers to a local array
        // that is gone by the time a click comes.
        const int tag = a.tag;
        connect(b, &QToolButton::clicked, this, [this, tag] { TableAction(tag); });
        if (tag == 2)
            (m_new = b)->setObjectName(u"NyKnapp"_s);
        if (tag == 3)
            (m_cancel = b)->setObjectName(u"AngreKnapp"_s);
        if (tag == 4)
            (m_delete = b)->setObjectName(u"SletteKnapp"_s);
    }
    auto* search = tool(this, bar, u"Let"_s, u"Let i hele tabellen (F7). For neste treff trykk Ctrl-F7"_s);
    search->setObjectName(u"LetKnapp"_s);
    // A click starts a new search; repeating the last one is left to Ctrl+F7 in handleKey.
    connect(search, &QToolButton::clicked, this, [this] { LetKnappClick(false); });
    auto* web = tool(this, bar, u"Internett"_s, u"Åpen internett-siden til gjeldene firma/person"_s);
    web->setObjectName(u"IntenettKnapp"_s);
    connect(web, &QToolButton::clicked, this,
            [this] { companyactions::openWebPage(m_module.FirmaTable.field(u"Http"_s).asString(), true); });
    auto* mail = tool(this, bar, u"E-post"_s, u"Send e-post til gjeldene firma/person"_s);
    mail->setObjectName(u"EpostKnapp"_s);
    connect(mail, &QToolButton::clicked, this, [this] { companyactions::mailCompany(m_module.FirmaTable); });
    auto* folder = tool(this, bar, u"Mappe"_s, u"Åpne dokumentmappe til firma/person"_s);
    folder->setObjectName(u"Mappeknapp"_s);
    connect(folder, &QToolButton::clicked, this, [this] {
        // A company without a folder gets a notice with its name, and openCompanyFolder is not
        // called.
        const QString path = m_module.FirmaTable.field(u"FirmaBane"_s).asString();
        if (path.isEmpty())
            message(u"Dokument-mappe"_s, u"Standard dokument-mappe for dette firma er ikke angitt:"_s,
                    m_module.FirmaTable.field(u"Navn"_s).asString(), MessageKind::Information);
        else
            companyactions::openCompanyFolder(m_module.FirmaTable);
    });
    auto* print = tool(this, bar, u"Skriv ut"_s, u"Skriv ut firma-data"_s);
    print->setObjectName(u"SpeedButton2"_s);
    connect(print, &QToolButton::clicked, this, &TFirmaForm::SkrivUtClick);
    auto* hours = tool(this, bar, u"Timer"_s, u"Vis timer for valg firma"_s);
    hours->setObjectName(u"SpeedButton4"_s);
    // The opener is looked up at the click, not here, so it may be installed after this window is
    // built.
    connect(hours, &QToolButton::clicked, this, [this] { openWindow(windowOpeners().customerHours, this); });
    bar->addStretch();

    m_pages = new QTabWidget(this);
    // setKindCaptions renames tabs 1 and 2 by position, so moving the supplier or customer tab
    // means changing the numbers there as well.
    m_pages->addTab(buildCompanyTab(), u"Firma"_s);
    m_pages->addTab(buildSupplierTab(), u"Leverandør"_s);
    m_pages->addTab(buildCustomerTab(), u"Kunde"_s);
    m_pages->addTab(buildNoteTab(), u"Notat"_s);
    m_pages->addTab(buildMiscTab(), u"Diverse"_s);
    m_pages->addTab(buildContactsTab(), u"Kontakter"_s);
    root->addWidget(m_pages, 1);

    // Connected after the tabs are built: statesChanged uses six buttons without a null check, and
    // three of them are made in buildContactsTab.
    connect(&module.FirmaTable, &Table::stateChanged, this, &TFirmaForm::statesChanged);
    connect(&module.KontaktTable, &Table::stateChanged, this, &TFirmaForm::statesChanged);
    m_binder->afterChange = [this] { companyChanged(); };
    // This window has no extra text of its own for the keeper: the first function returns an empty
    // string and the second drops what it is given.
    keeper()->setDiverse([] { return QString(); }, [](const QString&) {});
    keeper()->setTablesToLeave({&module.FirmaTable, &module.KontaktTable});
    resize(640, 470);
}

TFirmaForm::~TFirmaForm() = default;

// Makes an edit and binds it to a field of FirmaTable; kind 1 binds it as a number, other values
// as text. The object name is separate from the field name because two edits can share a field, as
// they do for Nr and Bankkonto.
QLineEdit* TFirmaForm::line(QWidget* page, const QString& name, const QString& field, int kind)
{
    auto* e = new QLineEdit(page);
    e->setObjectName(name);
    m_binder->bindLine(e, field, kind == 1 ? RecordBinder::Number : RecordBinder::Text);
    return e;
}

// The box is made without a caption. The caller sets a fixed one, or adds the box to
// m_kindControls so that setKindCaptions does it.
QCheckBox* TFirmaForm::check(QWidget* page, const QString& name, const QString& field)
{
    auto* b = new QCheckBox(page);
    b->setObjectName(name);
    m_binder->bindCheck(b, field);
    return b;
}

QWidget* TFirmaForm::buildCompanyTab()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    form->addRow(u"Navn"_s, line(page, u"NavnEdit"_s, u"Navn"_s));
    auto* address = new QGroupBox(u"Adresse"_s, page);
    auto* a = new QFormLayout(address);
    a->addRow(u"Gateadresse"_s, line(address, u"GateadresseEdit"_s, u"Gateadresse"_s));
    a->addRow(u"Postadresse"_s, line(address, u"PostadresseEdit"_s, u"Postadresse"_s));
    auto* place = new QHBoxLayout;
    QLineEdit* postnr = line(address, u"PostnrEdit"_s, u"Postnr"_s);
    postnr->setMaximumWidth(80);
    place->addWidget(postnr);
    place->addWidget(line(address, u"PoststedEdit"_s, u"Poststed"_s), 1);
    a->addRow(u"Postnr / sted"_s, place);
    form->addRow(address);
    auto* phones = new QHBoxLayout;
    phones->addWidget(new QLabel(u"Telefon"_s, page));
    phones->addWidget(line(page, u"TelefonEdit"_s, u"Telefon"_s));
    phones->addWidget(new QLabel(u"Mobil"_s, page));
    phones->addWidget(line(page, u"MobilEdit"_s, u"Mobil"_s));
    form->addRow(phones);
    auto* more = new QHBoxLayout;
    more->addWidget(new QLabel(u"Privat tlf."_s, page));
    more->addWidget(line(page, u"PrivatEdit"_s, u"Privattelefon"_s));
    more->addWidget(new QLabel(u"Telefaks"_s, page));
    more->addWidget(line(page, u"TelefaksEdit"_s, u"Telefax"_s));
    form->addRow(more);
    form->addRow(u"Kontakt"_s, line(page, u"KontaktEdit"_s, u"Kontakt"_s));
    // Editable, so an industry that is not in the list can still be typed. The choices and the
    // label in front come from setKindCaptions.
    m_industry = new QComboBox(page);
    m_industry->setObjectName(u"BransjeBox"_s);
    m_industry->setEditable(true);
    m_binder->bindCombo(m_industry, u"Bransje"_s, RecordBinder::Text);
    m_industryLabel = new QLabel(page);
    form->addRow(m_industryLabel, m_industry);
    form->addRow(u"E-post"_s, line(page, u"EpostEdit"_s, u"E_Mail"_s));
    form->addRow(u"Internett"_s, line(page, u"HttpEdit"_s, u"Http"_s));
    return page;
}

QWidget* TFirmaForm::buildSupplierTab()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    QCheckBox* supplier = check(page, u"LeverandorBox"_s, u"Leverandor"_s);
    form->addRow(supplier);
    auto* nrLabel = new QLabel(page);
    // Bound to the same Nr field as KundeNrEdit on the customer tab: a company has one number,
    // whichever tab it is typed on. Bankkonto is shared by the two tabs in the same way.
    form->addRow(nrLabel, line(page, u"LeverandorNrEdit"_s, u"Nr"_s, 1));
    auto* frame = check(page, u"AvtaleBox"_s, u"Avtale"_s);
    frame->setText(u"Avtale"_s);
    form->addRow(frame);
    QCheckBox* equipment = check(page, u"UtstyrBox"_s, u"Utstyr"_s);
    form->addRow(equipment);
    form->addRow(u"Org.nr."_s, line(page, u"OrgNrEdit"_s, u"OrgNr"_s));
    form->addRow(u"Bankgironummer"_s, line(page, u"LeverandorBankEdit"_s, u"Bankkonto"_s));
    form->addRow(u"Kundenummer"_s, line(page, u"NummerEdit"_s, u"Nummer"_s, 1));
    // Appended here but prepended in buildCustomerTab, so the customer entries come first
    // whichever tab is built first. setKindCaptions relies on that order.
    m_kindControls << supplier << equipment;
    m_kindLabels << nrLabel;
    return page;
}

QWidget* TFirmaForm::buildCustomerTab()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    QCheckBox* customer = check(page, u"KundeBox"_s, u"Kunde"_s);
    QCheckBox* regular = check(page, u"FastkundeBox"_s, u"Fastkunde"_s);
    form->addRow(customer);
    form->addRow(regular);
    auto* vat = check(page, u"MvaBox"_s, u"Mva"_s);
    vat->setText(u"Momspliktig"_s);
    form->addRow(vat);
    auto* credit = check(page, u"KredittBox"_s, u"Kreditt"_s);
    credit->setText(u"Kredittbegrensning "_s);
    // The check box stands in the label column, which puts the credit limit and its sum on one
    // row.
    form->addRow(credit, line(page, u"KredittsumEdit"_s, u"Kredittsum"_s, 1));
    form->addRow(u"Bankgironummer"_s, line(page, u"KundeBankEdit"_s, u"Bankkonto"_s));
    auto* nrLabel = new QLabel(page);
    form->addRow(nrLabel, line(page, u"KundeNrEdit"_s, u"Nr"_s, 1));
    // Prepended in reverse: regular first, then customer in front of it. With the supplier tab's
    // two boxes already there, the list becomes customer, regular, supplier, equipment, which are
    // the indexes 0 to 3 in setKindCaptions.
    m_kindControls.prepend(regular);
    m_kindControls.prepend(customer);
    m_kindLabels.prepend(nrLabel);
    return page;
}

QWidget* TFirmaForm::buildNoteTab()
{
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    auto* note = new QPlainTextEdit(page);
    note->setObjectName(u"NotatMemo"_s);
    m_binder->bindMemo(note, u"Notat"_s);
    v->addWidget(note);
    return page;
}

QWidget* TFirmaForm::buildMiscTab()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(line(page, u"FirmaBaneEdit"_s, u"FirmaBane"_s), 1);
    auto* choose = new QPushButton(u"..."_s, page);
    choose->setObjectName(u"OppretteFirmamappe"_s);
    choose->setMaximumWidth(30);
    connect(choose, &QPushButton::clicked, this, [this] {
        // Brings the typed values into the record first, since chooseCompanyFolder works on the
        // table and not on the edits.
        m_binder->store();
        companyactions::chooseCompanyFolder(m_module.FirmaTable, settings().readString(u"DokumentBane"_s));
    });
    folderRow->addWidget(choose);
    form->addRow(u"Kundens/leverandørens dokumentbane"_s, folderRow);
    // The two totals are plain labels outside the binder, as they are only shown; companyChanged
    // fills them.
    m_omsetning = new QLabel(page);
    m_omsetning->setObjectName(u"OmsetningLabel"_s);
    m_saldo = new QLabel(page);
    m_saldo->setObjectName(u"SaldoLabel"_s);
    form->addRow(u"Omsetning:"_s, m_omsetning);
    form->addRow(u"Saldo:"_s, m_saldo);
    auto* accounts = new QGroupBox(u"Kontoer"_s, page);
    auto* a = new QFormLayout(accounts);
    a->addRow(u"Konto inn"_s, line(accounts, u"KontoInnEdit"_s, u"KontoInn"_s, 1));
    a->addRow(u"Konto ut"_s, line(accounts, u"KontoUtEdit"_s, u"KontoUt"_s, 1));
    auto* note = new QLabel(
        u"Velg her kontonummere som er mest brukt for dette firmaet i posteringslisten."_s, accounts);
    note->setWordWrap(true);
    a->addRow(note);
    form->addRow(accounts);
    return page;
}

// The buttons use the tags of the company's bar plus 20, which TableAction takes off again. There
// is no 21, because save and close concerns the whole window. The grid works on KontaktTable
// directly, so the binder's store and load do not cover it.
QWidget* TFirmaForm::buildContactsTab()
{
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    auto* bar = new QHBoxLayout;
    const struct
    {
        int tag;
        const char16_t* text;
        const char16_t* hint;
    } actions[] = {{22, u"Ny", u"Opprett ny kontakt"},
                   {23, u"Angre", u"Avbryt gjeldene endringer"},
                   {24, u"Slett", u"Slett denne posten"},
                   {25, u"|<", u"Første post i listen"},
                   {26, u"<", u"Forrige post i listen"},
                   {27, u">", u"Neste post i listen"},
                   {28, u">|", u"Siste post i listen"},
                   {29, u"Oppdater", u"Lagre endringer og oppdater hele tabellen"}};
    for (const auto& a : actions) {
        QToolButton* b = tool(page, bar, QString::fromUtf16(a.text), QString::fromUtf16(a.hint));
        const int tag = a.tag;
        connect(b, &QToolButton::clicked, this, [this, tag] { TableAction(tag); });
        if (tag == 22)
            m_contactNew = b;
        if (tag == 23)
            m_contactCancel = b;
        if (tag == 24)
            m_contactDelete = b;
    }
    auto* mail = tool(page, bar, u"E-post"_s, u"Send e-post til gjeldene kontakt"_s);
    // The mail field is named "E-mail" in KontaktTable but "E_Mail" in FirmaTable; the two names
    // cannot be swapped.
    connect(mail, &QToolButton::clicked, this,
            [this] { companyactions::mailAddress(m_module.KontaktTable.field(u"E-mail"_s).asString()); });
    bar->addStretch();
    v->addLayout(bar);
    auto* grid = new TableGrid(m_module.KontaktTable, page);
    grid->setObjectName(u"KontaktGrid"_s);
    v->addWidget(grid, 1);
    return page;
}

// The opener keeps a reference to the module, which must therefore live as long as the opener can
// be called.
void TFirmaForm::install(TDataFiler& module)
{
    // Kept once made; its parent, the first window that asked, releases it.
    auto window = std::make_shared<SingleInstance<TFirmaForm>>();
    // The shared pointer is captured by value, so copies of this function still share one
    // SingleInstance and do not each open a window of their own.
    windowOpeners().companyContacts = [&module, window](QWidget* parent) {
        // A child of the latest opener: a modal opener must not block it.
        window->open(
            parent, [&] { return new TFirmaForm(module, parent); }, true);
    };
}

// The order matters: the tables must be open before the binder reads the record, and
// setKindCaptions rebuilds the industry list before load puts the record's values into the
// controls. A table that is already open is left as it is, since the module's tables are shared
// with other windows.
void TFirmaForm::FormShow()
{
    for (Table* t : {&m_module.FirmaTable, &m_module.KontaktTable}) {
        if (!t->isOpen())
            tableops::openTable(*t);
    }
    setKindCaptions();
    m_binder->load();
    statesChanged();
}

// Sets the captions that depend on the word for each kind: 1 customer, 2 supplier, 3 equipment
// supplier, 4 the industry label. The lists are read by fixed index, so both tab builders must
// have run.
void TFirmaForm::setKindCaptions()
{
    // The list holds plain QWidget pointers, so the caption is set through the Qt property "text",
    // which check boxes have.
    m_kindControls.at(0)->setProperty("text", companyKindWord(1));
    m_kindControls.at(1)->setProperty("text", u"Fast "_s + companyKindWord(1));
    m_kindControls.at(2)->setProperty("text", companyKindWord(2));
    m_kindControls.at(3)->setProperty("text", companyKindWord(3));
    m_kindLabels.at(0)->setText(companyKindWord(1) + u"nummer"_s);
    m_kindLabels.at(1)->setText(companyKindWord(2) + u" nr."_s);
    // Tab 1 is the supplier and tab 2 the customer, the reverse of the kind numbers 2 and 1.
    m_pages->setTabText(1, companyKindWord(2));
    m_pages->setTabText(2, companyKindWord(1));
    m_industryLabel->setText(companyKindWord(4));
    // The name is added straight to the folder, so settingsFolder must end with a separator. If
    // the file cannot be opened, the list stays empty and no message is shown.
    QFile file(settings().settingsFolder() + u"FIRMA.TXB"_s);
    // Kept because clear empties the edit field, and the first item added to an empty combo box
    // becomes its text. setEditText puts the typed value back at the end.
    const QString typed = m_industry->currentText();
    m_industry->clear();
    if (file.open(QIODevice::ReadOnly)) {
        // Splitting at the line feed leaves a carriage return on lines from a Windows file;
        // trimmed removes it. Blank lines give no item.
        for (const QString& l : companies::decodeText(file.readAll()).split(u'\n')) {
            if (!l.trimmed().isEmpty())
                m_industry->addItem(l.trimmed());
        }
    }
    m_industry->setEditText(typed);
}

void TFirmaForm::done(int result)
{
    // Must come before the base class ends the dialog, so that text standing only in a control is
    // in the record by then.
    m_binder->store();
    TableWindow::done(result);
}

// Returns true only for F7, which marks the key as used. F7 without Ctrl starts a new search, and
// with Ctrl it goes on from the last one.
bool TFirmaForm::handleKey(QKeyEvent& event)
{
    if (event.key() != Qt::Key_F7)
        return false;
    LetKnappClick(event.modifiers() & Qt::ControlModifier);
    return true;
}

// Runs one tool button on the company table, or on the contacts for tags from 22 up. A false
// result and a TableError both end in the same message, so the cases only have to set ok or let
// the exception pass.
void TFirmaForm::TableAction(int tag)
{
    Table& t = tag >= 22 ? m_module.KontaktTable : m_module.FirmaTable;
    // Done for contact tags too, so that typed company data is in its record before anything else
    // happens. With cancel, the typed values reach the record first and are then dropped with it.
    m_binder->store();
    bool ok = true;
    try {
        // Maps 22 .. 29 to 2 .. 9 and leaves lower tags alone: 24 % 22 is 2, not 24, so it becomes
        // 4, delete; 4 % 22 is 4 and stays.
        switch (tag % 22 == tag ? tag : tag - 20) {
        case 1:
            ok = tableops::saveRecord(t);
            if (ok)
                close();
            break;
        case 2:
            if (tag == 2) {
                // The new company stays visible while it is filled in: the selection comes back afterwards.
                const bool filtered = t.isFiltered();
                t.setFiltered(false);
                ok = tableops::insertRecord(t);
                // While the new record is being edited the filter stays off, as it could hide the
                // record. It is set again here only if the insert did not leave the table editing.
                if (filtered && !t.isEditing())
                    t.setFiltered(true);
            } else {
                ok = tableops::insertRecord(t);
            }
            break;
        case 3:
            ok = tableops::cancelRecord(t);
            break;
        case 4:
            tableops::deleteRecord(t); // a refused delete is no failure
            break;
        case 5:
            ok = tableops::firstRecord(t);
            break;
        case 6:
            t.prior();
            break;
        case 7:
            ok = tableops::nextRecord(t);
            break;
        case 8:
            t.last();
            break;
        case 9:
            ok = tableops::saveRecord(t);
            // Refreshed only after a successful save; if the save fails, the record is left as it
            // is.
            if (ok)
                t.refresh();
            break;
        default:
            break;
        }
    } catch (const table::TableError&) {
        ok = false;
    }
    // A failed insert, tag 2 or 22, gives no message here, and neither does a table that is
    // closed.
    if (!ok && t.isOpen() && tag != 2 && tag != 22)
        message(u"Feil med tabell"_s, u"Kontakt system ansvarlig"_s, QString(), MessageKind::Error);
    // Runs after failures too, so that the controls show what the record holds now and not what
    // was typed before the action.
    m_binder->load();
}

// Searches the company table in one of two ways, as chosen in the prompt: a quick search through
// findNearest, or a scan of the rows with matchText. A hit becomes the current record; otherwise
// the search ends on the record it began with.
void TFirmaForm::LetKnappClick(bool again)
{
    Table& t = m_module.FirmaTable;
    if (!t.isOpen() || t.isEmpty())
        return;
    const SearchResult s = searchPrompt(again);
    if (!s.search)
        return;
    const int start = t.currentRow();
    try {
        int found = -1;
        if (s.quickSearch) {
            t.findNearest({s.text});
            found = t.currentRow();
        } else {
            // The guard lives only to the end of this block, so it is gone before moveTo below
            // changes the current record.
            table::DetachedControls off(t);
            const int rows = t.recordCount();
            // Without fromStart the scan begins after the current row and does not wrap: in 10
            // rows with row 4 current it tries 5 to 9. From the last row nothing is tried, and the
            // search counts as not found.
            for (int row = s.fromStart ? 0 : start + 1; row < rows && found < 0; ++row) {
                // The comparison is case-sensitive and matchText is in capitals, so the search
                // text must be in capitals to match.
                if (matchText(t, row).contains(s.text))
                    found = row;
            }
        }
        if (found >= 0) {
            t.moveTo(found);
        } else {
            message(u"Fant ikke det du lette etter!"_s, u'"' + s.text + u'"', u"Prøv nytt søk....."_s,
                    MessageKind::Information);
            // Needed for the quick search, where findNearest may already have moved the current
            // record.
            t.moveTo(start);
        }
    } catch (const table::TableError& e) {
        message(u"Feil med søket....."_s, e.message(), QString(), MessageKind::Error);
    }
    m_binder->load();
}

// Copies the company, its contacts and the remaining fields into local values, then hands them to
// the printer as a drawing function. Without an open table holding a record it does nothing.
void TFirmaForm::SkrivUtClick()
{
    Table& t = m_module.FirmaTable;
    if (!t.isOpen() || t.isEmpty())
        return;
    companies::CompanyAddress c;
    const auto text = [&](const char16_t* f) { return t.field(QString::fromUtf16(f)).asString(); };
    c.nr = t.field(u"Nr"_s).asInteger();
    c.navn = text(u"Navn");
    c.gateadresse = text(u"Gateadresse");
    c.postadresse = text(u"Postadresse");
    c.postnr = text(u"Postnr");
    c.poststed = text(u"Poststed");
    c.kontakt = text(u"Kontakt");
    c.telefon = text(u"Telefon");
    c.telefax = text(u"Telefax");
    c.mobil = text(u"Mobil");
    c.privattelefon = text(u"Privattelefon");
    c.email = text(u"E_Mail");
    c.http = text(u"Http");
    c.bransje = text(u"Bransje");
    c.kunde = t.field(u"Kunde"_s).asBoolean();
    c.leverandor = t.field(u"Leverandor"_s).asBoolean();
    c.utstyr = t.field(u"Utstyr"_s).asBoolean();
    Table& k = m_module.KontaktTable;
    if (k.isOpen()) {
        const auto col = [&](const char16_t* f) { return k.field(QString::fromUtf16(f)).index(); };
        // Takes each row of KontaktTable without checking whose it is, so the table must already
        // be limited to the current company. Reading by row number leaves the grid's selection
        // alone.
        for (int row = 0; row < k.recordCount(); ++row) {
            const auto v = [&](const char16_t* f) { return k.valueAt(row, col(f)).toString(); };
            // Filled by position: the values must stay in the order of ContactAddress's members.
            // They are all strings, so the compiler would not notice a swap.
            c.contacts.push_back({v(u"Kontakt"), v(u"Telefon"), v(u"Mobil"), v(u"Telefax"), v(u"E-mail"),
                                  v(u"Avdeling"), v(u"Stilling"), v(u"Privat")});
        }
    }
    const QStringList note = text(u"Notat").split(u'\n');
    const QString orgNr = text(u"OrgNr"), bank = text(u"Bankkonto"), in = text(u"KontoInn"),
                  out = text(u"KontoUt");
    const bool avtale = t.field(u"Avtale"_s).asBoolean(), fast = t.field(u"Fastkunde"_s).asBoolean(),
               mva = t.field(u"Mva"_s).asBoolean(), kreditt = t.field(u"Kreditt"_s).asBoolean();
    const double sum = t.field(u"Kredittsum"_s).asFloat();
    Utskrift& u = utskrift();
    // Captures by value, because the function is stored in the printer's state and outlives this
    // method's variables. The drawing then does not depend on where the tables stand.
    u.state().DrawProc = [=] {
        // Splitting an empty note gives a list with one empty string, not an empty list. That case
        // is turned into no lines, while "a\nb" stays two.
        companies::drawCompanyCard(c, note.size() == 1 && note.first().isEmpty() ? QStringList() : note,
                                   orgNr, bank, in, out, avtale, fast, mva, kreditt, sum);
    };
    u.PrintDrawing();
}

// New and delete are allowed only while a table is in Browse, cancel only while it is being
// edited. The company and the contacts are judged separately, so an edited contact does not lock
// the company's buttons.
void TFirmaForm::statesChanged()
{
    const auto apply = [](Table& t, QToolButton* insert, QToolButton* cancel, QToolButton* remove) {
        const bool browsing = t.state() == TableState::Browse;
        insert->setEnabled(browsing);
        remove->setEnabled(browsing);
        cancel->setEnabled(t.isEditing());
    };
    apply(m_module.FirmaTable, m_new, m_cancel, m_delete);
    apply(m_module.KontaktTable, m_contactNew, m_contactCancel, m_contactDelete);
}

// Called by the binder after a change; brings the parts that are not bound up to date: title,
// totals and buttons.
void TFirmaForm::companyChanged()
{
    Table& t = m_module.FirmaTable;
    // A first company being entered in an empty table counts as a record too, though recordCount
    // may still be 0. Without a record no field is read, the title falls back to "Kontakter" and
    // the totals are blank.
    const bool any = t.isOpen() && (t.recordCount() > 0 || t.isEditing());
    setWindowTitle(any ? t.field(u"Nr"_s).asString() + u' ' + t.field(u"Navn"_s).asString() : u"Kontakter"_s);
    m_omsetning->setText(any ? t.field(u"Omsetning"_s).displayText() : QString());
    m_saldo->setText(any ? t.field(u"Saldo"_s).displayText() : QString());
    statesChanged();
}

} // namespace tav
