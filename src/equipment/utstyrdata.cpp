/*
 * Shows and edits one equipment item in a non-modal window, with buttons that open the registers
 * belonging to it. Most widgets are tied to fields of the equipment table through the record
 * binder, which loads them from the current record and stores them back. The supplier list is
 * handled by hand, since one choice concerns both number and name. Text can sit in a widget before
 * it reaches the table, so store() comes before anything that reads the record, moves the cursor
 * or closes the window. The job table also follows the number while it is being typed.
 */
#include "utstyrdata.h"

#include "core/messages.h"
#include "core/typedtext.h"
#include "data/datafiler.h"
#include "data/filtervalues.h"
#include "data/rules/equipmentrules.h"
#include "data/rules/jobscheduler.h"
#include "data/rules/lastentry.h"
#include "data/tableoperations.h"
#include "widgets/keypreview.h"
#include "widgets/laterwindow.h"
#include "widgets/lookuplist.h"
#include "widgets/recordbinder.h"
#include "widgets/singleinstance.h"
#include "widgets/tablenavigator.h"
#include "widgets/windowgeometry.h"
#include "widgets/windowopeners.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tav {

using table::Table;

namespace {

const QString kWindowName = u"UTSTYRDATA"_s;
// Shared by open() and instance(), so both refer to the same window.
SingleInstance<TUtstyrData> g_kept;

} // namespace

TUtstyrData* TUtstyrData::open(TDataFiler& module, QWidget* parent)
{
    return g_kept.open(parent, [&] { return new TUtstyrData(module, parent); });
}

TUtstyrData* TUtstyrData::instance()
{
    return g_kept.instance();
}

TUtstyrData::TUtstyrData(TDataFiler& module, QWidget* parent)
    : QDialog(parent, Qt::Window), m_module(module), m_binder(new RecordBinder(module.Utstyrtable, this))
{
    setObjectName(u"UtstyrData"_s);
    setWindowTitle(u"Utstyr data"_s);
    // Closing deletes the window, so a pointer from open() or instance() must not be kept beyond
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    Table& equipment = module.Utstyrtable;
    if (!equipment.isOpen())
        tableops::openTable(equipment);
    auto* keys = new KeyPreview(this, module, equipment);
    // A table key can move or post the record, so text still in the widgets is stored first.
    keys->setBeforeTableKey([this] { m_binder->store(); });

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(u"PageControl1"_s);
    // The page builders bind their widgets as they create them, so m_binder has to exist already;
    // the initializer list sees to that.
    m_pages->addTab(dataPage(), u"Data"_s);
    m_pages->addTab(notePage(), u"Notat"_s);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(makeButtonRow());
    layout->addWidget(m_pages, 1);

    // The supplier list is not bound to a field, so it is brought up to date through this hook.
    m_binder->afterChange = [this] { showSupplier(); };
    // An edit given up leaves the jobs of a number only typed: they follow the item again.
    connect(&equipment, &Table::stateChanged, this, [this](table::TableState state) {
        // Typing a number makes the jobs follow it before it is saved. On return to browsing, the
        // number in the record decides again, whether the edit was posted or cancelled.
        if (state == table::TableState::Browse)
            rules::followTypedEquipmentNumber(m_module, m_module.Utstyrtable.field(u"UTSTYRNR"_s).asString());
    });
    // Comes after the pages, which create the two lists it fills.
    fillLookups();
    resize(760, 470);
    // The size above is the default and is set first, so that restoring cannot be overridden by
    // it.
    restoreWindow(this, kWindowName);
    m_binder->load();
}

TUtstyrData::~TUtstyrData() = default;

QLineEdit* TUtstyrData::edit(const QString& field) const
{
    // Line edits carry their field name as object name, as set in line(). The result is null for a
    // field shown by another widget type, such as "KONTONR", which is a combo box.
    return findChild<QLineEdit*>(field);
}

QToolButton* TUtstyrData::button(const QString& name) const
{
    return findChild<QToolButton*>(name);
}

// Creates a line edit named after its field and binds it. The kind travels as an int and is cast
// back, so callers must pass a RecordBinder::Kind value. A maxLength of 0 or less leaves Qt's own
// limit.
QLineEdit* TUtstyrData::line(QWidget* parent, const QString& field, int kind, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(field);
    m_binder->bindLine(e, field, RecordBinder::Kind(kind));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

QWidget* TUtstyrData::makeButtonRow()
{
    auto* row = new QWidget(this);
    row->setObjectName(u"Panel1"_s);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_navigator = new TableNavigator(m_module.Utstyrtable, TableNavigator::All, row);
    m_navigator->setObjectName(u"DBNavigator1"_s);
    m_navigator->setHints(TableNavigator::keyHints());
    // Navigator buttons act on the table directly, so typed text has to be stored before they do.
    m_navigator->setBeforeAction([this] { m_binder->store(); });
    layout->addWidget(m_navigator);
    layout->addSpacing(8);
    // Buttons appear in the order of the calls. The lambda refers to local variables and must not
    // be kept after this function returns.
    const auto add = [&](const QString& name, const QString& text, const QString& hint) {
        auto* b = new QToolButton(row);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(hint);
        b->setAutoRaise(true);
        layout->addWidget(b);
        return b;
    };
    QToolButton* cables = add(u"KabelKnapp"_s, u"&Kabler"_s, u"Kabeltilkoblinger på dette utstyret"_s);
    connect(cables, &QToolButton::clicked, this, [this] {
        double number = 0;
        // itemNumber() stores the widgets first, so the name read afterwards is the one on screen.
        if (itemNumber(&number))
            openWindow(windowOpeners().cableRegisterForEquipment, number,
                       m_module.Utstyrtable.field(u"KOMPONENT"_s).asString(), this);
    });
    connect(add(u"JObbListeKnapp"_s, u"&Jobber"_s, u"Standardjobber"_s), &QToolButton::clicked, this,
            &TUtstyrData::JObbListeKnappClick);
    connect(add(u"TimeKnapp"_s, u"&Timer"_s, u"Timer"_s), &QToolButton::clicked, this,
            &TUtstyrData::TimeKnappClick);
    connect(add(u"KontoKnapp"_s, u"&Posteringer"_s, u"Posteringliste"_s), &QToolButton::clicked, this,
            &TUtstyrData::KontoKnappClick);
    connect(add(u"VareKnapp"_s, u"&Varer"_s, u"Vareuttak"_s), &QToolButton::clicked, this,
            &TUtstyrData::VareKnappClick);
    connect(add(u"DokumentKnapp"_s, u"&Dokumenter"_s, u"Dokumenter"_s), &QToolButton::clicked, this,
            &TUtstyrData::DokumentKnappClick);
    connect(add(u"Bildeknapp"_s, u"&Bilder"_s, u"Bilder"_s), &QToolButton::clicked, this,
            &TUtstyrData::BildeknappClick);
    layout->addStretch();
    return row;
}

QWidget* TUtstyrData::dataPage()
{
    auto* page = new QWidget;
    auto* left = new QFormLayout;
    QLineEdit* number = line(page, u"UTSTYRNR"_s, RecordBinder::Number, 14);
    // textEdited comes only from the user's typing, not from setText(), so loading a record does
    // not pass through numberTyped().
    connect(number, &QLineEdit::textEdited, this, &TUtstyrData::numberTyped);
    left->addRow(u"Nr."_s, number);
    left->addRow(u"&Navn"_s, line(page, u"KOMPONENT"_s, RecordBinder::Text));
    left->addRow(u"utstyrdel"_s, line(page, u"LINKDEL"_s, RecordBinder::Number, 14));
    left->addRow(u"tilhører"_s, line(page, u"LINKUTSTYR"_s, RecordBinder::Number, 14));
    left->addRow(u"typenr."_s, line(page, u"TYPENR"_s, RecordBinder::Text));
    left->addRow(u"serienr."_s, line(page, u"SERIENR"_s, RecordBinder::Text));
    left->addRow(u"Reservedelsbehov"_s, line(page, u"RESERVEDEL"_s, RecordBinder::Text));
    left->addRow(u"Produsent"_s, line(page, u"PRODUSENT"_s, RecordBinder::Text));
    left->addRow(u"&Effektforbruk"_s, line(page, u"WATT"_s, RecordBinder::Number, 14));

    auto* kinds = new QGroupBox(u"&Type utstyr"_s, page);
    kinds->setObjectName(u"TypeUtstyr"_s);
    auto* kindColumns = new QGridLayout(kinds);
    const std::pair<const char16_t*, const char16_t*> flags[] = {
        {u"Elektronikk", u"ARB_ELTROC"}, {u"Automatikk", u"ARB_AUTOM"}, {u"Elektrisk", u"ARB_ELEK"},
        {u"Mekanisk", u"ARB_MEK"},       {u"Rør", u"ARB_ROR"},          {u"Hydraulikk", u"ARB_HYDRAU"}};
    int i = 0;
    for (const auto& [caption, field] : flags) {
        auto* box = new QCheckBox(QString::fromUtf16(caption), kinds);
        box->setObjectName(QString::fromUtf16(field));
        m_binder->bindCheck(box, QString::fromUtf16(field));
        // Fills the grid column by column, three boxes high: box 4, "Rør", lands in row 4 % 3 = 1
        // and column 4 / 3 = 1.
        kindColumns->addWidget(box, i % 3, i / 3);
        ++i;
    }
    auto* leftColumn = new QVBoxLayout;
    leftColumn->addLayout(left);
    leftColumn->addWidget(kinds);
    leftColumn->addStretch();

    auto* purchase = new QGroupBox(u"&Kjøpsdata"_s, page);
    auto* buy = new QFormLayout(purchase);
    buy->addRow(u"Innkjøpt"_s, line(purchase, u"DATOKJOPT"_s, RecordBinder::Date));
    buy->addRow(u"Pris"_s, line(purchase, u"PRIS"_s, RecordBinder::Number, 16));
    m_account = new QComboBox(purchase);
    m_account->setObjectName(u"KONTONR"_s);
    // The list is still empty here; fillLookups() adds the accounts and then loads the record
    // again.
    m_binder->bindKeyList(m_account, u"KONTONR"_s);
    buy->addRow(u"Konto"_s, m_account);
    QLineEdit* supplierNumber = line(purchase, u"NR"_s, RecordBinder::Number);
    // The supplier number is for display; it changes through the choice in the list beside it.
    supplierNumber->setReadOnly(true);
    supplierNumber->setMaximumWidth(70);
    supplierNumber->setStyleSheet(u"QLineEdit { background: #d4d0c8; }"_s);
    m_supplier = new QComboBox(purchase);
    m_supplier->setObjectName(u"NAVN"_s);
    m_supplier->setEditable(false);
    // Lets eventFilter() catch a double click on the list.
    m_supplier->installEventFilter(this);
    // activated reports only a choice made by the user, so showSupplier() can set the index
    // without ending up in supplierChosen().
    connect(m_supplier, &QComboBox::activated, this, &TUtstyrData::supplierChosen);
    auto* contacts = new QToolButton(purchase);
    contacts->setObjectName(u"FirmaKnapp"_s);
    contacts->setText(u"..."_s);
    contacts->setToolTip(u"Kontakter"_s);
    connect(contacts, &QToolButton::clicked, this,
            [this] { openWindow(windowOpeners().companyContacts, this); });
    auto* supplierRow = new QHBoxLayout;
    supplierRow->addWidget(supplierNumber);
    supplierRow->addWidget(m_supplier, 1);
    supplierRow->addWidget(contacts);
    buy->addRow(u"Leverandør"_s, supplierRow);
    auto* contract = new QCheckBox(u"serviceavtale"_s, purchase);
    contract->setObjectName(u"SERVICEAVT"_s);
    m_binder->bindCheck(contract, u"SERVICEAVT"_s);
    buy->addRow(QString(), contract);
    buy->addRow(u"varenr."_s, line(purchase, u"VARENR"_s, RecordBinder::Text));

    auto* mounting = new QGroupBox(u"&Montasjedata"_s, page);
    auto* mount = new QFormLayout(mounting);
    mount->addRow(u"Montert"_s, line(mounting, u"DATOINST"_s, RecordBinder::Date));
    mount->addRow(u"startrate"_s, line(mounting, u"STARTRATE"_s, RecordBinder::Number, 14));
    mount->addRow(u"Dato"_s, line(mounting, u"DATORATE"_s, RecordBinder::Date));
    mount->addRow(u"Timerate"_s, line(mounting, u"TIMERATE"_s, RecordBinder::Number, 14));
    mount->addRow(u"Plassering"_s, line(mounting, u"PLASSERING"_s, RecordBinder::Text));
    auto* priority = new QGroupBox(u"Prioritet"_s, mounting);
    priority->setObjectName(u"PRIORITET"_s);
    auto* priorityRow = new QHBoxLayout(priority);
    auto* priorities = new QButtonGroup(this);
    const QStringList levels{u"Lav "_s, u"Middels "_s, u"Høy"_s};
    for (int level = 0; level < levels.size(); ++level) {
        auto* r = new QRadioButton(levels[level], priority);
        // The button ids 0, 1 and 2 come from the order of the list: "Høy" has id 2. Reordering
        // the texts would give the levels other ids.
        priorities->addButton(r, level);
        priorityRow->addWidget(r);
    }
    m_binder->bindChoice(priorities, u"PRIORITET"_s);
    mount->addRow(priority);

    auto* rightColumn = new QVBoxLayout;
    rightColumn->addWidget(purchase);
    rightColumn->addWidget(mounting);
    rightColumn->addStretch();
    auto* columns = new QHBoxLayout(page);
    columns->addLayout(leftColumn, 1);
    columns->addLayout(rightColumn, 1);
    return page;
}

QWidget* TUtstyrData::notePage()
{
    auto* page = new QWidget;
    auto* memo = new QPlainTextEdit(page);
    memo->setObjectName(u"NOTAT"_s);
    m_binder->bindMemo(memo, u"NOTAT"_s);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(memo);
    return page;
}

// The supplier lookup carries each company's number, so two companies of one name stay apart.
void TUtstyrData::fillLookups()
{
    fillLookupList(m_supplier, m_module.FirmaTable, u"Nr"_s, {u"Navn"_s});
    fillLookupList(m_account, m_module.KontoTable, u"KONTONR"_s, {u"KONTONR"_s, u"KONTONAVN"_s});
    // The lists have new entries, so the record is loaded again to select the ones that belong to
    // it.
    m_binder->load();
}

// The lookup shows the record's supplier: the company of its number, else an entry of its name.
void TUtstyrData::showSupplier()
{
    const Table& equipment = m_module.Utstyrtable;
    if (!equipment.isOpen())
        return;
    const double number = equipment.field(u"NR"_s).asFloat();
    // Number 0 counts as no supplier number and skips the search. A number that is not in the list
    // falls through to the search by name.
    int at = number != 0 ? m_supplier->findData(number) : -1;
    if (at < 0)
        at = m_supplier->findText(equipment.field(u"NAVN"_s).asString());
    m_supplier->blockSignals(true);
    // If neither search succeeds, at is -1 and the first entry is selected.
    m_supplier->setCurrentIndex(std::max(at, 0));
    m_supplier->blockSignals(false);
}

void TUtstyrData::supplierChosen(int index)
{
    Table& equipment = m_module.Utstyrtable;
    const QVariant number = m_supplier->itemData(index);
    // The combo box already shows the new choice when this runs, so if the edit cannot begin it is
    // set back to the supplier in the record.
    if (!equipment.isEditing() && !number.isNull() && !m_binder->beginEdit()) {
        showSupplier();
        return;
    }
    // load() at the end refills the widgets from the record, so unsaved text in the other fields
    // must be stored before that.
    m_binder->store();
    tableops::attempt(equipment, u"Kan ikke redigere denne posten"_s, [&] {
        if (number.isNull()) {
            // An entry without a number clears both fields, so no name is left behind without its
            // number.
            equipment.setValue(u"NR"_s, QVariant());
            equipment.setValue(u"NAVN"_s, QVariant());
        } else {
            rules::chooseSupplier(m_module, number.toDouble());
        }
    });
    // Runs whether or not the change succeeded, so the widgets show what the record really holds.
    m_binder->load();
}

void TUtstyrData::numberTyped(const QString& text)
{
    // Outside an edit the typed text is not yet a change to the item, and the jobs keep following
    // the record.
    if (m_module.Utstyrtable.isEditing())
        rules::followTypedEquipmentNumber(m_module, text);
}

bool TUtstyrData::itemNumber(double* number)
{
    // Stored first, so a number just typed counts. The pointer must be valid: it receives the
    // number, or 0 for a closed table or no current row, and on 0 the user is told and the result
    // is false.
    m_binder->store();
    Table& equipment = m_module.Utstyrtable;
    *number =
        equipment.isOpen() && equipment.currentRow() >= 0 ? equipment.field(u"UTSTYRNR"_s).asFloat() : 0;
    if (*number != 0)
        return true;
    // Number 0 is "no equipment": its windows would list everything booked without equipment.
    showBox(u"FEIL"_s, u"Utstyrnummer mangler"_s);
    return false;
}

QString TUtstyrData::numberAndName(const QString& between) const
{
    const Table& equipment = m_module.Utstyrtable;
    // Reads the current record without checking, so callers run itemNumber() first. With a blank
    // between, item 12 named Pumpe gives "12 Pumpe".
    return equipment.field(u"UTSTYRNR"_s).asString() + between + equipment.field(u"KOMPONENT"_s).asString();
}

void TUtstyrData::JObbListeKnappClick()
{
    m_binder->store();
    const Table& equipment = m_module.Utstyrtable;
    // Called before the window opens, so the job table is set to this item by then. There is no
    // check for a missing number here; a closed table passes 0.
    rules::SettJobbNummer(m_module, equipment.isOpen() ? equipment.field(u"UTSTYRNR"_s).asFloat() : 0.0);
    openWindow(windowOpeners().standardJobs, this);
}

void TUtstyrData::TimeKnappClick()
{
    double number = 0;
    // The number only decides whether the window may open; the opener is not given it. The posting
    // and goods buttons work the same way.
    if (itemNumber(&number))
        openWindow(windowOpeners().timeForEquipment, this);
}

void TUtstyrData::KontoKnappClick()
{
    double number = 0;
    if (itemNumber(&number))
        openWindow(windowOpeners().postingsForEquipment, this);
}

void TUtstyrData::VareKnappClick()
{
    double number = 0;
    if (itemNumber(&number))
        openWindow(windowOpeners().goodsForEquipment, this);
}

void TUtstyrData::DokumentKnappClick()
{
    double number = 0;
    if (!itemNumber(&number))
        return;
    Table& documents = m_module.DokumentTable;
    // The filter below needs an open table, so a failed opening ends here without a window.
    if (!documents.isOpen() && !tableops::openTable(documents))
        return;
    // The filter is set before the window opens, so the register starts with the documents of this
    // item only.
    tableops::filterTable(documents, filtervalue::equalsNumber(u"UTSTYRNR"_s, number));
    // Leaves the item's number in the shared last entry, replacing the one that was there, before
    // the register opens.
    rules::lastEntry().equipment = number;
    openWindow(windowOpeners().documentRegister, u"Dokumenter til utstyr "_s + numberAndName(u"  "_s), this);
}

void TUtstyrData::BildeknappClick()
{
    double number = 0;
    if (!itemNumber(&number))
        return;
    Table& pictures = m_module.BildeTable;
    // As with the documents, the register is not opened over a table that could not be opened.
    if (!pictures.isOpen() && !tableops::openTable(pictures))
        return;
    // The picture table names its equipment field in lower case.
    tableops::filterTable(pictures, filtervalue::equalsNumber(u"utstyrnr"_s, number));
    rules::lastEntry().equipment = number;
    openWindow(windowOpeners().pictureRegister, u"Bilder til "_s + numberAndName(u" "_s), this);
}

bool TUtstyrData::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && watched == m_supplier) {
        // A double click on the supplier list does the same as the "..." button. Returning true
        // consumes the event, so the combo box does not react to it as well.
        openWindow(windowOpeners().companyContacts, this);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TUtstyrData::closeEvent(QCloseEvent* event)
{
    // The order matters: typed text must reach the record before the table is left, since the
    // widgets are deleted after closing.
    m_binder->store();
    tableops::leaveTable(m_module.Utstyrtable);
    storeWindow(this, kWindowName, u"J"_s);
    QDialog::closeEvent(event);
}

} // namespace tav
