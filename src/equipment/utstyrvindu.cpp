/*
 * Runs the equipment list: a grid on the module's Utstyrtable, with a navigation panel, a row of
 * quick buttons and a menu leading to the windows of the current item. open() goes through a
 * single-instance holder, and install() puts the same call among the window openers. Buttons, menu
 * items, keys and grid double-clicks meet in shared methods, which set the equipment context
 * through the rules where a window needs it and then open the window through its hook. The
 * equipment dialog edits the same current record, so leaving an edit takes in the dialog's values
 * too.
 */
#include "utstyrvindu.h"

#include "equipmentlistprint.h"
#include "equipmentsearch.h"
#include "equipmentselections.h"
#include "utstyrdata.h"

#include "core/appstate.h"
#include "core/log.h"
#include "core/searchtext.h"
#include "core/settings.h"
#include "data/datafiler.h"
#include "data/rules/projectlistmodes.h"
#include "data/tableoperations.h"
#include "desktop/desktoptools.h"
#include "widgets/buttonbar.h"
#include "widgets/laterwindow.h"
#include "widgets/letform.h"
#include "widgets/recordbinder.h"
#include "widgets/reportguard.h"
#include "widgets/singleinstance.h"
#include "widgets/tablegrid.h"
#include "widgets/tablenavigator.h"
#include "widgets/windowkeeper.h"
#include "widgets/windowopeners.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tav {

using table::Table;

namespace {

const QString kWindowRecord = u"UTSTYRVINDU"_s;

SingleInstance<TUtstyrVindu> g_shownList;

// A button of a window that comes with its own version: it opens through its hook once the program
// installs one, and says that it comes later until then.
void openThrough(QToolButton* button, const std::function<void(QWidget*)>& hook)
{
    // The hook is tested once, while the bar is being built: a list built before the hook was
    // installed keeps the "comes later" button, and the next one built gets the real opening.
    if (!hook) {
        comesLater(button);
        return;
    }
    QObject::connect(button, &QToolButton::clicked, button,
                     [button, &hook] { openWindow(hook, button->window()); });
}

// Opens a table the list's buttons book into, then inserts a record through the guarded insert.
bool insertInto(Table& t)
{
    // A table that is already open is used as it stands. A closed one is opened first, and if that
    // fails nothing is inserted and the callers open no window.
    if (!t.isOpen() && !tableops::openTable(t))
        return false;
    return tableops::insertRecord(t);
}

} // namespace

TUtstyrVindu* TUtstyrVindu::open(TDataFiler& module, QWidget* parent)
{
    return g_shownList.open(parent, [&] {
        auto* list = new TUtstyrVindu(module, parent);
        list->setAttribute(Qt::WA_DeleteOnClose);
        return list;
    });
}

TUtstyrVindu* TUtstyrVindu::instance()
{
    return g_shownList.instance();
}

void TUtstyrVindu::install(TDataFiler& module)
{
    // The hook holds the module by reference, so the module must live as long as anything can call
    // the opener.
    windowOpeners().equipmentList = [&module](QWidget* parent) { open(module, parent); };
}

TUtstyrVindu::TUtstyrVindu(TDataFiler& module, QWidget* parent)
    : TableWindow(module, module.Utstyrtable, kWindowRecord, parent)
{
    setObjectName(u"UtstyrVindu"_s);
    setWindowTitle(u"Utstyrliste"_s);
    appState().programPart = u"Ziroro ze Vudezedodez"_s; // the program-part name of the system information
    // Replaces the dialog window type with that of an ordinary window. Qt hides a widget when its
    // flags change, so this belongs before the first show.
    setWindowFlags(Qt::Window);
    setModal(false);
    m_grid = new TableGrid(module.Utstyrtable, this);
    m_grid->setObjectName(u"DBGrid1"_s);
    m_grid->setAllTitlesSortable(true);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &TUtstyrVindu::DBGrid1DblClick);

    m_panel1 = makeNavigationPanel();
    m_panel2 = makeQuickButtonRow();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Needs the layout made above, since makeMenu() casts layout() to QVBoxLayout and hangs the
    // menu bar on it.
    makeMenu();
    layout->addWidget(m_panel1);
    layout->addWidget(m_panel2);
    layout->addWidget(m_grid, 1);
    resize(1000, 560);

    // The two panels' flags: "J" shows, anything else (a first start too) hides.
    keeper()->setDiverse(
        [this] {
            // isVisibleTo(this) tells whether a panel would show along with the window, so the
            // flags come out right even when the window itself is hidden. A shown navigation panel
            // with a hidden button row gives "JN".
            return QString(m_panel1->isVisibleTo(this) ? u'J' : u'N') +
                   (m_panel2->isVisibleTo(this) ? u'J' : u'N');
        },
        [this](const QString& flags) {
            // The length is tested before each character, so an empty string hides both panels and
            // "J" alone shows only the first.
            m_panel1->setVisible(flags.size() > 0 && flags[0] == u'J');
            m_panel2->setVisible(flags.size() > 1 && flags[1] == u'J');
        });
}

TUtstyrVindu::~TUtstyrVindu() = default;

QToolButton* TUtstyrVindu::button(const QString& name) const
{
    // Searches the children at all depths by object name, such as "LetKnapp"; an unknown name
    // gives null. action() works the same way on the names given in makeMenu().
    return findChild<QToolButton*>(name);
}

QAction* TUtstyrVindu::action(const QString& name) const
{
    return findChild<QAction*>(name);
}

QWidget* TUtstyrVindu::makeNavigationPanel()
{
    QWidget* p = makeBar(this, u"Panel1"_s);
    m_navigator = new TableNavigator(module().Utstyrtable, TableNavigator::All, p);
    m_navigator->setObjectName(u"DBNavigator1"_s);
    m_navigator->setHints({u"Første i tabellen (Ctrl+Home)"_s, u"Forrige"_s, u"Neste"_s,
                           u"Siste i tabellen (Ctrl+End)"_s, u"Ny (F4)"_s, u"Slett (Delete)"_s,
                           u"Rediger (F2)"_s, u"Lagre (F3)"_s, u"Avbryt redigering eller ny (Esc)"_s,
                           u"Frisk opp"_s});
    // What is being typed in the grid goes into the record before the navigator acts; otherwise
    // the action would work without it.
    m_navigator->setBeforeAction([this] { m_grid->commitCell(); });
    p->layout()->addWidget(m_navigator);
    // "Ny (F4)" inserts, then shows the dialog on the new item.
    connect(m_navigator->button(TableNavigator::Insert), &QToolButton::clicked, this,
            &TUtstyrVindu::showDataDialog);

    // The lambdas below keep a reference to the openers and look up the hook at the click, so a
    // hook installed after the list was built still works. The task list and calculator buttons
    // differ: openThrough() decides for them at build time.
    WindowOpeners& o = windowOpeners();
    connect(barButton(p, u"LetKnapp"_s, u"Let"_s, u"Let (F7)"_s), &QToolButton::clicked, this,
            &TUtstyrVindu::LetKnappClick);
    connect(barButton(p, u"DataKnapp"_s, u"Data"_s, u"DAtadialogboks"_s), &QToolButton::clicked, this,
            &TUtstyrVindu::DataKnappClick);
    connect(barButton(p, u"TimeKnapp"_s, u"Timer"_s, u"Timeregistrering"_s), &QToolButton::clicked, this,
            &TUtstyrVindu::TimeKnappClick);
    connect(barButton(p, u"VareKnapp"_s, u"Varer"_s, u"Vareuttak"_s), &QToolButton::clicked, this,
            &TUtstyrVindu::VareKnappClick);
    connect(barButton(p, u"KontoKnapp"_s, u"Poster"_s, u"Posteringliste"_s), &QToolButton::clicked, this,
            &TUtstyrVindu::KontoKnappClick);
    connect(barButton(p, u"DokumentKnapp"_s, u"Dok."_s, u"Dokumenter"_s), &QToolButton::clicked, this,
            &TUtstyrVindu::DokumentKnappClick);
    connect(barButton(p, u"SpeedButton1"_s, u"Firma"_s, u"Firmaregister"_s), &QToolButton::clicked, this,
            [this, &o] { openWindow(o.companyRegister, this, false); });
    connect(barButton(p, u"KabelKnapp"_s, u"Kabler"_s, u"Kabeltilkoblinger"_s), &QToolButton::clicked, this,
            [this, &o] { openWindow(o.cableRegister, this); });
    connect(barButton(p, u"PrintKnapp"_s, u"Utskrift"_s, u"Utskrift"_s), &QToolButton::clicked, this,
            &TUtstyrVindu::PrintKnappClick);
    connect(barButton(p, u"Bildeknapp"_s, u"Bilder"_s, u"Bilder"_s), &QToolButton::clicked, this,
            &TUtstyrVindu::BildeknappClick);
    connect(barButton(p, u"SpeedButton8"_s, u"Personal"_s, u"Personal informasjon"_s), &QToolButton::clicked,
            this, [this, &o] { openWindow(o.staffInformation, this); });
    openThrough(barButton(p, u"SpeedButton14"_s, u"Oppgaver"_s, u"Vis oppgaveliste"_s), o.taskList);
    openThrough(barButton(p, u"KalkisKnapp"_s, u"Kalkulator"_s, u"Kalkulator"_s), o.calculator);
    endBar(p);
    return p;
}

QWidget* TUtstyrVindu::makeQuickButtonRow()
{
    QWidget* p = makeBar(this, u"Panel2"_s);
    WindowOpeners& o = windowOpeners();
    connect(barButton(p, u"SpeedButton2"_s, u"Ny tidsoppføring"_s, u"Legg inn ny time på valgt utstyr"_s),
            &QToolButton::clicked, this, &TUtstyrVindu::SpeedButton2Click);
    QToolButton* posting =
        barButton(p, u"SpeedButton3"_s, u"Ny postering"_s, u"Legg inn ny postering på valgt utstyr"_s);
    // Decided when the row is built, as in openThrough(), but written out here because the click
    // must also call the rule before the window opens.
    if (o.newPostingForEquipment)
        connect(posting, &QToolButton::clicked, this, [this, &o] {
            rules::SetPosteringListeUtstyr(module());
            openWindow(o.newPostingForEquipment, this);
        });
    else
        comesLater(posting);
    connect(barButton(p, u"JObbListeKnapp"_s, u"Jobbliste"_s, u"Standardjobber"_s), &QToolButton::clicked,
            this, [this, &o] { openWindow(o.standardJobs, this); });
    connect(
        barButton(p, u"SpeedButton4"_s, u"Nytt uttak av vare"_s, u"Legger til en vare til valgt utstyr"_s),
        &QToolButton::clicked, this, [this, &o] { openWindow(o.newGoodsWithdrawalForEquipment, this); });
    connect(
        barButton(p, u"SpeedButton5"_s, u"Nytt dokument"_s, u"Legg til et nytt dokument på valgt utstyr"_s),
        &QToolButton::clicked, this, &TUtstyrVindu::SpeedButton5Click);
    connect(barButton(p, u"SpeedButton6"_s, u"Ny person"_s, u"Legg til en ny ansatt"_s),
            &QToolButton::clicked, this, &TUtstyrVindu::SpeedButton6Click);
    connect(barButton(p, u"SpeedButton7"_s, u"Nytt firma"_s, u"Legg til nytt firma"_s), &QToolButton::clicked,
            this, &TUtstyrVindu::SpeedButton7Click);
    endBar(p);
    return p;
}

void TUtstyrVindu::makeMenu()
{
    auto* bar = new QMenuBar(this);
    static_cast<QVBoxLayout*>(layout())->setMenuBar(bar);
    Table& equipment = module().Utstyrtable;
    WindowOpeners& o = windowOpeners();
    // Makes one menu item. The object name is what action() searches for, the slot can be a member
    // function or a lambda, and the action is returned for items that need more setup, such as a
    // check mark.
    const auto item = [this](QMenu* menu, const QString& text, const QString& name, auto slot) {
        QAction* a = menu->addAction(text);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };

    QMenu* fil = bar->addMenu(u"&Fil"_s);
    item(fil, u"&Info"_s, u"Info"_s, [&equipment] { tableops::showTableInformation(equipment); });
    item(fil, u"&Frisk opp"_s, u"FriskOpp"_s, &TUtstyrVindu::refreshTable);
    item(fil, u"&Koble til database"_s, u"KobleTilDatabase"_s, &TUtstyrVindu::connectToDatabase);
    item(fil, u"&Utskrift av utstyrliste"_s, u"UtskriftAvUtstyrliste"_s, &TUtstyrVindu::PrintKnappClick);
    fil->addSeparator();
    item(fil, u"Avslutt"_s, u"Avslutt"_s, &QWidget::close);

    QMenu* rediger = bar->addMenu(u"&Rediger"_s);
    item(rediger, u"&Utstyrdata    Ctrl-Enter"_s, u"Utstyrdata"_s, &TUtstyrVindu::showDataDialog);

    QMenu* let = bar->addMenu(u"&Let"_s);
    item(let, u"Let &etter ...."_s, u"LetEtter"_s, &TUtstyrVindu::LetKnappClick);
    QAction* next = item(let, u"Neste forekomst"_s, u"NesteForekomst"_s, &TUtstyrVindu::searchNext);
    connect(let, &QMenu::aboutToShow, next, [next] { next->setEnabled(!lastSearchText().isEmpty()); });

    QMenu* deler = bar->addMenu(u"&Programdeler"_s);
    item(deler, u"Bildealbum"_s, u"Bildealbum"_s, &TUtstyrVindu::BildeknappClick);
    item(deler, u"Dokumentregister"_s, u"Dokumentregister"_s, &TUtstyrVindu::DokumentKnappClick);
    item(deler, u"Firmaregister"_s, u"Firmaregister"_s,
         [this, &o] { openWindow(o.companyRegister, this, false); });
    item(deler, u"Timeregistrering"_s, u"Timeregistrering"_s, &TUtstyrVindu::TimeKnappClick);
    item(deler, u"Standardjobber"_s, u"Standardjobber"_s, [this, &o] { openWindow(o.standardJobs, this); });
    item(deler, u"Vareuttak"_s, u"Vareuttak"_s, &TUtstyrVindu::VareKnappClick);

    QMenu* vis = bar->addMenu(u"&Vis"_s);
    QMenu* utvalg = vis->addMenu(u"&Utvalg"_s);
    QAction* all = item(utvalg, u"Alle"_s, u"Alle"_s, &TUtstyrVindu::showAll);
    QAction* parts =
        item(utvalg, u"Tilhørende utstyr"_s, u"TilhorendeUtstyr"_s, [this] { showWithSubComponents(false); });
    // triggered passes the new check state, so setting the mark shows the panel and clearing it
    // hides the panel. This holds only because the action is made checkable below.
    QAction* navigation = item(vis, u"Navigeringspanel"_s, u"Navigeringspanel"_s,
                               [this](bool on) { m_panel1->setVisible(on); });
    QAction* quick =
        item(vis, u"Hurtigknapperad"_s, u"Hurtigknapperad"_s, [this](bool on) { m_panel2->setVisible(on); });
    for (QAction* a : {all, parts, navigation, quick})
        a->setCheckable(true);
    // Panels and filter also change in other ways, such as a double-click in the grid, so the four
    // marks are set from the real state just before the menu shows. setChecked() does not emit
    // triggered, so no slot runs. With a filter on, "Alle" is unmarked and "Tilhørende utstyr"
    // marked.
    connect(vis, &QMenu::aboutToShow, this, [this, &equipment, all, parts, navigation, quick] {
        navigation->setChecked(m_panel1->isVisibleTo(this));
        quick->setChecked(m_panel2->isVisibleTo(this));
        all->setChecked(!equipment.isFiltered());
        parts->setChecked(equipment.isFiltered());
    });

    QMenu* muligheter = bar->addMenu(u"&Muligheter"_s);
    item(muligheter, u"&Bruker oppsett"_s, u"BrukerOppsett"_s,
         [this, &o] { openWindow(o.settingsDialog, this); });

    QMenu* hjelp = bar->addMenu(u"&Hjelp"_s);
    QAction* about = hjelp->addAction(u"Om programmet"_s);
    about->setObjectName(u"OmProgrammet"_s);
    if (o.aboutBox)
        connect(about, &QAction::triggered, this, [this, &o] { openWindow(o.aboutBox, this); });
    else
        comesLater(about);
    item(hjelp, u"Oppdater programmet direkte fra internett"_s, u"OppdaterProgrammet"_s,
         [] { updateProgram(); });
}

void TUtstyrVindu::FormShow()
{
    log(u"PROGRAMVINDU: Utstyrliste åpnes av "_s + settings().userName());
    Table& equipment = module().Utstyrtable;
    // Utstyrtable belongs to the module, not to this window, so it can already be open with a
    // filter and a current record; it is then left as it is.
    if (!equipment.isOpen())
        tableops::openTable(equipment);
    m_grid->fitColumns();
}

bool TUtstyrVindu::handleKey(QKeyEvent& event)
{
    // Enter on the numeric keypad carries KeypadModifier. Without the mask, Ctrl+Enter there would
    // fail the comparison with ControlModifier. Other extra modifiers still count:
    // Ctrl+Shift+Enter goes on to TableWindow.
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    const int key = event.key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && mods == Qt::ControlModifier) {
        showDataDialog();
        return true;
    }
    if (key == Qt::Key_F7 && mods == Qt::NoModifier) {
        LetKnappClick();
        return true;
    }
    return TableWindow::handleKey(event);
}

// The dialog belongs to the list: it is closed first, so what is typed there is asked about and kept.
void TUtstyrVindu::done(int result)
{
    if (TUtstyrData* dialog = TUtstyrData::instance())
        dialog->close();
    TableWindow::done(result);
}

void TUtstyrVindu::showDataDialog()
{
    // The dialog works on the same record as the grid, so a cell being typed must reach the record
    // before the dialog opens on it.
    m_grid->commitCell();
    TUtstyrData::open(module(), this);
}

// The list across the top of the screen and the dialog below it against the right edge.
void TUtstyrVindu::DataKnappClick()
{
    m_grid->commitCell();
    TUtstyrData* dialog = TUtstyrData::open(module(), this);
    // When there is no screen at all, the dialog is still open but neither window is placed.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const int dialogHeight = dialog->frameGeometry().height();
    // A maximized window has to return to the normal state before it can take the geometry set
    // next.
    setWindowState(Qt::WindowNoState);
    // On an area of 1920 by 1040 from (0, 0) with a dialog of 600 by 400, the list gets 1920 by
    // 640. The height stops at 200: an area 500 high would leave 100, so the list gets 200 and the
    // dialog overlaps its lower part.
    setGeometry(area.left(), area.top(), area.width(), std::max(200, area.height() - dialogHeight));
    // QRect::right() and bottom() are the last pixels inside the area, hence the + 1. In the first
    // example the dialog goes to x = 1919 - 600 + 1 = 1320 and y = 1039 - 400 + 1 = 640, just
    // under the list.
    dialog->move(area.right() - dialog->frameGeometry().width() + 1, area.bottom() - dialogHeight + 1);
}

void TUtstyrVindu::LetKnappClick()
{
    // The answer only says how to search: FinnForste starts at the first record, and an answer
    // other than Avbryt and FinnForste searches for the next match. The text is not passed along;
    // find() takes it from lastSearchText().
    const TLetForm::Result r = TLetForm::ask(this);
    if (r != TLetForm::Avbryt)
        find(r == TLetForm::FinnForste);
}

void TUtstyrVindu::searchNext()
{
    if (!lastSearchText().isEmpty())
        find(false);
}

void TUtstyrVindu::find(bool fromFirst)
{
    Table& equipment = module().Utstyrtable;
    m_grid->commitCell();
    tableops::attempt(equipment, u"Kan ikke lete i utstyrlisten"_s, [&] {
        searchEquipment(equipment, lastSearchText(),
                        fromFirst ? EquipmentSearchStart::First : EquipmentSearchStart::Next);
    });
}

void TUtstyrVindu::PrintKnappClick()
{
    Table& equipment = module().Utstyrtable;
    m_grid->commitCell();
    guardedReport(equipment, u"Kan ikke skrive ut utstyrlisten"_s, [&] { printEquipmentList(equipment); });
}

void TUtstyrVindu::TimeKnappClick()
{
    // The rule comes before the window, so that the window opens with the equipment context
    // already set. VareKnappClick() and KontoKnappClick() keep the same order with their own
    // rules.
    rules::SetTimeListeUtstyr(module());
    openWindow(windowOpeners().timeGeneral, this);
}

void TUtstyrVindu::VareKnappClick()
{
    rules::SetVareListeUtstyr(module());
    openWindow(windowOpeners().goodsAll, this);
}

void TUtstyrVindu::KontoKnappClick()
{
    rules::SetPosteringListeUtstyr(module());
    openWindow(windowOpeners().postingsAll, this);
}

void TUtstyrVindu::DokumentKnappClick()
{
    openAllDocuments(module().DokumentTable, this);
}

void TUtstyrVindu::BildeknappClick()
{
    openAllPictures(module().BildeTable, u"Bilder"_s, this);
}

void TUtstyrVindu::SpeedButton2Click()
{
    m_grid->commitCell();
    // This first call serves a TidTable that is already open, so that the new record is made under
    // the equipment's list mode. A closed table is opened by insertInto(), which is why the call
    // is repeated after it.
    rules::SetTimeListeUtstyr(module());
    if (insertInto(module().TidTable)) {
        // The list mode's fields could change only once TIMER was open.
        rules::SetTimeListeUtstyr(module());
        openWindow(windowOpeners().timeEntry, this);
    }
}

void TUtstyrVindu::SpeedButton5Click()
{
    m_grid->commitCell();
    rules::SetTimeListeUtstyr(module()); // the equipment context of the new document
    if (insertInto(module().DokumentTable))
        openWindow(windowOpeners().documentRegister, QString(), this);
}

void TUtstyrVindu::SpeedButton6Click()
{
    // A new employee does not depend on the current item, so neither the grid cell nor the list
    // rules are touched. SpeedButton7Click() does the same for a company.
    if (insertInto(module().PersonTable))
        openWindow(windowOpeners().staffRegister, this);
}

void TUtstyrVindu::SpeedButton7Click()
{
    if (insertInto(module().FirmaTable))
        openWindow(windowOpeners().companyContacts, this);
}

void TUtstyrVindu::select(const QString& filter, const QString& caption)
{
    m_grid->commitCell();
    // The title changes only when filterTable() reports success, so it does not name a selection
    // that was not made.
    if (tableops::filterTable(module().Utstyrtable, filter))
        setWindowTitle(caption);
}

void TUtstyrVindu::showAll()
{
    Table& equipment = module().Utstyrtable;
    m_grid->commitCell();
    if (equipment.isOpen())
        tableops::attempt(equipment, u"Ingenting å filtrere"_s,
                          [&equipment] { equipment.setFiltered(false); });
    setWindowTitle(u"Utstyrsliste"_s);
}

void TUtstyrVindu::showWithSubComponents(bool ofOwner)
{
    const Table& equipment = module().Utstyrtable;
    if (!equipment.isOpen())
        return;
    // Filter and caption are built from the table's current record, which is why a closed table
    // was turned away above.
    const EquipmentSelection s = withSubComponents(equipment, ofOwner);
    select(s.filter, s.caption);
}

void TUtstyrVindu::showSupplierEquipment()
{
    const Table& equipment = module().Utstyrtable;
    if (!equipment.isOpen())
        return;
    const EquipmentSelection s = ofSupplier(equipment);
    select(s.filter, s.caption);
}

void TUtstyrVindu::DBGrid1DblClick(const QModelIndex& index)
{
    // fieldNameAt() turns the column into a field name, and upper case makes the comparisons
    // independent of its spelling. "Linkutstyr" becomes LINKUTSTYR and calls
    // showWithSubComponents(true), while UTSTYRNR calls it with false. A column not named in the
    // tests takes the filter off.
    const QString field = m_grid->fieldNameAt(index.column()).toUpper();
    if (field == u"KOMPONENT"_s) {
        showDataDialog();
    } else if (field == u"NAVN"_s) {
        showSupplierEquipment();
    } else if (field == u"UTSTYRNR"_s || field == u"LINKUTSTYR"_s) {
        showWithSubComponents(field == u"LINKUTSTYR"_s);
    } else {
        Table& equipment = module().Utstyrtable;
        tableops::attempt(equipment, u"Ingenting å filtrere"_s,
                          [&equipment] { equipment.setFiltered(false); });
        setWindowTitle(u"Utstyrliste"_s);
    }
}

bool TUtstyrVindu::leaveEdit()
{
    Table& equipment = module().Utstyrtable;
    // The order matters: the grid cell and then the open dialog hand their typed values to the
    // record, and only then does leaveTable() settle the edit. Settled earlier, it would be
    // decided without those values.
    m_grid->commitCell();
    if (TUtstyrData* dialog = TUtstyrData::instance())
        dialog->binder()->store();
    tableops::leaveTable(equipment);
    // The callers go on only when no edit is left in the table.
    return !equipment.isEditing();
}

void TUtstyrVindu::refreshTable()
{
    // The table is reopened only once no edit is in progress, since reopening would pull the
    // record away from under it. connectToDatabase() keeps the same condition.
    if (leaveEdit())
        tableops::reopenTable(module().Utstyrtable);
}

void TUtstyrVindu::connectToDatabase()
{
    if (leaveEdit())
        tableops::connectTableToDatabase(module().Utstyrtable);
}

} // namespace tav
