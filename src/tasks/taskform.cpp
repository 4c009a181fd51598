/*
 * Runs the task list window: a grid on the shared TidTable, with a toolbar and menus that filter
 * it and act on its current record. A view choice goes through chooseView or setEveryone, which
 * store the choice, bring buttons and menu marks into step and then call applyFilter. The action
 * handlers pass the module to the rule functions, which work on the table's current record. The
 * table's signals lead to updateActions, which enables the actions that record allows. Finally,
 * install registers this window and the reminder note with the window openers, through which the
 * rest of the program reaches them.
 */
#include "taskform.h"

#include "data/datafiler.h"
#include "data/rules/jobscheduler.h"
#include "data/rules/lastentry.h"
#include "data/rules/projectlistmodes.h"
#include "data/rules/taskjobs.h"
#include "data/table/table.h"
#include "data/table/tableerror.h"
#include "data/table/tablemodel.h"
#include "data/tableoperations.h"
#include "greenform.h"
#include "reminderthrottle.h"
#include "taskcelldelegate.h"
#include "widgets/tablegrid.h"
#include "widgets/tablenavigator.h"
#include "widgets/windowkeeper.h"
#include "widgets/windowopeners.h"

#include <QActionGroup>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace tav {

using tasks::TaskView;

namespace {

const QString kWindowRecord = u"OPPGAVER"_s;

QFrame* separator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

// The menus are made before the toolbar because makeToolBar ends with syncViewButtons, which also
// sets the marks of the menu entries. The column numbers for the cell delegate are looked up once
// here, after the grid and its model exist.
TTaskForm::TTaskForm(TDataFiler& module, QWidget* parent)
    : QWidget(parent, Qt::Tool), m_module(module), m_table(module.TidTable)
{
    setObjectName(u"TaskForm"_s);
    setWindowTitle(u"Oppgaveliste"_s);
    m_keeper = new WindowKeeper(this, module, m_table, kWindowRecord);
    m_keeper->setOwnKeys([this](QKeyEvent& e) { return handleKey(e); });

    auto* menu = new QMenuBar(this);
    QMenu* fil = menu->addMenu(u"&Fil"_s);
    QMenu* handling = menu->addMenu(u"Handling"_s);
    makeMenus(fil, handling, menu->addMenu(u"Vis"_s));

    QWidget* bar = makeToolBar();
    m_grid = new TableGrid(m_table, this);
    m_grid->setObjectName(u"DBGrid1"_s);
    // Double click is left out of the edit triggers because it opens the entry window instead of a
    // cell editor.
    m_grid->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    const table::TableModel* model = m_grid->tableModel();
    auto* cells = new TaskCellDelegate(m_table, model->columnOf(u"KODE"_s), model->columnOf(u"TEKST"_s),
                                       model->columnOf(u"DATO"_s), m_grid);
    m_grid->setItemDelegate(cells);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &TTaskForm::EgenskaperClick);
    // Text still being typed in a cell is committed first, so that a table key does not act on a
    // record that lacks it.
    m_keeper->keys()->setBeforeTableKey([this] { m_grid->commitCell(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 2);
    layout->setSpacing(2);
    layout->setMenuBar(menu);
    layout->addWidget(bar);
    layout->addWidget(m_grid, 1);

    // The allowed actions depend on the record, its contents, the view and the table's state, so a
    // change in any of these recalculates them.
    for (auto signal : {&table::Table::currentChanged, &table::Table::rowChanged})
        connect(&m_table, signal, this, &TTaskForm::updateActions);
    connect(&m_table, &table::Table::viewReset, this, &TTaskForm::updateActions);
    connect(&m_table, &table::Table::stateChanged, this, &TTaskForm::updateActions);
    resize(760, 420);
    updateActions();
}

TTaskForm::~TTaskForm() = default;

// Each button is registered under its object name, and that name is the key for button(). Renaming
// one here without changing updateActions would leave that button permanently out of its control.
QToolButton* TTaskForm::addButton(QWidget* bar, const QString& name, const QString& text, const QString& hint,
                                  bool checkable)
{
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setCheckable(checkable);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->layout()->addWidget(b);
    m_buttons[name] = b;
    return b;
}

// Returns null for an unknown name, so callers that can't be sure must test the result.
QToolButton* TTaskForm::button(const QString& objectName) const
{
    const auto it = m_buttons.find(objectName);
    return it == m_buttons.end() ? nullptr : it->second;
}

// The key is the entry's exact text, including any "&". A changed menu text must therefore be
// changed in updateActions too, where an entry that isn't found is silently skipped.
QAction* TTaskForm::action(const QString& text) const
{
    const auto it = m_actions.find(text);
    return it == m_actions.end() ? nullptr : it->second;
}

QWidget* TTaskForm::makeToolBar()
{
    auto* bar = new QFrame(this);
    bar->setObjectName(u"ToolBar1"_s);
    bar->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(3, 2, 3, 2);
    row->setSpacing(2);

    m_navigator = new TableNavigator(m_table, TableNavigator::All, bar);
    m_navigator->setObjectName(u"DBNavigator1"_s);
    m_navigator->setHints(TableNavigator::keyHints());
    // What is made from the list is the user's and open; a new record is filled in in the entry dialog.
    m_navigator->setBeforeAction([] { rules::lastEntry().done = false; });
    connect(m_navigator->button(TableNavigator::Insert), &QToolButton::pressed, this,
            [this] { openWindow(windowOpeners().timeEntry, this); });
    row->addWidget(m_navigator);
    row->addWidget(separator(bar));

    QToolButton* b = addButton(bar, u"SpeedButton1"_s, u"Egenskaper"_s, u"Egenskaper"_s);
    connect(b, &QToolButton::clicked, this, &TTaskForm::EgenskaperClick);
    row->addWidget(separator(bar));

    // The group is exclusive by default, so checking one view button releases the others. "Alle
    // personer" stays outside it because it combines with every view.
    auto* views = new QButtonGroup(bar);
    const struct
    {
        TaskView view;
        const char16_t* name;
        const char16_t* text;
        const char16_t* hint;
    } filters[] = {
        {TaskView::All, u"Visalleknapp", u"Alle", u"Viser utførte og ikke utførte poster"},
        {TaskView::Open, u"UtfortSorter", u"Ikke utførte", u"Viser ikke utførte jobber i oppgaveliste"},
        {TaskView::Done, u"Historiesorter", u"Utførte", u"Viser utførte jobber"},
        {TaskView::Today, u"idagknapp", u"i dag", u"Viser dagens jobber"}};
    for (const auto& f : filters) {
        QToolButton* fb = addButton(bar, QString::fromUtf16(f.name), QString::fromUtf16(f.text),
                                    QString::fromUtf16(f.hint), true);
        views->addButton(fb);
        m_viewButtons[f.view] = fb;
        // The view is copied into the handler, since the filters array is gone by the time the
        // button is clicked.
        connect(fb, &QToolButton::clicked, this, [this, view = f.view] { chooseView(view); });
    }
    b = addButton(bar, u"Gruppe"_s, u"Alle personer"_s, u"Vis alle personer"_s, true);
    // The handler receives the state after the click, so the button already shows the new choice
    // when setEveryone runs.
    connect(b, &QToolButton::clicked, this, [this](bool on) { setEveryone(on); });
    row->addWidget(separator(bar));

    b = addButton(bar, u"HistorieKnapp"_s, u"Utført"_s, u"Merker post som utført"_s);
    connect(b, &QToolButton::clicked, this, &TTaskForm::HistorieKnappClick);
    b = addButton(bar, u"Jobbknapp"_s, u"Neste jobb"_s, u"Merk som utført og hent neste jobb"_s);
    connect(b, &QToolButton::clicked, this, &TTaskForm::JobbknappClick);
    b = addButton(bar, u"morgenknapp"_s, u"i morgen"_s, u"Utsett til i morgen"_s);
    connect(b, &QToolButton::clicked, this, &TTaskForm::morgenknappClick);
    row->addStretch();
    syncViewButtons();
    return bar;
}

// The "Vis" entries call the same methods as the toolbar, so both ways give the same filter and
// the same marks. Entries are also kept by text in m_actions, where updateActions finds those of
// the "Handling" menu.
void TTaskForm::makeMenus(QMenu* fil, QMenu* handling, QMenu* vis)
{
    // The time registration of this program, in place of a separate program file in the working folder.
    m_actions[u"Start timeregistrering"_s] = fil->addAction(
        u"Start timeregistrering"_s, this, [this] { openWindow(windowOpeners().timeGeneral, this); });
    fil->addSeparator();
    m_actions[u"&Avslutt"_s] = fil->addAction(u"&Avslutt"_s, this, &QWidget::close);

    m_actions[u"Merk som utført"_s] =
        handling->addAction(u"Merk som utført"_s, this, &TTaskForm::HistorieKnappClick);
    m_actions[u"Merk som utført og lag ny jobb"_s] =
        handling->addAction(u"Merk som utført og lag ny jobb"_s, this, &TTaskForm::JobbknappClick);
    m_actions[u"Utsett jobb til i morgen"_s] =
        handling->addAction(u"Utsett jobb til i morgen"_s, this, &TTaskForm::morgenknappClick);

    auto* group = new QActionGroup(vis);
    const std::pair<TaskView, QString> items[] = {{TaskView::All, u"Alle"_s},
                                                  {TaskView::Open, u"Ikke utførte"_s},
                                                  {TaskView::Done, u"Kun utførte"_s},
                                                  {TaskView::Today, u"I dag"_s}};
    for (const auto& [view, text] : items) {
        // A copy of the view is captured because the items array lives only as long as this
        // method.
        QAction* a = vis->addAction(text, this, [this, v = view] { chooseView(v); });
        a->setCheckable(true);
        group->addAction(a);
        m_viewActions[view] = a;
        m_actions[text] = a;
    }
    vis->addSeparator();
    m_everyoneAction = vis->addAction(u"Vis for alle"_s, this, [this](bool on) { setEveryone(on); });
    m_everyoneAction->setCheckable(true);
    m_actions[u"Vis for alle"_s] = m_everyoneAction;
    QAction* egenskaper = vis->addAction(u"Egenskaper"_s, this, &TTaskForm::EgenskaperClick);
    // The bold entry is the one that double click and Ctrl+Enter also run.
    QFont bold = egenskaper->font();
    bold.setBold(true);
    egenskaper->setFont(bold);
    m_actions[u"Egenskaper"_s] = egenskaper;
    // The check marks follow the buttons whenever the menu opens.
    connect(vis, &QMenu::aboutToShow, this, &TTaskForm::syncViewButtons);
}

// Copies m_view and the state of "Alle personer" to the controls. setChecked emits neither clicked
// nor triggered, so this does not call chooseView or setEveryone again. The test of
// m_everyoneAction allows a call before the menus are made.
void TTaskForm::syncViewButtons()
{
    for (const auto& [view, b] : m_viewButtons)
        b->setChecked(view == m_view);
    for (const auto& [view, a] : m_viewActions)
        a->setChecked(view == m_view);
    if (m_everyoneAction)
        m_everyoneAction->setChecked(everyone());
}

// The "Gruppe" button itself holds this choice; no separate field has to be kept in step with it.
bool TTaskForm::everyone() const
{
    const QToolButton* g = button(u"Gruppe"_s);
    return g && g->isChecked();
}

// m_view must be set first, as both calls below read it.
void TTaskForm::chooseView(TaskView view)
{
    m_view = view;
    syncViewButtons();
    applyFilter();
}

// Serves the toolbar button and the menu entry alike. For the button the setChecked changes
// nothing, while for the menu it carries the choice over before everyone() is read. The toolbar
// must exist.
void TTaskForm::setEveryone(bool on)
{
    button(u"Gruppe"_s)->setChecked(on);
    syncViewButtons();
    applyFilter();
}

void TTaskForm::applyFilter()
{
    const QString filter = tasks::taskFilter(m_view, everyone(), rules::userInitials(), QDate::currentDate());
    // The filter is empty in one case only: the view "Alle" for all persons. Filtering is then
    // switched off rather than set to an empty condition.
    if (filter.isEmpty()) {
        tableops::attempt(m_table, u"Ingenting å filtrere"_s, [this] { m_table.setFiltered(false); });
        return;
    }
    tableops::filterTable(m_table, filter);
}

// Everything starts as not allowed and stays so while the table is closed, empty or in a state
// other than Browse, which keeps the job actions away from a record being edited. For an open
// record with JOBB 12 all three are enabled; with JOBB 0 "Neste jobb" is not; for a done record
// none are.
void TTaskForm::updateActions()
{
    tasks::TaskActions allowed;
    if (m_table.isOpen() && m_table.state() == table::TableState::Browse) {
        tableops::attempt(m_table, u"Feil i timetabellen"_s, [&] {
            if (!m_table.isEmpty())
                allowed = tasks::taskActions(m_table.field(u"UTFORT"_s).asBoolean(),
                                             m_table.field(u"JOBB"_s).asFloat());
        });
    }
    // Buttons and menu entries get the same three values, so the two lists must be changed
    // together.
    const std::pair<const char16_t*, bool> buttons[] = {{u"HistorieKnapp", allowed.done},
                                                        {u"Jobbknapp", allowed.nextJob},
                                                        {u"morgenknapp", allowed.postpone}};
    for (const auto& [name, on] : buttons)
        if (QToolButton* b = button(QString::fromUtf16(name)))
            b->setEnabled(on);
    const std::pair<const char16_t*, bool> items[] = {{u"Merk som utført", allowed.done},
                                                      {u"Merk som utført og lag ny jobb", allowed.nextJob},
                                                      {u"Utsett jobb til i morgen", allowed.postpone}};
    for (const auto& [text, on] : items)
        if (QAction* a = action(QString::fromUtf16(text)))
            a->setEnabled(on);
}

// For a window already on screen, show() sends no show event, so the view the user has chosen is
// kept and the window merely comes to the front.
void TTaskForm::showList()
{
    show();
    raise();
    activateWindow();
}

void TTaskForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous event comes from the window system, for example when a minimised window is
    // brought back. Returning here keeps the user's view and filter in that case.
    if (event->spontaneous())
        return;
    m_keeper->restore();
    // Each time the program shows the list it starts afresh: new entries default to this user and
    // to not done, and the list shows the user's own open jobs.
    rules::LastEntry& last = rules::lastEntry();
    last.initials = rules::userInitials();
    last.done = false;
    m_view = TaskView::Open;
    // Both choices are reset before the calls below, since syncViewButtons and applyFilter read
    // them.
    button(u"Gruppe"_s)->setChecked(false);
    syncViewButtons();
    applyFilter();
    updateActions();
}

void TTaskForm::closeEvent(QCloseEvent* event)
{
    m_keeper->leave();
    QWidget::closeEvent(event);
}

// Returns true when the key has been used here. Ctrl is tested as one of the modifiers, not as the
// only one, because Enter on the numeric keypad carries a keypad modifier as well.
bool TTaskForm::handleKey(QKeyEvent& event)
{
    if ((event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) &&
        (event.modifiers() & Qt::ControlModifier)) {
        EgenskaperClick();
        return true;
    }
    return false;
}

// Unlike the reminder note, the list needs no search first: the job meant is the record the table
// already stands on. The same holds for the two handlers below.
void TTaskForm::HistorieKnappClick()
{
    rules::SetTidUtfort(m_module);
    updateActions();
}

void TTaskForm::JobbknappClick()
{
    rules::SetNesteJObb(m_module);
    updateActions();
}

void TTaskForm::morgenknappClick()
{
    // Today's date is passed in, so the rule counts from the day of the click.
    rules::postponeJob(m_module, QDate::currentDate());
    updateActions();
}

// Shared by the toolbar button, the menu entry, double click and Ctrl+Enter. The project list is
// set before the entry window is opened.
void TTaskForm::EgenskaperClick()
{
    rules::SetTimeListeProsjekt(m_module);
    openWindow(windowOpeners().timeEntry, this);
}

// The callbacks keep a reference to the module and a plain pointer to the task list, so both must
// live for as long as the openers can be called. With a null task list its opener does nothing.
void TTaskForm::install(TDataFiler& module, TTaskForm* taskList)
{
    WindowOpeners& o = windowOpeners();
    o.taskList = [taskList](QWidget*) {
        if (taskList)
            taskList->showList();
    };
    o.reminderNote = [&module](QWidget* parent) { TGreenForm::showNote(module, parent); };
    // The check runs as the mouse moves over a button: once a second is enough to remind anyone.
    o.reminderCheck = [&module, pace = std::make_shared<tasks::ReminderThrottle>()](QWidget* parent) {
        if (pace->mayRun())
            TGreenForm::reminderCheck(module, parent);
    };
}

} // namespace tav
