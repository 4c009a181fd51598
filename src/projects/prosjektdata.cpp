/*
 * Shows and edits one project on six pages, with its parts and orders in grids. A RecordBinder
 * stands between the fields and the project table: store() moves what is typed into the record,
 * load() shows the record again, and afterChange refreshes the percentages, the customer box and
 * the caption. Printing, summing, choosing a customer and opening documents or pictures therefore
 * call store() first, and steps that change the record themselves call load() afterwards. Other
 * windows are reached through windowOpeners(), and closing asks about unsaved edits in the
 * project, its parts and its orders.
 */
#include "prosjektdata.h"

#include "core/messages.h"
#include "data/datafiler.h"
#include "data/filtervalues.h"
#include "data/rules/lastentry.h"
#include "data/rules/ownview.h"
#include "data/rules/projectfilters.h"
#include "data/rules/projecttotals.h"
#include "data/table/tableerror.h"
#include "data/tableoperations.h"
#include "departmentchoice.h"
#include "projectaccounts.h"
#include "projectfigures.h"
#include "projectsheet.h"
#include "systemdataform.h"
#include "widgets/keypreview.h"
#include "widgets/lookuplist.h"
#include "widgets/recordbinder.h"
#include "widgets/reportguard.h"
#include "widgets/singleinstance.h"
#include "widgets/tablegrid.h"
#include "widgets/tablenavigator.h"
#include "widgets/windowgeometry.h"
#include "widgets/windowopeners.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tav {

using table::Table;

namespace {

// Serves both as the object name and as the key under which the window geometry is stored and
// restored, so the constructor and closeEvent must use the same text.
const QString kWindowName = u"Prosjektdata"_s;
SingleInstance<TProsjektData> g_kept;

// Adds a flat button at the end of the panel's layout. The panel must already have its layout, and
// the order of the calls is the order of the buttons on screen.
QToolButton* panelButton(QWidget* panel, const QString& name, const QString& text, const QString& hint)
{
    auto* b = new QToolButton(panel);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    panel->layout()->addWidget(b);
    return b;
}

} // namespace

TProsjektData* TProsjektData::open(TDataFiler& module, QWidget* parent)
{
    return g_kept.open(parent, [&] { return new TProsjektData(module, parent); });
}

TProsjektData* TProsjektData::instance()
{
    return g_kept.instance();
}

// The order of the steps matters: the tables are opened before their grids are built, the pages
// exist before afterChange is set, the lookup lists are filled before the first load, and that
// load comes last because it fills everything made above it.
TProsjektData::TProsjektData(TDataFiler& module, QWidget* parent)
    : QDialog(parent, Qt::Window), m_module(module), m_binder(new RecordBinder(module.ProsjektTable, this))
{
    setObjectName(kWindowName);
    setWindowTitle(u"Prosjektdata"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    Table& project = module.ProsjektTable;
    if (!module.SystemTable.isOpen())
        tableops::openTable(module.SystemTable);
    // The table keys act on the project, also while the part grid has the focus.
    auto* keys = new KeyPreview(this, module, project);
    // What is typed goes into the record before a table key acts on it, and the result of store()
    // is passed on to the key handler.
    keys->setBeforeTableKey([this] { return m_binder->store(); });

    m_buttonPanel = new QWidget(this);
    m_buttonPanel->setObjectName(u"KnappPanel"_s);
    auto* row = new QHBoxLayout(m_buttonPanel);
    row->setContentsMargins(0, 0, 0, 0);
    auto* navigator = new TableNavigator(project, TableNavigator::All, m_buttonPanel);
    navigator->setObjectName(u"DBNavigator1"_s);
    navigator->setHints(TableNavigator::plainHints());
    // The navigator buttons follow the same rule as the table keys: store first, then act.
    navigator->setBeforeAction([this] { return m_binder->store(); });
    row->addWidget(navigator);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(u"PageControl1"_s);
    // A page is built without a parent and joins the dialog only in addTab. Until then edit()
    // can't find its fields, so nothing may change the project number before this point.
    m_pages->addTab(projectPage(), u"&Prosjekt"_s);
    m_pages->addTab(sitePage(), u"&Anlegg"_s);
    m_pages->addTab(notePage(), u"&Notat"_s);
    m_pages->addTab(accountsPage(), u"Regnskap"_s);
    m_pages->addTab(partsPage(), u"Prosjekt&deler"_s);
    m_pages->addTab(ordersPage(), u"&Ordre"_s);
    // Called after the navigator is in the row, so the tool buttons land to the right of it, and
    // before the stretch, which pushes them all to the left.
    buildMenus(m_buttonPanel);
    row->addStretch();

    auto* layout = new QVBoxLayout(this);
    // buildMenus keeps no pointer to the menu bar. It makes the bar a child of the dialog, and it
    // is found here by its type.
    layout->setMenuBar(findChild<QMenuBar*>());
    layout->addWidget(m_buttonPanel);
    layout->addWidget(m_pages, 1);

    // The callback uses the percentage labels and the customer box, which the page functions have
    // created by now.
    m_binder->afterChange = [this] {
        refreshFigures();
        updateCaption();
    };
    fillLookups();
    resize(720, 480);
    restoreWindow(this, kWindowName);
    m_binder->load();
}

TProsjektData::~TProsjektData() = default;

// Finds a field by its object name, which line() sets to the name of the table field. The result
// is null for a name without a line edit, such as NAVN (a combo box) or NOTAT (a memo).
QLineEdit* TProsjektData::edit(const QString& field) const
{
    return findChild<QLineEdit*>(field);
}

// Creates a line edit bound to one table field. The kind arrives as an int and is cast back to
// RecordBinder::Kind, so pass only values of that enum. The object name must stay equal to the
// field name, as edit() and the event filter look fields up by it.
QLineEdit* TProsjektData::line(QWidget* parent, const QString& field, int kind, bool readOnly)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(field);
    m_binder->bindLine(e, field, RecordBinder::Kind(kind));
    // Read-only fields still show the record through the binder. The grey background tells the
    // user that they can't be typed in.
    if (readOnly) {
        e->setReadOnly(true);
        e->setStyleSheet(u"QLineEdit { background: #d4d0c8; }"_s);
    }
    return e;
}

QWidget* TProsjektData::projectPage()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout;
    QLineEdit* number = line(page, u"PROSJEKTNR"_s, RecordBinder::Number);
    // The caption follows the number while it is being typed, before it is stored in the record.
    connect(number, &QLineEdit::textChanged, this, &TProsjektData::updateCaption);
    form->addRow(u"Nr."_s, number);
    form->addRow(u"Navn"_s, line(page, u"PROSNAVN"_s, RecordBinder::Text));
    form->addRow(u"Kundenr."_s, line(page, u"NR"_s, RecordBinder::Number, true));
    // This box isn't bound to the record like the other fields: customerChosen writes the choice
    // and refreshFigures shows it. One choice sets several fields, which a plain binding to NAVN
    // would not do.
    m_customer = new QComboBox(page);
    m_customer->setObjectName(u"NAVN"_s);
    m_customer->setEditable(false);
    m_customer->installEventFilter(this);
    // The activated signal comes only from a choice by the user, not from setCurrentIndex, so
    // showing another project doesn't count as choosing a customer.
    connect(m_customer, &QComboBox::activated, this, &TProsjektData::customerChosen);
    form->addRow(u"Kunde"_s, m_customer);
    form->addRow(u"Påstartet"_s, line(page, u"DATOSTART"_s, RecordBinder::Date));
    form->addRow(u"Avsluttet"_s, line(page, u"DATOSLUTT"_s, RecordBinder::Date));
    m_responsible = new QComboBox(page);
    m_responsible->setObjectName(u"INITIALER"_s);
    m_binder->bindKeyList(m_responsible, u"INITIALER"_s);
    form->addRow(u"Ansvarlig"_s, m_responsible);
    m_account = new QComboBox(page);
    m_account->setObjectName(u"KONTONR"_s);
    m_binder->bindKeyList(m_account, u"KONTONR"_s);
    form->addRow(u"Kontonr."_s, m_account);

    // Kept as a member because changeEvent reads the department names into these buttons again.
    m_departments = new QButtonGroup(this);
    QGroupBox* departmentBox = departmentChoice(u"Avdeling:"_s, m_departments, page);
    m_binder->bindChoice(m_departments, u"TYPE2"_s);
    auto* statusBox = new QGroupBox(u"Status"_s, page);
    auto* statusColumn = new QVBoxLayout(statusBox);
    auto* status = new QButtonGroup(this);
    const QStringList states{u"Ikke startet"_s, u"Pågående"_s, u"Ferdig"_s};
    // The button ids follow the order of the list: 0 for "Ikke startet", 1 for "Pågående" and 2
    // for "Ferdig". The group is bound to TYPE, so reordering the texts would change which status
    // belongs to which id.
    for (int i = 0; i < states.size(); ++i) {
        auto* r = new QRadioButton(states[i], statusBox);
        status->addButton(r, i);
        statusColumn->addWidget(r);
    }
    m_binder->bindChoice(status, u"TYPE"_s);

    auto* groups = new QVBoxLayout;
    groups->addWidget(departmentBox);
    groups->addWidget(statusBox);
    groups->addStretch();
    auto* columns = new QHBoxLayout(page);
    columns->addLayout(form, 3);
    columns->addLayout(groups, 2);
    return page;
}

QWidget* TProsjektData::sitePage()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    form->addRow(u"Byggeleder"_s, line(page, u"ANSVARLIG"_s, RecordBinder::Text));
    form->addRow(u"Telefon"_s, line(page, u"TELEFON"_s, RecordBinder::Text));
    form->addRow(u"Telefax"_s, line(page, u"TELEFAX"_s, RecordBinder::Text));
    form->addRow(u"Mobiltlf."_s, line(page, u"MOBIL"_s, RecordBinder::Text));
    form->addRow(u"Adresse"_s, line(page, u"ADRESSE"_s, RecordBinder::Text));
    form->addRow(u"PostNr."_s, line(page, u"POSTNR"_s, RecordBinder::Text));
    form->addRow(u"Poststed"_s, line(page, u"POSTADR"_s, RecordBinder::Text));
    return page;
}

QWidget* TProsjektData::notePage()
{
    auto* page = new QWidget;
    auto* memo = new QPlainTextEdit(page);
    memo->setObjectName(u"NOTAT"_s);
    m_binder->bindMemo(memo, u"NOTAT"_s);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(memo);
    return page;
}

QWidget* TProsjektData::accountsPage()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    // Places a label, its field and an optional widget in one of two blocks, each three grid
    // columns wide. Block 0 uses columns 0 to 2; block 1 starts at 1 * 3 and uses columns 3 to 5.
    // The field is returned so that the caller can put an event filter on it.
    const auto row = [&](int r, int column, const QString& label, const QString& field, bool readOnly,
                         QWidget* beside = nullptr) {
        auto* l = new QLabel(label, page);
        l->setObjectName(u"Label"_s + field);
        grid->addWidget(l, r, column * 3);
        QLineEdit* e = line(page, field, RecordBinder::Number, readOnly);
        grid->addWidget(e, r, column * 3 + 1);
        if (beside)
            grid->addWidget(beside, r, column * 3 + 2);
        return e;
    };
    m_hoursPercent = new QLabel(page);
    m_hoursPercent->setObjectName(u"TimeProsent"_s);
    m_profitPercent = new QLabel(page);
    m_profitPercent->setObjectName(u"FortjenestProsent"_s);
    row(0, 0, u"forbrukte timer"_s, u"SUMTIMER"_s, true, m_hoursPercent)->installEventFilter(this);
    // The label is searched for from the page, not the dialog, because the page has no parent yet.
    // It must come after the row that creates the label.
    page->findChild<QLabel*>(u"LabelSUMTIMER"_s)->installEventFilter(this); // the hours distribution
    row(1, 0, u"beregnet"_s, u"CALTIMER"_s, false);
    row(2, 0, u"timepris"_s, u"TIMEPRIS"_s, false);
    row(3, 0, u"sum arbeid"_s, u"SUMARBEID"_s, true);
    row(4, 0, u"vareuttak"_s, u"SUMVARER"_s, true);
    row(5, 0, u"beregnet"_s, u"CALVARER"_s, false);
    row(6, 0, u"faktura inn"_s, u"SUMFAKTURA"_s, false);
    row(7, 0, u"beregnet"_s, u"CALFAKTURA"_s, false);
    row(0, 1, u"annet"_s, u"SUMDIVERSE"_s, false);
    QLineEdit* cost = row(1, 1, u"kostpris"_s, u"KOSTPRIS"_s, true);
    // A press on the cost price runs the same summing as the "Oppdater" button, by way of
    // eventFilter.
    cost->installEventFilter(this);
    row(2, 1, u"utfakturert"_s, u"UTFAKTURER"_s, false);
    row(3, 1, u"beregnet"_s, u"CALFORTJEN"_s, false);
    row(4, 1, u"rest"_s, u"REST"_s, false);
    row(5, 1, u"fortjeneste"_s, u"FORTJENEST"_s, true, m_profitPercent);
    auto* update = new QPushButton(u"Oppdater"_s, page);
    update->setObjectName(u"KalkKnapp"_s);
    update->setToolTip(u"Oppdaterer prosjektet i fra førte timer, fakturaer, vareuttak etc."_s);
    connect(update, &QPushButton::clicked, this, &TProsjektData::KalkKnappClick);
    // Column 4 is the field column of the right-hand block, so the button stands below that
    // block's six fields, which fill rows 0 to 5.
    grid->addWidget(update, 6, 4);
    // The fields end at row 7, so the empty row 8 takes the spare height and keeps them together
    // at the top.
    grid->setRowStretch(8, 1);
    return page;
}

QWidget* TProsjektData::partsPage()
{
    auto* page = new QWidget;
    Table& parts = m_module.SystemTable;
    m_partNavigator = new TableNavigator(parts, TableNavigator::All, page);
    m_partNavigator->setObjectName(u"DelNavigator"_s);
    m_partNavigator->setHints(TableNavigator::plainHints());
    // "Ny" on the part navigator inserts and shows the part dialog on the new part.
    connect(m_partNavigator->button(TableNavigator::Insert), &QToolButton::clicked, this,
            &TProsjektData::showPartDialog);
    m_parts = new TableGrid(parts, page);
    m_parts->setObjectName(u"DelGrid"_s);
    m_parts->setSortableTitles({u"SYSTEMNR"_s, u"TEKST"_s});
    connect(m_parts, &QAbstractItemView::doubleClicked, this, &TProsjektData::showPartDialog);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_partNavigator);
    layout->addWidget(m_parts, 1);
    return page;
}

QWidget* TProsjektData::ordersPage()
{
    auto* page = new QWidget;
    Table& orders = m_module.OrdreTable;
    // The order table is opened on demand, before the navigator and the grid are built on it.
    if (!orders.isOpen())
        tableops::openTable(orders);
    // The delete button is masked out, so this navigator offers no way to delete an order.
    auto* navigator = new TableNavigator(orders, TableNavigator::All & ~TableNavigator::Delete, page);
    navigator->setObjectName(u"OrdreNavigator"_s);
    navigator->setHints(TableNavigator::plainHints());
    m_orders = new TableGrid(orders, page);
    m_orders->setObjectName(u"OrdreGrid"_s);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(navigator);
    layout->addWidget(m_orders, 1);
    return page;
}

// Builds the menu bar, the tool buttons and the print popup from one set of lambdas, so a menu
// entry and the button for the same task do the same thing. A change to a lambda reaches every
// place that uses it.
void TProsjektData::buildMenus(QWidget* buttons)
{
    auto* bar = new QMenuBar(this);
    // The slot is a template parameter, so a member function, a lambda without arguments and a
    // lambda taking the checked state can all be passed.
    const auto item = [this](QMenu* menu, const QString& text, const QString& name, auto slot) {
        QAction* a = menu->addAction(text);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    // Storing first lets the sheet, which reads the table and not the fields, show what has just
    // been typed.
    const auto printSheet = [this] {
        m_binder->store();
        guardedReport(m_module.ProsjektTable, u"Kan ikke skrive ut prosjektdata"_s,
                      [this] { printProjectSheet(m_module.ProsjektTable, m_module.SystemTable); });
    };
    // Unlike the data sheet, this report is followed by a load, so that the fields show the record
    // as the report leaves it.
    const auto printAccounts = [this] {
        m_binder->store();
        guardedReport(m_module.ProsjektTable, u"Kan ikke skrive ut prosjektregnskapet"_s,
                      [this] { printProjectAccountsAsked(m_module); });
        m_binder->load();
    };
    // The openers are looked up at the click and not while the menu is built, so one registered
    // later is still found.
    const auto hours = [this] { openWindow(windowOpeners().timeForProject, this); };
    const auto goods = [this] { openWindow(windowOpeners().goodsForProject, this); };
    const auto postings = [this] { openWindow(windowOpeners().postingsForProject, this); };
    const auto mileage = [this] { openWindow(windowOpeners().mileageListForProject, this); };
    // Reads the number when called, so it is that of the project current at the click.
    const auto project = [this] { return m_module.ProsjektTable.field(u"PROSJEKTNR"_s).asFloat(); };
    // The project lambda is captured by copy, because the local one is gone once buildMenus
    // returns.
    const auto supplements = [this, project] {
        openWindow(windowOpeners().projectSupplements, project(), this);
    };
    const auto distribution = [this, project] {
        openWindow(windowOpeners().projectHoursDistribution, project(), this);
    };

    QMenu* fil = bar->addMenu(u"&Fil"_s);
    QMenu* utskrift = fil->addMenu(u"&Utskrift"_s);
    item(utskrift, u"Prosjektdata"_s, u"UtskriftProsjektdata"_s, printSheet);
    item(utskrift, u"Prosjektregnskap"_s, u"UtskriftProsjektregnskap"_s, printAccounts);
    item(fil, u"&Avslutt"_s, u"Avslutt"_s, &QWidget::close);

    QMenu* rediger = bar->addMenu(u"&Rediger"_s);
    item(rediger, u"&Prosjektdeler"_s, u"Prosjektdeler"_s, &TProsjektData::showPartDialog);
    item(rediger, u"Posterings&liste"_s, u"Posteringsliste"_s, postings);
    item(rediger, u"&Vareuttak"_s, u"Vareuttak"_s, goods);
    item(rediger, u"Kilometer-registrering"_s, u"Kilometerregistrering"_s, mileage);
    item(rediger, u"&Dokumenter"_s, u"Dokumenter"_s, &TProsjektData::DokumentKnappClick);
    item(rediger, u"&Bildealbum"_s, u"Bildealbum"_s, &TProsjektData::BildeknappClick);

    QMenu* timer = bar->addMenu(u"&Timer"_s);
    item(timer, u"&Registrering"_s, u"Registrering"_s, hours);
    item(timer, u"&Tillegg"_s, u"Tillegg"_s, supplements);
    item(timer, u"&Fordeling"_s, u"Fordeling"_s, distribution);
    item(timer, u"For&bruk"_s, u"Forbruk"_s, &TProsjektData::ForbrukClick);

    QMenu* vis = bar->addMenu(u"&Vis"_s);
    // The dialog grows and shrinks by the panel, so the pages keep their size.
    QAction* panel = item(vis, u"Navigering panel"_s, u"VisNavigering"_s, [this](bool on) {
        // The size hint is used because it also gives a height while the panel is hidden. With a
        // hint of 30, a dialog 480 high becomes 450 when the panel is switched off and 480 again
        // when it is switched on.
        const int h = m_buttonPanel->sizeHint().height();
        m_buttonPanel->setVisible(on);
        resize(width(), height() + (on ? h : -h));
    });
    panel->setCheckable(true);
    // setChecked emits toggled but not triggered, so the resizing above doesn't run during
    // construction.
    panel->setChecked(true);

    connect(panelButton(buttons, u"TimeKnapp"_s, u"&Timer"_s, u"Timeregisteringer for dette prosjektet"_s),
            &QToolButton::clicked, this, hours);
    connect(panelButton(buttons, u"FakturaKnapp"_s, u"&Faktura"_s, u"Posteringliste for dette prosjektet"_s),
            &QToolButton::clicked, this, postings);
    connect(panelButton(buttons, u"VareKnapp"_s, u"&Varer"_s, u"Vareuttak for dette prosjektet"_s),
            &QToolButton::clicked, this, goods);
    connect(panelButton(buttons, u"SpeedButton1"_s, u"&Km"_s, u"Kilometerliste for dette prosjektet"_s),
            &QToolButton::clicked, this, mileage);
    connect(panelButton(buttons, u"DokumentKnapp"_s, u"&Dokumenter"_s,
                        u"Dokumenter tilknyttet dette prosjektet"_s),
            &QToolButton::clicked, this, &TProsjektData::DokumentKnappClick);
    connect(panelButton(buttons, u"Bildeknapp"_s, u"&Bilder"_s, QString()), &QToolButton::clicked, this,
            &TProsjektData::BildeknappClick);
    connect(panelButton(buttons, u"SpeedButton3"_s, u"T&illegg"_s, u"Tilleggstimer på dette prosjektet"_s),
            &QToolButton::clicked, this, supplements);
    m_printMenu = new QMenu(this);
    item(m_printMenu, u"Prosjektdata"_s, u"PopupProsjektdata"_s, printSheet);
    item(m_printMenu, u"Prosjektregnskap"_s, u"PopupProsjektregnskap"_s, printAccounts);
    // The popup takes screen coordinates, and x() and y() of a top-level window are already that.
    // A dialog at (100, 50) gets its menu at (500, 86), wherever the button itself stands.
    connect(panelButton(buttons, u"UtskriftKnapp"_s, u"&Utskrift"_s, u"Utskrift av prosjektdata"_s),
            &QToolButton::clicked, this, [this] { m_printMenu->popup(QPoint(x() + 400, y() + 36)); });
}

void TProsjektData::fillLookups()
{
    // The customer number is the key and the name the text shown; customerChosen reads them back
    // as the item's data and text.
    fillLookupList(m_customer, m_module.FirmaTable, u"Nr"_s, {u"Navn"_s});
    fillLookupList(m_responsible, m_module.PersonTable, u"INITIALER"_s, {u"INITIALER"_s, u"NAVN"_s});
    fillLookupList(m_account, m_module.KontoTable, u"KONTONR"_s, {u"KONTONR"_s, u"KONTONAVN"_s});
}

// Copies the chosen company into the project record: its name, its number and its contact and
// address fields. This happens only while the record is being edited. Otherwise the box is set
// back to the company the record names.
void TProsjektData::customerChosen(int index)
{
    Table& project = m_module.ProsjektTable;
    // A choice made while the project is only browsed changes nothing.
    if (!project.isEditing()) {
        refreshFigures();
        return;
    }
    // Stores the other fields first, since the load at the end would otherwise replace what has
    // been typed in them with the old record values.
    m_binder->store();
    const QVariant number = m_customer->itemData(index);
    const QString name = m_customer->itemText(index);
    // Both the number and the name are compared, so a company renamed since the project was saved
    // counts as a change even with the same number.
    const bool changed =
        project.field(u"NR"_s).asFloat() != number.toDouble() || project.field(u"NAVN"_s).asString() != name;
    if (!changed)
        return; // the same company again keeps the site address typed on "&Anlegg"
    tableops::attempt(project, u"Kan ikke redigere denne posten"_s, [&] {
        project.setValue(u"NAVN"_s, name);
        // An entry without a number clears NR and keeps the name. The site address is left as it
        // was, as there is no company to copy it from.
        if (number.isNull()) {
            project.setValue(u"NR"_s, QVariant());
            return;
        }
        // The number is written as a whole number, so 1042.0 gives the filter "Nr=1042".
        auto company =
            rules::openOwnView(m_module.FirmaTable, u"Nr="_s + QString::number(number.toLongLong()));
        if (company->isEmpty())
            return;
        project.setValue(u"NR"_s, number);
        // Pairs each company field with the project field that receives it, as some names differ:
        // Gateadresse goes to ADRESSE. Empty company values are copied too, so nothing of the
        // former customer's address stays behind.
        const std::pair<const char16_t*, const char16_t*> copies[] = {
            {u"Telefon", u"TELEFON"},     {u"Telefax", u"TELEFAX"}, {u"Mobil", u"MOBIL"},
            {u"Gateadresse", u"ADRESSE"}, {u"Postnr", u"POSTNR"},   {u"Poststed", u"POSTADR"}};
        for (const auto& [from, to] : copies)
            project.setValue(QString::fromUtf16(to), company->field(QString::fromUtf16(from)).value());
    });
    m_binder->load();
}

// Works from the record and not from the fields on screen, so a typed figure counts only after it
// has been stored.
void TProsjektData::refreshFigures()
{
    const Table& p = m_module.ProsjektTable;
    if (!p.isOpen())
        return;
    const auto f = [&p](const char16_t* name) { return p.field(QString::fromUtf16(name)).asFloat(); };
    m_hoursPercent->setText(projectHoursPercent(f(u"SUMTIMER"), f(u"CALTIMER")));
    m_profitPercent->setText(projectProfitPercent(f(u"FORTJENEST"), f(u"REST"), f(u"UTFAKTURER")));
    // The lookup shows the company the record names.
    const int at = m_customer->findText(p.field(u"NAVN"_s).asString());
    // Signals are blocked because this only shows the record and must not look like a change of
    // customer to anything that listens to the box.
    m_customer->blockSignals(true);
    // findText gives -1 for a name that isn't in the list, and max turns that into entry 0; a name
    // found at 4 stays 4.
    m_customer->setCurrentIndex(std::max(at, 0));
    m_customer->blockSignals(false);
}

// The number comes from the field, so it changes as it is typed; the name comes from the record
// and changes once it is stored. Number 1042 and name "Vik skole" give "Prosjekt 1042 Vik skole".
void TProsjektData::updateCaption()
{
    const Table& p = m_module.ProsjektTable;
    if (p.isOpen())
        setWindowTitle(u"Prosjekt "_s + edit(u"PROSJEKTNR"_s)->text() + u" "_s +
                       p.field(u"PROSNAVN"_s).asString());
}

// Sums the project from its registrations. A failed store stops it before the totals are touched,
// and the load shows the new totals, which are written to the table and not to the fields.
void TProsjektData::KalkKnappClick()
{
    Table& project = m_module.ProsjektTable;
    if (!m_binder->store())
        return;
    tableops::attempt(project, u"Kan ikke summere prosjektet"_s,
                      [this] { rules::SummerHeleProsjektet(m_module); });
    m_binder->load();
}

// Joins number and name with the separator given: two spaces in the document caption, one in the
// picture caption.
QString TProsjektData::numberAndName(const QString& between) const
{
    const Table& p = m_module.ProsjektTable;
    return p.field(u"PROSJEKTNR"_s).asString() + between + p.field(u"PROSNAVN"_s).asString();
}

void TProsjektData::DokumentKnappClick()
{
    m_binder->store();
    const double number = m_module.ProsjektTable.field(u"PROSJEKTNR"_s).asFloat();
    // The document table is filtered before its window opens, so the window starts on this
    // project's documents.
    tableops::filterTable(m_module.DokumentTable, rules::projectFilter(number));
    // The project is also noted in the shared last entry, which outlives this call and this
    // dialog.
    rules::lastEntry().project = number;
    openWindow(windowOpeners().documentRegister, u"Dokumenter til prosjekt "_s + numberAndName(u"  "_s),
               this);
}

void TProsjektData::BildeknappClick()
{
    m_binder->store();
    // The picture table names its project field in lower case.
    const double number = m_module.ProsjektTable.field(u"PROSJEKTNR"_s).asFloat();
    tableops::filterTable(m_module.BildeTable, u"prosjektnr="_s + rules::filterNumber(number));
    openWindow(windowOpeners().pictureRegister, u"Bilder til "_s + numberAndName(u" "_s), this);
}

// Fetches the hours registered on the project from the overview window and puts their sum into
// SUMTIMER.
void TProsjektData::ForbrukClick()
{
    Table& project = m_module.ProsjektTable;
    // The opener is called directly and not through openWindow, because its totals are needed.
    // That is why it is tested for being set here.
    const auto& overview = windowOpeners().hoursOverview;
    // The tests run from left to right, so nothing is stored when there is no overview to show or
    // no open table to store to.
    if (!overview || !project.isOpen() || !m_binder->store())
        return;
    const double number = project.field(u"PROSJEKTNR"_s).asFloat();
    const HoursTotals hours = overview(u"timer til prosjekt "_s + filtervalue::number(number),
                                       filtervalue::equalsNumber(u"PROSJEKTNR"_s, number), this);
    // Into the record, not saved: the user saves it with the rest of the dialog.
    if (!project.isEditing() && !tableops::editRecord(project))
        return;
    // The three kinds of hours are added without weighting: 30 normal, 5 half and 2 full give 37.
    project.setValue(u"SUMTIMER"_s, hours.normal + hours.half + hours.full);
    m_binder->load();
    refreshFigures();
}

// Shared by the menu, a double-click in the grid and the insert button of the part navigator. The
// project is stored before the part form opens.
void TProsjektData::showPartDialog()
{
    m_binder->store();
    TSystemDataForm::open(m_module, this);
}

// Turns clicks on fields and labels into actions. Returning true ends the event, so the widget
// doesn't handle the click as well; what isn't taken here goes on to QDialog.
bool TProsjektData::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested first, so the search by name in edit() runs only for mouse presses and
    // not for every event.
    if (event->type() == QEvent::MouseButtonPress && watched == edit(u"KOSTPRIS"_s)) {
        KalkKnappClick();
        return true;
    }
    // The hours label reacts to a single press, but the field beside it to a double-click, as a
    // single press there opens the overview instead.
    if ((event->type() == QEvent::MouseButtonPress && watched->objectName() == u"LabelSUMTIMER"_s) ||
        (event->type() == QEvent::MouseButtonDblClick && watched == edit(u"SUMTIMER"_s))) {
        openWindow(windowOpeners().projectHoursDistribution,
                   m_module.ProsjektTable.field(u"PROSJEKTNR"_s).asFloat(), this);
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress && watched == edit(u"SUMTIMER"_s)) {
        ForbrukClick();
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched == m_customer) {
        openWindow(windowOpeners().companyContacts, this);
        return true;
    }
    // When the box loses focus it shows the record's company again. There is no return here, so
    // the box still handles the event itself.
    if (event->type() == QEvent::FocusOut && watched == m_customer)
        refreshFigures();
    return QDialog::eventFilter(watched, event);
}

void TProsjektData::changeEvent(QEvent* event)
{
    // The names are read again each time the window becomes active, so department names changed
    // meanwhile in another window appear on return. Losing activation sends the same event, which
    // isActiveWindow filters out.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        readDepartmentNames(m_departments);
    QDialog::changeEvent(event);
}

// Settles open edits before the dialog goes away. Storing first brings the last typed text into
// the record, so that it is saved or dropped with the rest. The result is true whatever the user
// answers: "no" cancels the edit and doesn't keep the dialog open.
bool TProsjektData::askToSave()
{
    m_binder->store();
    // The parts and orders are asked about too: an edit there is as much the user's work.
    for (Table* t : {&m_module.ProsjektTable, &m_module.SystemTable, &m_module.OrdreTable}) {
        // Tables without an open edit are skipped, so the user gets one question for each table
        // being edited and none when nothing is.
        if (!t->isOpen() || !t->isEditing())
            continue;
        if (askYesNo(u"Data er endret, vil du lagre endringer"_s, t->tableName()))
            tableops::saveRecord(*t);
        else
            tableops::cancelRecord(*t);
    }
    return true;
}

// The questions come first, while the fields still exist. The geometry is stored before the base
// class handles the close, as the dialog deletes itself once closed.
void TProsjektData::closeEvent(QCloseEvent* event)
{
    askToSave();
    storeWindow(this, kWindowName);
    QDialog::closeEvent(event);
}

} // namespace tav
