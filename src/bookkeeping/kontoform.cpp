/*
 * Shows the chart of accounts in a modal window, with a grid beside the fields of the current
 * account, both working on the module's KontoTable. The record binder carries values between the
 * fields and the record. Typed values are stored before a table key, a navigator action, a summing
 * or a printout, and after a summing the fields are loaded again. The department names are not in
 * the table but come from the settings, and are read again when the window becomes active.
 */
#include "kontoform.h"

#include "accountsearch.h"
#include "chartprint.h"

#include "core/messages.h"
#include "core/searchtext.h"
#include "core/settings.h"
#include "core/waitcursor.h"
#include "data/datafiler.h"
#include "data/rules/accountsums.h"
#include "data/table/table.h"
#include "data/tableoperations.h"
#include "widgets/buttonbar.h"
#include "widgets/letform.h"
#include "widgets/recordbinder.h"
#include "widgets/reportguard.h"
#include "widgets/tablegrid.h"
#include "widgets/tablenavigator.h"
#include "widgets/windowkeeper.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tav {

using table::Table;

namespace {

const QString kWindowName = u"KontoForm"_s;
// Heights of the account type box with and without its detail fields; fitAccountKind switches
// between them.
constexpr int kKindOpenHeight = 185;
constexpr int kKindClosedHeight = 57;

// The grid shows the accounts and their sums; the department balances are on the "Regnskap" page.
QList<table::TableModel::Column> columns()
{
    QList<table::TableModel::Column> list;
    for (const QString& field : {u"KONTONR"_s, u"KONTONAVN"_s, u"KONTOSUM"_s, u"KONTOBUDSJ"_s, u"GRUPPE1"_s})
        list.append({field, QString()});
    return list;
}

} // namespace

// The binder is made in the initializer list because the page builders called below already bind
// their fields to it.
TKontoForm::TKontoForm(TDataFiler& module, QWidget* parent)
    : TableWindow(module, module.KontoTable, kWindowName, parent),
      m_grid(new TableGrid(module.KontoTable, columns(), this)),
      m_binder(new RecordBinder(module.KontoTable, this))
{
    setObjectName(kWindowName);
    setWindowTitle(u"Kontoer"_s);
    m_grid->setObjectName(u"DBGrid1"_s);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);

    auto* numbers = new QFormLayout;
    auto* number = new QLineEdit(this);
    number->setObjectName(u"KONTONR"_s);
    m_binder->bindLine(number, u"KONTONR"_s, RecordBinder::Number);
    auto* name = new QLineEdit(this);
    name->setObjectName(u"KONTONAVN"_s);
    m_binder->bindLine(name, u"KONTONAVN"_s, RecordBinder::Text);
    numbers->addRow(u"&Kontonr"_s, number);
    numbers->addRow(u"Navn"_s, name);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(u"PageControl1"_s);
    m_pages->addTab(makeDetailsPage(), u"Detaljer"_s);
    m_pages->addTab(makeAccountsPage(), u"Regnskap"_s);

    auto* record = new QWidget(this);
    auto* recordLayout = new QVBoxLayout(record);
    recordLayout->setContentsMargins(0, 0, 0, 0);
    recordLayout->addLayout(numbers);
    recordLayout->addWidget(m_pages, 1);

    auto* body = new QHBoxLayout;
    body->addWidget(m_grid, 3);
    body->addWidget(record, 2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(makeTopBar());
    layout->addLayout(body, 1);

    // Set after the pages are built, since fitAccountKind uses the box and the check box that
    // makeDetailsPage creates.
    m_binder->afterChange = [this] { fitAccountKind(); };
    // Stores what is typed before a table key acts, so the text goes to the account it was typed
    // for and not to the one the key moves to.
    keeper()->keys()->setBeforeTableKey([this] { m_binder->store(); });
    // Needs the eight labels from makeAccountsPage, so it cannot run before the pages exist.
    readDepartments();
    resize(960, 600);
}

TKontoForm::~TKontoForm() = default;

// The form belongs to this function and is destroyed on return, so showModal has to last until the
// window is closed.
void TKontoForm::showChart(TDataFiler& module, QWidget* parent)
{
    std::unique_ptr<TKontoForm> form;
    {
        // The inner block ends the wait cursor once the form is built; without it the cursor would
        // stay for as long as the window is open.
        WaitCursor wait;
        form = std::make_unique<TKontoForm>(module, parent);
    }
    form->showModal();
}

QWidget* TKontoForm::makeTopBar()
{
    // The menu actions below capture this reference and run long after the function has returned.
    // That works because it refers to the module's own table, so the module has to outlive the
    // window.
    Table& accounts = module().KontoTable;
    QWidget* bar = makeBar(this, u"TopPanel"_s);
    connect(barButton(bar, u"LetKnapp"_s, u"Let"_s, u"Let etter konto (F7)"_s), &QToolButton::clicked, this,
            &TKontoForm::LetKnappClick);
    connect(barButton(bar, u"UtskriftKnapp"_s, u"Utskrift"_s, u"Utskrift av kontoplanen"_s),
            &QToolButton::clicked, this, &TKontoForm::UtskriftClick);
    auto* navigator = new TableNavigator(accounts, TableNavigator::All, bar);
    navigator->setObjectName(u"DBNavigator1"_s);
    navigator->setHints(TableNavigator::keyHints());
    // The navigator can leave or change the current record, so the typed values are stored first,
    // as with the table keys.
    navigator->setBeforeAction([this] { m_binder->store(); });
    bar->layout()->addWidget(navigator);
    connect(barButton(bar, u"SummerAlleKnapp"_s, u"Summer alle"_s, u"Summerer alle kontoene"_s),
            &QToolButton::clicked, this, &TKontoForm::SummerAlleClick);
    endBar(bar);

    m_popup = new QMenu(this);
    m_popup->addAction(u"Info"_s, this, [&accounts] { tableops::showTableInformation(accounts); });
    m_popup->addAction(u"Frisk opp"_s, this, [&accounts] { tableops::reopenTable(accounts); });
    m_popup->addAction(u"Koble til database"_s, this,
                       [&accounts] { tableops::connectTableToDatabase(accounts); });
    QMenu* tools = m_popup->addMenu(u"Verktøy"_s);
    tools->addAction(u"Lukk tabell og vent ..."_s, this, [&accounts] { tableops::closeUntilOk(accounts); });
    tools->addAction(u"Tøm hele tabellen"_s, this, [&accounts] { tableops::emptyTable(accounts); });
    QToolButton* picture = barButton(bar, u"Image1"_s, u"≡"_s, u"Meny"_s);
    picture->setMenu(m_popup);
    // The button has no click action of its own; a press opens the menu at once.
    picture->setPopupMode(QToolButton::InstantPopup);
    return bar;
}

QWidget* TKontoForm::makeDetailsPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    m_kind = new QGroupBox(u"&Kontotype"_s, page);
    m_kind->setObjectName(u"KontotypeGruppe"_s);
    auto* kind = new QFormLayout(m_kind);
    m_current = new QCheckBox(u"&Brukskonto"_s, m_kind);
    m_current->setObjectName(u"KONTOLIKVI"_s);
    m_binder->bindCheck(m_current, u"KONTOLIKVI"_s);
    // clicked comes from the user's own click and not from setChecked, so a change of record
    // reaches fitAccountKind through the binder's afterChange instead.
    connect(m_current, &QCheckBox::clicked, this, &TKontoForm::fitAccountKind);
    kind->addRow(m_current);
    // One entry per detail field. The field name also becomes the widget's object name, and the
    // kind tells the binder whether to treat the text as a number. A field added here is shown and
    // hidden with the others without further code.
    const struct
    {
        const char16_t* field;
        const char16_t* label;
        RecordBinder::Kind kind;
    } details[] = {
        {u"KONTOKRED", u"Kreditt", RecordBinder::Number},
        {u"KONTOBANK", u"Kontonr. bank/post", RecordBinder::Text},
        {u"KREDITRENT", u"kreditrente", RecordBinder::Number},
        {u"DEBETRENTE", u"debetrente", RecordBinder::Number},
    };
    for (const auto& d : details) {
        auto* e = new QLineEdit(m_kind);
        e->setObjectName(QString::fromUtf16(d.field));
        m_binder->bindLine(e, QString::fromUtf16(d.field), d.kind);
        kind->addRow(QString::fromUtf16(d.label), e);
    }
    layout->addWidget(m_kind);

    auto* vat = new QGroupBox(u"MVA-kode"_s, page);
    vat->setObjectName(u"MvaGruppe"_s);
    auto* vatLayout = new QVBoxLayout(vat);
    auto* codes = new QButtonGroup(this);
    const QStringList items{u"Ingen behandling"_s, u"Fradrag inngående avgift"_s,
                            u"Fradrag inngående avgift + investeringsavgift"_s,
                            u"Særbehandling Inngående avgift"_s, u"Utgående avgift"_s};
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items[i], vat);
        // The button's id is its place in the list, from 0 for "Ingen behandling" to 4 for
        // "Utgående avgift". The ids tell the choices for KONTOMVA apart, so moving an entry or
        // putting one in between would give the later choices other ids.
        codes->addButton(r, i);
        vatLayout->addWidget(r);
    }
    m_binder->bindChoice(codes, u"KONTOMVA"_s);
    layout->addWidget(vat);
    layout->addStretch();
    return page;
}

QWidget* TKontoForm::makeAccountsPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* sums = new QFormLayout;
    for (const auto& [field, label] :
         {std::pair{u"KONTOSUM"_s, u"sum"_s}, {u"KONTOBUDSJ"_s, u"b&udsjett"_s}}) {
        auto* e = new QLineEdit(page);
        e->setObjectName(field);
        m_binder->bindLine(e, field, RecordBinder::Number);
        sums->addRow(label, e);
    }
    layout->addLayout(sums);
    auto* departments = new QGroupBox(u"Avdelinger"_s, page);
    auto* grid = new QGridLayout(departments);
    // The loop counts from 0 but the names from 1: i = 0 makes AvdelingLabel1 and FORDELING1, and
    // readDepartments fills that label from the setting "Avdeling1".
    for (int i = 0; i < 8; ++i) {
        m_departments[i] = new QLabel(departments);
        m_departments[i]->setObjectName(u"AvdelingLabel"_s + QString::number(i + 1));
        auto* e = new QLineEdit(departments);
        const QString field = u"FORDELING"_s + QString::number(i + 1);
        e->setObjectName(field);
        m_binder->bindLine(e, field, RecordBinder::Number);
        grid->addWidget(new QLabel(QString::number(i + 1), departments), i, 0);
        grid->addWidget(m_departments[i], i, 1);
        grid->addWidget(e, i, 2);
    }
    grid->setColumnStretch(2, 1);
    layout->addWidget(departments);
    auto* sum = new QPushButton(u"Summer"_s, page);
    sum->setObjectName(u"SummerKnapp"_s);
    connect(sum, &QPushButton::clicked, this, &TKontoForm::SummerClick);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(sum);
    layout->addLayout(row);
    layout->addStretch();
    return page;
}

// The table is opened first if need be, as load takes its values from the current record.
void TKontoForm::FormShow()
{
    Table& accounts = module().KontoTable;
    if (!accounts.isOpen())
        tableops::openTable(accounts);
    readDepartments();
    m_grid->fitColumns();
    m_binder->load();
}

void TKontoForm::changeEvent(QEvent* event)
{
    // The event comes both when the window gains and when it loses the focus; isActiveWindow keeps
    // the first case. Names changed in the settings while another window was in front thus show on
    // return.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        readDepartments();
    TableWindow::changeEvent(event);
}

void TKontoForm::readDepartments()
{
    for (int i = 0; i < 8; ++i)
        m_departments[i]->setText(settings().readString(u"Avdeling"_s + QString::number(i + 1)));
}

void TKontoForm::fitAccountKind()
{
    const bool current = m_current->isChecked();
    // Takes the direct children of the box, which include the captions the form layout made for
    // the rows, so a caption disappears together with its field.
    for (QWidget* w : m_kind->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The check box itself stays visible, or an account could not be turned back into a
        // "Brukskonto".
        if (w != m_current)
            w->setVisible(current);
    }
    // The height is fixed in both states, so a new row among the details also calls for a larger
    // kKindOpenHeight.
    m_kind->setFixedHeight(current ? kKindOpenHeight : kKindClosedHeight);
}

void TKontoForm::SummerClick()
{
    Table& accounts = module().KontoTable;
    // store() comes last in the test, so it is tried only on an open table with records. If it
    // fails nothing is summed, and the typed values stay in the fields, where the load below would
    // have replaced them.
    if (!accounts.isOpen() || accounts.isEmpty() || !m_binder->store())
        return;
    WaitCursor wait;
    rules::SummerKonto(module());
    // The summing changes the table behind the fields, so they are filled again to show the new
    // amounts.
    m_binder->load();
}

void TKontoForm::SummerAlleClick()
{
    Table& accounts = module().KontoTable;
    // Keeps to the order of SummerClick, store, sum and load, because the account shown is among
    // those that may get new sums.
    if (!accounts.isOpen() || accounts.isEmpty() || !m_binder->store())
        return;
    WaitCursor wait;
    rules::SummerAlleKontoer(module());
    m_binder->load();
}

void TKontoForm::LetKnappClick()
{
    Table& accounts = module().KontoTable;
    const TLetForm::Result how = TLetForm::ask(this);
    if (how == TLetForm::Avbryt || !accounts.isOpen() || accounts.isEmpty())
        return;
    // The dialog returns just the button chosen; the text is fetched separately and has to be read
    // after ask() has returned.
    const QString text = lastSearchText();
    tableops::attempt(accounts, u"Kan ikke søke i kontoene"_s, [&] {
        // Going on from the row after the current one keeps the same account from being found
        // again: from row 4 the search starts at 5. On the last row the start lies past the end,
        // and findAccount returns -1.
        const int from = how == TLetForm::FinnForste ? 0 : accounts.currentRow() + 1;
        const int row = bookkeeping::findAccount(accounts, text, from);
        // Without a match the last account becomes current, with no message. The test for an empty
        // table above keeps recordCount() - 1 from being -1.
        accounts.moveTo(row >= 0 ? row : accounts.recordCount() - 1);
    });
}

void TKontoForm::UtskriftClick()
{
    Table& accounts = module().KontoTable;
    // Storing first puts the typed values into the printout. An empty table is let through, unlike
    // in the summing, and gives a list with headings and no accounts.
    if (!accounts.isOpen() || !m_binder->store())
        return;
    guardedReport(accounts, u"Kan ikke skrive ut kontoplanen"_s, [&] {
        // The question about sums is passed as a callback, so it comes up after the printer is
        // chosen and not at all when that is cancelled. The false returned on cancelling needs no
        // handling here.
        bookkeeping::printChartOfAccounts(accounts,
                                          [] { return askYesNo(u"Vil du ha med sum og budsjett ?"_s); });
    });
}

bool TKontoForm::handleKey(QKeyEvent& event)
{
    // The keypad flag is masked out, so it does not stop F7 from being recognised. With Shift,
    // Ctrl or Alt held the key goes on to TableWindow like the keys not handled here.
    if (event.key() == Qt::Key_F7 && (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        LetKnappClick();
        return true;
    }
    return TableWindow::handleKey(event);
}

} // namespace tav
