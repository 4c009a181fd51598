/*
 * Shows the rows of KmTable in a grid and lets the user filter them, mark them as read, print them
 * and open the entry dialog. The static openers set the table's filter before the window is made,
 * and the filter buttons then go through applyFilter(), which combines their condition with
 * m_base. The filter belongs to the shared table and not to the window, so it outlives the window.
 * The entry dialog works on the same table, is made on first use and is closed before the list
 * finishes.
 */
#include "kilometerform.h"

#include "kilometerdata.h"
#include "kmutskrift.h"
#include "reiseform.h"

#include "core/appstate.h"
#include "core/messages.h"
#include "data/datafiler.h"
#include "data/filtervalues.h"
#include "data/rules/lastentry.h"
#include "data/rules/mileagerules.h"
#include "data/table/tableerror.h"
#include "data/table/tablemodel.h"
#include "data/tableoperations.h"
#include "widgets/aarform.h"
#include "widgets/buttonbar.h"
#include "widgets/laterwindow.h"
#include "widgets/tablegrid.h"
#include "widgets/tablenavigator.h"
#include "widgets/windowopeners.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tav {

using table::Table;

namespace {

// Passed to the base class and also used as the object name.
const QString kWindowName = u"KilometerForm"_s;

} // namespace

TKilometerForm::TKilometerForm(TDataFiler& module, QWidget* parent)
    : TableWindow(module, module.KmTable, kWindowName, parent)
{
    setObjectName(kWindowName);
    setWindowTitle(u"Kilometerliste"_s);
    m_grid = new TableGrid(module.KmTable, this);
    m_grid->setObjectName(u"DBGrid1"_s);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { entryDialog()->showNearList(this); });

    m_navigationBar = makeNavigationBar();
    m_filterBar = makeFilterBar();
    m_filterBar->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_navigationBar);
    layout->addWidget(m_filterBar);
    layout->addWidget(m_grid);
    // Must come after the layout is installed, since makeMenu() hangs the menu bar on layout().
    makeMenu();
    resize(1000, 600);
}

TKilometerForm::~TKilometerForm() = default;

QWidget* TKilometerForm::makeNavigationBar()
{
    QWidget* p = makeBar(this, u"NavigeringsPanel"_s);
    auto* navigator = new TableNavigator(module().KmTable, TableNavigator::All, p);
    navigator->setObjectName(u"DBNavigator1"_s);
    navigator->setHints(TableNavigator::keyHints());
    p->layout()->addWidget(navigator);

    QToolButton* b = barButton(p, u"PrintKnapp"_s, u"Utskrift"_s, u"Utskrift kilometerlister"_s);
    connect(b, &QToolButton::clicked, this, [this] { TKmUtskrift::open(module(), this); });
    b = barButton(p, u"DataKnapp"_s, u"Data"_s, u"Vis data-dialogboks og liste samtidig"_s, true);
    connect(b, &QToolButton::clicked, this, &TKilometerForm::DataKnappClick);
    b = barButton(p, u"SorterPanelKnapp"_s, u"Filter"_s, u"Filter knapperad "_s, true);
    // Follows toggled and not clicked, so the bar also reacts when the button's state is changed
    // from code.
    connect(b, &QToolButton::toggled, this, [this](bool on) { m_filterBar->setVisible(on); });
    b = barButton(p, u"AvlesKnapp"_s, u"Avlest"_s, u"Merk posten som avlest"_s);
    connect(b, &QToolButton::clicked, this, &TKilometerForm::AvlesKnappClick);
    b = barButton(p, u"AlleAvlestKnapp"_s, u"Alle avlest"_s, u"Merk alle postene i utvalget som avlest"_s);
    connect(b, &QToolButton::clicked, this, &TKilometerForm::markAllClick);
    connect(barButton(p, u"KalkisKnapp"_s, u"Kalkulator"_s, u"Kalkulator"_s), &QToolButton::clicked, this,
            [this] { openWindow(windowOpeners().calculator, this); });
    endBar(p);

    auto* picture = barButton(p, u"Image1"_s, u"≡"_s, u"Meny"_s);
    auto* menu = new QMenu(picture);
    menu->addAction(u"Info"_s, this, [this] { tableops::showTableInformation(module().KmTable); });
    menu->addAction(u"Frisk opp"_s, this, [this] { tableops::reopenTable(module().KmTable); });
    menu->addAction(u"Koble til database"_s, this,
                    [this] { tableops::connectTableToDatabase(module().KmTable); });
    QMenu* tools = menu->addMenu(u"Verktøy"_s);
    tools->addAction(u"Lukk tabell og vent ..."_s, this,
                     [this] { tableops::closeUntilOk(module().KmTable); });
    tools->addAction(u"Tøm hele tabellen"_s, this, [this] { tableops::emptyTable(module().KmTable); });
    menu->addAction(u"Oppsett"_s, this, [this] { openWindow(windowOpeners().settingsDialog, this); });
    picture->setMenu(menu);
    // The button has no action of its own; a press opens the menu at once.
    picture->setPopupMode(QToolButton::InstantPopup);
    return p;
}

QWidget* TKilometerForm::makeFilterBar()
{
    QWidget* p = makeBar(this, u"SorterPanel"_s);
    m_filters = new QButtonGroup(this);
    QToolButton* all = barButton(p, u"AlleSorter"_s, u"Alle"_s, u"Viser alle poster"_s, true);
    // Setting the check mark does not emit clicked, so showAll() is not run here and the filter
    // set by the opener stays in force.
    all->setChecked(true);
    connect(all, &QToolButton::clicked, this, &TKilometerForm::showAll);
    QToolButton* unread =
        barButton(p, u"IkkeAvlestsorter"_s, u"Ikke avlest"_s, u"Viser ikke avleste poster"_s, true);
    connect(unread, &QToolButton::clicked, this, &TKilometerForm::showUnread);
    QToolButton* read = barButton(p, u"Avlestsorter"_s, u"Avlest"_s, u"Viser kun avleste poster"_s, true);
    connect(read, &QToolButton::clicked, this, &TKilometerForm::showRead);
    m_year = barButton(p, u"AarKnapp"_s, appState().workingYear,
                       u"Vis kun dette året. Høgreklikk for å forandre året"_s, true);
    // A tool button emits clicked for the left button only, so the right press has to be caught in
    // eventFilter().
    m_year->installEventFilter(this);
    connect(m_year, &QToolButton::clicked, this, &TKilometerForm::showYear);
    // A button group is exclusive by default: choosing one filter releases the one before.
    // Clicking the filter already chosen still emits clicked and applies it again.
    for (QToolButton* b : {all, unread, read, m_year})
        m_filters->addButton(b);
    endBar(p);
    return p;
}

void TKilometerForm::makeMenu()
{
    auto* menuBar = new QMenuBar(this);
    QMenu* fil = menuBar->addMenu(u"&Fil"_s);
    fil->addAction(u"&Informasjon"_s, this, [this] { tableops::showTableInformation(module().KmTable); });
    fil->addAction(u"&Koble til database"_s, this,
                   [this] { tableops::connectTableToDatabase(module().KmTable); });
    fil->addAction(u"&Utskrift"_s, QKeySequence(Qt::Key_F8), this,
                   [this] { TKmUtskrift::open(module(), this); });
    fil->addSeparator();
    fil->addAction(u"&Avslutt"_s, this, &QDialog::close);
    QMenu* rediger = menuBar->addMenu(u"&Rediger"_s);
    rediger->addAction(u"&Kilometerdata"_s, this, [this] { entryDialog()->showNearList(this); });
    QMenu* vis = menuBar->addMenu(u"&Vis"_s);
    QAction* filterBar = vis->addAction(u"Filterknapperad"_s);
    filterBar->setCheckable(true);
    // triggered comes from the user's choice and not from setChecked(), so updating the ticks
    // below does not show or hide a bar.
    connect(filterBar, &QAction::triggered, this, [this](bool on) { m_filterBar->setVisible(on); });
    QAction* navigation = vis->addAction(u"Navigeringspanel"_s);
    navigation->setCheckable(true);
    connect(navigation, &QAction::triggered, this, [this](bool on) { m_navigationBar->setVisible(on); });
    // The ticks are read from the bars each time the menu opens, because the filter bar can also
    // be switched by its button.
    connect(vis, &QMenu::aboutToShow, this, [this, filterBar, navigation] {
        filterBar->setChecked(m_filterBar->isVisible());
        navigation->setChecked(m_navigationBar->isVisible());
    });
    QMenu* muligheter = menuBar->addMenu(u"&Muligheter"_s);
    muligheter->addAction(u"&Endre år"_s, this, [this] {
        TAarForm::chooseWorkingYear(this);
        // Only the caption follows the new year here; the rows change when the year filter is next
        // applied.
        m_year->setText(appState().workingYear);
    });
    muligheter->addAction(u"O&ppsett"_s, this, [this] { openWindow(windowOpeners().settingsDialog, this); });
    QMenu* hjelp = menuBar->addMenu(u"Hjelp"_s);
    hjelp->addAction(u"Om programmet"_s, this, [this] { openWindow(windowOpeners().aboutBox, this); });
    layout()->setMenuBar(menuBar);
}

void TKilometerForm::open(TDataFiler& module, QWidget* parent)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // A filter left on the table by an earlier openForProject() would otherwise hide trips. A
    // closed table is left alone here and opened in FormShow().
    if (module.KmTable.isOpen())
        tableops::attempt(module.KmTable, u"Kan ikke fjerne filteret"_s,
                          [&] { module.KmTable.setFiltered(false); });
    TKilometerForm window(module, parent);
    // The wait cursor goes before the modal window starts, or it would stay for as long as the
    // list is open.
    QGuiApplication::restoreOverrideCursor();
    window.showModal();
}

// Does nothing without an open project table that has a current row, or when KmTable cannot be
// opened or filtered.
void TKilometerForm::openForProject(TDataFiler& module, QWidget* parent)
{
    Table& project = module.ProsjektTable;
    if (!project.isOpen() || project.currentRow() < 0)
        return;
    const double number = project.field(u"PROSJEKTNR"_s).asFloat();
    if (!module.KmTable.isOpen() && !tableops::openTable(module.KmTable))
        return;
    const QString condition = filtervalue::equalsNumber(u"PROSJEKTNR"_s, number);
    if (!tableops::filterTable(module.KmTable, condition))
        return;
    // Set only once the filter has been accepted, so a failed opening leaves the last entry as it
    // was.
    rules::lastEntry().project = number;
    TKilometerForm window(module, parent);
    // The table is already filtered at this point; this makes the filter buttons narrow the
    // project's trips instead of replacing the condition.
    window.setBaseFilter(condition);
    window.setWindowTitle(u"Kilometerliste for prosjekt "_s + project.field(u"PROSJEKTNR"_s).asString() +
                          u" "_s + project.field(u"PROSNAVN"_s).asString());
    // Every row has the same project number under this filter, and the caption shows it. The
    // column is looked up by name, and a negative result means there is nothing to hide.
    const int column = window.grid()->tableModel()->columnOf(u"PROSJEKTNR"_s);
    if (column >= 0)
        window.grid()->setColumnHidden(column, true);
    window.showModal();
}

// The openers keep a reference to module, so it must live for as long as any of them can be
// called.
void TKilometerForm::install(TDataFiler& module)
{
    WindowOpeners& o = windowOpeners();
    o.mileageList = [&module](QWidget* parent) { open(module, parent); };
    o.mileageListForProject = [&module](QWidget* parent) { openForProject(module, parent); };
    o.mileagePrintout = [&module](QWidget* parent) { TKmUtskrift::open(module, parent); };
    o.travelClaims = [&module](QWidget* parent) { TReiseForm::open(module, parent); };
}

// Only remembers the condition; the table is not filtered until a filter button calls
// applyFilter().
void TKilometerForm::setBaseFilter(const QString& condition)
{
    m_base = condition;
}

TKilometerData* TKilometerForm::entryDialog()
{
    // The dialog gets this window as parent and is deleted with it, so m_entry stays valid for the
    // life of the list.
    if (!m_entry)
        m_entry = new TKilometerData(module(), this);
    return m_entry;
}

void TKilometerForm::FormShow()
{
    Table& km = module().KmTable;
    if (!km.isOpen())
        tableops::openTable(km);
    // The working year may have changed since the button was made, so its caption is read again.
    m_year->setText(appState().workingYear);
    m_grid->fitColumns();
    setWindowState(windowState() | Qt::WindowMaximized);
}

// Closing the entry dialog first lets its closeEvent() store the typed values and the window
// position before the list itself ends.
void TKilometerForm::done(int result)
{
    if (m_entry)
        m_entry->close();
    TableWindow::done(result);
}

// With base A and extra AVLEST=FALSE the condition becomes (A) AND (AVLEST=FALSE). The brackets
// keep each part whole if it has an OR of its own. With no extra the base stands alone, and with
// neither part filtering is switched off.
void TKilometerForm::applyFilter(const QString& extra)
{
    Table& km = module().KmTable;
    QString condition = extra;
    if (!m_base.isEmpty())
        condition = extra.isEmpty() ? m_base : u"("_s + m_base + u") AND ("_s + extra + u")"_s;
    if (condition.isEmpty())
        tableops::attempt(km, u"Kan ikke fjerne filteret"_s, [&] { km.setFiltered(false); });
    else
        tableops::filterTable(km, condition);
}

void TKilometerForm::showAll()
{
    applyFilter(QString());
}

void TKilometerForm::showUnread()
{
    applyFilter(u"AVLEST=FALSE"_s);
}

void TKilometerForm::showRead()
{
    applyFilter(u"AVLEST=TRUE"_s);
}

void TKilometerForm::showYear()
{
    // Both ends are included: for 2024 the range runs from 1 January to 31 December 2024.
    const int year = appState().workingYear.toInt();
    applyFilter(u"DATO>="_s + filtervalue::date(QDate(year, 1, 1)) + u" AND DATO<="_s +
                filtervalue::date(QDate(year, 12, 31)));
}

// The press is only observed here and still goes on to the button, so a left press ends in clicked
// and showYear() as usual.
bool TKilometerForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_year && event->type() == QEvent::MouseButtonPress)
        yearPress(static_cast<QMouseEvent*>(event)->button());
    return TableWindow::eventFilter(watched, event);
}

// A right press asks for the year first; any press shows the year in the caption.
void TKilometerForm::yearPress(Qt::MouseButton button)
{
    if (button == Qt::RightButton) {
        TAarForm::chooseWorkingYear(this);
        // A new year changes the rows at once only if the year filter is the active one; otherwise
        // just the caption changes.
        if (m_year->isChecked())
            showYear();
    }
    m_year->setText(appState().workingYear);
}

// Marks the current row only, and needs an open table with a row selected. The value is set and
// saved only if the record could be put in edit mode.
void TKilometerForm::AvlesKnappClick()
{
    Table& km = module().KmTable;
    if (!km.isOpen() || km.currentRow() < 0)
        return;
    if (tableops::editRecord(km)) {
        km.setValue(u"AVLEST"_s, true);
        tableops::saveRecord(km);
    }
}

void TKilometerForm::markAllClick()
{
    Table& km = module().KmTable;
    // The question is asked before the wait cursor is set, so the user answers it with the normal
    // pointer.
    if (!km.isOpen() || !askYesNo(u"Vil du sette alle som avlest"_s))
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    tableops::attempt(km, u"Kan ikke merke postene som avlest"_s, [&] { rules::markSelectionRead(km); });
    QGuiApplication::restoreOverrideCursor();
}

// Places the list above and the entry dialog in the lower right corner. On a 1366 x 768 area with
// a dialog frame of 500 x 300, the list gets 768 - 300 = 468 in height and the dialog goes to x =
// 1366 - 500 = 866, y = 468.
void TKilometerForm::DataKnappClick()
{
    TKilometerData* entry = entryDialog();
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1366, 768);
    // FormShow() maximizes the window, and that state has to be lifted before a geometry of its
    // own can apply.
    setWindowState(windowState() & ~Qt::WindowMaximized);
    // Shown before it is measured, because the frame size is known only for a shown window. Its
    // showEvent() also restores the stored position, so the move() below has to come later to win.
    entry->show();
    const int height = screen.height() - entry->frameGeometry().height();
    // The list is given at least 300 in height, however tall the dialog is.
    setGeometry(screen.left(), screen.top(), screen.width(), std::max(300, height));
    entry->move(screen.left() + screen.width() - entry->frameGeometry().width(), screen.top() + height);
}

} // namespace tav
