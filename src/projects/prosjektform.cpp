/*
 * Builds the main project window and ties its buttons, menus and keys to the project table. The
 * constructor makes the bars and menus without data; setDataFiler then adds the grid, the
 * navigator and the window keeper, and FormShow opens the table and goes to its last record. Until
 * setDataFiler has run, m_data is null, so the handlers that need data return at once. Buttons,
 * menu items and keys lead to shared methods, which work on ProsjektTable or open another window
 * through windowOpeners() or that window's own open function.
 */
#include "prosjektform.h"

#include "core/appstate.h"
#include "core/searchtext.h"
#include "core/settings.h"
#include "core/typedtext.h"
#include "data/datafiler.h"
#include "data/rules/projectlistmodes.h"
#include "data/rules/timesettings.h"
#include "data/tableoperations.h"
#include "projectaccounts.h"
#include "projectlistprint.h"
#include "projectsearch.h"
#include "prosjektdata.h"
#include "registers.h"
#include "systemdataform.h"
#include "widgets/aarform.h"
#include "widgets/letform.h"
#include "widgets/reportguard.h"
#include "widgets/tablegrid.h"
#include "widgets/tablenavigator.h"
#include "widgets/windowgeometry.h"
#include "widgets/windowkeeper.h"
#include "widgets/windowopeners.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tav {

namespace {

// The name the window's place is kept under. The keeper and the plain restoreWindow and
// storeWindow calls must share it, or a run without data would not find the place stored by a run
// with data.
const QString kWindowRecord = u"PROSJEKTREGISTER"_s;
const QString kAccountsFailure = u"Kan ikke skrive ut prosjektregnskapet"_s;

// The bar always gets a QHBoxLayout: addButton, the build methods and setDataFiler cast
// bar->layout() to that type without checking.
QWidget* newBar(QWidget* parent, const QString& name)
{
    auto* bar = new QWidget(parent);
    bar->setObjectName(name);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    return bar;
}

} // namespace

// The three bars are made before the build methods run, because those put buttons in them and
// connect toggle buttons to them. The grid is not made here, as it needs the project table.
TProsjektForm::TProsjektForm(QWidget* parent)
    : QMainWindow(parent), m_filters(new QButtonGroup(this)), m_printMenu(new QMenu(this))
{
    setObjectName(u"TProsjektForm"_s);
    setWindowTitle(u"Prosjekt"_s);
    appState().programPart = u"Prosjekt"_s; // the program-part name the system information shows
    resize(1000, 700);

    auto* central = new QWidget(this);
    m_layout = new QVBoxLayout(central);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_navPanel = newBar(central, u"NavigeringPanel"_s);
    m_filterPanel = newBar(central, u"FilterPanel"_s);
    m_toolBar = newBar(central, u"ToolBar1"_s);
    m_layout->addWidget(m_navPanel);
    m_layout->addWidget(m_filterPanel);
    m_layout->addWidget(m_toolBar);
    setCentralWidget(central);

    m_printMenu->setObjectName(u"PrintMeny"_s);
    buildNavigationPanel();
    buildFilterBar();
    buildRegisterBar();
    buildMenus();
    // Both bars start hidden to match their toggle buttons, which start unchecked; otherwise the
    // first click would show a bar that is already visible.
    m_filterPanel->hide();
    m_toolBar->hide();
}

// The child widgets go with their Qt parent. The data module is only pointed to and is not deleted
// here.
TProsjektForm::~TProsjektForm() = default;

// Appends the button at the right end of the bar, so the order of the calls is the order on
// screen. The object name matters too: the menus find some of these buttons by it.
QToolButton* TProsjektForm::addButton(QWidget* bar, const QString& name, const QString& text,
                                      const QString& hint, bool checkable)
{
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setCheckable(checkable);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    static_cast<QHBoxLayout*>(bar->layout())->addWidget(b);
    return b;
}

void TProsjektForm::buildNavigationPanel()
{
    QWidget* p = m_navPanel;
    connect(addButton(p, u"DataKnapp"_s, u"&Dialog"_s, u"Vis dialogboks i høyre hjørn nede"_s),
            &QToolButton::clicked, this, &TProsjektForm::DataKnappClick);
    // The menu position is counted from the corner of the window frame in screen coordinates: with
    // the window at 100, 50 the menu opens at 436, 122.
    connect(addButton(p, u"PrintKnapp"_s, u"&Skriv ut"_s, u"Utskrift av prosjektliste"_s),
            &QToolButton::clicked, this, [this] { m_printMenu->popup(QPoint(x() + 336, y() + 72)); });
    connect(addButton(p, u"LetKnapp"_s, u"&Let"_s, u"Let (F7)"_s), &QToolButton::clicked, this,
            &TProsjektForm::LetKnappClick);
    m_filterToggle = addButton(p, u"SorterPanelKnapp"_s, u"Filter"_s, u"Filter knapperad "_s, true);
    // Connected to toggled and not to clicked, so the panel also follows when the "Vis" menu calls
    // toggle() on the button.
    connect(m_filterToggle, &QToolButton::toggled, m_filterPanel, &QWidget::setVisible);
    m_registerToggle = addButton(p, u"VerktoyKnapp"_s, u"Register"_s, u"Register knapperad "_s, true);
    connect(m_registerToggle, &QToolButton::toggled, m_toolBar, &QWidget::setVisible);
    connect(addButton(p, u"KalkisKnapp"_s, u"Kalkulator"_s, u"Kalkulator"_s), &QToolButton::clicked, this,
            [this] { openWindow(windowOpeners().calculator, this); });
    // The stretch takes the spare width and keeps the buttons together at the left; it has to come
    // after the last button.
    static_cast<QHBoxLayout*>(p->layout())->addStretch();
}

// Makes one checkable button per filter in an exclusive group, so that one filter at a time is
// marked. A new filter needs a row in the table here and its own ProjectListFilter value.
void TProsjektForm::buildFilterBar()
{
    QWidget* p = m_filterPanel;
    m_filters->setExclusive(true);
    const struct
    {
        const char16_t* name;
        const char16_t* text;
        const char16_t* hint;
        ProjectListFilter choice;
    } buttons[] = {
        {u"SpeedButton1", u"Av", u"Filter AV", ProjectListFilter::Off},
        {u"avdelingkanpp", u"Avdeling", u"Filtrer etter avdeling", ProjectListFilter::Department},
        {u"filtfirmaknapp", u"Kunde", u"Vis kun prosjekt med denne kunden", ProjectListFilter::Customer},
        {u"AarKnapp", u"", u"Viser kun dette års prosjekter. Høgreklikk for å forandre år.",
         ProjectListFilter::Year},
        {u"SpeedButton5", u"Pågående", u"Viser prosjekt under arbeid", ProjectListFilter::Ongoing},
        {u"SpeedButton12", u"Ferdige", u"Viser ferdige prosjekt", ProjectListFilter::Finished},
        {u"nedknapp", u"Dårlige", u"Dårlige prosjekt", ProjectListFilter::Bad},
        {u"oppgangknapp", u"Gode", u"Gode prosjekt", ProjectListFilter::Good},
        {u"SpeedButton2", u"Ansvarlig", u"Filter på ansvarshavende for prosjektet",
         ProjectListFilter::Responsible},
        {u"SpeedButton13", u"&?", u"Viser ufullstendige prosjekt", ProjectListFilter::Incomplete},
    };
    for (const auto& def : buttons) {
        QToolButton* b = addButton(p, QString::fromUtf16(def.name), QString::fromUtf16(def.text),
                                   QString::fromUtf16(def.hint), true);
        // The enum value is the button's id in the group, which is how the Off and Year buttons
        // are fetched again below.
        m_filters->addButton(b, int(def.choice));
        // The choice is copied into the lambda, since def is gone when the button is clicked. The
        // clicked signal also comes when the marked button is pressed again, so a filter can be
        // applied anew.
        connect(b, &QToolButton::clicked, this, [this, choice = def.choice] { chooseFilter(choice); });
    }
    // Marks "Av" without filtering anything: setChecked does not send clicked, and there is no
    // table yet.
    m_filters->button(int(ProjectListFilter::Off))->setChecked(true);
    m_year = static_cast<QToolButton*>(m_filters->button(int(ProjectListFilter::Year)));
    // The year button has an empty text in the table above; its caption is the working year, set
    // here and renewed by FormActivate and AarKnappRightClick.
    m_year->setText(appState().workingYear);
    // Qt sends customContextMenuRequested only under this policy. A right click then changes the
    // year, while a left click filters on it.
    m_year->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_year, &QWidget::customContextMenuRequested, this, &TProsjektForm::AarKnappRightClick);
    static_cast<QHBoxLayout*>(p->layout())->addStretch();
}

void TProsjektForm::buildRegisterBar()
{
    QWidget* p = m_toolBar;
    connect(addButton(p, u"TimeKnapp"_s, u"&Timer"_s, u"Timeregistrering"_s), &QToolButton::clicked, this,
            &TProsjektForm::TimeKnappClick);
    connect(addButton(p, u"JObbListeKnapp"_s, u"&Jobber"_s, u"Standardjobber"_s), &QToolButton::clicked, this,
            &TProsjektForm::JObbListeKnappClick);
    connect(addButton(p, u"FakturaKnapp"_s, u"&Regnskap"_s, u"Regnskap posteringer"_s), &QToolButton::clicked,
            this, [this] { openWindow(windowOpeners().postingsAll, this); });
    connect(addButton(p, u"VareKnapp"_s, u"&Vareuttak"_s, u"Vareuttak"_s), &QToolButton::clicked, this,
            [this] {
                // The button can be clicked before setDataFiler has run, and the next call
                // dereferences the pointer.
                if (!m_data)
                    return;
                // Has to run before the window opens, so that the window meets the data module as
                // this call leaves it.
                rules::SetVareListeProsjekt(*m_data);
                openWindow(windowOpeners().goodsAll, this);
            });
    connect(addButton(p, u"KilometerKnapp"_s, u"&Kilometer"_s, u"Kilometerregistrering"_s),
            &QToolButton::clicked, this, [this] { openWindow(windowOpeners().mileageList, this); });
    connect(addButton(p, u"DokumentKnapp"_s, u"&Dokumenter"_s, u"Dokumenter"_s), &QToolButton::clicked, this,
            &TProsjektForm::documentsClick);
    // "Firmaregister": the register modally; the right button shows the contacts dialog beside it.
    QToolButton* firms = addButton(p, u"FirmaKnapp"_s, u"&Firma"_s, u"Firmaregister"_s);
    connect(firms, &QToolButton::clicked, this,
            [this] { openWindow(windowOpeners().companyRegister, this, true); });
    firms->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(firms, &QWidget::customContextMenuRequested, this,
            [this] { openWindow(windowOpeners().companyContacts, this); });
    connect(addButton(p, u"SpeedButton3"_s, u"&Personal"_s, QString()), &QToolButton::clicked, this,
            &TProsjektForm::staffClick);
    connect(addButton(p, u"SpeedButton4"_s, u"&Bildealbum"_s, QString()), &QToolButton::clicked, this,
            &TProsjektForm::picturesClick);
    static_cast<QHBoxLayout*>(p->layout())->addStretch();
}

// The menus are built once and mostly reuse the button handlers. State that can change later, such
// as check marks and the enabled search item, is brought up to date on aboutToShow.
void TProsjektForm::buildMenus()
{
    // The slot is a template parameter, so the helper takes both member functions and lambdas. It
    // returns the action for the few callers that go on to change it.
    auto item = [this](QMenu* menu, const QString& text, const QString& name, auto slot) {
        QAction* a = menu->addAction(text);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };

    QMenu* fil = menuBar()->addMenu(u"&Fil"_s);
    fil->setObjectName(u"FilMeny"_s);
    item(fil, u"&Info"_s, u"Info"_s, [this] {
        if (m_data)
            tableops::showTableInformation(m_data->ProsjektTable);
    });
    item(fil, u"Koble til &database"_s, u"KobleTilDatabase"_s, [this] {
        if (m_data)
            tableops::connectTableToDatabase(m_data->ProsjektTable);
        // The year button is written again after the connection attempt, whether or not there was
        // a table to connect.
        FormActivate();
    });
    QMenu* utskrift = fil->addMenu(u"&Utskrift"_s);
    item(utskrift, u"Prosjektliste"_s, u"UtskriftProsjektliste"_s, &TProsjektForm::ProsjektlisteClick);
    item(utskrift, u"Prosjektregnskap for dette prosjekt"_s, u"UtskriftProsjektregnskap"_s,
         &TProsjektForm::accountsClick);
    item(utskrift, u"Prosjektliste med regnskap"_s, u"UtskriftListeMedRegnskap"_s,
         &TProsjektForm::listAccountsClick);
    item(utskrift, u"Tabell"_s, u"UtskriftTabell"_s, &TProsjektForm::printTableClick);
    fil->addSeparator();
    item(fil, u"&Avslutt"_s, u"Avslutt"_s, &TProsjektForm::AvsluttClick);

    QMenu* rediger = menuBar()->addMenu(u"&Rediger"_s);
    item(rediger, u"&Prosjektdata"_s, u"Prosjektdata"_s, &TProsjektForm::showProjectDialog);
    item(rediger, u"Prosjekt&deler"_s, u"Prosjektdeler"_s, [this] {
        if (m_data)
            TSystemDataForm::open(*m_data, this);
    });

    QMenu* let = menuBar()->addMenu(u"&Let"_s);
    // The key names are only caption text and register no shortcut; handleKey acts on F7 and
    // Alt+F7.
    item(let, u"Let etter ....                   F7"_s, u"LetEtter"_s, &TProsjektForm::LetKnappClick);
    QAction* next =
        item(let, u"Neste forekomst     Alt+F7"_s, u"NesteForekomst"_s, &TProsjektForm::searchNext);
    // Searching on needs an earlier search text, so this is tested each time the menu opens.
    // searchNext tests it again, because Alt+F7 does not pass through the menu.
    connect(let, &QMenu::aboutToShow, next, [next] { next->setEnabled(!lastSearchText().isEmpty()); });

    QMenu* vis = menuBar()->addMenu(u"&Vis"_s);
    // The menu item flips the toolbar button and leaves the panel to that button's toggled signal,
    // so button and panel cannot drift apart.
    QAction* filterBar =
        item(vis, u"&Filter knapperad"_s, u"VisFilter"_s, [this] { m_filterToggle->toggle(); });
    QAction* registerBar =
        item(vis, u"&Programdel knapperad"_s, u"VisProgramdel"_s, [this] { m_registerToggle->toggle(); });
    filterBar->setCheckable(true);
    registerBar->setCheckable(true);
    // The bars can also be switched with their buttons, which the actions do not hear of. The
    // marks are therefore copied from the buttons just before the menu is shown.
    connect(vis, &QMenu::aboutToShow, this, [this, filterBar, registerBar] {
        filterBar->setChecked(m_filterToggle->isChecked());
        registerBar->setChecked(m_registerToggle->isChecked());
    });
    // The navigation panel has no toggle button, so here the action itself holds the state and its
    // checked value is passed straight to setVisible.
    m_navigationAction =
        item(vis, u"Navigering panel"_s, u"VisNavigering"_s, [this](bool on) { m_navPanel->setVisible(on); });
    m_navigationAction->setCheckable(true);
    m_navigationAction->setChecked(true);
    item(vis, u"&Liste og dialogboks"_s, u"ListeOgDialog"_s, &TProsjektForm::DataKnappClick);
    QMenu* presets = vis->addMenu(u"Faste vinduvalg"_s);
    // The index of a caption is cast to Placement, so the captions must stand in the order of the
    // enum values.
    const QStringList captions = placementCaptions();
    for (int i = 0; i < captions.size(); ++i)
        item(presets, captions[i], u"Plassering"_s + QString::number(i), [this, i] { place(Placement(i)); });

    QMenu* deler = menuBar()->addMenu(u"&Programdeler"_s);
    item(deler, u"&Bildealbum"_s, u"Bildealbum"_s, &TProsjektForm::picturesClick);
    item(deler, u"&Dokumentregister"_s, u"Dokumentregister"_s, &TProsjektForm::documentsClick);
    item(deler, u"&Firmaregister"_s, u"Firmaregister"_s,
         [this] { openWindow(windowOpeners().companyRegister, this, true); });
    item(deler, u"&Kilometerliste"_s, u"Kilometerliste"_s,
         [this] { openWindow(windowOpeners().mileageList, this); });
    item(deler, u"Reiseregning"_s, u"Reiseregning"_s,
         [this] { openWindow(windowOpeners().travelClaims, this); });
    item(deler, u"&Personal"_s, u"Personal"_s, &TProsjektForm::staffClick);
    // Clicks the toolbar button so that the two share one handler, also while the bar is hidden.
    // The name must match the one given in buildRegisterBar, since findChild returns null for an
    // unknown name and the result is used unchecked.
    item(deler, u"P&osteringsliste"_s, u"Posteringsliste"_s,
         [this] { m_toolBar->findChild<QToolButton*>(u"FakturaKnapp"_s)->click(); });
    item(deler, u"&Timeregistering"_s, u"Timeregistering"_s, &TProsjektForm::TimeKnappClick);
    item(deler, u"&Standardjobber"_s, u"Standardjobber"_s, &TProsjektForm::JObbListeKnappClick);
    item(deler, u"&Utstyrsliste"_s, u"Utstyrsliste"_s,
         [this] { openWindow(windowOpeners().equipmentList, this); });
    // Goes through the button as well, and so gets its data check and the preparation of the goods
    // list before the window opens.
    item(deler, u"&Vareuttak"_s, u"Vareuttak"_s,
         [this] { m_toolBar->findChild<QToolButton*>(u"VareKnapp"_s)->click(); });

    QMenu* muligheter = menuBar()->addMenu(u"&Muligheter"_s);
    item(muligheter, u"&Endre år"_s, u"EndreAar"_s, &TProsjektForm::AarKnappRightClick);
    item(muligheter, u"Bruker o&ppsett"_s, u"BrukerOppsett"_s,
         [this] { openWindow(windowOpeners().settingsDialog, this); });

    QMenu* hjelp = menuBar()->addMenu(u"Hjelp"_s);
    item(hjelp, u"Om programmet"_s, u"OmProgrammet"_s,
         [this] { openWindow(windowOpeners().aboutBox, this); });

    // The print pop-up of PrintKnapp.
    item(m_printMenu, u"Prosjektliste"_s, u"PopupProsjektliste"_s, &TProsjektForm::ProsjektlisteClick);
    item(m_printMenu, u"Prosjektregnskap for dette prosjekt"_s, u"PopupProsjektregnskap"_s,
         &TProsjektForm::accountsClick);
    item(m_printMenu, u"Prosjektliste med regnskap"_s, u"PopupListeMedRegnskap"_s,
         &TProsjektForm::listAccountsClick);
    m_printMenu->addSeparator();
    item(m_printMenu, u"Tabell (prosjekt.dbf)"_s, u"PopupTabell"_s, &TProsjektForm::printTableClick);
}

// Adds the parts of the window that cannot exist without a table. Call it before FormShow if the
// list is to be opened and positioned there; without data FormShow only restores the window's
// place.
void TProsjektForm::setDataFiler(TDataFiler* data)
{
    // A null pointer or a second call changes nothing; a second pass would add another grid and
    // navigator beside the first.
    if (m_data || !data)
        return; // the data module is set once, when the connection is made
    m_data = data;
    table::Table& projects = data->ProsjektTable;
    m_keeper = new WindowKeeper(this, *data, projects, kWindowRecord);
    // The F7 and Ctrl+Enter keys work from here on, as handleKey is reached through the keeper.
    m_keeper->setOwnKeys([this](QKeyEvent& e) { return handleKey(e); });
    m_navigator = new TableNavigator(projects, TableNavigator::All, m_navPanel);
    m_navigator->setObjectName(u"DBNavigator1"_s);
    m_navigator->setHints(TableNavigator::keyHints());
    // Position 0 puts the navigator to the left of the buttons that the constructor has already
    // added.
    static_cast<QHBoxLayout*>(m_navPanel->layout())->insertWidget(0, m_navigator);
    m_grid = new TableGrid(projects, this);
    m_grid->setObjectName(u"DBGrid1"_s);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setAllTitlesSortable(true);
    // Stretch 1 gives the grid the height left over by the bars, which have stretch 0, so it grows
    // when a bar is hidden.
    m_layout->addWidget(m_grid, 1);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &TProsjektForm::showProjectDialog);
    // "Ny (F4)" inserts, then shows the dialog on the new project; the grid keeps the insert alive, as
    // the focus leaves for another window.
    connect(m_navigator->button(TableNavigator::Insert), &QToolButton::clicked, this,
            &TProsjektForm::showProjectDialog);
}

// Restores the window's place first, then opens the table, then moves in it; each later step
// depends on the table being open.
void TProsjektForm::FormShow()
{
    appState().mainWindowShown = true;
    // Without data there is no keeper, so the place is restored directly and the table steps are
    // skipped.
    if (!m_data) {
        restoreWindow(this, kWindowRecord);
        return;
    }
    m_keeper->restore();
    table::Table& projects = m_data->ProsjektTable;
    if (!projects.isOpen())
        tableops::openTable(projects);
    // No working time yet: a first start, so the working day is set up before anything else.
    if (!rules::workingTimeEntered())
        openWindow(windowOpeners().settingsDialog, this);
    // The index is set before the move, since it decides which record is last: here the one with
    // the highest PROSJEKTNR. If the table did not open or the index could not be set, the current
    // record is left alone.
    if (projects.isOpen() && tableops::setIndex(projects, u"PROSJEKTNR"_s))
        tableops::attempt(projects, u"Kan ikke gå til slutten av tabell"_s, [&projects] { projects.last(); });
    FormActivate();
}

// Reads the working year afresh, so a year changed while another window was active shows once this
// window is active again.
void TProsjektForm::FormActivate()
{
    m_year->setText(appState().workingYear);
}

void TProsjektForm::changeEvent(QEvent* event)
{
    // The event comes both when the window gains and when it loses activation; isActiveWindow
    // picks out the first. The type test also lets through the title change sent from the
    // constructor, when m_year is still null.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
    QMainWindow::changeEvent(event);
}

// Returns true for a key it has used and false for one that is left to others. Ctrl+Enter opens
// the project dialog from either Enter key; Enter without Ctrl is not taken.
bool TProsjektForm::handleKey(QKeyEvent& event)
{
    const bool alt = event.modifiers() & Qt::AltModifier;
    if ((event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) &&
        (event.modifiers() & Qt::ControlModifier)) {
        showProjectDialog();
        return true;
    }
    if (event.key() == Qt::Key_F7) {
        if (alt)
            searchNext();
        else
            LetKnappClick();
        return true;
    }
    return false;
}

// The year is handed over for every choice and read at the moment of the click, so after a change
// of year a new click on the year button filters on the new one.
void TProsjektForm::chooseFilter(ProjectListFilter choice)
{
    if (m_data)
        applyProjectListFilter(choice, m_data->ProsjektTable, appState().workingYear);
}

// Searches for the text last entered, from the first project or from the one after the current.
void TProsjektForm::find(bool fromFirst)
{
    if (!m_data)
        return;
    table::Table& projects = m_data->ProsjektTable;
    bool found = false;
    // Moving on posts an edit first, which can fail.
    const bool searched = tableops::attempt(projects, u"Kan ikke lete i prosjektene"_s, [&] {
        found = searchProjects(projects, lastSearchText(),
                               fromFirst ? ProjectSearchStart::First : ProjectSearchStart::Next);
    });
    if (searched && !found)
        showBox(u"Let etter ..."_s, u"Finner ikke noe som passer."_s);
}

void TProsjektForm::LetKnappClick()
{
    const TLetForm::Result r = TLetForm::ask(this);
    // Avbryt ends without a search. FinnForste starts at the first project, and the remaining
    // answer goes on from the current one.
    if (r != TLetForm::Avbryt)
        find(r == TLetForm::FinnForste);
}

void TProsjektForm::searchNext()
{
    if (!lastSearchText().isEmpty())
        find(false);
}

void TProsjektForm::ProsjektlisteClick()
{
    if (m_data)
        guardedReport(m_data->ProsjektTable, u"Kan ikke skrive ut prosjektlisten"_s,
                      [this] { printProjectList(m_data->ProsjektTable); });
}

// Returns null as long as there is no data module, which DataKnappClick has to test for.
TProsjektData* TProsjektForm::showProjectDialog()
{
    if (!m_data)
        return nullptr;
    // Takes in a cell still being typed in the list before the dialog opens on the same project.
    m_grid->commitCell();
    return TProsjektData::open(*m_data, this);
}

// Places the list across the top of the screen and the dialog in the right-hand corner under it.
// The dialog is opened first because its height decides how much is left for the list.
void TProsjektForm::DataKnappClick()
{
    TProsjektData* dialog = showProjectDialog();
    if (!dialog)
        return;
    const QScreen* s = screen() ? screen() : QApplication::primaryScreen();
    // The available area leaves out taskbars and the like, and its left and top need not be 0, so
    // they are added to every position.
    const QRect area = s->availableGeometry();
    const int dialogHeight = dialog->frameGeometry().height();
    // With 1040 pixels available and a dialog 500 high the list gets 540. A dialog 900 high would
    // leave 140, so the minimum of 200 is used.
    setGeometry(area.left(), area.top(), area.width(), std::max(200, area.height() - dialogHeight));
    // Comes after setGeometry, because the dialog's top is taken from the list's new frame height.
    // In an area 1920 wide starting at 0, a dialog 600 wide gets its left edge at 1320.
    dialog->move(area.left() + area.width() - dialog->frameGeometry().width(),
                 area.top() + frameGeometry().height());
}

void TProsjektForm::staffClick()
{
    if (m_data)
        TPersonform::open(*m_data, this);
}

void TProsjektForm::documentsClick()
{
    if (!m_data)
        return;
    // All documents: a project's filter left by the project dialog is switched off.
    table::Table& documents = m_data->DokumentTable;
    // A closed table is passed over; only an open one is asked to drop its filter.
    if (documents.isOpen())
        tableops::attempt(documents, u"Ingenting å filtrere"_s,
                          [&documents] { documents.setFiltered(false); });
    TDokumentForm::open(*m_data, this);
}

// Works like documentsClick, but the picture window is not modal, so it may already be open on
// this table when the filter is switched off.
void TProsjektForm::picturesClick()
{
    if (!m_data)
        return;
    table::Table& pictures = m_data->BildeTable;
    if (pictures.isOpen())
        tableops::attempt(pictures, u"Ingenting å filtrere"_s, [&pictures] { pictures.setFiltered(false); });
    TBildeDialog::open(*m_data, this);
}

void TProsjektForm::accountsClick()
{
    if (m_data)
        guardedReport(m_data->ProsjektTable, kAccountsFailure,
                      [this] { printProjectAccountsAsked(*m_data); });
}

void TProsjektForm::listAccountsClick()
{
    if (m_data)
        guardedReport(m_data->ProsjektTable, kAccountsFailure,
                      [this] { printProjectListAccountsAsked(*m_data); });
}

void TProsjektForm::printTableClick()
{
    if (m_data)
        tableops::printTable(m_data->ProsjektTable);
}

// Moves only this window; an open project dialog stays where it is.
void TProsjektForm::place(Placement which)
{
    const QScreen* s = screen() ? screen() : QApplication::primaryScreen();
    setGeometry(placementGeometry(which, s->availableGeometry()));
}

void TProsjektForm::TimeKnappClick()
{
    if (!m_data)
        return;
    // Comes before the opener for the same reason as the call behind the goods button.
    rules::SetTimeListeProsjekt(*m_data);
    openWindow(windowOpeners().timeGeneral, this);
}

void TProsjektForm::JObbListeKnappClick()
{
    if (m_data)
        openWindow(windowOpeners().standardJobs, this);
}

// Reached by a right click on the year button and from "Endre år". The caption is read back from
// appState() afterwards, so no answer from the year dialog has to be examined.
void TProsjektForm::AarKnappRightClick()
{
    TAarForm::chooseWorkingYear(this);
    m_year->setText(appState().workingYear);
}

void TProsjektForm::AvsluttClick()
{
    // Closing by way of close() runs closeEvent, so the window's place is stored just as when the
    // title bar is used.
    close();
}

// Mirrors FormShow: the keeper stores the place if there is one, otherwise storeWindow does it
// under the same name. The close is accepted in both cases.
void TProsjektForm::closeEvent(QCloseEvent* event)
{
    if (m_keeper)
        m_keeper->leave();
    else
        storeWindow(this, kWindowRecord, QString());
    event->accept();
}

} // namespace tav
