/*
 * Builds a modal window around the KABEL table and turns its buttons, menus and keys into
 * operations on that table. The constructor makes the widgets and then connects the table's
 * signals to rowChanged(), so the status line and the connection panel follow the table and the
 * handlers need not update them. Sort and range clicks change m_order and go through applyOrder(),
 * while the filter buttons act on the table directly. Work that can fail runs inside
 * tableops::attempt() with its own failure text, and handlers that would lose a half-typed row
 * save it first and stop if the save is refused.
 */
#include "kabelform.h"

#include "cablecells.h"
#include "connectionpanel.h"
#include "kompform.h"

#include "cables/cableaddress.h"
#include "cables/componentimport.h"
#include "cables/terminalprint.h"
#include "core/messages.h"
#include "core/searchtext.h"
#include "core/waitcursor.h"
#include "data/datafiler.h"
#include "data/filtervalues.h"
#include "data/rules/cablerules.h"
#include "data/table/tablemodel.h"
#include "data/tableoperations.h"
#include "widgets/dialogrunner.h"
#include "widgets/laterwindow.h"
#include "widgets/letform.h"
#include "widgets/reportguard.h"
#include "widgets/tablegrid.h"
#include "widgets/tablenavigator.h"
#include "widgets/windowopeners.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tav {

using cables::CableSort;
using table::Table;

namespace {

const QString kWindowName = u"KabelForm"_s;

// Gives the new bar a QHBoxLayout, which separate(), addButton() and the stretches in
// makeButtonBar() rely on when they reach for the bar's layout.
QWidget* bar(QWidget* parent, const QString& name)
{
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);
    return w;
}

// The cast is unchecked, so the argument must be a widget made by the function above, whose layout
// is known to be horizontal.
void separate(QWidget* bar)
{
    static_cast<QHBoxLayout*>(bar->layout())->addSpacing(8);
}

} // namespace

TKabelForm::TKabelForm(TDataFiler& module, QWidget* parent)
    : TableWindow(module, module.KabelTable, kWindowName, parent)
{
    setObjectName(kWindowName);
    setWindowTitle(u"Kabel-forbindelse"_s);
    // The terminal order starts afresh with each opening; it then holds for every save of KABEL.
    rules::setCableTerminalOrder(rules::TerminalOrder::TypeOrder);
    // The table is tried here, before makeGrid() goes through its fields. A failed opening does
    // not stop the window: the status line copes with a closed table, and FormShow() tries once
    // more.
    Table& kabel = module.KabelTable;
    if (!kabel.isOpen())
        tableops::openTable(kabel);

    QWidget* buttons = makeButtonBar();
    m_panel = new ConnectionPanel(kabel, this);
    // Starts hidden, in step with the unchecked TilKnytKnapp, whose toggle shows it.
    m_panel->hide();
    makeGrid();
    m_status = new QLabel(u"** ingenting **"_s, this);
    m_status->setObjectName(u"StatusLinje"_s);
    m_status->setContentsMargins(6, 2, 6, 2);
    m_status->setFrameShape(QFrame::StyledPanel);
    // Made once and kept for the life of the window, so what was typed for one component is still
    // there when the next is added.
    m_komp = new TKompForm(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buttons);
    layout->addWidget(m_panel);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_status);
    // Must follow the creation of the layout, since makeMenu() hangs the menu bar on layout().
    makeMenu();

    // Connected last because rowChanged() uses m_status and m_panel without a null check. Four
    // signals share the slot: moving to another row, a reset view, changed row contents and a
    // changed table state can each make the status text stale.
    connect(&kabel, &Table::currentChanged, this, &TKabelForm::rowChanged);
    connect(&kabel, &Table::viewReset, this, &TKabelForm::rowChanged);
    connect(&kabel, &Table::rowChanged, this, &TKabelForm::rowChanged);
    connect(&kabel, &Table::stateChanged, this, &TKabelForm::rowChanged);
    resize(1200, 680);
}

TKabelForm::~TKabelForm() = default;

// Makes one button, appends it to the bar's layout and files it in m_buttons under its object
// name. The names must differ from one another, since a second insert under the same name would
// replace the first button in the map. makeButtonBar() and button() look buttons up by these
// names, so renaming one means changing the lookups too.
QToolButton* TKabelForm::addButton(QWidget* bar, const QString& name, const QString& text,
                                   const QString& hint, bool toggle)
{
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setCheckable(toggle);
    b->setAutoRaise(true);
    bar->layout()->addWidget(b);
    m_buttons.insert(name, b);
    return b;
}

// Two rows of buttons, so the bar fits a 1024-pixel screen: moving, editing, printing and filtering;
// the list orders, their range and the sort keys.
QWidget* TKabelForm::makeButtonBar()
{
    auto* bars = new QWidget(this);
    auto* rows = new QVBoxLayout(bars);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    QWidget* p = bar(bars, u"KnappePanel"_s);
    rows->addWidget(p);
    auto* navigator = new TableNavigator(module().KabelTable, TableNavigator::All, p);
    navigator->setObjectName(u"DBNavigator1"_s);
    navigator->setHints(TableNavigator::keyHints());
    p->layout()->addWidget(navigator);
    separate(p);

    connect(addButton(p, u"ReleKnapp"_s, u"Komponent"_s, u"Legg til komponent"_s), &QToolButton::clicked,
            this, &TKabelForm::ReleKnappClick);
    connect(addButton(p, u"PrintKnapp"_s, u"Utskrift"_s, u"Utskrift"_s), &QToolButton::clicked, this,
            &TKabelForm::PrintKnappClick);
    // Uses toggled rather than clicked, so the panel also follows a setChecked() made from code.
    // The refresh is needed on showing because rowChanged() skips the panel while it is hidden,
    // and its contents may belong to an earlier row.
    connect(addButton(p, u"TilKnytKnapp"_s, u"Tilknytning"_s, u"Vis tilknytning - knapperad"_s, true),
            &QToolButton::toggled, this, [this](bool on) {
                m_panel->setVisible(on);
                m_panel->refresh();
            });
    separate(p);

    // A QButtonGroup is exclusive by default, so checking one filter button releases the others.
    // The group handles only the look; the filtering is done by the four click handlers connected
    // below.
    m_filters = new QButtonGroup(this);
    const std::pair<QString, QString> filters[] = {{u"SpeedButton4"_s, u"0..9"_s},
                                                   {u"SpeedButton2"_s, u"Komp."_s},
                                                   {u"SpeedButton1"_s, u"Skap"_s},
                                                   {u"SpeedButton3"_s, u"Alle"_s}};
    // Paired with the filter names above by position; the loop takes name, text and hint from the
    // same index, so the two arrays must be kept in the same order and length.
    const QString filterHints[] = {u"Viser tilkoblinger på komponent"_s, u"Viser komponenter i skapet"_s,
                                   u"Viser kun skap"_s, u"Viser alle rader"_s};
    for (int i = 0; i < 4; ++i)
        m_filters->addButton(addButton(p, filters[i].first, filters[i].second, filterHints[i], true), i);
    // setChecked() emits no clicked(), so marking this button leaves the filter that the table
    // came with untouched.
    m_buttons[u"SpeedButton3"_s]->setChecked(true);
    static_cast<QHBoxLayout*>(p->layout())->addStretch();
    connect(m_buttons[u"SpeedButton4"_s], &QToolButton::clicked, this, &TKabelForm::SpeedButton4Click);
    connect(m_buttons[u"SpeedButton2"_s], &QToolButton::clicked, this, &TKabelForm::SpeedButton2Click);
    connect(m_buttons[u"SpeedButton1"_s], &QToolButton::clicked, this, &TKabelForm::SpeedButton1Click);
    connect(m_buttons[u"SpeedButton3"_s], &QToolButton::clicked, this, &TKabelForm::SpeedButton3Click);

    // From here p means the second bar; the buttons added below land in the lower row.
    p = bar(bars, u"SorteringPanel"_s);
    rows->addWidget(p);

    // The group ids are the CableSort values, so a checked id can be turned back into a sort
    // order.
    m_sorts = new QButtonGroup(this);
    const struct
    {
        QString name, text, hint;
        CableSort sort;
    } sorts[] = {
        {u"UtstyrSorter"_s, u"Utstyr"_s, u"Vis sortering etter utstyrnr."_s, CableSort::Equipment},
        {u"KabelSorter"_s, u"Kabel"_s, u"Vis sortering etter kablenr."_s, CableSort::Cable},
        {u"PLSKNAPP"_s, u"IR"_s, u"Vis sortering etter IR-nummer"_s, CableSort::Controller},
        {u"KlemmeSorter"_s, u"Klemme"_s, u"Vis sortering etter klemme/type nr."_s, CableSort::SortKey},
    };
    for (const auto& s : sorts) {
        QToolButton* b = addButton(p, s.name, s.text, s.hint, true);
        m_sorts->addButton(b, int(s.sort));
        // The sort value is copied into the lambda. Capturing s by reference would leave it
        // pointing into the local array, which is gone when this method returns.
        connect(b, &QToolButton::clicked, this, [this, sort = s.sort] { sortClick(sort); });
    }
    // Marks the button without sorting. The order itself comes from m_order when FormShow() calls
    // applyOrder(), so this mark has to agree with the sort that m_order starts with.
    m_buttons[u"KlemmeSorter"_s]->setChecked(true);
    separate(p);

    // clicked() carries the new checked state, which becomes the `on` argument of
    // SortKnappClick().
    connect(addButton(p, u"SortKnapp"_s, u"Filter"_s, u"Sett filter På/Av"_s, true), &QToolButton::clicked,
            this, &TKabelForm::SortKnappClick);
    connect(addButton(p, u"StartKnapp"_s, u"Første"_s, u"Første i sortering"_s), &QToolButton::clicked, this,
            &TKabelForm::StartKnappClick);
    connect(addButton(p, u"SluttKnapp"_s, u"Siste"_s, u"Siste i sortering"_s), &QToolButton::clicked, this,
            &TKabelForm::SluttKnappClick);
    connect(addButton(p, u"FulltFilterKnapp"_s, u"Opphev"_s, u"Opphev sortering"_s), &QToolButton::clicked,
            this, &TKabelForm::FulltFilterKnappClick);
    connect(addButton(p, u"ResortKnapp"_s, u"Sorter"_s, u"Sorter tabellen på nytt"_s), &QToolButton::clicked,
            this, &TKabelForm::ResortKnappClick);
    separate(p);

    // Needs no member: the window owns the group as its parent, and nothing asks it later which
    // button is down.
    auto* terminalOrder = new QButtonGroup(this);
    QToolButton* byNumber =
        addButton(p, u"IndexKknapp"_s, u"123"_s, u"Sorter klemmer etter klemmenr."_s, true);
    QToolButton* byType = addButton(p, u"IndexTKnapp"_s, u"132"_s, u"Sorter klemmer etter type"_s, true);
    terminalOrder->addButton(byNumber);
    terminalOrder->addButton(byType);
    // Agrees with the TypeOrder that the constructor has just set in the rules; change one and the
    // other must follow.
    byType->setChecked(true);
    connect(byNumber, &QToolButton::clicked, this, [this] { terminalOrderClick(true); });
    connect(byType, &QToolButton::clicked, this, [this] { terminalOrderClick(false); });
    static_cast<QHBoxLayout*>(p->layout())->addStretch();
    return bars;
}

// Most actions work on the table itself. The lambdas hold a reference to KabelTable, which belongs
// to the module, so the module has to outlive the window.
void TKabelForm::makeMenu()
{
    Table& kabel = module().KabelTable;
    auto* menuBar = new QMenuBar(this);
    QMenu* fil = menuBar->addMenu(u"&Fil"_s);
    fil->addAction(u"&Informasjon"_s, this, [&kabel] { tableops::showTableInformation(kabel); });
    fil->addAction(u"&Frisk opp"_s, this, [&kabel] {
        tableops::leaveTable(kabel);
        tableops::reopenTable(kabel);
    });
    fil->addAction(u"&Koble til database"_s, this, [&kabel] {
        tableops::leaveTable(kabel);
        tableops::connectTableToDatabase(kabel);
    });
    fil->addAction(u"&Utskrift"_s, QKeySequence(Qt::Key_F8), this, &TKabelForm::PrintKnappClick);
    QMenu* tools = fil->addMenu(u"&Verktøy"_s);
    tools->addAction(u"Tøm hele tabellen"_s, this, [&kabel] { tableops::emptyTable(kabel); });
    fil->addSeparator();
    fil->addAction(u"&Avslutt"_s, this, &QDialog::close);

    QMenu* rediger = menuBar->addMenu(u"&Rediger"_s);
    rediger->addAction(u"Ny komponent"_s, this, &TKabelForm::ReleKnappClick);
    rediger->addAction(u"&Ny"_s, QKeySequence(Qt::Key_F4), this, [&kabel] { tableops::insertRecord(kabel); });

    QMenu* let = menuBar->addMenu(u"&Let"_s);
    // The F7 in the text is only a label, and no shortcut is attached; handleKey() answers F7 and
    // Alt+F7.
    let->addAction(u"Let etter ..           F7"_s, this, &TKabelForm::LetClick);
    m_findNext = let->addAction(u"Finn neste   ALt+F7"_s, this, &TKabelForm::findNext);
    // Off until there is something to repeat. LetClick() enables it once its dialog is answered
    // with a search, and findNext() does so when a search text already exists.
    m_findNext->setEnabled(false);

    QMenu* muligheter = menuBar->addMenu(u"&Muligheter"_s);
    // The opener is fetched when the action is chosen, not when the menu is built, so one
    // installed in the meantime is used.
    muligheter->addAction(u"Brukeroppsett"_s, this,
                          [this] { openWindow(windowOpeners().settingsDialog, this); });
    QMenu* hjelp = menuBar->addMenu(u"Hjelp"_s);
    QAction* about = hjelp->addAction(u"Om"_s, this, [this] { openWindow(windowOpeners().aboutBox, this); });
    // Unlike the lambda above, this test runs once, while the menu is built. An about box opener
    // installed afterwards does not undo the mark.
    if (!windowOpeners().aboutBox)
        comesLater(about);
    layout()->setMenuBar(menuBar);
}

// Makes one grid column per field, in the order of the table's fields. That fixes the logical
// column numbers; arrangeColumns() later changes only the visual positions.
void TKabelForm::makeGrid()
{
    Table& kabel = module().KabelTable;
    // KABEL has no labels of its own; the grid names its columns.
    static const QHash<QString, QString> captions{{u"SKAPNR"_s, u"Skap"_s},
                                                  {u"KOMPNR"_s, u"Komponent"_s},
                                                  {u"KLEMME"_s, u"Klemme"_s},
                                                  {u"KLEMMTYPE"_s, u"Klemmetype"_s},
                                                  {u"TEKST"_s, u"Tekst"_s},
                                                  {u"FARGE"_s, u"Farge"_s},
                                                  {u"KABELNR"_s, u"Kabelnr."_s},
                                                  {u"KOMPTYPE"_s, u"Komp.type"_s},
                                                  {u"TILSKAPNR"_s, u"Til skap"_s},
                                                  {u"TILKOMPNR"_s, u"Til komp."_s},
                                                  {u"TILKLEMME"_s, u"Til klemme"_s},
                                                  {u"TILKLEMTYP"_s, u"Til kl.type"_s},
                                                  {u"SPENNING"_s, u"Spenning"_s},
                                                  {u"STROM"_s, u"Strøm"_s},
                                                  {u"STROMTYPE"_s, u"Strømtype"_s},
                                                  {u"POLARITET"_s, u"Pol."_s},
                                                  {u"BANDNR"_s, u"Båndnr."_s},
                                                  {u"PARNR"_s, u"Parnr."_s},
                                                  {u"LEDERNR"_s, u"Ledernr."_s},
                                                  {u"TVERRSNITT"_s, u"Tverrsnitt"_s},
                                                  {u"KABELTYPE"_s, u"Kabeltype"_s},
                                                  {u"PLSNR"_s, u"PLS nr."_s},
                                                  {u"IR_NR"_s, u"IR"_s},
                                                  {u"PLSUTGANG"_s, u"Modul"_s},
                                                  {u"SORTERING"_s, u"Sortering"_s},
                                                  {u"TYPENR"_s, u"Tilknytning"_s},
                                                  {u"SORTERNR"_s, u"Sort.nr."_s},
                                                  {u"KLEMTYPE"_s, u"Funksjon"_s},
                                                  {u"UTSTYRNR"_s, u"Utstyrnr."_s},
                                                  {u"UTSTYRDEL"_s, u"Utstyrdel"_s}};
    QList<table::TableModel::Column> columns;
    for (int i = 0; i < kabel.fieldCount(); ++i) {
        const QString name = kabel.field(i).name();
        // A field without an entry in captions is headed by its own field name, so a new field in
        // KABEL shows up without a change here.
        columns.append({name, captions.value(name, name), name == u"TYPENR"_s ? 96 : 0});
    }
    m_grid = new TableGrid(kabel, columns, this);
    m_grid->setObjectName(u"DBGrid1"_s);
    const table::TableModel* model = m_grid->tableModel();
    // These three columns are painted by a delegate instead of showing the plain field text.
    // Delegates are bound to logical columns, so each stays with its field when the header
    // sections are moved.
    const std::pair<QString, CableCellDelegate::Cell> drawn[] = {
        {u"KOMPNR"_s, CableCellDelegate::Cell::CabinetMark},
        {u"KLEMME"_s, CableCellDelegate::Cell::ComponentMark},
        {u"TYPENR"_s, CableCellDelegate::Cell::Wiring}};
    for (const auto& [field, cell] : drawn)
        m_grid->setItemDelegateForColumn(model->columnOf(field),
                                         new CableCellDelegate(cell, kabel.field(field).index(), m_grid));
}

// The window lives on the stack and showModal() holds the call until it is closed, so it is gone
// again when this returns.
void TKabelForm::open(TDataFiler& module, QWidget* parent)
{
    TKabelForm window(module, parent);
    window.showModal();
}

// Filters KABEL on UTSTYRNR before the window is made, so the first rows shown are already the
// right ones. If the table cannot be opened or the filter is refused, no window appears.
void TKabelForm::openForEquipment(TDataFiler& module, double number, const QString& component,
                                  QWidget* parent)
{
    Table& kabel = module.KabelTable;
    // The window would open the table by itself, but the filter has to be set before that, so the
    // table must be open here.
    if (!kabel.isOpen() && !tableops::openTable(kabel))
        return;
    if (!tableops::filterTable(kabel, filtervalue::equalsNumber(u"UTSTYRNR"_s, number)))
        return;
    {
        // The inner scope destroys the window before the filter is switched off below, so its
        // slots no longer run when the table's view changes.
        TKabelForm window(module, parent);
        window.setWindowTitle(u"Kabel-forbindelse på utstyr "_s + filtervalue::number(number) + u", "_s +
                              component);
        window.showModal();
    }
    // Runs whatever filter button was pressed inside the window, so a filter chosen there is
    // switched off as well.
    tableops::attempt(kabel, u"Kan ikke fjerne filteret"_s, [&] { kabel.setFiltered(false); });
}

// The openers keep a reference to the module, so it must live as long as they can be called.
// Installing again replaces the earlier pair.
void TKabelForm::install(TDataFiler& module)
{
    WindowOpeners& o = windowOpeners();
    o.cableRegister = [&module](QWidget* parent) { open(module, parent); };
    o.cableRegisterForEquipment = [&module](double number, const QString& component, QWidget* parent) {
        openForEquipment(module, number, component, parent);
    };
}

// The order is applied here and not in the constructor. rowChanged() is called outright so that
// the status line is filled even if sorting sends no signal, as when the table is still closed and
// applyOrder() returns at once.
void TKabelForm::FormShow()
{
    Table& kabel = module().KabelTable;
    if (!kabel.isOpen())
        tableops::openTable(kabel);
    applyOrder();
    rowChanged();
}

// Returns true for the keys it has handled and false for the rest, which leaves those to the
// caller. Only Alt is tested with F7: Shift+F7 opens the search dialog just as F7 does, and
// Ctrl+Alt+F7 finds the next match.
bool TKabelForm::handleKey(QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_F7:
        if (event.modifiers() & Qt::AltModifier)
            findNext();
        else
            LetClick();
        return true;
    case Qt::Key_F8:
        PrintKnappClick();
        return true;
    default:
        return false;
    }
}

// Brings the status line, and the panel if it is shown, in step with the current row. It must cope
// with a closed table, since stateChanged also leads here.
void TKabelForm::rowChanged()
{
    Table& kabel = module().KabelTable;
    m_status->setText(kabel.isOpen() ? cables::statusLine(kabel) : u"** ingenting **"_s);
    // isVisible() is also false while the window itself is not yet shown, which spares refreshes
    // during construction.
    if (m_panel->isVisible())
        m_panel->refresh();
}

// Puts the columns in the order cableColumns() gives for the chosen sort. It fills the places from
// the left, so a column once placed is not disturbed by later moves. With columns A B C and the
// wanted order C A B, the first step moves C from 2 to 0 and gives C A B; the next two steps find
// A at 1 and B at 2 already.
void TKabelForm::arrangeColumns()
{
    Table& kabel = module().KabelTable;
    QStringList fields;
    for (int i = 0; i < kabel.fieldCount(); ++i)
        fields << kabel.field(i).name();
    QHeaderView* header = m_grid->horizontalHeader();
    const QStringList order = cables::cableColumns(m_order.sort, fields);
    for (int visual = 0; visual < order.size(); ++visual) {
        // A field the grid has no column for gives a negative number and is passed over.
        // moveSection() wants visual positions, so the logical number is translated anew in each
        // round, after the moves before it.
        const int logical = m_grid->tableModel()->columnOf(order.at(visual));
        if (logical >= 0)
            header->moveSection(header->visualIndex(logical), visual);
    }
}

// Carries m_order over to the table and the grid; the sort, range and print handlers come through
// here after changing or needing it. With a closed table nothing happens, but m_order keeps its
// values for the next call.
void TKabelForm::applyOrder()
{
    Table& kabel = module().KabelTable;
    if (!kabel.isOpen())
        return;
    // Painting is held back until both the rows and the columns are in place, so the half-sorted
    // grid is not seen. Every path below has to reach the line that turns it on again.
    m_grid->setUpdatesEnabled(false);
    tableops::attempt(kabel, u"Kan ikke sortere tabellen"_s,
                      [&] { cables::applyCableOrder(kabel, m_order); });
    // The result of attempt() is not asked for, so the columns follow m_order.sort even when
    // sorting the rows failed.
    arrangeColumns();
    m_grid->setUpdatesEnabled(true);
}

// Changes the sort alone; the low and high bounds and the range switch stay as they were.
void TKabelForm::sortClick(CableSort sort)
{
    m_order.sort = sort;
    applyOrder();
}

// Keeps the switch apart from the bounds, so the range can be turned off and on again without
// choosing its ends anew. The print dialog also looks at this switch.
void TKabelForm::SortKnappClick(bool on)
{
    m_order.rangeOn = on;
    applyOrder();
}

// Takes the low end of the range from the current row, as SluttKnappClick() does with the high
// end. Without a current row there are no values to read, and the old bound is kept.
void TKabelForm::StartKnappClick()
{
    Table& kabel = module().KabelTable;
    if (!kabel.isOpen() || kabel.currentRow() < 0)
        return;
    m_order.low = cables::boundsOfCurrentRow(kabel);
    applyOrder();
}

void TKabelForm::SluttKnappClick()
{
    Table& kabel = module().KabelTable;
    if (!kabel.isOpen() || kabel.currentRow() < 0)
        return;
    m_order.high = cables::boundsOfCurrentRow(kabel);
    applyOrder();
}

// Empties both ends of the range but leaves the sort and the range switch, so SortKnapp stays as
// it was.
void TKabelForm::FulltFilterKnappClick()
{
    m_order.low = {};
    m_order.high = {};
    applyOrder();
}

// Rekeys the rows of the table. A row being edited is saved first, and a refused save stops the
// work with the edit still open. The condition reads from the left, so saveRecord() is called only
// on an open table in edit mode.
void TKabelForm::ResortKnappClick()
{
    Table& kabel = module().KabelTable;
    if (!kabel.isOpen() || (kabel.isEditing() && !tableops::saveRecord(kabel)))
        return;
    const WaitCursor wait;
    m_grid->setUpdatesEnabled(false);
    tableops::attempt(kabel, u"Kan ikke sortere tabellen på nytt"_s, [&] { cables::rekeyCables(kabel); });
    m_grid->setUpdatesEnabled(true);
}

// Only passes the choice on to the rules; no row is re-sorted or rewritten by this method.
void TKabelForm::terminalOrderClick(bool byTerminalNumber)
{
    rules::setCableTerminalOrder(byTerminalNumber ? rules::TerminalOrder::TerminalNumber
                                                  : rules::TerminalOrder::TypeOrder);
}

// Reads KOMPNR from the current row and narrows the table to the connections of that component.
// Without a current row there is no component to go by, and the filter stays as it is.
// SpeedButton2Click() does the same with the cabinet in SKAPNR.
void TKabelForm::SpeedButton4Click()
{
    Table& kabel = module().KabelTable;
    if (kabel.isOpen() && kabel.currentRow() >= 0)
        tableops::filterTable(kabel, cables::componentConnectionsFilter(kabel.field(u"KOMPNR"_s).asString()));
}

void TKabelForm::SpeedButton2Click()
{
    Table& kabel = module().KabelTable;
    if (kabel.isOpen() && kabel.currentRow() >= 0)
        tableops::filterTable(kabel, cables::cabinetComponentsFilter(kabel.field(u"SKAPNR"_s).asString()));
}

// The filter takes nothing from the current row, so unlike the two handlers above it needs no row
// to stand on.
void TKabelForm::SpeedButton1Click()
{
    tableops::filterTable(module().KabelTable, cables::cabinetsFilter());
}

// Switches filtering off without touching m_order, so the sort order and range set by the other
// buttons remain.
void TKabelForm::SpeedButton3Click()
{
    Table& kabel = module().KabelTable;
    tableops::attempt(kabel, u"Kan ikke fjerne filteret"_s, [&] { kabel.setFiltered(false); });
}

// Adds a component in three stages: save the open edit, gather the library types and cabinet
// names, then run the dialog until a component is added, the user cancels or the table operation
// fails. Anything that fails before the dialog ends the method with nothing added.
void TKabelForm::ReleKnappClick()
{
    Table& kabel = module().KabelTable;
    if (!kabel.isOpen() || (kabel.isEditing() && !tableops::saveRecord(kabel)))
        return;
    QString error;
    // The library is asked for at each click, so the type list offered is not one kept by this
    // window.
    const std::optional<cables::ComponentLibrary> library =
        cables::readComponentLibrary(cables::componentLibraryPath(), &error);
    if (!library) {
        message(error, u"Komponentbibliotek"_s, QString(), MessageKind::Error);
        return;
    }
    QStringList cabinets;
    if (!tableops::attempt(kabel, u"Kan ikke lese skapene"_s,
                           [&] { cabinets = cables::cabinetNames(kabel); }))
        return;
    // Called once, before the loop. Inside the loop the dialog keeps its contents by itself
    // between attempts.
    m_komp->prepare(library->typeNames(), cabinets);
    // A refused number is shown and the dialog comes back with everything typed still in it.
    while (runDialog(*m_komp) == QDialog::Accepted) {
        cables::ComponentAdded added;
        const WaitCursor wait;
        m_grid->setUpdatesEnabled(false);
        // Two outcomes are kept apart: written is false when the table operation failed, while
        // added.ok() is false when the request was turned down. The refresh comes before the
        // bookmark is used, so the move to the new component's row is made in the refreshed view.
        const bool written = tableops::attempt(kabel, u"Kan ikke legge til komponenten"_s, [&] {
            added = cables::addComponent(kabel, *library, m_komp->request());
            if (added.ok()) {
                kabel.refresh();
                kabel.gotoBookmark(added.componentRow);
            }
        });
        m_grid->setUpdatesEnabled(true);
        // Leaves on success and on a table failure, for which attempt() was given its own text.
        // Only a request that was turned down goes on to the message and another round.
        if (!written || added.ok())
            return;
        message(added.error, u"Komponent"_s, QString(), MessageKind::Error);
    }
}

// Asks what to print. Returns false on cancel and then leaves *selection as the caller set it; on
// OK it is true for the range and false for the chosen component.
bool TKabelForm::askPrintSelection(bool* selection)
{
    QDialog dialog(this);
    dialog.setObjectName(u"UtskriftValg"_s);
    dialog.setWindowTitle(u"Utskrift"_s);
    auto* component = new QRadioButton(u"Valgt komponent og det som fører til den"_s, &dialog);
    component->setObjectName(u"KomponentValg"_s);
    auto* range = new QRadioButton(u"Utvalget (alle rader i sorteringen)"_s, &dialog);
    range->setObjectName(u"UtvalgValg"_s);
    component->setChecked(true);
    // The range can be chosen only while the range switch is on, so an answer of true implies
    // m_order.rangeOn.
    range->setEnabled(m_order.rangeOn);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(u"Skriv ut:"_s, &dialog));
    layout->addWidget(component);
    layout->addWidget(range);
    layout->addWidget(buttons);
    if (runDialog(dialog) != QDialog::Accepted)
        return false;
    *selection = range->isChecked();
    return true;
}

// Needs a current row, since the cabinet and component to print are read from it, and saves an
// open edit so the list is made from stored values.
void TKabelForm::PrintKnappClick()
{
    Table& kabel = module().KabelTable;
    if (!kabel.isOpen() || kabel.currentRow() < 0 || (kabel.isEditing() && !tableops::saveRecord(kabel)))
        return;
    bool selection = false;
    if (!askPrintSelection(&selection))
        return;
    // The order is applied before the request is built, so SKAPNR and KOMPNR come from the row
    // that is current after sorting, and the range is the one now in m_order.
    applyOrder();
    const cables::TerminalPrintRequest request{
        kabel.field(u"SKAPNR"_s).asString(), kabel.field(u"KOMPNR"_s).asString(), selection, m_order.rangeOn};
    const WaitCursor wait;
    guardedReport(kabel, u"Kan ikke skrive ut klemmelisten"_s,
                  [&] { cables::printTerminalList(kabel, request); });
}

// Handles three answers: cancel does nothing, FinnForste searches from the first record, and Neste
// steps on one record before searching. Without that step the search would begin at the row
// already found. If there is no next record, the search is dropped.
void TKabelForm::LetClick()
{
    const TLetForm::Result r = TLetForm::ask(this);
    if (r == TLetForm::Avbryt)
        return;
    m_findNext->setEnabled(true);
    if (r == TLetForm::Neste && !tableops::nextRecord(module().KabelTable))
        return;
    find(r == TLetForm::FinnForste);
}

// Repeats the last search without the dialog. The text comes from lastSearchText() and not from
// this window, so a text already held there can be used even before LetClick() has been run; with
// an empty text nothing happens.
void TKabelForm::findNext()
{
    if (lastSearchText().isEmpty())
        return;
    m_findNext->setEnabled(true);
    if (tableops::nextRecord(module().KabelTable))
        find(false);
}

// Runs the search for the last text. Callers that want the next match must already have moved off
// the current row.
void TKabelForm::find(bool fromFirst)
{
    Table& kabel = module().KabelTable;
    const WaitCursor wait;
    tableops::attempt(kabel, u"Kan ikke søke i tabellen"_s,
                      [&] { cables::searchCables(kabel, lastSearchText(), fromFirst); });
}

} // namespace tav
