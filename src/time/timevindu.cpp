/*
 * Runs the time registration window: a grid over the shared hours table, with button bars for
 * sorting, filtering, searching, job steps and printing. A sort or filter click goes to m_state,
 * which works out the new filter; applyFilter or chooseSort then changes the table, syncButtons
 * sets the button checks, and refreshCaptionAndSums renews the title and sums. prepareOpening sets
 * filter, index and columns before the window is built, so that the constructor finds them on the
 * table. The separate data form is flushed before navigator actions, table keys and printing.
 */
#include "timevindu.h"

#include "betaling.h"
#include "core/appstate.h"
#include "core/settings.h"
#include "core/typedtext.h"
#include "data/datafiler.h"
#include "data/filtervalues.h"
#include "data/rules/hoursums.h"
#include "data/rules/jobscheduler.h"
#include "data/rules/lastentry.h"
#include "data/rules/projectlistmodes.h"
#include "data/rules/timesettings.h"
#include "data/table/table.h"
#include "data/table/tableerror.h"
#include "data/table/tablemodel.h"
#include "data/tableoperations.h"
#include "kodedelegate.h"
#include "print/columntext.h"
#include "timedataform.h"
#include "timelistevindu.h"
#include "timeprint.h"
#include "timesearch.h"
#include "timesjekkform.h"
#include "todaydates.h"
#include "widgets/aarform.h"
#include "widgets/bartoggle.h"
#include "widgets/flowlayout.h"
#include "widgets/keypreview.h"
#include "widgets/laterwindow.h"
#include "widgets/letform.h"
#include "widgets/tablegrid.h"
#include "widgets/tablenavigator.h"
#include "widgets/windowkeeper.h"
#include "widgets/windowopeners.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tav {

namespace {

const QString kWindowName = u"TimeVindu"_s;
const QString kTableFailure = u"Feil i timetabellen"_s;

// The titles whose click sets the index of the same name.
const QStringList kIndexTitles = {u"PROSJEKTNR"_s, u"DATO"_s,     u"UTSTYRNR"_s, u"TEKST"_s,
                                  u"INITIALER"_s,  u"SYSTEMNR"_s, u"JOBB"_s};

QFrame* separator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QWidget* panel(QWidget* parent, const QString& name)
{
    auto* w = new QFrame(parent);
    w->setObjectName(name);
    w->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(w);
    layout->setContentsMargins(3, 2, 3, 2);
    layout->setSpacing(2);
    return w;
}

// A button bar that wraps into a second row on a narrow screen.
QWidget* buttonBar(QWidget* parent, const QString& name)
{
    auto* w = new QFrame(parent);
    w->setObjectName(name);
    w->setFrameShape(QFrame::StyledPanel);
    auto* layout = new FlowLayout(w);
    layout->setContentsMargins(3, 2, 3, 2);
    return w;
}

// Returns nothing, so a caller cannot tell whether the filter really went off. The filter text is
// not touched here, which is why chooseSort clears it separately.
void setFilteredOff(table::Table& t)
{
    try {
        t.setFiltered(false);
    } catch (const table::TableError&) {
        // Switching the filter off reads the whole table again; a failure leaves the view as it was.
    }
}

QString numberOf(const table::Table& t, const QString& field)
{
    return filtervalue::number(t.field(field).asFloat());
}

} // namespace

// The order matters: makeMenu runs before the bars exist, the bars must exist before button() can
// find anything, and the grid must exist before the delegate and the key hook that use it.
TTimeVindu::TTimeVindu(TDataFiler& module, QWidget* parent)
    : TableWindow(module, module.TidTable, kWindowName, parent), m_module(module), m_table(module.TidTable)
{
    setObjectName(u"TimeVindu"_s);
    setWindowTitle(u"Timeregistrering"_s);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setSizeGripEnabled(true);

    auto* menu = new QMenuBar(this);
    QMenu* fil = menu->addMenu(u"&Fil"_s);
    QMenu* rediger = menu->addMenu(u"&Rediger"_s);
    QMenu* let = menu->addMenu(u"&Let"_s);
    QMenu* vis = menu->addMenu(u"&Vis"_s);
    QMenu* muligheter = menu->addMenu(u"&Muligheter"_s);
    makeMenu(fil, rediger, let, vis, muligheter, menu->addMenu(u"Hjelp"_s));

    // Today's records are found before the navigator and the grid first look at the view, so a long
    // view is read only around them (the first show goes there again).
    if (m_table.isOpen())
        goToToday();
    m_knappPanel = makeKnappPanel();
    m_sorterPanel = makeSorterPanel();
    m_utstyrPanel = makeUtstyrPanel();
    m_grid = new TableGrid(m_table, this);
    m_grid->setObjectName(u"DBGrid1"_s);
    // Double click is left out of the edit triggers because it opens the data form instead.
    m_grid->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // KODE may have no column; columnOf then gives a negative number and no delegate is set. The
    // delegate is handed the positions of UTFORT and AVLEST, not their names.
    const int kode = m_grid->tableModel()->columnOf(u"KODE"_s);
    if (kode >= 0)
        m_grid->setItemDelegateForColumn(kode, new KodeDelegate(m_table.field(u"UTFORT"_s).index(),
                                                                m_table.field(u"AVLEST"_s).index(), m_grid));
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &TTimeVindu::openDataForm);
    m_grid->setSortableTitles(kIndexTitles);
    m_sumPanel = makeSumPanel();

    // The sum bar is no part of barRecord, so it starts hidden at each opening; the other two can
    // be shown again by FormShow or applyBarRecord.
    m_sorterPanel->hide();
    m_utstyrPanel->hide();
    m_sumPanel->hide();
    new BarToggle(button(u"PanelKnapp"_s), m_sorterPanel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 2);
    layout->setSpacing(2);
    layout->setMenuBar(menu);
    layout->addWidget(m_knappPanel);
    layout->addWidget(m_sorterPanel);
    layout->addWidget(m_utstyrPanel);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_sumPanel);

    // An open grid cell editor hands its text to the record before a table key acts on it.
    keeper()->keys()->setBeforeTableKey([this] {
        m_grid->commitCell();
        return TTimeDataForm::flushInstance();
    });
    keeper()->setDiverse([this] { return barRecord(); }, [this](const QString& d) { applyBarRecord(d); }, 3);
    // Sums are renewed when the table comes back to Browse, as after a saved edit, and not while a
    // record is being typed.
    connect(&m_table, &table::Table::stateChanged, this, [this](table::TableState s) {
        if (s == table::TableState::Browse)
            refreshSums();
    });
    resize(1000, 600);
    // prepareOpening may already have put a filter on the table, and the state has to start from
    // it. FormShow repeats this, as the table may first be opened there.
    m_state.setTableFilter(m_table.isFiltered(), m_table.filter());
    syncButtons();
}

TTimeVindu::~TTimeVindu() = default;

// Adds the button to the bar's layout and files it in m_buttons under its object name. Names must
// be unique across the bars, since a second button with the same name would replace the first in
// the map. The panel needs a layout already and owns the button as its parent.
QToolButton* TTimeVindu::addButton(QWidget* panel, const QString& name, const QString& text,
                                   const QString& hint, bool checkable)
{
    auto* b = new QToolButton(panel);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setCheckable(checkable);
    b->setAutoRaise(false);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    panel->layout()->addWidget(b);
    m_buttons[name] = b;
    return b;
}

// Gives null for a name that was not filed. Code such as syncButtons uses the result unchecked, so
// a renamed button must be renamed at those calls too.
QToolButton* TTimeVindu::button(const QString& objectName) const
{
    const auto it = m_buttons.find(objectName);
    return it == m_buttons.end() ? nullptr : it->second;
}

QWidget* TTimeVindu::makeKnappPanel()
{
    QWidget* p = buttonBar(this, u"KnappPanel"_s);
    QLayout* row = p->layout();
    m_navigator = new TableNavigator(m_table, TableNavigator::All, p);
    m_navigator->setObjectName(u"DBNavigator1"_s);
    m_navigator->setBeforeAction([] { return TTimeDataForm::flushInstance(); });
    row->addWidget(m_navigator);
    row->addWidget(separator(p));

    QToolButton* b =
        addButton(p, u"PanelKnapp"_s, u"Sortering"_s, u"Knapperad for sortering og filter"_s, true);
    b = addButton(p, u"DataKnapp"_s, u"Data"_s, u"Vis data-dialogboks og grid samtidig"_s);
    connect(b, &QToolButton::clicked, this, &TTimeVindu::DataKnappClick);
    b = addButton(p, u"SpeedButton4"_s, u"i dag"_s,
                  u"Hopper til dagens dato, høgreklikk for å forandre årstall."_s);
    connect(b, &QToolButton::clicked, this, &TTimeVindu::todayClick);
    b->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(b, &QToolButton::customContextMenuRequested, this, &TTimeVindu::yearDialog);
    b = addButton(p, u"LetKnapp"_s, u"Let"_s, u"Let etter (F7), neste forekomst (Shift+F7)"_s);
    connect(b, &QToolButton::clicked, this, &TTimeVindu::LetKnappClick);
    b = addButton(p, u"SpeedButton6"_s, u"Utskrift"_s,
                  u"Utskrift av tabellen, med aktive filtere og indexer"_s);
    connect(b, &QToolButton::clicked, this, &TTimeVindu::printClick);
    row->addWidget(separator(p));

    b = addButton(p, u"TotalKnapp"_s, u"Sum"_s, u"Summer alle timer"_s);
    connect(b, &QToolButton::clicked, this,
            [this] { openWindow(windowOpeners().hoursOverview, u"Totalt timeforbruk"_s, QString(), this); });
    b = addButton(p, u"TotalSQLKnapp"_s, u"Alle timer"_s, u"Lister opp alle timer"_s);
    connect(b, &QToolButton::clicked, this,
            [this] { TTimeListeVindu::open(m_module, u"Alle timer"_s, QString(), this); });
    b = addButton(p, u"KmKnapp"_s, u"Km"_s, u"Kilometerliste"_s);
    connect(b, &QToolButton::clicked, this, [this] { openWindow(windowOpeners().mileageList, this); });
    b = addButton(p, u"SpeedButton9"_s, u"Reise"_s, u"Reiseregning"_s);
    connect(b, &QToolButton::clicked, this, [this] { openWindow(windowOpeners().travelClaims, this); });
    b = addButton(p, u"SpeedButton3"_s, u"Timeliste"_s, u"Timeliste for ansatt"_s);
    connect(b, &QToolButton::clicked, this, [this] { TTimeSjekkForm::open(m_module, 0, this); });
    b = addButton(p, u"Payment"_s, u"Lønn"_s, u"Lønnsberegninger"_s);
    connect(b, &QToolButton::clicked, this, [this] { TBetaling::open(m_module, this); });
    b = addButton(p, u"SpeedButton1"_s, u"Kalender"_s, u"Legger til timer i fra kalender"_s);
    connect(b, &QToolButton::clicked, this, [this] { openWindow(windowOpeners().weekCalendarImport, this); });
    row->addWidget(separator(p));

    // The two column buttons are connected to clicked, which setChecked does not emit, so
    // syncColumnButtons can set their checks without starting an action. The two switches below
    // use toggled, so a check set by code reaches the rules as well.
    b = addButton(p, u"ProsjektVekkKnapp"_s, u"Utstyrvisning"_s, u"Ikke vis prosjektinformasjon i listen"_s,
                  true);
    connect(b, &QToolButton::clicked, this, &TTimeVindu::ProsjektVekkKnappClick);
    b = addButton(p, u"UtstyrVekkKnapp"_s, u"Prosjektvisning"_s, u"Ikke vis utstyrinformasjon i listen"_s,
                  true);
    b->setChecked(true);
    connect(b, &QToolButton::clicked, this, &TTimeVindu::UtstyrVekkKnappClick);
    b = addButton(p, u"IncDato"_s, u"Øk dato"_s, u"Øk dato På/av"_s, true);
    connect(b, &QToolButton::toggled, this, [](bool on) { rules::timeSwitches().increaseDate = on; });
    b = addButton(p, u"StandardKnapp"_s, u"S"_s, u"Beregner timer og overtid"_s, true);
    QFont s(u"Times New Roman"_s, 10);
    s.setBold(true);
    b->setFont(s);
    b->setStyleSheet(u"QToolButton { color: green; }"_s);
    connect(b, &QToolButton::toggled, this, [](bool on) { rules::timeSwitches().recalculate = on; });
    connect(addButton(p, u"KalkisKnapp"_s, u"Kalkulator"_s, u"Kalkulator"_s), &QToolButton::clicked, this,
            [this] { openWindow(windowOpeners().calculator, this); });
    return p;
}

// Builds the bar for sorting and extra filters from two tables. A new sort button needs a row here
// and a SortButton value; a new filter button needs a row with a choice number that
// TimeFilterState knows.
QWidget* TTimeVindu::makeSorterPanel()
{
    QWidget* p = buttonBar(this, u"SorterPanel"_s);
    QLayout* row = p->layout();
    QToolButton* b = addButton(p, u"FilterKnapp"_s, u"Filter"_s, u"Sett på filter"_s, true);
    connect(b, &QToolButton::clicked, this, &TTimeVindu::FilterKnappClick);
    row->addWidget(separator(p));

    const struct
    {
        SortButton button;
        const char16_t* name;
        const char16_t* text;
        const char16_t* hint;
    } sorts[] = {
        {SortButton::Ingen, u"IngenKnapp", u"Ingen", u"Ingen sortering"},
        {SortButton::Dato, u"SorterKnapp", u"Dato", u"Sorter etter dato"},
        {SortButton::Ansatt, u"AnsattSorter", u"Ansatt", u"Sorter etter ansatte"},
        {SortButton::Prosjekt, u"ProsjektSorter", u"Prosjekt", u"Sorter etter prosjekt"},
        {SortButton::System, u"SystemKnapp", u"Prosjektdel", u"sorter etter ordre/ prosjektdel"},
        {SortButton::Utstyr, u"UtstyrSorter", u"Utstyr", u"Sorter etter utstyr"},
        {SortButton::Ordre, u"OrdreSorter", u"Ordre", u"Sorter etter ordre"},
    };
    for (const auto& s : sorts) {
        QToolButton* sb = addButton(p, QString::fromUtf16(s.name), QString::fromUtf16(s.text),
                                    QString::fromUtf16(s.hint), true);
        m_sortButtons[s.button] = sb;
        // The value is copied into the lambda because s refers to a local array that is gone by
        // the time of a click.
        connect(sb, &QToolButton::clicked, this, [this, which = s.button] { chooseSort(which); });
    }

    auto* nav = new QWidget(p);
    nav->setObjectName(u"SorterNavigator"_s);
    auto* navRow = new QHBoxLayout(nav);
    navRow->setContentsMargins(0, 0, 0, 0);
    navRow->setSpacing(0);
    nav->setLayout(navRow);
    for (bool forward : {false, true}) {
        auto* nb = new QToolButton(nav);
        nb->setObjectName(forward ? u"SorterNeste"_s : u"SorterForrige"_s);
        nb->setArrowType(forward ? Qt::RightArrow : Qt::LeftArrow);
        nb->setToolTip(forward ? u"Neste"_s : u"Forrige"_s);
        connect(nb, &QToolButton::clicked, this, [this, forward] { sorterNavigatorStep(forward); });
        navRow->addWidget(nb);
        // Filed by hand, as these two do not go through addButton; bindSorterNavigator looks them
        // up by name.
        m_buttons[nb->objectName()] = nb;
    }
    row->addWidget(nav);
    row->addWidget(separator(p));

    // Choices 1 and 2 are not here because their buttons sit on the equipment bar. AarKnapp has no
    // text of its own: FormShow, todayClick and yearDialog write the working year on it.
    const struct
    {
        int choice;
        const char16_t* name;
        const char16_t* text;
        const char16_t* hint;
    } extras[] = {
        {0, u"NullFilterKnapp", u"Alle", u"Viser alle poster"},
        {3, u"IkkeAvlestsorter", u"Ikke avlest", u"Viser ikke avleste poster"},
        {4, u"Avlestsorter", u"Avlest", u"Viser kun avleste poster"},
        {5, u"TilleggKnapp", u"Tillegg", u"Viser tillegg på prosjekt"},
        {6, u"TilleggKnapp2", u"Avl. tillegg", u"Viser avleste tillegg"},
        {7, u"FraverKnapp", u"Fravær", u"Viser fravær"},
        {8, u"SpeedButton5", u"Garanti", u"Viser garantiarbeid"},
        {9, u"SpeedButton7", u"Skoft", u"Viser skoft"},
        {10, u"AarKnapp", u"", u"Vise kun årets timer. Høgreklikk for å forandre året"},
        {11, u"SpeedButton13", u"?", u"Viser ufullstendige timer"},
    };
    for (const auto& e : extras) {
        QToolButton* eb = addButton(p, QString::fromUtf16(e.name), QString::fromUtf16(e.text),
                                    QString::fromUtf16(e.hint), true);
        m_filterButtons.emplace(e.choice, eb);
        connect(eb, &QToolButton::clicked, this, [this, choice = e.choice] { chooseExtraFilter(choice); });
    }
    QToolButton* year = button(u"AarKnapp"_s);
    year->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(year, &QToolButton::customContextMenuRequested, this, &TTimeVindu::yearDialog);
    QToolButton* incomplete = button(u"SpeedButton13"_s);
    QFont bold = incomplete->font();
    bold.setBold(true);
    incomplete->setFont(bold);
    incomplete->setStyleSheet(u"QToolButton { color: red; }"_s);
    row->addWidget(separator(p));

    b = addButton(p, u"SumLinjeKnapp"_s, u"Sumlinje"_s, u"Viser sumlinjen"_s, true);
    connect(b, &QToolButton::clicked, this, &TTimeVindu::SumLinjeKnappClick);
    b = addButton(p, u"AvlesKnapp"_s, u"Avles"_s, u"Merk posten som avlest"_s);
    connect(b, &QToolButton::clicked, this, &TTimeVindu::AvlesKnappClick);
    return p;
}

// Builds the bar for equipment jobs. Its filter buttons go into the same m_filterButtons as those
// of the sort bar and call the same chooseExtraFilter, so a choice made on one bar also changes
// the checks on the other.
QWidget* TTimeVindu::makeUtstyrPanel()
{
    QWidget* p = buttonBar(this, u"UtstyrPanel"_s);
    QLayout* row = p->layout();
    const struct
    {
        int choice;
        const char16_t* name;
        const char16_t* text;
        const char16_t* hint;
    } filters[] = {
        {0, u"SpeedButton8", u"Vis alle", u"Viser alle poster"},
        {1, u"UtfortSorter", u"Vis ikke utført", u"Viser jobber i oppgaveliste"},
        {2, u"Historiesorter", u"Vis utførte", u"Viser utførte jobber"},
    };
    for (const auto& f : filters) {
        QToolButton* fb = addButton(p, QString::fromUtf16(f.name), QString::fromUtf16(f.text),
                                    QString::fromUtf16(f.hint), true);
        m_filterButtons.emplace(f.choice, fb);
        connect(fb, &QToolButton::clicked, this, [this, choice = f.choice] { chooseExtraFilter(choice); });
    }
    row->addWidget(separator(p));
    QToolButton* b = addButton(p, u"RullerKnapp"_s, u"Merk utført og hent ny jobb"_s,
                               u"Merker som utført og henter neste jobb"_s);
    connect(b, &QToolButton::clicked, this, &TTimeVindu::RullerKnappClick);
    b = addButton(p, u"HistorieKnapp"_s, u"Merk som utført"_s, u"Merker post som utført"_s);
    connect(b, &QToolButton::clicked, this, &TTimeVindu::HistorieKnappClick);
    b = addButton(p, u"IdagKnapp"_s, u"Sett dagens dato"_s,
                  u"Sett dagens dato. Hørgreklikk for alle ikke utførte poster."_s);
    connect(b, &QToolButton::clicked, this, &TTimeVindu::IdagKnappClick);
    b->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(b, &QToolButton::customContextMenuRequested, this, &TTimeVindu::IdagKnappRightClick);
    b = addButton(p, u"SpeedButton2"_s, u"Jobbliste"_s, u"Standardjobber"_s);
    connect(b, &QToolButton::clicked, this, &TTimeVindu::JobblisteClick);
    return p;
}

QWidget* TTimeVindu::makeSumPanel()
{
    QWidget* p = panel(this, u"SumPanel"_s);
    auto* row = static_cast<QHBoxLayout*>(p->layout());
    row->addStretch();
    // labels, names and m_sums share one order, normal, 50%, 100% and total, which refreshSums
    // relies on when it fills the fields by index.
    const QStringList labels = {u"sum timer"_s, u"50%"_s, u"100%"_s, u"totalt"_s};
    const QStringList names = {u"TimeEdit"_s, u"TimeEdit50"_s, u"TimeEdit100"_s, u"TotalEdit"_s};
    for (int i = 0; i < 4; ++i) {
        row->addWidget(new QLabel(labels[i], p));
        auto* e = new QLineEdit(p);
        e->setObjectName(names[i]);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setFont(QFont(u"Courier New"_s, 9));
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(u"000000000"_s) + 12);
        row->addWidget(e);
        row->addSpacing(8);
        m_sums[i] = e;
    }
    return p;
}

void TTimeVindu::makeMenu(QMenu* fil, QMenu* rediger, QMenu* let, QMenu* vis, QMenu* muligheter, QMenu* hjelp)
{
    fil->addAction(u"&Info"_s, this, [this] { tableops::showTableInformation(m_table); });
    fil->addAction(u"&Koble til database"_s, this, [this] { tableops::connectTableToDatabase(m_table); });
    QMenu* print = fil->addMenu(u"&Utskrift"_s);
    print->addAction(u"&Lønn"_s, this, [this] { TBetaling::open(m_module, this); });
    print->addAction(u"&Kilometerliste"_s, this,
                     [this] { openWindow(windowOpeners().mileagePrintout, this); });
    print->addAction(u"&Overtid statistikk"_s, this,
                     [this] { openWindow(windowOpeners().overtimeStatistics, this); });
    print->addAction(u"&Fravær statistikk"_s, this,
                     [this] { openWindow(windowOpeners().absenceStatistics, this); });
    QMenu* tools = fil->addMenu(u"&Verktøy"_s);
    tools->addAction(u"&Tøm hele tabellen"_s, this, [this] {
        if (tableops::emptyTable(m_table))
            refreshCaptionAndSums();
    });
    fil->addSeparator();
    fil->addAction(u"&Avslutt"_s, this, &QDialog::close);

    rediger->addAction(u"&Timedata"_s, this, &TTimeVindu::openDataForm);

    let->addAction(u"&Let etter ....                 F7"_s, this, &TTimeVindu::LetKnappClick);
    let->addAction(u"&Neste forekomst   Alt+F7"_s, this, &TTimeVindu::searchNext);

    m_visFilter = vis->addAction(u"&Filter knapperad"_s);
    m_visNavigering = vis->addAction(u"&Navigering knapperad"_s);
    m_visOppgave = vis->addAction(u"&Oppgave knapperad"_s);
    // These are pointers to members, not the bars themselves: the constructor calls makeMenu
    // first, so the three members are not set yet. They are looked up through this when an action
    // is triggered.
    const std::pair<QAction*, QWidget * TTimeVindu::*> items[] = {
        {m_visFilter, &TTimeVindu::m_sorterPanel},
        {m_visNavigering, &TTimeVindu::m_knappPanel},
        {m_visOppgave, &TTimeVindu::m_utstyrPanel}};
    for (const auto& [action, bar] : items) {
        action->setCheckable(true);
        // triggered comes from the user's choice and not from setChecked, so setting the marks
        // below switches no bar.
        connect(action, &QAction::triggered, this,
                [this, bar = bar](bool on) { (this->*bar)->setVisible(on); });
    }
    m_visNavigering->setChecked(true);
    // Bars are also switched by buttons and by the stored record, so the marks are read afresh
    // each time the menu opens.
    connect(vis, &QMenu::aboutToShow, this, [this] {
        m_visFilter->setChecked(m_sorterPanel->isVisibleTo(this));
        m_visNavigering->setChecked(m_knappPanel->isVisibleTo(this));
        m_visOppgave->setChecked(m_utstyrPanel->isVisibleTo(this));
    });

    muligheter->addAction(u"&Bruker oppsett"_s, this, &TTimeVindu::BrukerOppsettClick);
    muligheter->addAction(u"Endre år"_s, this, &TTimeVindu::yearDialog);
    hjelp->addAction(u"Om programmet"_s, this, [this] { openWindow(windowOpeners().aboutBox, this); });
}

// Opens the table if need be, copies filter and settings into the state and the buttons, then goes
// to today's records and adds up. If the table cannot be opened the rest still runs; the steps
// that read fields test isOpen first.
void TTimeVindu::FormShow()
{
    if (!m_table.isOpen())
        tableops::openTable(m_table);
    rules::lastEntry().date = QDateTime(QDate::currentDate(), QTime(0, 0));
    m_state.setTableFilter(m_table.isFiltered(), m_table.filter());
    syncColumnButtons();
    // The equipment bar follows the UTSTYRNR column: shown when the column is visible, hidden
    // along with it.
    m_utstyrPanel->setVisible(m_table.isOpen() && m_table.field(u"UTSTYRNR"_s).isVisible());
    button(u"AarKnapp"_s)->setText(appState().workingYear);
    button(u"StandardKnapp"_s)->setChecked(rules::timeSwitches().recalculate);
    // The button shows the switch as it is, so the user never types dates that move unseen.
    button(u"IncDato"_s)->setChecked(rules::timeSwitches().increaseDate);
    if (!rules::workingTimeEntered())
        BrukerOppsettClick();
    goToToday();
    refreshSums();
    // The place and the bars come from the window record after these steps (the window base).
}

// Moves the cursor to the record nearest today, but just when DATO is the table's index; with
// another index the cursor stays where it is. The name is compared without regard to case.
void TTimeVindu::goToToday()
{
    if (m_table.isOpen() && !m_table.isEmpty() &&
        m_table.indexName().compare(u"DATO"_s, Qt::CaseInsensitive) == 0)
        tableops::attempt(m_table, u"Kan ikke gå til dagens dato"_s,
                          [this] { m_table.findNearest({QDateTime(QDate::currentDate(), QTime(0, 0))}); });
}

// One character per bar, 1 for shown and 0 for hidden, in the order main, sort, equipment, which
// applyBarRecord reads back: 101 means that the sort bar alone is hidden. isVisibleTo looks at the
// bar's own setting, so a window that is itself hidden does not turn them all into 0.
QString TTimeVindu::barRecord() const
{
    QString record;
    for (const QWidget* bar : {m_knappPanel, m_sorterPanel, m_utstyrPanel})
        record += bar->isVisibleTo(this) ? u'1' : u'0';
    return record;
}

void TTimeVindu::applyBarRecord(const QString& diverse)
{
    // No record yet (the first opening): the navigation bar alone, so a newcomer has buttons to start
    // with. A stored record is read character by character, a missing character counting as "0".
    const QString bars = diverse.isEmpty() ? u"100"_s : diverse;
    // With the record 01 the size is 2, so bar 1 is shown and bars 0 and 2 are hidden.
    auto on = [&bars](int i) { return bars.size() > i && bars[i] == u'1'; };
    m_knappPanel->setVisible(on(0));
    m_sorterPanel->setVisible(on(1));
    m_utstyrPanel->setVisible(on(2));
}

void TTimeVindu::done(int result)
{
    // The data form must not outlive the window it was opened from, so it is closed before the
    // base class ends the dialog.
    TTimeDataForm::closeInstance();
    TableWindow::done(result);
}

// Returns true when the key was used. F7 asks for a text and searches, Shift+F7 repeats the last
// search, and Ctrl+Enter opens the data form; other keys give false.
bool TTimeVindu::handleKey(QKeyEvent& e)
{
    // The mask drops the keypad modifier, which Qt sets for the Enter key of the numeric block;
    // otherwise Ctrl with that key would not compare equal.
    const Qt::KeyboardModifiers mods =
        e.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (e.key() == Qt::Key_F7 && mods == Qt::ShiftModifier) {
        searchNext();
        return true;
    }
    if ((e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter) && mods == Qt::ControlModifier) {
        openDataForm();
        return true;
    }
    if (e.key() == Qt::Key_F7 && mods == Qt::NoModifier) {
        LetKnappClick();
        return true;
    }
    return false;
}

// Reads the sort fields of the current record for m_state. A closed table gives zeros, an empty
// text and an invalid date. Whether the table is empty is not tested here, so callers pass that on
// separately.
TimeKeyValues TTimeVindu::currentKeys() const
{
    TimeKeyValues v;
    if (!m_table.isOpen())
        return v;
    v.date = m_table.field(u"DATO"_s).asDateTime().date();
    v.initials = m_table.field(u"INITIALER"_s).asString();
    v.project = m_table.field(u"PROSJEKTNR"_s).asFloat();
    v.part = m_table.field(u"SYSTEMNR"_s).asFloat();
    v.equipment = m_table.field(u"UTSTYRNR"_s).asFloat();
    return v;
}

// Carries the filter held in m_state to the table; filtering on with an empty text counts as off.
// A change of m_state by the filter button, an extra filter or the navigator must be followed by
// this call, or the list and the buttons disagree.
void TTimeVindu::applyFilter()
{
    if (!m_table.isOpen())
        return;
    if (m_state.filtered() && !m_state.filterText().isEmpty()) {
        if (!tableops::filterTable(m_table, m_state.filterText()))
            setFilteredOff(m_table); // reported; the list stays unfiltered
    } else {
        setFilteredOff(m_table);
    }
}

// Sets the checks from m_state and not from the click. A checkable button flips itself when
// clicked, so a second click on the active sort would leave no sort checked; this puts it back.
// setChecked emits no clicked, so nothing runs again.
void TTimeVindu::syncButtons()
{
    button(u"FilterKnapp"_s)->setChecked(m_state.filterButtonDown());
    for (auto& [which, b] : m_sortButtons)
        b->setChecked(which == m_state.sortButton());
    for (auto& [choice, b] : m_filterButtons)
        b->setChecked(choice == m_state.filterChoice());
}

void TTimeVindu::syncColumnButtons()
{
    if (!m_table.isOpen())
        return;
    button(u"ProsjektVekkKnapp"_s)->setChecked(!m_table.field(u"PROSJEKTNR"_s).isVisible());
    button(u"UtstyrVekkKnapp"_s)->setChecked(!m_table.field(u"UTSTYRNR"_s).isVisible());
}

// Moves the cursor to the first record as well, so an ordinary edit uses refreshSums alone,
// through stateChanged. The title given by showTimeWindow stays until the first call.
void TTimeVindu::refreshCaptionAndSums()
{
    setWindowTitle(m_state.caption());
    if (m_table.isOpen() && !m_table.isEmpty())
        tableops::firstRecord(m_table);
    refreshSums();
}

// Does nothing while the sum bar is hidden, so a long list is not added up in vain; whoever shows
// the bar must call this afterwards. The total gets one place more than its parts.
void TTimeVindu::refreshSums()
{
    tableops::attempt(m_table, kTableFailure, [&] {
        if (!m_sumPanel->isVisibleTo(this) || !m_table.isOpen())
            return;
        const rules::HourSums s = rules::sumHours(m_table);
        m_sums[0]->setText(FormatNumber(6, 1, s.normal));
        m_sums[1]->setText(FormatNumber(6, 1, s.half));
        m_sums[2]->setText(FormatNumber(6, 1, s.full));
        m_sums[3]->setText(FormatNumber(7, 1, s.total()));
    });
}

// Changes the sort order. m_state takes the button's mode, the table's filter is switched off and
// its text cleared, the index is set, and last the navigator is bound to the table of the new
// mode.
void TTimeVindu::chooseSort(SortButton which)
{
    m_state.chooseSort(which);
    if (m_table.isOpen()) {
        setFilteredOff(m_table);
        try {
            m_table.setFilter(QString());
        } catch (const table::TableError&) {
            // An empty filter text always parses.
        }
        const QString index = TimeFilterState::indexName(which);
        // Modes 0 and 1, no sort and date, try the index directly and turn to tableops::setIndex
        // only if that throws; modes 2 to 5 use setIndex at once.
        if (TimeFilterState::modeOf(which) <= TimeFilterState::ByDate) {
            try {
                m_table.setIndexName(index);
            } catch (const table::TableError&) {
                tableops::setIndex(m_table, index);
            }
        } else {
            tableops::setIndex(m_table, index);
        }
    }
    syncButtons();
    refreshCaptionAndSums();
    bindSorterNavigator();
}

// Gives the table whose records the sort navigator steps through. No sort and date have none and
// give null, which switches the navigator off.
table::Table* TTimeVindu::sorterMaster() const
{
    switch (m_state.sortMode()) {
    case TimeFilterState::ByEmployee:
        return &m_module.PersonTable;
    case TimeFilterState::ByProject:
        return &m_module.ProsjektTable;
    case TimeFilterState::ByEquipment:
        return &m_module.Utstyrtable;
    case TimeFilterState::ByOrder:
        return &m_module.SystemTable;
    default:
        return nullptr;
    }
}

// Opens the master table when the mode needs one. The arrow buttons are enabled only if it is
// open, so a table that will not open leaves them grey.
void TTimeVindu::bindSorterNavigator()
{
    table::Table* master = sorterMaster();
    if (master && !master->isOpen())
        tableops::openTable(*master);
    const bool bound = master && master->isOpen();
    button(u"SorterForrige"_s)->setEnabled(bound);
    button(u"SorterNeste"_s)->setEnabled(bound);
}

// Steps the master table one record and filters the hours on the record it reaches. The key goes
// through m_state like a button click, so title, sums and checks follow. Without an open master
// table nothing happens.
void TTimeVindu::sorterNavigatorStep(bool forward)
{
    tableops::attempt(m_table, kTableFailure, [&] {
        table::Table* master = sorterMaster();
        if (!master || !master->isOpen())
            return;
        if (forward)
            tableops::nextRecord(*master);
        else
            master->prior();
        TimeKeyValues m;
        if (m_state.sortMode() == TimeFilterState::ByEmployee)
            m.initials = master->field(u"INITIALER"_s).asString();
        else if (m_state.sortMode() == TimeFilterState::ByProject)
            m.project = master->field(u"PROSJEKTNR"_s).asFloat();
        else if (m_state.sortMode() == TimeFilterState::ByEquipment)
            m.equipment = master->field(u"UTSTYRNR"_s).asFloat();
        m_state.navigatorStep(m, m_table.isOpen() && m_table.isEmpty());
        applyFilter();
        syncButtons();
        refreshCaptionAndSums();
    });
}

// The button has already flipped when clicked arrives, so isChecked is the new state. currentKeys
// is read before applyFilter, as the filter may take the cursor to another record. With no sort
// mode the title and cursor are left alone.
void TTimeVindu::FilterKnappClick()
{
    tableops::attempt(m_table, kTableFailure, [&] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool empty = !m_table.isOpen() || m_table.isEmpty();
        m_state.clickFilterButton(button(u"FilterKnapp"_s)->isChecked(), empty, currentKeys());
        applyFilter();
        syncButtons();
        if (m_state.sortMode() != TimeFilterState::NoSort)
            refreshCaptionAndSums();
        QApplication::restoreOverrideCursor();
    });
}

// Handles a filter button of either bar. The working year goes along with each call, so a year
// changed in the meantime takes effect at the next click.
void TTimeVindu::chooseExtraFilter(int choice)
{
    tableops::attempt(m_table, kTableFailure, [&] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool empty = !m_table.isOpen() || m_table.isEmpty();
        m_state.chooseExtra(choice, appState().workingYear, empty, currentKeys());
        applyFilter();
        syncButtons();
        refreshCaptionAndSums();
        QApplication::restoreOverrideCursor();
    });
}

// The bar is shown before the refresh, since refreshSums skips a hidden bar. The cursor goes to
// the first record as a side effect.
void TTimeVindu::SumLinjeKnappClick()
{
    m_sumPanel->setVisible(button(u"SumLinjeKnapp"_s)->isChecked());
    refreshCaptionAndSums();
}

// Searches for lastSearchText from the first record or from the one after the current. If nothing
// is found the cursor has still moved, to where the search ended.
void TTimeVindu::find(bool fromFirst)
{
    tableops::attempt(m_table, kTableFailure, [&] {
        if (!m_table.isOpen())
            return;
        if (!searchTimeRecords(m_table, lastSearchText(), fromFirst ? SearchStart::First : SearchStart::Next))
            showBox(u"Let etter ..."_s, u"Finner ikke noe som passer."_s);
    });
}

void TTimeVindu::LetKnappClick()
{
    const TLetForm::Result r = TLetForm::ask(this);
    if (r != TLetForm::Avbryt)
        find(r == TLetForm::FinnForste);
}

void TTimeVindu::searchNext()
{
    find(false);
}

// Sets AVLEST on the current record. If the record cannot be put into edit mode nothing is
// written; the value is stored by saveRecord.
void TTimeVindu::AvlesKnappClick()
{
    tableops::attempt(m_table, kTableFailure, [&] {
        if (!m_table.isOpen() || m_table.isEmpty() || !tableops::editRecord(m_table))
            return;
        m_table.setValue(u"AVLEST"_s, true);
        tableops::saveRecord(m_table);
    });
}

void TTimeVindu::RullerKnappClick()
{
    tableops::attempt(m_table, kTableFailure, [&] {
        if (m_table.isOpen() && !m_table.isEmpty())
            rules::SetNesteJObb(m_module);
    });
}

void TTimeVindu::HistorieKnappClick()
{
    tableops::attempt(m_table, kTableFailure, [&] {
        if (m_table.isOpen() && !m_table.isEmpty())
            rules::SetTidUtfort(m_module);
    });
}

void TTimeVindu::IdagKnappClick()
{
    tableops::attempt(m_table, kTableFailure, [&] { setTodayIfNotDone(m_table); });
}

void TTimeVindu::IdagKnappRightClick()
{
    tableops::attempt(m_table, kTableFailure, [&] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        setTodayOnOverdue(m_table);
        QApplication::restoreOverrideCursor();
    });
}

// The equipment number of the current hours record is handed to SettJobbNummer before the job
// window opens; a closed table gives an empty text.
void TTimeVindu::JobblisteClick()
{
    tableops::attempt(m_table, kTableFailure, [&] {
        const QString equipment = m_table.isOpen() ? m_table.field(u"UTSTYRNR"_s).asString() : QString();
        rules::SettJobbNummer(m_module, equipment);
        openWindow(windowOpeners().standardJobs, this);
    });
}

void TTimeVindu::todayClick()
{
    button(u"AarKnapp"_s)->setText(appState().workingYear);
    tableops::attempt(m_table, u"Kan ikke gå til dagens dato"_s, [this] {
        if (m_table.isOpen() && !m_table.isEmpty())
            m_table.findNearest({QDateTime(QDate::currentDate(), QTime(0, 0))});
    });
}

void TTimeVindu::yearDialog()
{
    TAarForm::chooseWorkingYear(this);
    button(u"AarKnapp"_s)->setText(appState().workingYear);
}

void TTimeVindu::BrukerOppsettClick()
{
    openWindow(windowOpeners().settingsDialog, this);
}

// A data form that cannot be flushed stops the printout. The window title becomes the heading, so
// the paper carries the same caption as the screen.
void TTimeVindu::printClick()
{
    if (TTimeDataForm::flushInstance())
        printTimeList(m_table, windowTitle());
}

void TTimeVindu::openDataForm()
{
    if (!TTimeDataForm::open(m_module, this))
        showBox(u"FEIL"_s, u"Kan ikke lage dette vinduet"_s);
}

void TTimeVindu::DataKnappClick()
{
    TTimeDataForm* form = TTimeDataForm::open(m_module, this);
    if (!form) {
        showBox(u"FEIL"_s, u"Kan ikke lage dette vinduet"_s);
        return;
    }
    const QRect screen =
        (this->screen() ? this->screen() : QApplication::primaryScreen())->availableGeometry();
    const int formHeight = form->frameGeometry().height();
    // On a screen of 1920 by 1040 at the origin, a form 600 by 300 gives a list 740 high and puts
    // the form at x 1320. A form 900 high would leave 140, so the list gets its minimum of 200.
    setGeometry(screen.left(), screen.top(), screen.width(), std::max(200, screen.height() - formHeight));
    // setGeometry counts without the window frame, so the form's top is taken from frameGeometry
    // to clear the title bar.
    form->move(screen.left() + screen.width() - form->frameGeometry().width(),
               screen.top() + frameGeometry().height());
}

// Turns the list to equipment. The button checks are read back from the columns, so this button
// and UtstyrVekkKnapp follow what the table shows and not the click.
void TTimeVindu::ProsjektVekkKnappClick()
{
    rules::SetTimeListeUtstyr(m_module);
    m_utstyrPanel->show();
    syncColumnButtons();
}

void TTimeVindu::UtstyrVekkKnappClick()
{
    rules::SetTimeListeProsjekt(m_module);
    m_utstyrPanel->hide();
    syncColumnButtons();
}

// Runs before the window exists, works on the tables alone and returns the title. If the hours
// table will not open it gives the plain title, and the window is opened all the same. The project
// and equipment cases read the current record of their own table, which must be open;
// openForProject and openForEquipment see to that.
QString TTimeVindu::prepareOpening(TDataFiler& module, Opening opening)
{
    table::Table& t = module.TidTable;
    if (!t.isOpen() && !tableops::openTable(t))
        return u"Timeregistrering"_s;
    switch (opening) {
    case Opening::General:
        setFilteredOff(t);
        return u"Timeregistrering"_s;
    case Opening::Project: {
        table::Table& p = module.ProsjektTable;
        // The same text serves filter and title: project 12 gives the filter PROSJEKTNR=12 and a
        // title that begins Timer for prosjekt 12.
        const QString number = numberOf(p, u"PROSJEKTNR"_s);
        tableops::filterTable(t, u"PROSJEKTNR="_s + number);
        // With DATO as the index, goToToday in the constructor can look for today's records in the
        // filtered list.
        tableops::setIndex(t, u"DATO"_s);
        rules::SetTimeListeProsjekt(module);
        rules::lastEntry().project = p.field(u"PROSJEKTNR"_s).asFloat();
        return u"Timer for prosjekt "_s + number + u" "_s + p.field(u"PROSNAVN"_s).asString();
    }
    case Opening::Equipment: {
        table::Table& u = module.Utstyrtable;
        const QString number = numberOf(u, u"UTSTYRNR"_s);
        tableops::filterTable(t, u"UTSTYRNR="_s + number);
        tableops::setIndex(t, u"DATO"_s);
        rules::SetTimeListeUtstyr(module);
        return u"Timer for utstyr "_s + number + u" "_s + u.field(u"KOMPONENT"_s).asString();
    }
    }
    return u"Timeregistrering"_s;
}

namespace {
// The table is prepared first because the constructor takes over its filter; the title is set
// after construction, as the constructor writes a plain one. The window lives on the stack and is
// gone when showModal returns.
void showTimeWindow(TDataFiler& module, TTimeVindu::Opening opening, QWidget* parent)
{
    const QString caption = TTimeVindu::prepareOpening(module, opening);
    TTimeVindu window(module, parent);
    window.setWindowTitle(caption);
    window.showModal();
}
} // namespace

// Registers the openers, so that these windows can be reached through windowOpeners. The lambdas
// hold a reference to module, which must therefore outlive them.
void TTimeVindu::install(TDataFiler& module)
{
    WindowOpeners& o = windowOpeners();
    o.timeGeneral = [&module](QWidget* parent) { openGeneral(module, parent); };
    o.timeForProject = [&module](QWidget* parent) { openForProject(module, parent); };
    o.timeForEquipment = [&module](QWidget* parent) { openForEquipment(module, parent); };
    o.hoursList = [&module](const QString& title, const QString& condition, QWidget* parent) {
        TTimeListeVindu::open(module, title, condition, parent);
    };
}

void TTimeVindu::openGeneral(TDataFiler& module, QWidget* parent)
{
    showTimeWindow(module, Opening::General, parent);
}

// If the project table cannot be opened there is no record to filter on, and the call returns
// without showing a window.
void TTimeVindu::openForProject(TDataFiler& module, QWidget* parent)
{
    if (!module.ProsjektTable.isOpen() && !tableops::openTable(module.ProsjektTable))
        return;
    showTimeWindow(module, Opening::Project, parent);
}

void TTimeVindu::openForEquipment(TDataFiler& module, QWidget* parent)
{
    if (!module.Utstyrtable.isOpen() && !tableops::openTable(module.Utstyrtable))
        return;
    showTimeWindow(module, Opening::Equipment, parent);
}

} // namespace tav
