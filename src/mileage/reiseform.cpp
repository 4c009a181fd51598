/*
 * Shows the travel claims in a grid with a menu, a navigator and a paid/unpaid filter, and opens
 * the claim dialog on request. Button, double-click and Ctrl+Enter all lead to DataKnappClick,
 * which keeps at most one dialog alive through a file-wide guarded pointer. List and dialog work
 * on the same tables of the data module, so the dialog shows whichever claim is current there.
 * Leaving the list closes the dialog first.
 */
#include "reiseform.h"

#include "reisedataform.h"

#include "core/prompter.h"
#include "data/datafiler.h"
#include "data/rules/travelrules.h"
#include "data/table/tableerror.h"
#include "data/tableoperations.h"
#include "widgets/tablegrid.h"
#include "widgets/tablenavigator.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tav {

using table::Table;

namespace {

const QString kWindowName = u"ReiseForm"_s;

// The one claim dialog, from its first opening until it is closed.
QPointer<TReiseDataForm> g_claimDialog;

// The parent must already have a layout, since the button is added to it straight away. The order
// of the calls is therefore the order in the row.
QToolButton* button(QWidget* parent, const QString& name, const QString& text, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    parent->layout()->addWidget(b);
    return b;
}

} // namespace

TReiseForm::TReiseForm(TDataFiler& module, QWidget* parent)
    : TableWindow(module, module.ReiseTable, kWindowName, parent)
{
    setObjectName(kWindowName);
    setWindowTitle(u"Reiseregning"_s);
    Table& claims = module.ReiseTable;

    auto* top = new QWidget(this);
    top->setObjectName(u"Panel1"_s);
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(4, 2, 4, 2);
    QToolButton* picture = button(top, u"Image1"_s, u"≡"_s, u"Meny"_s);
    auto* menu = new QMenu(picture);
    // this->module() is spelled out in these lambdas because the constructor's parameter of the
    // same name hides the member function.
    menu->addAction(u"&Info"_s, QKeySequence(Qt::SHIFT | Qt::Key_F1), this,
                    [this] { tableops::showTableInformation(this->module().ReiseTable); });
    menu->addAction(u"&Frisk opp"_s, this, [this] { tableops::reopenTable(this->module().ReiseTable); });
    menu->addAction(u"&Koble til database"_s, this,
                    [this] { tableops::connectTableToDatabase(this->module().ReiseTable); });
    QMenu* tools = menu->addMenu(u"&Verktøy"_s);
    tools->addAction(u"Lukk tabell og vent ..."_s, this,
                     [this] { tableops::closeUntilOk(this->module().ReiseTable); });
    tools->addAction(u"Tøm hele tabellen"_s, this, &TReiseForm::emptyClaims);
    picture->setMenu(menu);
    picture->setPopupMode(QToolButton::InstantPopup);

    QToolButton* filters = button(top, u"PanelKnapp"_s, u"Filter"_s, u"Knapperad for sortering og filter"_s);
    filters->setCheckable(true);
    QToolButton* data = button(top, u"DataKnapp"_s, u"Data"_s, u"Vis data-dialogboks"_s);
    connect(data, &QToolButton::clicked, this, &TReiseForm::DataKnappClick);
    auto* navigator = new TableNavigator(claims, TableNavigator::All, top);
    navigator->setObjectName(u"DBNavigator1"_s);
    navigator->setHints(TableNavigator::keyHints());
    // Added after the three buttons, which button() has already put in the row, so the navigator
    // stands to their right.
    row->addWidget(navigator);
    row->addStretch();

    m_filterBar = new QWidget(this);
    m_filterBar->setObjectName(u"SorterPanel"_s);
    auto* filterRow = new QHBoxLayout(m_filterBar);
    filterRow->setContentsMargins(4, 2, 4, 2);
    auto* group = new QButtonGroup(this);
    const QStringList choices{u"Alle"_s, u"Ikke utbetalt"_s, u"Utbetalt"_s};
    for (int i = 0; i < choices.size(); ++i) {
        auto* r = new QRadioButton(choices[i], m_filterBar);
        r->setChecked(i == 0);
        // The id is the index in choices and reaches filterPaid as its argument: 0 for "Alle", 1
        // for "Ikke utbetalt", 2 for "Utbetalt".
        group->addButton(r, i);
        filterRow->addWidget(r);
    }
    filterRow->addStretch();
    connect(group, &QButtonGroup::idClicked, this, &TReiseForm::filterPaid);
    m_filterBar->hide();
    // The toggle only shows or hides the bar; a filter already chosen stays in force while the bar
    // is hidden.
    connect(filters, &QToolButton::toggled, m_filterBar, &QWidget::setVisible);

    m_grid = new TableGrid(claims, this);
    m_grid->setObjectName(u"DBGrid1"_s);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &TReiseForm::DataKnappClick);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    layout->addWidget(m_filterBar);
    layout->addWidget(m_grid);
    resize(900, 480);
}

TReiseForm::~TReiseForm() = default;

void TReiseForm::open(TDataFiler& module, QWidget* parent)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    TReiseForm window(module, parent);
    // showModal does not return until the list is closed, so the wait cursor has to go before it
    // and covers only the construction.
    QGuiApplication::restoreOverrideCursor();
    window.showModal();
}

// Tables that are already open are left as they are. The columns are fitted last, after the
// attempt to open the claims table that the grid shows.
void TReiseForm::FormShow()
{
    for (Table* t : {&module().ReiseTable, &module().UtleggTable})
        if (!t->isOpen())
            tableops::openTable(*t);
    m_grid->fitColumns();
}

// Both the main Enter key and the one on the keypad count, as Qt reports them as different keys.
// Other keys go on to the base class.
bool TReiseForm::handleKey(QKeyEvent& event)
{
    if ((event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) &&
        (event.modifiers() & Qt::ControlModifier)) {
        DataKnappClick();
        return true;
    }
    return TableWindow::handleKey(event);
}

// The claim dialog is closed before the list ends, so that its closeEvent can still store the
// typed values and post the claim.
void TReiseForm::done(int result)
{
    if (g_claimDialog)
        g_claimDialog->close();
    TableWindow::done(result);
}

// The dialog deletes itself when closed, which sets the guarded pointer to null, so the next call
// builds a new one. While it is still open, the same dialog is shown and brought to the front.
TReiseDataForm* TReiseForm::DataKnappClick()
{
    if (!g_claimDialog) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        g_claimDialog = new TReiseDataForm(module(), this);
        QGuiApplication::restoreOverrideCursor();
    }
    g_claimDialog->show();
    g_claimDialog->raise();
    return g_claimDialog;
}

// Null when no claim dialog is open; unlike DataKnappClick this never creates one.
TReiseDataForm* TReiseForm::claimDialog() const
{
    return g_claimDialog;
}

// Choice 0 switches filtering off, while 1 and 2 set a condition on UTBETALT. A new choice
// replaces the condition of the one before rather than adding to it.
void TReiseForm::filterPaid(int choice)
{
    Table& claims = module().ReiseTable;
    if (choice == 0)
        tableops::attempt(claims, u"Kan ikke fjerne filteret"_s, [&] { claims.setFiltered(false); });
    else
        tableops::filterTable(claims, choice == 1 ? u"UTBETALT=FALSE"_s : u"UTBETALT=TRUE"_s);
}

// Emptying the claims empties their lines with them.
void TReiseForm::emptyClaims()
{
    PromptRequest r;
    r.kind = PromptKind::Confirm;
    r.caption = u"ADVARSEL"_s;
    r.texts = {u"Vil du tømme hele tabellen ?"_s, u"Det er ingen argrefrist på denne funksjonen."_s};
    r.buttons = {u"OK"_s, u"&Avbryt"_s};
    // The buttons are numbered from 0 in the order given, so only "OK" goes on; any other answer
    // leaves the tables untouched.
    if (prompter().ask(r).button != 0)
        return;
    tableops::attempt(module().ReiseTable, u"Feil under tømming av tabellen"_s,
                      [this] { rules::emptyClaims(module().ReiseTable, module().UtleggTable); });
}

} // namespace tav
