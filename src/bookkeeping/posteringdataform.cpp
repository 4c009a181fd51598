/*
 * Shows one posting in a modeless entry window and writes what is typed back to the posting table.
 * A RecordBinder ties the fields to the current record: store() takes the screen into the record
 * and load() shows the record again. The button and key handlers therefore mostly store first, let
 * a rule change the record, and then load. The binder's afterChange keeps the invoice buttons and
 * the part list in step with the record. Keys and double-clicks that the widgets would not handle
 * this way themselves pass through eventFilter. The posting, company and account tables are shared
 * with the rest of the program through the module, so moving or filtering them is felt outside
 * this window.
 */
#include "posteringdataform.h"

#include "postingentry.h"

#include "core/messages.h"
#include "core/settings.h"
#include "core/typedtext.h"
#include "core/waitcursor.h"
#include "data/datafiler.h"
#include "data/filtervalues.h"
#include "data/rules/accountsdistribution.h"
#include "data/rules/bookkeepingrules.h"
#include "data/rules/ownview.h"
#include "data/table/table.h"
#include "data/tableoperations.h"
#include "widgets/keypreview.h"
#include "widgets/lookupcombo.h"
#include "widgets/recordbinder.h"
#include "widgets/singleinstance.h"
#include "widgets/tablenavigator.h"
#include "widgets/windowkeeper.h"
#include "widgets/windowopeners.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

using namespace Qt::StringLiterals;

namespace tav {

using table::Table;

namespace {

const QString kWindowName = u"PosteringDataForm"_s;
// Tracks the one open entry window; open() makes it through this and shown() asks it.
SingleInstance<TPosteringDataForm> g_shown;

// "&Type": the items in their order, with the type each stores.
const struct
{
    const char16_t* text;
    // Used as the button's id in the type group, so it is the number stored in POSTTYPE and not
    // the position: the second item stores 10.
    int type;
} kTypes[] = {
    {u"Utgående faktura", 1},
    {u"Kredinota", 10},
    {u"Varekjøp", 4},
    {u"Inngående faktura", 2},
    {u"Betaling varekjøp/Inngående faktura", 3},
    {u"Betaling utgående faktura", 6},
};
// These two must match the numbers in kTypes; afterChange uses them to choose which invoice button
// to show.
constexpr int kPurchasePayment = 3;
constexpr int kInvoicePayment = 6;

// The index counts from 0 but the fields from 1: 0 gives FORDELING1 and 7 gives FORDELING8.
QString shareField(int index)
{
    return u"FORDELING"_s + QString::number(index + 1);
}

// The keypad flag is ignored because it tells where a key sits, not that a modifier is held. F9
// passes, Shift+F9 does not.
bool plainKey(const QKeyEvent& e)
{
    return (e.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

TPosteringDataForm::TPosteringDataForm(TDataFiler& module, QWidget* parent)
    : QDialog(parent), m_module(module), m_binder(new RecordBinder(module.PosteringTable, this))
{
    setObjectName(kWindowName);
    setWindowTitle(u"Postering data"_s);
    setModal(false);
    // Closing deletes the window, so a pointer from open() must not be kept past that.
    setAttribute(Qt::WA_DeleteOnClose);
    Table& postings = module.PosteringTable;

    auto* navigator = new TableNavigator(postings, TableNavigator::All, this);
    navigator->setObjectName(u"DBNavigator1"_s);
    navigator->setHints(TableNavigator::keyHints());
    // Takes the typed text into the record before the navigator acts, or a move to another posting
    // could lose it.
    navigator->setBeforeAction([this] { m_binder->store(); });

    auto* picture = smallButton(u"BildeKnapp"_s, u"Bilder"_s, u"Bilder til posteringen"_s, this);
    connect(picture, &QToolButton::clicked, this, &TPosteringDataForm::BildeKnappClick);
    auto* top = new QHBoxLayout;
    top->addWidget(navigator);
    top->addStretch();
    top->addWidget(picture);

    auto* columns = new QHBoxLayout;
    columns->addWidget(makeFirstColumn(), 3);
    columns->addWidget(makeAccountColumn(), 3);
    columns->addWidget(makeProjectColumn(), 3);
    columns->addWidget(makeTypeGroup(), 3);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(4);
    layout->addLayout(top);
    layout->addLayout(columns);
    layout->addWidget(makeDistribution());

    // Connected after the columns are built, because afterChange reaches the invoice buttons and
    // the project and part lists.
    m_binder->afterChange = [this] { afterChange(); };
    // Table keys act on the record: what is typed goes in first. A new posting starts at its date.
    m_keeper = new WindowKeeper(this, module, postings, kWindowName);
    m_keeper->keys()->setBeforeTableKey([this] { m_binder->store(); });
    connect(&postings, &Table::stateChanged, this, [this](table::TableState s) {
        // A posting begun while another window is active must not pull the focus here. The zero
        // timer lets the table finish its change of state before the focus moves.
        if (s == table::TableState::Insert && isActiveWindow())
            QTimer::singleShot(0, this, [this] { edit(u"DATO"_s)->setFocus(); });
    });
    refreshDepartments();
    resize(990, sizeHint().height());
}

TPosteringDataForm::~TPosteringDataForm() = default;

TPosteringDataForm* TPosteringDataForm::open(TDataFiler& module, QWidget* parent)
{
    // A child of the window that opens it, so that window's modal loop does not block it.
    return g_shown.open(
        parent,
        [&] {
            // Lives as long as this function, so the wait cursor covers the building of the window
            // and no more.
            WaitCursor wait;
            return new TPosteringDataForm(module, parent);
        },
        true);
}

TPosteringDataForm* TPosteringDataForm::shown()
{
    return g_shown.instance();
}

// Stacks the two windows: the list across the top of the screen, the entry window below it at the
// right edge. With an area of 1920 by 1040 and an entry window 990 wide and 300 high, the list is
// resized to 1920 by 740 and the entry window starts at x = 1919 - 990 + 1 = 930.
void TPosteringDataForm::arrange(QWidget* list, QWidget* entry)
{
    const QScreen* screen = list->screen() ? list->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    const int entryHeight = entry->frameGeometry().height();
    // A maximised list goes back to normal first, so that the move and the new size take effect.
    list->setWindowState(Qt::WindowNoState);
    list->move(area.topLeft());
    // The list keeps a height of at least 200 even when the entry window needs nearly the whole
    // screen.
    list->resize(area.width(), std::max(200, area.height() - entryHeight));
    // Must come after the list is placed, since the height position is read from the list's frame.
    // The + 1 is there because QRect::right() and bottom() give the last pixel inside.
    entry->move(area.right() - entry->frameGeometry().width() + 1, list->frameGeometry().bottom() + 1);
}

QLineEdit* TPosteringDataForm::edit(const QString& field) const
{
    // Works because line() names each edit after its field; a name with no edit gives null.
    return findChild<QLineEdit*>(field);
}

QComboBox* TPosteringDataForm::combo(const QString& field) const
{
    return findChild<QComboBox*>(field);
}

QLabel* TPosteringDataForm::departmentLabel(int index) const
{
    return m_departments[index];
}

// Makes an edit that is bound to a field and named after it, so edit(field) can find it. The kind
// is a RecordBinder::Kind passed as a plain int.
QLineEdit* TPosteringDataForm::line(const QString& field, int kind, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(field);
    m_binder->bindLine(e, field, RecordBinder::Kind(kind));
    return e;
}

QToolButton* TPosteringDataForm::smallButton(const QString& name, const QString& text, const QString& hint,
                                             QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    return b;
}

QWidget* TPosteringDataForm::makeFirstColumn()
{
    auto* box = new QWidget(this);
    auto* form = new QFormLayout(box);
    form->setContentsMargins(0, 0, 0, 0);
    QLineEdit* date = line(u"DATO"_s, RecordBinder::Date, box);
    form->addRow(u"&Dato"_s, date);
    form->addRow(u"Nr."_s, line(u"NR"_s, RecordBinder::Number, box));

    m_name = new QComboBox(box);
    m_name->setObjectName(u"NAVN"_s);
    m_name->setEditable(true);
    // A name typed here belongs to the posting and is not added to the list of companies.
    m_name->setInsertPolicy(QComboBox::NoInsert);
    m_name->setMaxVisibleItems(20);
    m_binder->bindCombo(m_name, u"NAVN"_s, RecordBinder::Text);
    connect(m_name, &QComboBox::activated, this, &TPosteringDataForm::NavnListClick);
    // The combo is editable, so keys may arrive at its inner line edit; both are watched so that
    // F9 is caught in either case.
    m_name->installEventFilter(this);
    m_name->lineEdit()->installEventFilter(this);
    auto* contacts = smallButton(u"KontaktKnapp"_s, u"..."_s, u"Vis kontakter for firmaet"_s, box);
    connect(contacts, &QToolButton::clicked, this, &TPosteringDataForm::KontaktKnappClick);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(m_name, 1);
    nameRow->addWidget(contacts);
    form->addRow(u"Navn"_s, nameRow);
    form->addRow(u"Tekst"_s, line(u"POSTTEKST"_s, RecordBinder::Text, box));
    form->addRow(u"fakturanr."_s, line(u"FAKTURANR"_s, RecordBinder::Number, box));
    return box;
}

QWidget* TPosteringDataForm::makeAccountColumn()
{
    auto* box = new QWidget(this);
    auto* form = new QFormLayout(box);
    form->setContentsMargins(0, 0, 0, 0);
    m_in = new LookupCombo(u"KONTOINN"_s, 280, box);
    m_out = new LookupCombo(u"KONTOUT"_s, 280, box);
    m_binder->bindCombo(m_in, u"KONTOINN"_s, RecordBinder::Number);
    m_binder->bindCombo(m_out, u"KONTOUT"_s, RecordBinder::Number);
    form->addRow(u"&konto inn"_s, m_in);
    form->addRow(u"konto ut"_s, m_out);
    form->addRow(u"sum"_s, line(u"POSTSUM"_s, RecordBinder::Number, box));
    auto* vat = new QHBoxLayout;
    vat->addWidget(line(u"MVAPROSENT"_s, RecordBinder::Number, box));
    vat->addWidget(new QLabel(u"inv. avg."_s, box));
    vat->addWidget(line(u"INVPROSENT"_s, RecordBinder::Number, box));
    form->addRow(u"mva"_s, vat);

    m_number = line(u"REGNR"_s, RecordBinder::Number, box);
    auto* hash = smallButton(u"NummerKnapp"_s, u"#"_s, u"Endre posteringsnummer"_s, box);
    auto* minus = smallButton(u"MinusKnapp"_s, u"-"_s, u"Sett tilbake posteringnummer (-1)"_s, box);
    m_spinner = new QSpinBox(box);
    m_spinner->setObjectName(u"RegnrSpin"_s);
    // Posting numbers start at 1, so 0 and negative numbers cannot be chosen.
    m_spinner->setRange(1, std::numeric_limits<int>::max());
    m_spinOk = smallButton(u"SpinOk"_s, u"OK"_s, u"Neste posteringsnummer"_s, box);
    m_spinCancel = smallButton(u"SpinAvbryt"_s, u"Avbryt"_s, u"Behold posteringsnummeret"_s, box);
    // Hidden until NummerKnappClick has a number to offer, and hidden again by SpinAvbrytClick.
    for (QWidget* w : std::initializer_list<QWidget*>{m_spinner, m_spinOk, m_spinCancel})
        w->hide();
    connect(hash, &QToolButton::clicked, this, &TPosteringDataForm::NummerKnappClick);
    connect(minus, &QToolButton::clicked, this, &TPosteringDataForm::MinusKnappClick);
    connect(m_spinOk, &QToolButton::clicked, this, &TPosteringDataForm::SpinOkClick);
    connect(m_spinCancel, &QToolButton::clicked, this, &TPosteringDataForm::SpinAvbrytClick);
    auto* number = new QHBoxLayout;
    number->addWidget(m_number, 1);
    number->addWidget(hash);
    number->addWidget(minus);
    number->addWidget(m_spinner, 1);
    number->addWidget(m_spinOk);
    number->addWidget(m_spinCancel);
    form->addRow(u"Bilagnr."_s, number);
    return box;
}

QWidget* TPosteringDataForm::makeProjectColumn()
{
    auto* box = new QWidget(this);
    auto* form = new QFormLayout(box);
    form->setContentsMargins(0, 0, 0, 0);
    m_project = new LookupCombo(u"PROSJEKTNR"_s, 300, box);
    m_part = new LookupCombo(u"SYSTEMNR"_s, 240, box);
    m_equipment = new LookupCombo(u"UTSTYRNR"_s, 300, box);
    m_binder->bindCombo(m_project, u"PROSJEKTNR"_s, RecordBinder::Number);
    m_binder->bindCombo(m_part, u"SYSTEMNR"_s, RecordBinder::Number);
    m_binder->bindCombo(m_equipment, u"UTSTYRNR"_s, RecordBinder::Number);
    // Watched for the Down key, which opens their lists in eventFilter.
    for (QComboBox* c : {static_cast<QComboBox*>(m_project), static_cast<QComboBox*>(m_part),
                         static_cast<QComboBox*>(m_equipment)}) {
        c->installEventFilter(this);
        c->lineEdit()->installEventFilter(this);
    }
    // A project can be typed or picked from the list. Both ways must lead to prosjektExit, or the
    // part list would stay with the old project.
    connect(m_project->lineEdit(), &QLineEdit::editingFinished, this, &TPosteringDataForm::prosjektExit);
    connect(m_project, &QComboBox::activated, this, &TPosteringDataForm::prosjektExit);
    form->addRow(u"Prosjekt"_s, m_project);
    form->addRow(u"del"_s, m_part);
    form->addRow(u"Utstyr"_s, m_equipment);
    form->addRow(u"del "_s, line(u"UTSTYRDEL"_s, RecordBinder::Number, box));
    return box;
}

// The type can be set in two ways, by radio button or by number, and both are bound to POSTTYPE.
// The number field also takes types that have no button.
QWidget* TPosteringDataForm::makeTypeGroup()
{
    auto* box = new QGroupBox(u"&Type"_s, this);
    box->setObjectName(u"TypeGruppe"_s);
    m_typeBox = box;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(0);
    m_types = new QButtonGroup(this);
    int row = 0;
    for (const auto& t : kTypes) {
        auto* r = new QRadioButton(QString::fromUtf16(t.text), box);
        // eventFilter needs the focus events of the buttons to notice when the user leaves the
        // group.
        r->installEventFilter(this);
        m_types->addButton(r, t.type);
        grid->addWidget(r, row++, 0, 1, 3);
    }
    m_binder->bindChoice(m_types, u"POSTTYPE"_s);
    // idClicked comes from a click and not from a button being checked in code, so showing another
    // record does not set its accounts anew.
    connect(m_types, &QButtonGroup::idClicked, this, &TPosteringDataForm::TypeGruppeClick);

    m_typeEdit = line(u"POSTTYPE"_s, RecordBinder::Number, box);
    m_typeEdit->setMaximumWidth(40);
    connect(m_typeEdit, &QLineEdit::editingFinished, this, &TPosteringDataForm::typeEditExit);
    m_findInvoice1 = smallButton(u"FinnFaktura1"_s, u"finn faktura"_s, QString(), box);
    m_findInvoice2 = smallButton(u"FinnFaktura2"_s, u"finn faktura"_s, QString(), box);
    // afterChange shows the one that fits the type of the posting.
    m_findInvoice1->hide();
    m_findInvoice2->hide();
    connect(m_findInvoice2, &QToolButton::clicked, this, &TPosteringDataForm::FinnFaktura2Click);
    grid->addWidget(m_typeEdit, row, 0);
    grid->addWidget(m_findInvoice1, row, 1);
    grid->addWidget(m_findInvoice2, row, 2);
    return box;
}

QWidget* TPosteringDataForm::makeDistribution()
{
    auto* box = new QGroupBox(u"&Fordeling"_s, this);
    box->setObjectName(u"FordelingPanel"_s);
    box->setToolTip(u"Dobbelklikk eller tast F9 på et felt for å fordele summen."_s);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(6, 2, 6, 4);
    grid->setVerticalSpacing(1);
    for (int i = 0; i < 8; ++i) {
        m_departments[i] = new QLabel(box);
        m_departments[i]->setObjectName(u"AvdelingLabel"_s + QString::number(i + 1));
        m_shares[i] = line(shareField(i), RecordBinder::Number, box);
        // Lets eventFilter turn F9 or a double-click in a share into a distribution of the sum.
        m_shares[i]->installEventFilter(this);
        m_departments[i]->setBuddy(m_shares[i]);
        auto* caption = new QHBoxLayout;
        caption->setSpacing(4);
        caption->addWidget(new QLabel(QString::number(i + 1), box));
        caption->addWidget(m_departments[i], 1);
        grid->addLayout(caption, 0, i);
        grid->addWidget(m_shares[i], 1, i);
        grid->setColumnStretch(i, 1);
    }
    auto* sum = smallButton(u"SKnapp"_s, u"S"_s, u"Summen av fordelingen"_s, box);
    auto* percent = smallButton(u"ProsentKnapp"_s, u"%"_s, u"Fordelingen i prosent av summen"_s, box);
    connect(sum, &QToolButton::clicked, this, &TPosteringDataForm::SKnappClick);
    connect(percent, &QToolButton::clicked, this, &TPosteringDataForm::ProsentKnappClick);
    grid->addWidget(sum, 1, 8);
    grid->addWidget(percent, 1, 9);
    return box;
}

// The order matters: the tables are opened before the lists are read from them, and the record is
// loaded last, when the combos have their items.
void TPosteringDataForm::showEvent(QShowEvent* event)
{
    Table& postings = m_module.PosteringTable;
    if (!postings.isOpen())
        tableops::openTable(postings);
    if (!m_module.FirmaTable.isOpen())
        tableops::openTable(m_module.FirmaTable);
    refreshDepartments();
    fillLists();
    // A spontaneous show comes from the window system, as when a minimised window returns; the
    // kept window state is then not restored again.
    if (!event->spontaneous())
        m_keeper->restore();
    m_binder->load();
    QDialog::showEvent(event);
}

void TPosteringDataForm::closeEvent(QCloseEvent* event)
{
    // Stored before the keeper leaves and the window is deleted, so the last typed field is not
    // lost.
    m_binder->store();
    m_keeper->leave();
    QDialog::closeEvent(event);
}

// The department names are read anew whenever the window becomes active.
void TPosteringDataForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        refreshDepartments();
    QDialog::changeEvent(event);
}

void TPosteringDataForm::refreshDepartments()
{
    for (int i = 0; i < 8; ++i)
        m_departments[i]->setText(settings().readString(u"Avdeling"_s + QString::number(i + 1)));
}

// Reads the choices for the combos afresh at each show, so new accounts, projects, equipment and
// companies turn up. The company list is filled by hand because its items carry the company number
// as data.
void TPosteringDataForm::fillLists()
{
    m_in->fill(m_module.KontoTable, QString(), u"KONTONR"_s, {u"KONTONAVN"_s});
    m_out->fill(m_module.KontoTable, QString(), u"KONTONR"_s, {u"KONTONAVN"_s});
    m_project->fill(m_module.ProsjektTable, QString(), u"PROSJEKTNR"_s, {u"PROSNAVN"_s});
    m_equipment->fill(m_module.Utstyrtable, QString(), u"UTSTYRNR"_s, {u"KOMPONENT"_s});
    // Forgets which project the part list was read for, so that fillParts reads it again even if
    // the project is the same.
    m_partsOf = -1;
    fillParts();

    Table& companies = m_module.FirmaTable;
    // clear() empties the edit text as well, so the name is kept and put back at the end. The
    // combo's signals are blocked meanwhile, so the refill is not taken for a choice.
    const QString typed = m_name->currentText();
    const bool blocked = m_name->blockSignals(true);
    m_name->clear();
    if (companies.isOpen()) {
        tableops::attempt(companies, u"Kan ikke lese firmaene"_s, [&] {
            // Walks a view of its own, which leaves the current row of the shared company table
            // where it is.
            auto view = rules::openOwnView(companies, QString(), {u"Navn"_s});
            for (view->first(); !view->eof(); view->next())
                m_name->addItem(view->field(u"Navn"_s).asString(), view->field(u"Nr"_s).asFloat());
        });
    }
    // Adding items to an empty combo makes the first one current. This undoes that, so the posting
    // does not seem to belong to the first company.
    m_name->setCurrentIndex(-1);
    m_name->setEditText(typed);
    m_name->blockSignals(blocked);
}

// The part list holds the parts of the posting's project, read through a look-up of its own, so the
// shared parts table keeps the filter the project windows and the project sums rely on.
void TPosteringDataForm::fillParts()
{
    bool ok = false;
    const double project = parseNumberText(m_project->currentText(), &ok);
    // An empty text or one that is no number counts as project 0.
    const double wanted = ok ? project : 0;
    // afterChange calls this often, so the table is read again only for another project. Going
    // from 12 to 15 refills the list; a second call with 15 returns here.
    if (wanted == m_partsOf)
        return;
    m_partsOf = wanted;
    m_part->fill(m_module.SystemTable, filtervalue::equalsNumber(u"PROSJEKTNR"_s, wanted), u"SYSTEMNR"_s,
                 {u"TEKST"_s});
}

// True while a posting is being changed or entered. Handlers ask this so that a choice made while
// merely browsing does not alter the record.
bool TPosteringDataForm::typing() const
{
    const Table& postings = m_module.PosteringTable;
    return postings.isOpen() && postings.isEditing();
}

void TPosteringDataForm::afterChange()
{
    const Table& postings = m_module.PosteringTable;
    const bool open = postings.isOpen();
    // A closed table counts as type 0, which hides both buttons. Type 3 shows the first, 6 the
    // second and 10 neither.
    const int type = open ? postings.field(u"POSTTYPE"_s).asInteger() : 0;
    m_findInvoice1->setVisible(type == kPurchasePayment);
    m_findInvoice2->setVisible(type == kInvoicePayment);
    fillParts();
}

// Reached from a click in the group, from a typed type number and when the focus leaves the group.
// The fields are loaded again only if applyTypeDefaults returns true.
void TPosteringDataForm::TypeGruppeClick()
{
    Table& postings = m_module.PosteringTable;
    tableops::attempt(postings, u"Kan ikke redigere denne posten"_s, [&] {
        if (bookkeeping::applyTypeDefaults(postings))
            m_binder->load();
    });
}

void TPosteringDataForm::typeEditExit()
{
    // Passing through the field without typing must not set the accounts again, since the user may
    // have changed them.
    if (!m_typeEdit->isModified())
        return;
    // Cleared before the accounts are set, so a further editingFinished for the same text, as when
    // Enter is followed by leaving the field, does nothing.
    m_typeEdit->setModified(false);
    TypeGruppeClick();
}

void TPosteringDataForm::NavnListClick(int index)
{
    Table& postings = m_module.PosteringTable;
    if (!typing() || index < 0)
        return;
    // The company is found by the number kept with the item and not by its name, so two companies
    // with the same name are told apart.
    const double number = m_name->itemData(index).toDouble();
    tableops::attempt(postings, u"Kan ikke redigere denne posten"_s,
                      [&] { bookkeeping::chooseCompany(postings, m_module.FirmaTable, number); });
    // Shows what the record now holds, also when the choice failed.
    m_binder->load();
}

// Searches the companies for the typed name. A hit moves the focus on to the account field;
// otherwise it stays, so the name can be corrected.
void TPosteringDataForm::NavnF9()
{
    Table& postings = m_module.PosteringTable;
    if (!typing())
        return;
    const QString typed = m_name->currentText();
    bool found = false;
    tableops::attempt(postings, u"Kan ikke søke i firmaene"_s,
                      [&] { found = bookkeeping::findCompany(postings, m_module.FirmaTable, typed); });
    m_binder->load();
    if (found)
        m_in->setFocus();
}

void TPosteringDataForm::KontaktKnappClick()
{
    // A number just typed must be in the record before NR is read from it.
    m_binder->store();
    Table& companies = m_module.FirmaTable;
    const double number =
        m_module.PosteringTable.isOpen() ? m_module.PosteringTable.field(u"NR"_s).asFloat() : 0;
    // Without a company number the register keeps its current company and the contacts open all
    // the same.
    if (number != 0 && companies.isOpen())
        tableops::attempt(companies, u"Kan ikke finne firmaet"_s,
                          [&] { companies.locate({u"Nr"_s}, {number}); });
    openWindow(windowOpeners().companyContacts, parentWidget() ? parentWidget() : this);
}

void TPosteringDataForm::NummerKnappClick()
{
    Table& postings = m_module.PosteringTable;
    if (!postings.isOpen())
        return;
    // The number is read before the spinner appears; if that fails, the handler ends with the
    // spinner still hidden.
    double next = 1;
    if (!tableops::attempt(postings, u"Kan ikke lese posteringsnummeret"_s,
                           [&] { next = postings.nextNumber(u"REGNR"_s); }))
        return;
    // Limited while it is still a double, because converting a double too large for int is
    // undefined.
    m_spinner->setValue(int(std::min<double>(next, m_spinner->maximum())));
    for (QWidget* w : std::initializer_list<QWidget*>{m_spinner, m_spinOk, m_spinCancel})
        w->show();
    m_spinner->setFocus();
}

void TPosteringDataForm::SpinOkClick()
{
    rules::setNextPostingNumber(m_module.PosteringTable, m_spinner->value());
    // Hides the spinner again; Cancel does just this, without setting a number.
    SpinAvbrytClick();
}

// Cancel leaves the numbering as it was.
void TPosteringDataForm::SpinAvbrytClick()
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_spinner, m_spinOk, m_spinCancel})
        w->hide();
}

// The typed number is checked before anything counts, so a wrong text takes no number.
void TPosteringDataForm::MinusKnappClick()
{
    Table& postings = m_module.PosteringTable;
    const QString text = m_number->text().trimmed();
    bool whole = false;
    // toLongLong turns down an empty text, "12a" and "1.5", so these end in the message below, as
    // do 0 and negative numbers.
    const qlonglong typed = text.toLongLong(&whole);
    if (!whole || typed < 1) {
        message(u"\""_s + text + u"\" er ikke et gyldig posteringsnummer."_s, QString(), QString(),
                MessageKind::Error);
        return;
    }
    // When the posting is only being browsed, editing has to begin first; if it cannot, nothing is
    // changed.
    if (!postings.isOpen() || (!typing() && !m_binder->beginEdit()))
        return;
    // A number that the binder does not accept stops here, before the numbering rule runs.
    if (!m_binder->store(m_number))
        return;
    tableops::attempt(postings, u"Kan ikke endre posteringsnummeret"_s,
                      [&] { rules::usePreviousPostingNumber(postings); });
    m_binder->load();
}

// Called from eventFilter for F9 and for a double-click, with the share's index from 0 to 7.
void TPosteringDataForm::FordelingDblClick(int index)
{
    Table& postings = m_module.PosteringTable;
    // An empty table is accepted while its first posting is being entered, since that record
    // already has a sum to distribute.
    if (!postings.isOpen() || (postings.isEmpty() && !typing()))
        return;
    // The rule reads the sum and the shares from the record, so what is on the screen has to be
    // there first. If it is not accepted, the shares stay as they are.
    if (!m_binder->store())
        return;
    tableops::attempt(postings, u"Kan ikke fordele summen"_s,
                      [&] { bookkeeping::toggleDistribution(postings, index); });
    m_binder->load();
}

void TPosteringDataForm::SKnappClick()
{
    // SummerFordeling works on the tables and not on the fields, hence the store before it and the
    // load after it.
    m_binder->store();
    tableops::attempt(m_module.PosteringTable, u"Kan ikke summere fordelingen"_s,
                      [&] { rules::SummerFordeling(m_module); });
    m_binder->load();
}

void TPosteringDataForm::ProsentKnappClick()
{
    // The same order as for the sum: typed shares go in, the rule runs, and the fields show its
    // result.
    m_binder->store();
    tableops::attempt(m_module.PosteringTable, u"Kan ikke fordele i prosent"_s,
                      [&] { rules::ProsentFordeling(m_module); });
    m_binder->load();
}

void TPosteringDataForm::FinnFaktura2Click()
{
    Table& postings = m_module.PosteringTable;
    if (!postings.isOpen() || (!typing() && !m_binder->beginEdit()))
        return;
    // Stored before KONTOINN is set. In the other order an old account still on the screen could
    // overwrite the new one, and the load would drop other typed text.
    m_binder->store();
    // The account is fixed and replaces whatever KONTOINN held.
    tableops::attempt(postings, u"Kan ikke redigere denne posten"_s,
                      [&] { postings.setValue(u"KONTOINN"_s, 2180.0); });
    m_binder->load();
}

void TPosteringDataForm::BildeKnappClick()
{
    m_binder->store();
    Table& postings = m_module.PosteringTable;
    if (!postings.isOpen())
        return;
    // Read after the store, so the pictures belong to the number now in the record.
    const double number = postings.field(u"REGNR"_s).asFloat();
    // The picture table names its posting number field in lower case.
    if (!m_module.BildeTable.isOpen() && !tableops::openTable(m_module.BildeTable))
        return;
    // Filtered before the register opens, so it starts with the pictures of this posting. For
    // posting 57 the title ends in "nr.: 57".
    tableops::filterTable(m_module.BildeTable, filtervalue::equalsNumber(u"regnr"_s, number));
    openWindow(windowOpeners().pictureRegister, u"Bilder til postering nr.: "_s + filtervalue::number(number),
               static_cast<QWidget*>(this));
}

void TPosteringDataForm::prosjektExit()
{
    if (!typing())
        return;
    // Reads the parts of the project just typed or picked; fillParts itself returns early if the
    // project is unchanged.
    fillParts();
}

// Returning true means the event is used up and the widget never sees it; everything else goes on
// to QDialog.
bool TPosteringDataForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto& key = *static_cast<QKeyEvent*>(event);
        if ((watched == m_name || watched == m_name->lineEdit()) && key.key() == Qt::Key_F9 &&
            plainKey(key)) {
            NavnF9();
            return true;
        }
        // In an editable combo Down would step to the next item and so change the record; here it
        // opens the list instead. The project and equipment lists want the key without modifiers,
        // while the part list opens with modifiers too.
        if (key.key() == Qt::Key_Down) {
            const auto in = [watched](QComboBox* c) { return watched == c || watched == c->lineEdit(); };
            if ((in(m_project) || in(m_equipment)) && plainKey(key)) {
                static_cast<QComboBox*>(in(m_project) ? m_project : m_equipment)->showPopup();
                return true;
            }
            if (in(m_part)) {
                m_part->showPopup();
                return true;
            }
        }
        for (int i = 0; i < 8; ++i) {
            if (watched == m_shares[i] && key.key() == Qt::Key_F9 && plainKey(key)) {
                FordelingDblClick(i);
                return true;
            }
        }
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int i = 0; i < 8; ++i) {
            if (watched == m_shares[i]) {
                FordelingDblClick(i);
                return true;
            }
        }
    }
    // Leaving the type group on a new posting sets the type's accounts.
    if (event->type() == QEvent::FocusOut && qobject_cast<QRadioButton*>(watched)) {
        // Switching to another window or opening a popup also takes the focus away, but the user
        // has not left the group then.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        // Qt has already set the new focus widget when FocusOut arrives, so this is where the
        // focus goes. Moving to another type button or to the type number stays inside the box and
        // sets nothing; no new widget counts as leaving.
        QWidget* next = QApplication::focusWidget();
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason &&
            (!next || !m_typeBox->isAncestorOf(next)))
            TypeGruppeClick();
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tav
