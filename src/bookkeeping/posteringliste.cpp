/*
 * Presents the posting table in a grid window with a navigation bar, a filter bar and a menu, and
 * provides entry points that open it for all postings, one project or one piece of equipment.
 * Buttons, menu items and keys lead to shared handlers that work directly on the module's
 * PosteringTable, so filters, sort order and column visibility belong to that table and not to the
 * window. The filter buttons take values from the current row, get a condition and a title from
 * the bookkeeping functions and hand both to applyFilter. The title stays in m_title, from where
 * the printout and the result dialog read it. Other windows reach the entry points through
 * windowOpeners(), which install() has to fill in first.
 */
#include "posteringliste.h"

#include "kontoform.h"
#include "kontosaldoform.h"
#include "posteringdataform.h"
#include "postingfilters.h"
#include "postingprint.h"
#include "postingsearch.h"
#include "resultatdialog.h"

#include "core/appstate.h"
#include "core/searchtext.h"
#include "core/waitcursor.h"
#include "data/datafiler.h"
#include "data/filtervalues.h"
#include "data/rules/lastentry.h"
#include "data/rules/projectlistmodes.h"
#include "data/table/detachedcontrols.h"
#include "data/tableoperations.h"
#include "widgets/aarform.h"
#include "widgets/buttonbar.h"
#include "widgets/laterwindow.h"
#include "widgets/letform.h"
#include "widgets/reportguard.h"
#include "widgets/tablegrid.h"
#include "widgets/tablenavigator.h"
#include "widgets/tidsform.h"
#include "widgets/windowopeners.h"

#include <QDate>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tav {

using table::Table;

namespace {

// One constant serves the base class and the object name, so the two can't drift apart.
const QString kWindowName = u"PosteringListe"_s;

// Shows a list made for one entry point modally, and releases it.
void showList(TDataFiler& module, QWidget* parent, const QString& caption)
{
    // Declared outside the inner block because the window must outlive the wait cursor: the cursor
    // covers the construction and is gone before the user starts working in the modal list.
    std::unique_ptr<TPosteringListe> list;
    {
        WaitCursor wait;
        list = std::make_unique<TPosteringListe>(module, parent);
        // An empty caption keeps the title that the constructor has set.
        if (!caption.isEmpty())
            list->setWindowTitle(caption);
    }
    // The callers count on this not returning until the list is closed; ShowPostingsForProject
    // puts a hidden column back afterwards.
    list->showModal();
}

} // namespace

TPosteringListe::TPosteringListe(TDataFiler& module, QWidget* parent)
    : TableWindow(module, module.PosteringTable, kWindowName, parent)
{
    setObjectName(kWindowName);
    setWindowTitle(u"PosteringListe"_s);
    m_grid = new TableGrid(module.PosteringTable, this);
    m_grid->setObjectName(u"DBGrid1"_s);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &TPosteringListe::openEntry);
    m_grid->setSortableTitles({u"DATO"_s, u"PROSJEKTNR"_s, u"UTSTYRNR"_s, u"KONTOINN"_s, u"KONTOUT"_s,
                               u"NR"_s, u"NAVN"_s, u"REGNR"_s});

    m_navigationBar = makeNavigationBar();
    m_filterBar = makeFilterBar();
    // Starts hidden to agree with the Filter button, which starts unchecked. From then on the
    // button's toggled signal decides.
    m_filterBar->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Has to come after the layout is installed, since makeMenu fetches it through layout() to
    // attach the menu bar.
    makeMenu();
    layout->addWidget(m_navigationBar);
    layout->addWidget(m_filterBar);
    // The stretch factor of 1 gives the grid the spare height, while the bars keep their own.
    layout->addWidget(m_grid, 1);
    resize(1000, 600);
}

TPosteringListe::~TPosteringListe() = default;

QWidget* TPosteringListe::makeNavigationBar()
{
    QWidget* p = makeBar(this, u"NavigeringsPanel"_s);
    auto* navigator = new TableNavigator(module().PosteringTable, TableNavigator::All, p);
    navigator->setObjectName(u"DBNavigator1"_s);
    navigator->setHints(TableNavigator::keyHints());
    p->layout()->addWidget(navigator);

    connect(barButton(p, u"ResultatKnapp"_s, u"Resultat"_s, u"Summerer en eller flere kontoer"_s),
            &QToolButton::clicked, this, &TPosteringListe::showResult);
    m_panel = barButton(p, u"PanelKnapp"_s, u"Filter"_s, u"Filterknapperad"_s, true);
    // The button is what governs the filter bar: the menu item checks the button instead of
    // showing the bar itself, so the two stay in step. m_filterBar doesn't exist yet when this is
    // connected; the lambda reads it through this at the time of the toggle.
    connect(m_panel, &QToolButton::toggled, this, [this](bool on) { m_filterBar->setVisible(on); });
    connect(barButton(p, u"DataKnapp"_s, u"Data"_s, u"Postering data ved siden av listen"_s),
            &QToolButton::clicked, this, &TPosteringListe::DataKnappClick);
    connect(barButton(p, u"LetKnapp"_s, u"Let"_s, u"Let etter"_s), &QToolButton::clicked, this,
            [this] { search(true); });
    connect(barButton(p, u"KontoPlanKnapp"_s, u"Kontoplan"_s, u"Kontoplan"_s), &QToolButton::clicked, this,
            &TPosteringListe::showChartOfAccounts);
    // The object name tells which columns go away, the caption which ones the list is about: this
    // button drops the project information and shows equipment. The next button is the reverse.
    connect(barButton(p, u"ProsjektVekkKnapp"_s, u"Utstyr"_s, u"Ikke vis prosjektinformasjon i listen"_s),
            &QToolButton::clicked, this, [this] { rules::SetPosteringListeUtstyr(this->module()); });
    connect(barButton(p, u"UtstyrVekkKnapp"_s, u"Prosjekt"_s, u"Ikke vis utstyrinformasjon i listen"_s),
            &QToolButton::clicked, this, [this] { rules::SetPosteringListeProsjekt(this->module()); });
    connect(barButton(p, u"SpeedButton4"_s, u"Utskrift"_s, u"Utskrift av posteringliste"_s),
            &QToolButton::clicked, this, &TPosteringListe::printList);
    connect(barButton(p, u"SaldoKnapp"_s, u"Saldo"_s, u"Saldo for en konto"_s), &QToolButton::clicked, this,
            &TPosteringListe::showBalance);
    connect(barButton(p, u"SpeedButton6"_s, u"i dag"_s, u"Hopper til dagens dato."_s), &QToolButton::clicked,
            this, &TPosteringListe::todayClick);
    connect(barButton(p, u"KalkisKnapp"_s, u"Kalkulator"_s, u"Kalkulator"_s), &QToolButton::clicked, this,
            [this] { openWindow(windowOpeners().calculator, this); });
    endBar(p);
    return p;
}

QWidget* TPosteringListe::makeFilterBar()
{
    QWidget* p = makeBar(this, u"KnappPanel"_s);
    // Each row ties an object name, caption and hint to the member function run on a click, so
    // another plain filter button takes one more row here and its handler.
    const struct
    {
        const char16_t* name;
        const char16_t* text;
        const char16_t* hint;
        void (TPosteringListe::*click)();
    } buttons[] = {
        {u"NrKnapp", u"Alle", u"Ingen filtrering", &TPosteringListe::NrKnappClick},
        {u"DAtoKnapp", u"Dato", u"Filtrer etter dato", &TPosteringListe::DAtoKnappClick},
        {u"FirmaKnapp", u"Firma", u"Filtrer etter firma", &TPosteringListe::FirmaKnappClick},
        {u"SpeedButton5", u"Konto inn", u"Filtrer etter konto inn", &TPosteringListe::SpeedButton5Click},
        {u"SpeedButton1", u"Konto ut", u"Filtrer etter konto", &TPosteringListe::SpeedButton1Click},
        {u"SpeedButton2", u"Prosjekt", u"Filtrer på prosjekt", &TPosteringListe::SpeedButton2Click},
        {u"SpeedButton3", u"Prosjektdel", u"Filtrer på prosjektdel/ordre",
         &TPosteringListe::SpeedButton3Click},
    };
    for (const auto& b : buttons) {
        QToolButton* button =
            barButton(p, QString::fromUtf16(b.name), QString::fromUtf16(b.text), QString::fromUtf16(b.hint));
        connect(button, &QToolButton::clicked, this, b.click);
        // eventFilter recognises this button by the same object name. If the name is changed in
        // the table above, it must change here and there too, or a right click no longer opens the
        // period choice.
        if (button->objectName() == u"DAtoKnapp"_s)
            button->installEventFilter(this);
    }
    // The checked state is itself data: yearIfDown reads it to decide whether the other filters
    // are given the year. The caption shows the working year and is refreshed wherever that may
    // have changed.
    m_year = barButton(p, u"AarKnapp"_s, appState().workingYear,
                       u"Viser kun valgt år. Høyreklikk for å endre år."_s, true);
    // Connected to clicked and not to toggled, because clicked isn't emitted by setChecked().
    // DAtoKnappClick and showAllPostings can therefore release the button without running the year
    // filter.
    connect(m_year, &QToolButton::clicked, this, &TPosteringListe::AarKnappClick);
    m_year->installEventFilter(this);
    endBar(p);
    return p;
}

void TPosteringListe::makeMenu()
{
    auto* menuBar = new QMenuBar(this);
    // The cast holds because the constructor installs a QVBoxLayout before calling makeMenu.
    static_cast<QVBoxLayout*>(layout())->setMenuBar(menuBar);
    // The lambdas below capture this reference. It refers to the module's table and not to a local
    // object, so they stay valid after makeMenu returns, as long as the module lives.
    Table& postings = module().PosteringTable;

    QMenu* fil = menuBar->addMenu(u"&Fil"_s);
    fil->addAction(u"&Utskrift"_s, this, &TPosteringListe::printList);
    fil->addAction(u"Info"_s, this, [&postings] { tableops::showTableInformation(postings); });
    fil->addAction(u"Koble til database"_s, this,
                   [&postings] { tableops::connectTableToDatabase(postings); });
    fil->addSeparator();
    // QDialog::reject ends in done(), so leaving through the menu also closes the entry window.
    fil->addAction(u"&Avslutt"_s, this, &QDialog::reject);

    QMenu* rediger = menuBar->addMenu(u"&Rediger"_s);
    rediger->addAction(u"&Posteringsdata"_s, this, &TPosteringListe::openEntry);

    QMenu* let = menuBar->addMenu(u"&Let"_s);
    // The key names here are plain caption text and set no shortcut. handleKey acts on the keys,
    // so a changed key has to be changed in both places.
    let->addAction(u"Let etter ..              F7"_s, this, [this] { search(true); });
    let->addAction(u"Finn neste       Alt+F7"_s, this, [this] { search(false); });

    QMenu* vis = menuBar->addMenu(u"&Vis"_s);
    m_equipmentColumns = vis->addAction(u"Kolonner for Utstyr"_s, this,
                                        [this] { rules::SetPosteringListeUtstyr(this->module()); });
    m_projectColumns = vis->addAction(u"Kolonner for Prosjekt"_s, this,
                                      [this] { rules::SetPosteringListeProsjekt(this->module()); });
    QAction* navigation =
        vis->addAction(u"Navigeringspanel"_s, this, [this](bool on) { m_navigationBar->setVisible(on); });
    QAction* filters =
        vis->addAction(u"Filterknapperad"_s, this, [this](bool on) { m_panel->setChecked(on); });
    QAction* all = vis->addAction(u"&Alle poster"_s, this, &TPosteringListe::showAllPostings);
    // Being checkable is what makes the bool passed to the navigation and filter lambdas carry the
    // new state of the item.
    for (QAction* a : {m_equipmentColumns, m_projectColumns, navigation, filters, all})
        a->setCheckable(true);
    // The check marks are worked out anew whenever the menu opens, because columns, filter and
    // bars can also be changed by the buttons and by the static entry points.
    connect(vis, &QMenu::aboutToShow, this, [this, &postings, navigation, filters, all] {
        const auto visible = [&postings](const QString& name) {
            const table::Field* f = postings.findField(name);
            // A field the table doesn't have counts as not visible.
            return f && f->isVisible();
        };
        m_equipmentColumns->setChecked(visible(u"UTSTYRNR"_s));
        m_projectColumns->setChecked(visible(u"PROSJEKTNR"_s));
        // The mark means that no filter is in force. Choosing the item removes the filter whether
        // the mark was on or off, since showAllPostings takes no notice of the checked state.
        all->setChecked(!postings.isFiltered());
        navigation->setChecked(m_navigationBar->isVisible());
        filters->setChecked(m_filterBar->isVisible());
    });

    QMenu* tools = menuBar->addMenu(u"&Verktøy"_s);
    tools->addAction(u"Konto resultat"_s, this, &TPosteringListe::showResult);
    tools->addAction(u"&Kontoplan"_s, this, &TPosteringListe::showChartOfAccounts);
    tools->addAction(u"Konto saldo"_s, this, &TPosteringListe::showBalance);
    tools->addAction(u"&Brukeroppsett"_s, this, &TPosteringListe::showSettings);
}

// Brings the window in line with the table as it is now: opens the table if needed, sorts by date
// and fits the columns. If opening fails, sorting is skipped and the window still appears.
void TPosteringListe::FormShow()
{
    Table& postings = module().PosteringTable;
    if (!postings.isOpen())
        tableops::openTable(postings);
    // A list opened for one project or piece of equipment thus starts without a title although a
    // filter is set; showResult then falls back on the filter text.
    m_title.clear();
    m_year->setText(appState().workingYear);
    if (postings.isOpen())
        tableops::setIndex(postings, u"DATO"_s);
    m_grid->fitColumns();
    // OR-ing the flag in keeps the other window state flags.
    setWindowState(windowState() | Qt::WindowMaximized);
}

bool TPosteringListe::handleKey(QKeyEvent& event)
{
    // Qt marks the Enter key of the numeric pad with KeypadModifier. Without removing it,
    // Ctrl+Enter from the pad would fail the exact comparison below.
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    const int key = event.key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && mods == Qt::ControlModifier) {
        openEntry();
        return true;
    }
    if (key == Qt::Key_F7 && mods == Qt::NoModifier) {
        search(true);
        return true;
    }
    if (key == Qt::Key_F7 && mods == Qt::AltModifier) {
        search(false);
        return true;
    }
    if (key == Qt::Key_F12 && mods == Qt::NoModifier) {
        showSettings();
        return true;
    }
    // The comparisons above are exact, so a combination such as Ctrl+Shift+Enter also ends up in
    // the base class.
    return TableWindow::handleKey(event);
}

// Gives the year and date buttons a second function on the right mouse button. Returning true
// keeps the press from reaching the button; other events go on to the base class.
bool TPosteringListe::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        if (watched == m_year) {
            TAarForm::chooseWorkingYear(this);
            // Only the caption is renewed here. The year filter itself is applied by
            // AarKnappClick.
            m_year->setText(appState().workingYear);
            return true;
        }
        if (watched->objectName() == u"DAtoKnapp"_s) {
            // If choose() returns false, the filter and title stay as they are, but the press is
            // still consumed.
            if (TTidsForm::choose())
                applyFilter(appState().periodFilter,
                            bookkeeping::periodFilter(appState().periodFilter).title);
            return true;
        }
    }
    return TableWindow::eventFilter(watched, event);
}

// Supplies the year to the row-based filters: the working year while the year button is down,
// otherwise an empty string.
QString TPosteringListe::yearIfDown() const
{
    return m_year->isChecked() ? appState().workingYear : QString();
}

// The common last step of the filter buttons. The title is replaced in any case, while an empty
// condition leaves the table's filter untouched.
void TPosteringListe::applyFilter(const QString& condition, const QString& title)
{
    m_title = title;
    if (!condition.isEmpty())
        tableops::filterTable(module().PosteringTable, condition);
}

void TPosteringListe::NrKnappClick()
{
    Table& postings = module().PosteringTable;
    tableops::attempt(postings, u"Kan ikke fjerne filteret"_s, [&] { postings.setFiltered(false); });
    // Puts the year filter back if the year button is down, so "Alle" then means all postings of
    // the working year.
    AarKnappClick();
    // Must come last, since AarKnappClick sets a title in both of its branches.
    m_title.clear();
}

void TPosteringListe::DAtoKnappClick()
{
    // The period takes the place of the year, so the year button is released first; this doesn't
    // trigger AarKnappClick.
    m_year->setChecked(false);
    const bookkeeping::PostingFilter f = bookkeeping::periodFilter(appState().periodFilter);
    applyFilter(f.condition, f.title);
}

void TPosteringListe::FirmaKnappClick()
{
    Table& p = module().PosteringTable;
    // The filter values come from the current row, so without one the click does nothing. The
    // account, project and part filters below have the same precondition.
    if (p.currentRow() < 0)
        return;
    const bookkeeping::PostingFilter f = bookkeeping::companyFilter(
        p.field(u"NR"_s).asFloat(), p.field(u"NAVN"_s).displayText(), yearIfDown());
    applyFilter(f.condition, f.title);
}

// The handlers carry the object names of their buttons, and the numbers don't follow the order in
// the bar: SpeedButton5 is "Konto inn" and SpeedButton1 is "Konto ut".
void TPosteringListe::SpeedButton5Click()
{
    Table& p = module().PosteringTable;
    if (p.currentRow() < 0)
        return;
    const bookkeeping::PostingFilter f =
        bookkeeping::inAccountFilter(p.field(u"KONTOINN"_s).asFloat(), yearIfDown());
    applyFilter(f.condition, f.title);
}

void TPosteringListe::SpeedButton1Click()
{
    Table& p = module().PosteringTable;
    if (p.currentRow() < 0)
        return;
    const bookkeeping::PostingFilter f =
        bookkeeping::outAccountFilter(p.field(u"KONTOUT"_s).asFloat(), yearIfDown());
    applyFilter(f.condition, f.title);
}

void TPosteringListe::SpeedButton2Click()
{
    Table& p = module().PosteringTable;
    if (p.currentRow() < 0)
        return;
    const bookkeeping::PostingFilter f =
        bookkeeping::projectFilter(p.field(u"PROSJEKTNR"_s).asFloat(), yearIfDown());
    applyFilter(f.condition, f.title);
}

void TPosteringListe::SpeedButton3Click()
{
    Table& p = module().PosteringTable;
    if (p.currentRow() < 0)
        return;
    // Takes the project number along with the part number, both from the same row.
    const bookkeeping::PostingFilter f = bookkeeping::projectPartFilter(
        p.field(u"PROSJEKTNR"_s).asFloat(), p.field(u"SYSTEMNR"_s).asFloat(), yearIfDown());
    applyFilter(f.condition, f.title);
}

// Also called from NrKnappClick without a click on the year button, so it goes by the button's
// state and doesn't assume that it has just changed.
void TPosteringListe::AarKnappClick()
{
    const QString year = appState().workingYear;
    if (m_year->isChecked())
        applyFilter(bookkeeping::yearCondition(year), bookkeeping::yearTitle(year));
    else
        m_title = bookkeeping::yearTitle(year);
    m_year->setText(year);
}

void TPosteringListe::showAllPostings()
{
    Table& postings = module().PosteringTable;
    tableops::attempt(postings, u"Kan ikke fjerne filteret"_s, [&] { postings.setFiltered(false); });
    // Unlike "Alle" in the filter bar, this lets go of the year as well.
    m_year->setChecked(false);
}

// Without the dialog it acts as "next" with the text last searched for, which is how Alt+F7
// repeats a search.
void TPosteringListe::search(bool withDialog)
{
    Table& postings = module().PosteringTable;
    const TLetForm::Result how = withDialog ? TLetForm::ask(this) : TLetForm::Neste;
    // The dialog has already been shown by now, so it appears even when there is nothing to
    // search.
    if (how == TLetForm::Avbryt || !postings.isOpen() || postings.isEmpty())
        return;
    const QString text = lastSearchText();
    tableops::attempt(postings, u"Kan ikke søke i posteringene"_s, [&] {
        // The next search starts below the current row: from row 4 it begins at 5, and with no
        // current row (-1) it begins at 0.
        const int from = how == TLetForm::FinnForste ? 0 : postings.currentRow() + 1;
        const int row = bookkeeping::findPosting(postings, text, from);
        // A negative row means no match, and the list then goes to its last record: row 9 of 10.
        // The isEmpty() check above keeps this index from becoming -1.
        postings.moveTo(row >= 0 ? row : postings.recordCount() - 1);
    });
}

void TPosteringListe::printList()
{
    Table& postings = module().PosteringTable;
    if (!postings.isOpen())
        return;
    guardedReport(postings, u"Kan ikke skrive ut posteringene"_s,
                  [&] { bookkeeping::printPostingList(postings, m_title); });
}

void TPosteringListe::todayClick()
{
    Table& postings = module().PosteringTable;
    if (!postings.isOpen() || postings.isEmpty())
        return;
    // Today is found in the date order, whatever column the list is sorted by.
    if (postings.indexName() != u"DATO"_s && !tableops::setIndex(postings, u"DATO"_s))
        return;
    // The key is today at 00:00, so the present time of day plays no part in where the search
    // lands.
    tableops::attempt(postings, u"Kan ikke gå til dagens dato"_s,
                      [&] { postings.findNearest({QDateTime(QDate::currentDate(), QTime(0, 0))}); });
}

void TPosteringListe::openEntry()
{
    TPosteringDataForm::open(module(), this);
}

void TPosteringListe::DataKnappClick()
{
    // open() is evaluated as an argument, so arrange gets the entry window whether it was just
    // created or already there.
    TPosteringDataForm::arrange(this, TPosteringDataForm::open(module(), this));
}

void TPosteringListe::showResult()
{
    // The result counts the postings the list shows, and says which.
    const Table& postings = module().PosteringTable;
    const QString shownFilter = postings.isFiltered() ? postings.filter() : QString();
    // The title chosen with a filter button comes first, then the raw filter text, and with
    // neither an empty string is passed.
    TResultatDialog::showResult(module(), m_title.isEmpty() ? shownFilter : m_title, this);
}

void TPosteringListe::showChartOfAccounts()
{
    TKontoForm::showChart(module(), this);
}

void TPosteringListe::showBalance()
{
    TKontoSaldoform::shared(module()).showModal();
}

void TPosteringListe::showSettings()
{
    openWindow(windowOpeners().settingsDialog, this);
    // The department names may have been edited in the settings, so an entry window on screen gets
    // its labels read again. shown() gives null when there is none.
    if (TPosteringDataForm* entry = TPosteringDataForm::shown(); entry && entry->isVisible())
        entry->refreshDepartments();
}

// QDialog's accept and reject both pass through here, so the entry window is closed whichever of
// them ends the list, and while its parent still exists.
void TPosteringListe::done(int result)
{
    if (TPosteringDataForm* entry = TPosteringDataForm::shown())
        entry->close();
    TableWindow::done(result);
}

void TPosteringListe::ShowAllPostings(TDataFiler& module, QWidget* parent)
{
    Table& postings = module.PosteringTable;
    // A closed table needs nothing here; FormShow opens it when the list appears.
    if (postings.isOpen())
        tableops::attempt(postings, u"Kan ikke fjerne filteret"_s, [&] { postings.setFiltered(false); });
    showList(module, parent, QString());
}

// Needs a current row in the project table and does nothing without one. The filter is set before
// the window is built, so the list shows that project's postings from the start.
void TPosteringListe::ShowPostingsForProject(TDataFiler& module, QWidget* parent)
{
    Table& project = module.ProsjektTable;
    Table& postings = module.PosteringTable;
    if (!project.isOpen() || project.currentRow() < 0)
        return;
    // FormShow would open the table too late, as the filter and the column access below need it
    // open.
    if (!postings.isOpen() && !tableops::openTable(postings))
        return;
    const double number = project.field(u"PROSJEKTNR"_s).asFloat();
    tableops::filterTable(postings, filtervalue::equalsNumber(u"PROSJEKTNR"_s, number));
    rules::lastEntry().project = number;
    rules::SetPosteringListeProsjekt(module);
    table::Field& column = postings.field(u"PROSJEKTNR"_s);
    // The filter makes this number the same in all rows, and the caption shows it, so the column
    // is hidden. It has to follow SetPosteringListeProsjekt, which arranges the project columns.
    column.setVisible(false);
    showList(module, parent,
             u"Posteringer for prosjekt "_s + filtervalue::number(number) + u" "_s +
                 project.field(u"PROSNAVN"_s).asString());
    // The column belongs to the shared table and not to the list just closed, so without this it
    // would stay hidden for whatever shows the table next.
    column.setVisible(true);
}

// Follows the same steps as for a project, with the equipment table's current row, but leaves the
// number column visible and so has nothing to restore.
void TPosteringListe::ShowPostingsForEquipment(TDataFiler& module, QWidget* parent)
{
    Table& equipment = module.Utstyrtable;
    Table& postings = module.PosteringTable;
    if (!equipment.isOpen() || equipment.currentRow() < 0)
        return;
    if (!postings.isOpen() && !tableops::openTable(postings))
        return;
    const double number = equipment.field(u"UTSTYRNR"_s).asFloat();
    tableops::filterTable(postings, filtervalue::equalsNumber(u"UTSTYRNR"_s, number));
    rules::lastEntry().equipment = number;
    rules::SetPosteringListeUtstyr(module);
    showList(module, parent,
             u"Posteringer for utstyr "_s + filtervalue::number(number) + u" "_s +
                 equipment.field(u"KOMPONENT"_s).asString());
}

void TPosteringListe::NewPostingForProject(TDataFiler& module, QWidget* parent)
{
    Table& project = module.ProsjektTable;
    if (!project.isOpen() || project.currentRow() < 0)
        return;
    // Stored before the insert, so the project is in place by the time the new record is made.
    rules::lastEntry().project = project.field(u"PROSJEKTNR"_s).asFloat();
    rules::SetPosteringListeProsjekt(module);
    // The entry window shows the current posting, so it is opened only when the insert has
    // succeeded; otherwise it would present some other record.
    if (tableops::insertRecord(module.PosteringTable))
        TPosteringDataForm::open(module, parent);
}

void TPosteringListe::NewPostingForEquipment(TDataFiler& module, QWidget* parent)
{
    rules::SetPosteringListeUtstyr(module);
    if (tableops::insertRecord(module.PosteringTable))
        TPosteringDataForm::open(module, parent);
}

// The lambdas hold the module by reference, so it must outlive their use through windowOpeners().
// Calling this again replaces the earlier entries.
void TPosteringListe::install(TDataFiler& module)
{
    WindowOpeners& o = windowOpeners();
    o.postingsAll = [&module](QWidget* parent) { ShowAllPostings(module, parent); };
    o.postingsForProject = [&module](QWidget* parent) { ShowPostingsForProject(module, parent); };
    o.postingsForEquipment = [&module](QWidget* parent) { ShowPostingsForEquipment(module, parent); };
    o.newPostingForProject = [&module](QWidget* parent) { NewPostingForProject(module, parent); };
    o.newPostingForEquipment = [&module](QWidget* parent) { NewPostingForEquipment(module, parent); };
}

} // namespace tav
