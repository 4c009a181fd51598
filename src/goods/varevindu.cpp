/*
 * Lets the user browse, filter, mark, price and print the withdrawal records in the module's
 * VareTable, which outlives the window. The static entry points set the list mode, filter and
 * caption on that table and then run one window modally through showAndRelease(). Actions inside
 * the window first commit the open grid cell, and those that need a stored record save it too, so
 * that values just typed count. Filtering, picking, marking and the toolbar's cost refresh end in
 * Summer(), which keeps the sum line in step with the table.
 */
#include "varevindu.h"

#include "core/appstate.h"
#include "core/erroractions.h"
#include "core/messages.h"
#include "core/settings.h"
#include "data/datafiler.h"
#include "data/rules/goodslookup.h"
#include "data/rules/lastentry.h"
#include "data/rules/productpick.h"
#include "data/rules/projectlistmodes.h"
#include "data/table/tableerror.h"
#include "data/tableoperations.h"
#include "goods/goodsprint.h"
#include "goods/withdrawalwork.h"
#include "toolbutton.h"
#include "vareuttakform.h"
#include "widgets/laterwindow.h"
#include "widgets/tablegrid.h"
#include "widgets/tablenavigator.h"
#include "widgets/windowopeners.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tav {

using goods::WithdrawalFilter;
using table::Table;

namespace {

const QString kWindowName = u"VAREUTTAK"_s;

// A button that also answers the right mouse button.
class RightClickButton : public QToolButton
{
public:
    using QToolButton::QToolButton;
    // Left empty, the right button is handled as on a plain QToolButton.
    std::function<void()> onRightClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A release outside the button cancels the action, the same way a left click is cancelled
        // by dragging off before letting go.
        if (event->button() == Qt::RightButton && onRightClick &&
            rect().contains(event->position().toPoint())) {
            onRightClick();
            return;
        }
        QToolButton::mouseReleaseEvent(event);
    }
};

// The window lives on the stack, so it is gone when this returns. prepare runs before showModal()
// so that filter, list mode and caption are in place when the window appears. The list mode
// belongs to the module, not the window, and is therefore set back to normal at the end.
void showAndRelease(TDataFiler& module, QWidget* parent, const std::function<void(TVareVindu&)>& prepare)
{
    TVareVindu window(module, parent);
    prepare(window);
    window.showModal();
    window.setWindowTitle(u"Vareuttak"_s);
    rules::SetVareListeNormal(module);
}

} // namespace

TVareVindu::TVareVindu(TDataFiler& module, QWidget* parent)
    : TableWindow(module, module.VareTable, kWindowName, parent), m_module(module)
{
    setObjectName(u"VareVindu"_s);
    setWindowTitle(u"Vareuttak"_s);
    Table& goods = m_module.VareTable;

    auto* menuBar = new QMenuBar(this);
    // Must come before buildToolPanel(), which hands m_popup to a button; the menu is created in
    // here.
    buildMenus(menuBar);

    m_grid = new TableGrid(goods, this);
    m_grid->setObjectName(u"VareGrid"_s);
    m_grid->setSortableTitles(
        {u"UTSTYRNR"_s, u"PROSJEKTNR"_s, u"SYSTEMNR"_s, u"DATO"_s, u"VARENR"_s, u"TIMETYPE2"_s});
    // Tied to the selection model the grid has now. Qt gives a view a new one when another model
    // is set, and this connection would not follow.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentColumnChanged, this,
            [this](const QModelIndex& now, const QModelIndex& before) {
                columnEntered(now.column(), before.column());
            });
    // A new row starts in the product number column, so that leaving it with a number typed lets
    // columnEntered() fill in the rest.
    connect(&goods, &Table::rowInserted, this, [this] { moveToColumn(u"VARENR"_s); });

    m_sumPanel = new QWidget(this);
    m_sumPanel->setObjectName(u"SumPanel"_s);
    auto* sumRow = new QHBoxLayout(m_sumPanel);
    sumRow->setContentsMargins(4, 2, 4, 2);
    m_sumLabel = new QLabel(m_sumPanel);
    m_sumLabel->setObjectName(u"SumLabel"_s);
    // A fixed-pitch font keeps the figures at the same width when they change.
    m_sumLabel->setFont(QFont(u"Courier New"_s, 9));
    sumRow->addWidget(m_sumLabel);
    m_sumPanel->hide();

    auto* bottom = new QHBoxLayout;
    auto* navigator = new TableNavigator(goods, TableNavigator::All, this);
    navigator->setObjectName(u"DBNavigator1"_s);
    navigator->setHints(TableNavigator::plainHints());
    // The navigator works on the table, not on the grid's cell editor, so the typed text has to
    // reach the record before a button acts on it.
    navigator->setBeforeAction([this] { m_grid->commitCell(); });
    bottom->addWidget(navigator);
    bottom->addStretch();
    auto* pick = new QPushButton(u"&Hent vare"_s, this);
    pick->setObjectName(u"HentVareKnapp"_s);
    connect(pick, &QPushButton::clicked, this, &TVareVindu::HentVare);
    bottom->addWidget(pick);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(buildToolPanel());
    layout->addWidget(buildFilterBar());
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_sumPanel);
    layout->addLayout(bottom);
    resize(900, 560);
}

TVareVindu::~TVareVindu() = default;

// bar must be a QMenuBar, since the cast is not checked. Besides the menu bar this creates the
// table popup, used by the toolbar and F10, and the print menu.
void TVareVindu::buildMenus(QWidget* bar)
{
    auto* menus = static_cast<QMenuBar*>(bar);
    Table& goods = m_module.VareTable;
    QMenu* fil = menus->addMenu(u"&Fil"_s);
    fil->addAction(u"&Info"_s, this, [&goods] { tableops::showTableInformation(goods); });
    fil->addAction(u"&Frisk opp"_s, this, [&goods] { tableops::reopenTable(goods); });
    fil->addAction(u"Koble til database"_s, this, [&goods] { tableops::connectTableToDatabase(goods); });
    QMenu* print = fil->addMenu(u"&Utskrift ..."_s);
    print->addAction(u"Vareliste med priser"_s, this, [this] { printList(true); });
    print->addAction(u"Vareliste uten priser"_s, this, [this] { printList(false); });
    fil->addSeparator();
    fil->addAction(u"&Avslutt"_s, this, &QDialog::reject);
    QMenu* options = menus->addMenu(u"&Muligheter"_s);
    options->addAction(u"Bruker oppsett"_s, this,
                       [this] { openWindow(windowOpeners().settingsDialog, this); });
    QMenu* help = menus->addMenu(u"&Hjelp"_s);
    help->addAction(u"Om programmet ..."_s, this, [this] { openWindow(windowOpeners().aboutBox, this); });

    m_popup = new QMenu(this);
    m_popup->addAction(u"&Info"_s, this, [&goods] { tableops::showTableInformation(goods); });
    m_popup->addAction(u"&Frisk opp"_s, this, [&goods] { tableops::reopenTable(goods); });
    m_popup->addAction(u"&Koble til database"_s, this, [&goods] { tableops::connectTableToDatabase(goods); });
    m_readOnly = m_popup->addAction(u"&Skrivebeskyttet"_s, this, [this] { reopen(tableops::ReadOnlyMode); });
    m_exclusive = m_popup->addAction(u"&Eksklusiv"_s, this, [this] { reopen(tableops::ExclusiveMode); });
    m_closed = m_popup->addAction(u"&Lukk tabell"_s, this, [this] { reopen(tableops::ToggleMode); });
    // A checkable action flips its mark before it sends triggered, so reopen() reads the state the
    // user asked for, not the one before.
    for (QAction* a : {m_readOnly, m_exclusive, m_closed})
        a->setCheckable(true);

    m_printMenu = new QMenu(this);
    m_printMenu->addAction(u"Utskrift av vareliste &med kostpris"_s, this, [this] { printList(true); });
    m_printMenu->addAction(u"Utskrift av &vareliste"_s, this, [this] { printList(false); });
}

// Opens the table in the mode chosen in the popup. Read-only and exclusive exclude each other
// here: ticking one clears the other, and unticking either opens the table for ordinary reading
// and writing. The toggle mode goes straight to openTableInMode().
void TVareVindu::reopen(int mode)
{
    Table& goods = m_module.VareTable;
    if (mode == tableops::ToggleMode) {
        tableops::openTableInMode(goods, mode);
    } else {
        const bool on = (mode == tableops::ReadOnlyMode ? m_readOnly : m_exclusive)->isChecked();
        const int open = on ? mode : tableops::ReadWriteMode;
        (mode == tableops::ReadOnlyMode ? m_exclusive : m_readOnly)->setChecked(false);
        if (!tableops::openTableInMode(goods, open))
            m_closed->setChecked(true);
    }
    // The marks are finally taken from the table itself, so they show what was really opened even
    // if the request failed. setChecked() does not send triggered, so this does not start reopen()
    // again.
    m_readOnly->setChecked(goods.isOpen() && goods.isReadOnly());
    m_exclusive->setChecked(goods.isOpen() && goods.isExclusive());
    m_closed->setChecked(!goods.isOpen());
}

QWidget* TVareVindu::buildToolPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(u"ToolPanel"_s);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    QToolButton* picture = goodsToolButton(panel, u"Image1"_s, u"Tabell"_s, u"Tabell"_s);
    picture->setMenu(m_popup);
    picture->setPopupMode(QToolButton::InstantPopup);
    row->addWidget(picture);

    // The members are named after the columns they hide, the captions after what stays: the button
    // "Prosjekt" hides the equipment columns, and "Utstyr" hides the project columns.
    m_hideEquipment =
        goodsToolButton(panel, u"SkjulUtstyrKnapp"_s, u"Prosjekt"_s, u"Skjul utstyrskolonnene"_s);
    m_hideProject =
        goodsToolButton(panel, u"SkjulProsjektKnapp"_s, u"Utstyr"_s, u"Skjul prosjektkolonnene"_s);
    // A button group is exclusive by default, so checking one mode releases the other. Neither is
    // checked at the start, which fits the list of all goods.
    auto* modes = new QButtonGroup(panel);
    for (QToolButton* b : {m_hideEquipment, m_hideProject}) {
        b->setCheckable(true);
        modes->addButton(b);
        row->addWidget(b);
    }
    // Connected to clicked and not toggled, so the entry points can check a button without running
    // the rule a second time.
    connect(m_hideEquipment, &QToolButton::clicked, this, [this] { rules::SetVareListeProsjekt(m_module); });
    connect(m_hideProject, &QToolButton::clicked, this, [this] { rules::SetVareListeUtstyr(m_module); });

    QToolButton* filters = goodsToolButton(panel, u"FilterKnapp"_s, u"Filter"_s, u"Filter knapperad"_s);
    filters->setCheckable(true);
    // The bar is looked up when the button is toggled, not now; buildFilterBar() runs after this
    // method.
    connect(filters, &QToolButton::toggled, this, [this](bool on) { m_filterBar->setVisible(on); });
    row->addWidget(filters);
    QToolButton* sums = goodsToolButton(panel, u"SumKnapp"_s, u"Sum"_s, u"Vis summer"_s);
    sums->setCheckable(true);
    connect(sums, &QToolButton::toggled, this, &TVareVindu::setSumVisible);
    row->addWidget(sums);

    auto* read = new RightClickButton(panel);
    read->setObjectName(u"AvlestKnapp"_s);
    read->setText(u"Avlest"_s);
    read->setToolTip(u"Merk varen(e) som avlest.  Høgre mustast: Merker alle varer som avlest."_s);
    read->setAutoRaise(true);
    // clicked comes from the left button only, so one press marks either by this path or by
    // onRightClick, not both.
    connect(read, &QToolButton::clicked, this, [this] { markRead(false); });
    read->onRightClick = [this] { markRead(true); };
    row->addWidget(read);
    QToolButton* costs = goodsToolButton(panel, u"KostprisKnapp"_s, u"Kostpriser"_s,
                                         u"Oppdater kostpriser i vareuttak i fra gjeldende vareregister"_s);
    connect(costs, &QToolButton::clicked, this, &TVareVindu::refreshCostPrices);
    row->addWidget(costs);
    QToolButton* print = goodsToolButton(panel, u"PrintKnapp"_s, u"Skriv ut"_s, u"Skriv ut"_s);
    // The position of a top-level window is in screen coordinates, which popup() expects; the
    // fixed offset places the menu relative to the window's corner.
    connect(print, &QToolButton::clicked, this, [this] { m_printMenu->popup(pos() + QPoint(580, 70)); });
    row->addWidget(print);
    QToolButton* calculator = goodsToolButton(panel, u"KalkisKnapp"_s, u"Kalkulator"_s, u"Kalkulator"_s);
    connect(calculator, &QToolButton::clicked, this,
            [this] { openWindow(windowOpeners().calculator, this); });
    row->addWidget(calculator);
    row->addStretch();
    return panel;
}

// Builds one button for each row of the table below. The enum value doubles as the id in the
// button group, which is how filterButton() finds a button again, so a new filter needs a row here
// and a case in withdrawalFilter().
QWidget* TVareVindu::buildFilterBar()
{
    m_filterBar = new QWidget(this);
    m_filterBar->setObjectName(u"Sorterpanel"_s);
    auto* row = new QHBoxLayout(m_filterBar);
    row->setContentsMargins(0, 0, 0, 0);
    m_filters = new QButtonGroup(m_filterBar);
    m_filters->setExclusive(true);
    // An empty colour leaves the button in the normal style.
    const struct
    {
        WithdrawalFilter button;
        QString text, hint, colour;
    } buttons[] = {
        {WithdrawalFilter::Off, u"Av"_s, u"Filter AV"_s, QString()},
        {WithdrawalFilter::UnreadOnProject, u"Ikke avlest"_s, u"Filtrer etter ikke avleste poster"_s,
         u"#ffff80"_s},
        {WithdrawalFilter::ReadOnProject, u"Avlest"_s, u"Filtrer etter avleste poster"_s, u"#80ff80"_s},
        {WithdrawalFilter::UnreadExtrasOnProject, u"Tillegg"_s, u"Filtrer etter ikke avleste tillegg"_s,
         QString()},
        {WithdrawalFilter::ReadExtrasOnProject, u"Anført"_s, u"Filtrer etter avleste tillegg"_s, QString()},
        {WithdrawalFilter::Project, u"Prosjekt"_s, u"Filtrer etter prosjekt"_s, QString()},
        {WithdrawalFilter::ProjectPart, u"Del"_s, u"Filtrer på ordre/prosjektdel"_s, QString()},
        {WithdrawalFilter::Equipment, u"Utstyr"_s, u"Filtrer etter utstyr"_s, QString()},
        {WithdrawalFilter::Department, u"Avdeling"_s, u"Filtrer etter avdeling"_s, QString()},
        {WithdrawalFilter::Date, u"Dato"_s, u"Filtrer på  dato"_s, QString()},
        {WithdrawalFilter::ProductNumber, u"#"_s,
         u"Filtrer etter varenr.  Høgreklikk for å kombinere med et annet filter."_s, QString()},
        {WithdrawalFilter::Unpriced, u"&?"_s, u"Vis kun varer uten pris eller varenummer"_s, QString()},
    };
    for (const auto& b : buttons) {
        auto* button = new RightClickButton(m_filterBar);
        button->setObjectName(u"Filter"_s + QString::number(int(b.button)));
        button->setText(b.text);
        button->setToolTip(b.hint);
        button->setCheckable(true);
        button->setAutoRaise(true);
        if (!b.colour.isEmpty())
            button->setStyleSheet(u"QToolButton { background: %1; }"_s.arg(b.colour));
        if (b.button == WithdrawalFilter::ProductNumber)
            button->onRightClick = [this] { combineProductNumber(); };
        m_filters->addButton(button, int(b.button));
        // The filter is copied into the lambda, because b refers to the local array, which is gone
        // by the time the button is clicked.
        connect(button, &QToolButton::clicked, this, [this, which = b.button] { applyFilter(which); });
        row->addWidget(button);
    }
    m_filters->button(int(WithdrawalFilter::Off))->setChecked(true);
    row->addStretch();
    m_filterBar->hide();
    return m_filterBar;
}

// The group returns null for an id without a button, and the callers here use the result
// unchecked, so pass only filters that have a row in buildFilterBar().
QAbstractButton* TVareVindu::filterButton(WithdrawalFilter button) const
{
    return m_filters->button(int(button));
}

// Filters on values from the current record, which is why the cell is committed and the record
// saved before they are read. If the save or the filter fails, the caption and the sum line stay
// as they were.
void TVareVindu::applyFilter(WithdrawalFilter button)
{
    Table& goods = m_module.VareTable;
    m_grid->commitCell();
    if (!tableops::saveRecord(goods))
        return;
    // On a record with project 12, UnreadOnProject gives "PROSJEKTNR=12 AND AVLEST=FALSE".
    const goods::FilterChoice choice = goods::withdrawalFilter(button, goods::currentWithdrawalValues(goods));
    // Off carries no filter text, so filtering is switched off instead of setting an empty filter.
    const bool applied = choice.filtered ? tableops::filterTable(goods, choice.filter)
                                         : tableops::attempt(goods, u"Ingenting å filtrere"_s,
                                                             [&] { goods.setFiltered(false); });
    if (!applied)
        return;
    // Needed when the call does not come from a click on the button. setChecked() does not send
    // clicked, so the filter is not applied twice.
    filterButton(button)->setChecked(true);
    setWindowTitle(choice.caption);
    Summer();
}

// Narrows the present filter to the current record's product number, keeping the conditions
// already set.
void TVareVindu::combineProductNumber()
{
    Table& goods = m_module.VareTable;
    m_grid->commitCell();
    if (!tableops::saveRecord(goods))
        return;
    const goods::WithdrawalValues values = goods::currentWithdrawalValues(goods);
    // The filter text counts only while filtering is on. Otherwise an empty text is passed, and
    // withProductNumber() falls back to the plain product number filter.
    const goods::FilterChoice choice = goods::withProductNumber(
        goods.isFiltered() ? goods.filter() : QString(), windowTitle(), values.productNumber);
    if (!tableops::filterTable(goods, choice.filter))
        return;
    // A right click does not check the button by itself. In the exclusive group this also releases
    // the previous filter's button.
    filterButton(WithdrawalFilter::ProductNumber)->setChecked(true);
    setWindowTitle(choice.caption);
    Summer();
}

// Opens the table if it is closed, then brings the popup's marks and the sum line in line with it.
void TVareVindu::FormShow()
{
    Table& goods = m_module.VareTable;
    if (!goods.isOpen())
        tableops::openTable(goods);
    m_readOnly->setChecked(goods.isOpen() && goods.isReadOnly());
    m_exclusive->setChecked(goods.isOpen() && goods.isExclusive());
    m_closed->setChecked(!goods.isOpen());
    Summer();
    // When started for the register alone, the program ends as soon as the register is closed. The
    // check on closing keeps this from starting during shutdown.
    if (appState().commandLine.productRegisterOnly && !appState().closing) {
        // Queued, so this window is on the screen under the register first.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Returns only when the modal register is closed, so the quit below waits for the
                // user.
                TVareUttakForm::PickProduct(m_module, rules::PickMode::Browse, true, this);
                quitProgram();
            },
            Qt::QueuedConnection);
    }
}

// Returns true for a key that was dealt with here. F8 and F9 compare the modifiers, so
// combinations such as Ctrl+F8 are left alone.
bool TVareVindu::handleKey(QKeyEvent& event)
{
    const bool plain = event.modifiers() == Qt::NoModifier;
    switch (event.key()) {
    case Qt::Key_F8:
        if (plain)
            printList(true);
        return plain;
    case Qt::Key_F9:
        // Must be tested before the plain key, as Shift+F9 refreshes cost prices while F9 alone
        // picks a product.
        if (event.modifiers() == Qt::ShiftModifier) {
            m_grid->commitCell();
            rules::OppdaterKostPris(m_module);
            return true;
        }
        if (plain)
            HentVare();
        return plain;
    case Qt::Key_F10:
        m_popup->popup(mapToGlobal(QPoint(36, 36)));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // While a cell is being edited, Enter belongs to the editor and is passed on. The
        // modifiers are not checked, so Enter on the keypad works as well.
        if (m_grid->hasFocus() && !m_grid->isEditingCell()) {
            moveToColumn(u"ANTALL"_s);
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Runs on each change of column but acts only while the record is being edited, so that moving
// about in the grid does not alter records.
void TVareVindu::columnEntered(int column, int previous)
{
    if (column == previous || !m_module.VareTable.isEditing())
        return;
    // The rule reads the record, so the product number just typed must be moved there first.
    m_grid->commitCell();
    // The jump changes the column and so calls this method again from within. If the rule succeeds
    // again, ANTALL is already current, nothing is signalled, and the chain stops.
    if (rules::fillWithdrawalFromProduct(m_module))
        moveToColumn(u"ANTALL"_s);
}

// Keeps the current row. Does nothing if the grid has no such column or no row is current, as in
// an empty table.
void TVareVindu::moveToColumn(const QString& field)
{
    const int column = m_grid->tableModel()->columnOf(field);
    const QModelIndex current = m_grid->currentIndex();
    if (column < 0 || !current.isValid())
        return;
    m_grid->setCurrentIndex(m_grid->model()->index(current.row(), column));
}

// An unfinished record is saved first, and if that fails the register is not opened. The register
// window is kept for the next pick.
void TVareVindu::HentVare()
{
    m_grid->commitCell();
    if (!tableops::saveRecord(m_module.VareTable))
        return;
    TVareUttakForm::PickProduct(m_module, rules::PickMode::Withdrawal, false, this);
    Summer();
}

// Skips the count while nobody can see it. isVisible() is also false while the window itself is
// hidden, even if the panel is switched on.
void TVareVindu::Summer()
{
    if (!m_sumPanel->isVisible())
        return;
    m_sumLabel->setText(goods::sumLineText(goods::sumWithdrawals(m_module.VareTable)));
}

// The panel must be shown first, because Summer() returns at once while it is hidden.
void TVareVindu::setSumVisible(bool on)
{
    m_sumPanel->setVisible(on);
    Summer();
}

// The text of the last count: empty until the first one, and not brought up to date while the
// panel is hidden.
QString TVareVindu::sumText() const
{
    return m_sumLabel->text();
}

void TVareVindu::markRead(bool all)
{
    m_grid->commitCell();
    if (all)
        goods::markAllRead(m_module.VareTable);
    else
        goods::markRead(m_module.VareTable);
    Summer();
}

// The toolbar's way to new cost prices. Shift+F9 calls rules::OppdaterKostPris() instead, so a
// change here does not reach the key.
void TVareVindu::refreshCostPrices()
{
    m_grid->commitCell();
    goods::refreshCostPrices(m_module);
    Summer();
}

// Prints only when the current record could be saved, so the list does not differ from the screen.
// The window title goes along, and with it the description of the active filter.
void TVareVindu::printList(bool withPrices)
{
    m_grid->commitCell();
    if (tableops::saveRecord(m_module.VareTable))
        goods::printWithdrawalList(m_module.VareTable, windowTitle(), withPrices);
}

void TVareVindu::ShowGoodsForProject(TDataFiler& module, QWidget* parent)
{
    showAndRelease(module, parent, [&module](TVareVindu& w) {
        rules::SetVareListeProsjekt(module);
        Table& project = module.ProsjektTable;
        const double number = project.isOpen() ? project.field(u"PROSJEKTNR"_s).asFloat() : 0;
        // Only the project is filled in, because the Project filter reads no other value.
        goods::WithdrawalValues values;
        values.project = number;
        tableops::filterTable(module.VareTable,
                              goods::withdrawalFilter(WithdrawalFilter::Project, values).filter);
        // Kept in the shared last entry, which outlives this window.
        rules::lastEntry().project = number;
        // Only marks the button; the list mode itself was set at the top of this function.
        w.m_hideEquipment->setChecked(true);
        w.setWindowTitle(u"Varer for prosjekt "_s + project.field(u"PROSJEKTNR"_s).asString() + u" "_s +
                         project.field(u"PROSNAVN"_s).asString());
    });
}

// The same course as for a project, with the equipment number as filter and last entry.
void TVareVindu::ShowGoodsForEquipment(TDataFiler& module, QWidget* parent)
{
    showAndRelease(module, parent, [&module](TVareVindu& w) {
        rules::SetVareListeUtstyr(module);
        Table& equipment = module.Utstyrtable;
        const double number = equipment.isOpen() ? equipment.field(u"UTSTYRNR"_s).asFloat() : 0;
        goods::WithdrawalValues values;
        values.equipment = number;
        tableops::filterTable(module.VareTable,
                              goods::withdrawalFilter(WithdrawalFilter::Equipment, values).filter);
        rules::lastEntry().equipment = number;
        w.m_hideProject->setChecked(true);
        w.setWindowTitle(u"Varer for utstyr "_s + equipment.field(u"UTSTYRNR"_s).asString() + u" "_s +
                         equipment.field(u"KOMPONENT"_s).asString());
    });
}

// The table may still carry a filter from an earlier use, so it is lifted here. A closed table is
// left for FormShow() to open.
void TVareVindu::ShowAllGoods(TDataFiler& module, QWidget* parent)
{
    showAndRelease(module, parent, [&module](TVareVindu&) {
        rules::SetVareListeNormal(module);
        Table& goods = module.VareTable;
        if (goods.isOpen())
            tableops::attempt(goods, u"Ingenting å filtrere"_s, [&] { goods.setFiltered(false); });
    });
}

// Goes straight to the register without creating a TVareVindu.
void TVareVindu::NewWithdrawalForEquipment(TDataFiler& module, QWidget* parent)
{
    rules::SetVareListeUtstyr(module);
    TVareUttakForm::PickProduct(module, rules::PickMode::Withdrawal, false, parent);
}

// The openers hold the module by reference, so it must live as long as they can be called. Calling
// this again replaces them.
void TVareVindu::install(TDataFiler& module)
{
    WindowOpeners& o = windowOpeners();
    o.goodsAll = [&module](QWidget* parent) { ShowAllGoods(module, parent); };
    o.goodsForProject = [&module](QWidget* parent) { ShowGoodsForProject(module, parent); };
    o.goodsForEquipment = [&module](QWidget* parent) { ShowGoodsForEquipment(module, parent); };
    o.newGoodsWithdrawalForEquipment = [&module](QWidget* parent) {
        NewWithdrawalForEquipment(module, parent);
    };
}

} // namespace tav
