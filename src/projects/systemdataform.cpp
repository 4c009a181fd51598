/*
 * Edits the current record of SystemTable on two tabs, one for the part's own data and one for its
 * budget against its accounts. The bound editors share one RecordBinder, and its store() runs
 * before table keys, navigator actions, the summing button and closing, so that typed text reaches
 * the record first. The computed cells are not bound: refreshFigures() fills them from
 * partFigures(). Both pages must be built before the binder loads, and closeEvent() settles an
 * open edit before it may close the table.
 */
#include "systemdataform.h"

#include "core/messages.h"
#include "data/datafiler.h"
#include "data/rules/ownview.h"
#include "data/rules/projecttotals.h"
#include "data/tableoperations.h"
#include "departmentchoice.h"
#include "projectfigures.h"
#include "prosjektdata.h"
#include "widgets/keypreview.h"
#include "widgets/recordbinder.h"
#include "widgets/singleinstance.h"
#include "widgets/tablenavigator.h"
#include "widgets/windowgeometry.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tav {

using table::Table;

namespace {
const QString kWindowName = u"Prosjektdel"_s;
SingleInstance<TSystemDataForm> g_kept;
} // namespace

TSystemDataForm* TSystemDataForm::open(TDataFiler& module, QWidget* parent)
{
    return g_kept.open(parent, [&] { return new TSystemDataForm(module, parent); });
}

TSystemDataForm* TSystemDataForm::instance()
{
    return g_kept.instance();
}

// The binder is made in the initializer list because partPage() and accountsPage() bind their
// editors to it while the body runs.
TSystemDataForm::TSystemDataForm(TDataFiler& module, QWidget* parent)
    : QDialog(parent, Qt::Window), m_module(module), m_binder(new RecordBinder(module.SystemTable, this))
{
    setObjectName(kWindowName);
    setWindowTitle(u"Prosjektdel"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    Table& parts = module.SystemTable;
    // m_openedParts stays false when the table was open already, and closeEvent() then leaves the
    // table open. If opening fails the dialog is still built, and refreshFigures() returns early
    // on the closed table.
    if (!parts.isOpen())
        m_openedParts = tableops::openTable(parts);
    auto* keys = new KeyPreview(this, module, parts);
    keys->setBeforeTableKey([this] { return m_binder->store(); });

    auto* navigator = new TableNavigator(parts, TableNavigator::All, this);
    navigator->setObjectName(u"DBNavigator1"_s);
    navigator->setHints(TableNavigator::plainHints());
    navigator->setBeforeAction([this] { return m_binder->store(); });

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(u"PageControl1"_s);
    m_pages->addTab(partPage(), u"Prosjektdel"_s);
    m_pages->addTab(accountsPage(), u"Regnskap"_s);
    // Adding the first tab moves the current index from -1 to 0; connecting after both tabs are in
    // place leaves that change out.
    connect(m_pages, &QTabWidget::currentChanged, this, &TSystemDataForm::refreshFigures);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(navigator);
    layout->addWidget(m_pages, 1);
    m_binder->afterChange = [this] { refreshFigures(); };
    resize(560, 420);
    restoreWindow(this, kWindowName);
    m_binder->load();
}

TSystemDataForm::~TSystemDataForm() = default;

// Finds an editor by object name: "SYSTEMNR" gives the bound line for that field, "Timekost" the
// computed cell. An unknown name gives null.
QLineEdit* TSystemDataForm::edit(const QString& name) const
{
    return findChild<QLineEdit*>(name);
}

// The page has no parent until the constructor passes it to addTab(), which takes ownership;
// accountsPage() works the same way.
QWidget* TSystemDataForm::partPage()
{
    auto* page = new QWidget;
    const auto line = [this, page](const QString& field, RecordBinder::Kind kind) {
        auto* e = new QLineEdit(page);
        e->setObjectName(field);
        m_binder->bindLine(e, field, kind);
        return e;
    };
    auto* form = new QFormLayout;
    QLineEdit* number = line(u"SYSTEMNR"_s, RecordBinder::Number);
    connect(number, &QLineEdit::textChanged, this, &TSystemDataForm::refreshFigures);
    form->addRow(u"Prosjektdel"_s, number);
    form->addRow(u"Tekst"_s, line(u"TEKST"_s, RecordBinder::Text));
    form->addRow(u"Påstartet"_s, line(u"STARTDATO"_s, RecordBinder::Date));
    form->addRow(u"Avsluttet"_s, line(u"SLUTTDATO"_s, RecordBinder::Date));
    auto* responsible = new QComboBox(page);
    responsible->setObjectName(u"ANSVARLIG"_s);
    responsible->addItem(QString(), QVariant());
    Table& staff = m_module.PersonTable;
    if (staff.isOpen() || tableops::openTable(staff)) {
        tableops::attempt(staff, u"Kan ikke lese tabellen"_s, [&] {
            auto view = rules::openOwnView(staff, QString(), {u"INITIALER"_s});
            // An entry shows initials and name but carries only the initials as its data, the key
            // for ANSVARLIG. If the staff table cannot be opened, the list keeps just its blank
            // entry.
            for (view->first(); !view->eof(); view->next())
                responsible->addItem(view->field(u"INITIALER"_s).asString() + u"  "_s +
                                         view->field(u"NAVN"_s).asString(),
                                     view->field(u"INITIALER"_s).value());
        });
    }
    m_binder->bindKeyList(responsible, u"ANSVARLIG"_s);
    form->addRow(u"Ansvarlig"_s, responsible);
    auto* memo = new QPlainTextEdit(page);
    memo->setObjectName(u"MEMO"_s);
    m_binder->bindMemo(memo, u"MEMO"_s);
    form->addRow(u"&Notat"_s, memo);

    m_departments = new QButtonGroup(this);
    QGroupBox* departmentBox = departmentChoice(u"Avdeling"_s, m_departments, page);
    m_binder->bindChoice(m_departments, u"TIMETYPE2"_s);
    auto* typeBox = new QGroupBox(u"Timetype"_s, page);
    auto* typeColumn = new QVBoxLayout(typeBox);
    auto* types = new QButtonGroup(this);
    const QStringList kinds{u"Timearbeid"_s, u"Anbud"_s, u"Tillegg"_s, u"Garantiarbeid"_s};
    // The button id is the place in the list, from 0 for Timearbeid to 3 for Garantiarbeid, so
    // reordering the texts would give them other numbers in TYPE.
    for (int i = 0; i < kinds.size(); ++i) {
        auto* r = new QRadioButton(kinds[i], typeBox);
        types->addButton(r, i);
        typeColumn->addWidget(r);
    }
    m_binder->bindChoice(types, u"TYPE"_s);
    auto* groups = new QVBoxLayout;
    groups->addWidget(departmentBox);
    groups->addWidget(typeBox);
    groups->addStretch();
    auto* columns = new QHBoxLayout(page);
    columns->addLayout(form, 3);
    columns->addLayout(groups, 2);
    return page;
}

QWidget* TSystemDataForm::accountsPage()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    const QStringList heads{u"Beregnet"_s, u"Virkelig"_s, u"Forbrukt"_s};
    for (int c = 0; c < heads.size(); ++c)
        grid->addWidget(new QLabel(heads[c], page), 0, c + 1);
    const auto bound = [this, page](const QString& field) {
        auto* e = new QLineEdit(page);
        e->setObjectName(field);
        m_binder->bindLine(e, field, RecordBinder::Number);
        return e;
    };
    // A computed cell goes into m_cells and not to the binder, so it is display only and
    // refreshFigures() can find it by name.
    const auto cell = [this, page](const QString& name) {
        auto* e = new QLineEdit(page);
        e->setObjectName(name);
        e->setReadOnly(true);
        e->setStyleSheet(u"QLineEdit { background: #d4d0c8; }"_s);
        m_cells[name] = e;
        return e;
    };
    const struct
    {
        const char16_t* label;
        const char16_t* budget;
        const char16_t* actual;
        const char16_t* percent;
    } rows[] = {
        {u"timer", u"CALARBEID", u"ARBEID", u"TimeProsent"},
        {u"", nullptr, nullptr, nullptr},
        {u"varer", u"CALVARER", u"VARER", u"VareProsent"},
        {u"fakturaer", u"CALINNFAKT", u"INNFAKT", u"FakturaProsent"},
        {u"andre utgifter", u"CALDIVERSE", u"DIVERSE", u"DiverseProsent"},
        {u"anbudsum", u"CALUTFAKT", u"UTFAKT", u"UtfaktProsent"},
        {u"fortjeneste", nullptr, nullptr, nullptr},
    };
    // Row 0 holds the headings. After the seven rows r is 8, which is where the button goes, and
    // row 9 takes the spare height.
    int r = 1;
    for (const auto& row : rows) {
        grid->addWidget(new QLabel(QString::fromUtf16(row.label), page), r, 0);
        // Two rows have no fields of their own: row 2 is the cost of the hours above it, and the
        // last row is the profit. They are told apart by r == 2, so a new row above the second one
        // must change that test.
        if (row.budget) {
            QLineEdit* budget = bound(QString::fromUtf16(row.budget));
            if (QString::fromUtf16(row.budget) == u"CALARBEID"_s)
                connect(budget, &QLineEdit::textChanged, this, &TSystemDataForm::refreshFigures);
            grid->addWidget(budget, r, 1);
            grid->addWidget(bound(QString::fromUtf16(row.actual)), r, 2);
            grid->addWidget(cell(QString::fromUtf16(row.percent)), r, 3);
        } else if (r == 2) {
            grid->addWidget(cell(u"BeregnetTimekost"_s), r, 1);
            grid->addWidget(cell(u"Timekost"_s), r, 2);
        } else {
            grid->addWidget(cell(u"BeregnetFortjeneste"_s), r, 1);
            grid->addWidget(cell(u"Fortjeneste"_s), r, 2);
        }
        ++r;
    }
    auto* update = new QPushButton(u"Oppdater"_s, page);
    update->setObjectName(u"KalkKnapp"_s);
    connect(update, &QPushButton::clicked, this, &TSystemDataForm::KalkKnappClick);
    grid->addWidget(update, r, 3);
    grid->setRowStretch(r + 1, 1);
    return page;
}

void TSystemDataForm::refreshFigures()
{
    const Table& part = m_module.SystemTable;
    if (!part.isOpen() || m_cells.empty())
        return;
    // The hourly price comes from the project record, not from the part. f must live until the
    // loop is done, because the array below points into its strings.
    const PartFigures f = partFigures(part, m_module.ProsjektTable.field(u"TIMEPRIS"_s).asFloat());
    const std::pair<const char16_t*, const QString*> cells[] = {
        {u"TimeProsent", &f.hoursPercent},           {u"VareProsent", &f.goodsPercent},
        {u"FakturaProsent", &f.invoicesPercent},     {u"DiverseProsent", &f.sundryPercent},
        {u"UtfaktProsent", &f.invoicingPercent},     {u"Timekost", &f.hoursCost},
        {u"BeregnetTimekost", &f.budgetedHoursCost}, {u"Fortjeneste", &f.profit},
        {u"BeregnetFortjeneste", &f.budgetedProfit}};
    // The names must match those made in accountsPage(): operator[] would add a null pointer for
    // an unknown name, and setText() would then fail on it.
    for (const auto& [name, text] : cells)
        m_cells[QString::fromUtf16(name)]->setText(*text);
    updateCaption();
}

// With project 1024 "Hall" and part 3 "Lys" the title reads "Prosjekt 1024 Hall, del 3 Lys".
void TSystemDataForm::updateCaption()
{
    const Table& project = m_module.ProsjektTable;
    const Table& part = m_module.SystemTable;
    setWindowTitle(u"Prosjekt "_s + project.field(u"PROSJEKTNR"_s).asString() + u" "_s +
                   project.field(u"PROSNAVN"_s).asString() + u", del "_s +
                   part.field(u"SYSTEMNR"_s).asString() + u" "_s + part.field(u"TEKST"_s).asString());
}

// Typed values must be in the record before it is summed, so a refused store() ends the work here.
// The reload runs whether or not the summing succeeded, so the editors show what the record now
// holds.
void TSystemDataForm::KalkKnappClick()
{
    Table& part = m_module.SystemTable;
    if (!m_binder->store())
        return;
    tableops::attempt(part, u"Kan ikke summere prosjektdelen"_s,
                      [this] { rules::SummerProsjektDel(m_module); });
    m_binder->load();
}

void TSystemDataForm::changeEvent(QEvent* event)
{
    // This event comes both when the window gains and when it loses activation; isActiveWindow()
    // keeps the first case. Names and records may have changed in another window meanwhile, so
    // they are read again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        readDepartmentNames(m_departments);
        updateCaption();
    }
    QDialog::changeEvent(event);
}

// store() goes first so that typed text belongs to the edit the user is asked about. Yes saves the
// record, no drops the edit, and only then may the table be closed.
void TSystemDataForm::closeEvent(QCloseEvent* event)
{
    m_binder->store();
    Table& parts = m_module.SystemTable;
    if (parts.isOpen() && parts.isEditing()) {
        if (askYesNo(u"Data er endret, vil du lagre endringer"_s, parts.tableName()))
            tableops::saveRecord(parts);
        else
            tableops::cancelRecord(parts);
    }
    storeWindow(this, kWindowName);
    // Closed again only when this dialog opened it and no project dialog still shows the parts.
    if (m_openedParts && !TProsjektData::instance())
        tableops::closeTable(parts);
    QDialog::closeEvent(event);
}

} // namespace tav
