/*
 * Edits one travel claim together with its expense lines. A RecordBinder moves values between the
 * input fields and the current claim record: store() takes typed text to the record and load()
 * brings the record back to the screen. Steps that read or change the record therefore call
 * store() first, and those that change it call load() afterwards. The expense lines live in a grid
 * on their own table, and rules::updateClaim works on both tables when the user asks for an update
 * or closes the dialog.
 */
#include "reisedataform.h"

#include "data/datafiler.h"
#include "data/filtervalues.h"
#include "data/rules/ownview.h"
#include "data/rules/timecalc.h"
#include "data/rules/travelrules.h"
#include "data/table/tableerror.h"
#include "data/tableoperations.h"
#include "widgets/keypreview.h"
#include "widgets/recordbinder.h"
#include "widgets/tablegrid.h"
#include "widgets/tablenavigator.h"
#include "widgets/windowgeometry.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tav {

using table::Table;

namespace {

// Serves as object name and as the key for both storing and restoring the window's geometry, so
// the two calls must keep using the same text.
const QString kWindowName = u"ReiseDataForm"_s;

} // namespace

// The number is what newLine writes to TYPEUTLEGG, so it is stored data and must not follow a
// change in menu order; "Annet" comes last but has 0. Caption and text may differ: "Drosjer" in
// the menu gives a line reading "Drosje".
QList<ExpenseKind> expenseKinds()
{
    return {
        {u"Diettgodtgjersle"_s, 1, u"Diettgodtgjersle"_s},
        {u"Kilometergodtgjersle"_s, 2, u"Kilometergodtgjersle"_s},
        {u"Hotell / pensjonat / brakke"_s, 3, u"Overnatting hotell"_s},
        {u"Billetter"_s, 4, u"Billetter"_s},
        {u"Drosjer"_s, 5, u"Drosje"_s},
        {u"Parkering, bompenger"_s, 6, u"Parkering og bompenger"_s},
        {u"Telefon etc."_s, 7, u"Telefon"_s},
        {u"Møteutgifter"_s, 8, u"Diverse møteutgifter"_s},
        {u"Representasjon, ikke fradragsberettiget"_s, 9, u"Representasjon, ikke fradragsberettiget"_s},
        {u"Representasjon, fradragsberettiget"_s, 10, u"Representasjon, fradragsberettiget"_s},
        {u"Leiebil"_s, 11, u"Leiebil"_s},
        {u"Annet"_s, 0, u"Andre utgifter etter regning"_s},
    };
}

TReiseDataForm::TReiseDataForm(TDataFiler& module, QWidget* parent)
    : QDialog(parent), m_module(module), m_binder(new RecordBinder(module.ReiseTable, this))
{
    setObjectName(kWindowName);
    setWindowTitle(u"Reiseregning"_s);
    setModal(false);
    // The dialog deletes itself on closing, so whoever keeps a pointer to it needs one that
    // notices this, such as QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    Table& claims = module.ReiseTable;
    Table& lines = module.UtleggTable;
    // The keys go to the claim's table keys, or to the lines' where the lines grid has the focus.
    new KeyPreview(this, [this](QKeyEvent& e) { return key(e); });

    auto* navigator = new TableNavigator(claims, TableNavigator::All, this);
    navigator->setObjectName(u"DBNavigator1"_s);
    navigator->setHints(TableNavigator::keyHints());
    // Text still sitting in an input field goes to the record before the navigator acts, since the
    // action may move to another claim.
    navigator->setBeforeAction([this] { return m_binder->store(); });
    auto* update = new QPushButton(u"Oppdater"_s, this);
    update->setObjectName(u"OppdaterKnapp"_s);
    connect(update, &QPushButton::clicked, this, &TReiseDataForm::OppdaterClick);
    auto* top = new QHBoxLayout;
    top->addWidget(navigator);
    top->addStretch();
    top->addWidget(update);

    // The object name is the field name; edit() depends on this to find the input again.
    auto line = [this](const QString& field, RecordBinder::Kind kind) {
        auto* e = new QLineEdit(this);
        e->setObjectName(field);
        m_binder->bindLine(e, field, kind);
        return e;
    };
    // Editable, so a value that is missing from the list can still be shown and typed. Of the
    // three combos only INITIALER holds text; the project and order are numbers.
    auto combo = [this](const QString& field) {
        auto* c = new QComboBox(this);
        c->setObjectName(field);
        c->setEditable(true);
        m_binder->bindCombo(c, field, field == u"INITIALER"_s ? RecordBinder::Text : RecordBinder::Number);
        return c;
    };
    QLineEdit* number = line(u"REGNR"_s, RecordBinder::Number);
    number->setReadOnly(true);
    QPalette grey = number->palette();
    grey.setColor(QPalette::Base, QColor(0xe0, 0xe0, 0xe0));
    number->setPalette(grey);
    m_initials = combo(u"INITIALER"_s);
    m_project = combo(u"PROSJEKTNR"_s);
    m_order = combo(u"SYSTEMNR"_s);
    connect(m_project->lineEdit(), &QLineEdit::editingFinished, this, &TReiseDataForm::projectExit);

    auto* head = new QGridLayout;
    head->addWidget(new QLabel(u"reg.nr."_s, this), 0, 0);
    head->addWidget(number, 0, 1);
    head->addWidget(new QLabel(u"initialer:"_s, this), 0, 2);
    head->addWidget(m_initials, 0, 3);
    head->addWidget(new QLabel(u"prosjekt"_s, this), 1, 0);
    head->addWidget(m_project, 1, 1);
    head->addWidget(new QLabel(u"ordre / del"_s, this), 1, 2);
    head->addWidget(m_order, 1, 3);
    head->addWidget(new QLabel(u"reisens formål:"_s, this), 2, 0);
    head->addWidget(line(u"FORMAAL"_s, RecordBinder::Text), 2, 1, 1, 3);
    head->addWidget(new QLabel(u"reiserute:"_s, this), 3, 0);
    head->addWidget(line(u"REISERUTE"_s, RecordBinder::Text), 3, 1, 1, 3);
    head->addWidget(new QLabel(u"fra dato:"_s, this), 4, 0);
    head->addWidget(line(u"FRADATO"_s, RecordBinder::Date), 4, 1);
    head->addWidget(new QLabel(u"kl.:"_s, this), 4, 2);
    QLineEdit* from = line(u"FRATID"_s, RecordBinder::Text);
    head->addWidget(from, 4, 3);
    head->addWidget(new QLabel(u"til dato:"_s, this), 5, 0);
    head->addWidget(line(u"TILDATO"_s, RecordBinder::Date), 5, 1);
    head->addWidget(new QLabel(u"kl.:"_s, this), 5, 2);
    QLineEdit* to = line(u"TILTID"_s, RecordBinder::Text);
    head->addWidget(to, 5, 3);
    connect(from, &QLineEdit::editingFinished, this, [this] { timeExit(u"FRATID"_s); });
    connect(to, &QLineEdit::editingFinished, this, [this] { timeExit(u"TILTID"_s); });

    m_lines = new TableGrid(lines, this);
    m_lines->setObjectName(u"UtleggGrid"_s);
    m_lines->setToolTip(u"Høyreklikk for meny"_s);
    // The grid's own menu is emptied and reused, so a right-click offers only the expense kinds.
    m_kinds = m_lines->popupMenu();
    m_kinds->clear();
    const QList<ExpenseKind> kinds = expenseKinds();
    for (int i = 0; i < kinds.size(); ++i) {
        // Sets the first three kinds apart from the rest, which start with "Billetter".
        if (i == 3)
            m_kinds->addSeparator();
        // Copied so that the menu action keeps its own values after the local list is gone.
        const ExpenseKind k = kinds[i];
        m_kinds->addAction(k.caption, this, [this, k] { newLine(k.kind, k.text); });
    }
    auto* lineNavigator = new TableNavigator(lines, TableNavigator::All, this);
    lineNavigator->setObjectName(u"DBNavigator2"_s);
    lineNavigator->setHints(TableNavigator::plainHints());

    auto* totals = new QFormLayout;
    for (const auto& [field, label] :
         {std::pair{u"SUMUTGIFT"_s, u"sum utgifter"_s}, std::pair{u"FORSKUDD"_s, u"- forskudd"_s},
          std::pair{u"PREBETALT"_s, u"- betalt av firma"_s}, std::pair{u"TILGODE"_s, u"tilgode"_s}}) {
        QLineEdit* e = line(field, RecordBinder::Number);
        e->setAlignment(Qt::AlignRight);
        e->setFixedWidth(120);
        totals->addRow(label, e);
    }
    // These two are results, not input; the advance and the part paid by the firm stay open for
    // typing. The lookup works at once because line() has already made this dialog their parent.
    edit(u"SUMUTGIFT"_s)->setReadOnly(true);
    edit(u"TILGODE"_s)->setReadOnly(true);
    auto* paid = new QCheckBox(u"Utbetalt"_s, this);
    paid->setObjectName(u"UTBETALT"_s);
    m_binder->bindCheck(paid, u"UTBETALT"_s);
    totals->addRow(paid);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(head);
    layout->addWidget(new QLabel(u"Utlegg:"_s, this));
    auto* lineBar = new QHBoxLayout;
    lineBar->addWidget(lineNavigator);
    lineBar->addStretch();
    layout->addLayout(lineBar);
    layout->addWidget(m_lines, 1);
    auto* totalsRow = new QHBoxLayout;
    totalsRow->addStretch();
    totalsRow->addLayout(totals);
    layout->addLayout(totalsRow);
    resize(620, 620);
}

TReiseDataForm::~TReiseDataForm() = default;

// Finds line edits only: the combo fields and the UTBETALT check box give null, as does an unknown
// name.
QLineEdit* TReiseDataForm::edit(const QString& field) const
{
    return findChild<QLineEdit*>(field);
}

// The focus decides the table: the grid itself, or a child of it such as a cell editor, means the
// expense lines, and anything else the claim. For the claim, typed text is stored first, but only
// when the key may be a table key, so ordinary typing does not cause a store at each stroke. The
// result tells whether the table key was used.
bool TReiseDataForm::key(QKeyEvent& e)
{
    QWidget* focus = focusWidget();
    const bool inLines = focus && (focus == m_lines || m_lines->isAncestorOf(focus));
    Table& t = inLines ? m_module.UtleggTable : m_module.ReiseTable;
    if (!inLines && KeyPreview::mayBeTableKey(e))
        m_binder->store();
    bool taken = false;
    tableops::attempt(t, u"Feil i tabellen"_s, [&] { taken = m_module.tableKey(e.key(), e.modifiers(), t); });
    return taken;
}

void TReiseDataForm::showEvent(QShowEvent* event)
{
    // The lists come before load(), so the combos have their choices when the record's values are
    // put in.
    fillLists();
    restoreWindow(this, kWindowName);
    m_binder->load();
    m_lines->fitColumns();
    QDialog::showEvent(event);
}

// store() must come before updateClaim, or text typed just before closing would be missing from
// the claim that is posted.
void TReiseDataForm::closeEvent(QCloseEvent* event)
{
    // Closing posts the claim with its totals; with no current claim nothing changes.
    m_binder->store();
    tableops::attempt(m_module.ReiseTable, u"Kan ikke lagre reiseregningen"_s,
                      [this] { rules::updateClaim(m_module.ReiseTable, m_module.UtleggTable); });
    storeWindow(this, kWindowName);
    QDialog::closeEvent(event);
}

// Refills the three combos without losing what they show: the text is saved before clear() and set
// again afterwards, even if the table cannot be opened and the list stays empty. Signals are
// blocked meanwhile, so listeners do not take the refill for user input.
void TReiseDataForm::fillLists()
{
    const auto fill = [](QComboBox* combo, Table& t, const QString& field, const QString& filter) {
        const QString current = combo->currentText();
        combo->blockSignals(true);
        combo->clear();
        if (t.isOpen() || tableops::openTable(t)) {
            tableops::attempt(t, u"Kan ikke lese tabellen"_s, [&] {
                auto view = rules::openOwnView(t, filter, {field});
                for (view->first(); !view->eof(); view->next())
                    combo->addItem(view->field(field).asString());
            });
        }
        combo->setCurrentText(current);
        combo->blockSignals(false);
    };
    fill(m_initials, m_module.PersonTable, u"INITIALER"_s, QString());
    fill(m_project, m_module.ProsjektTable, u"PROSJEKTNR"_s, QString());
    // The project is read from the record, not from the combo, so a newly typed one must be stored
    // before this runs. With project 1204 the order list holds only rows whose PROSJEKTNR is 1204;
    // with the claims table closed, 0 is used.
    const double project =
        m_module.ReiseTable.isOpen() ? m_module.ReiseTable.field(u"PROSJEKTNR"_s).asFloat() : 0;
    fill(m_order, m_module.SystemTable, u"SYSTEMNR"_s, filtervalue::equalsNumber(u"PROSJEKTNR"_s, project));
}

// Does nothing unless the claim is being edited. Only the project field is stored, and it has to
// happen before fillLists, which reads the project from the record to filter the orders.
void TReiseDataForm::projectExit()
{
    if (!m_module.ReiseTable.isEditing())
        return;
    m_binder->store(m_project);
    fillLists();
}

// The field must name one of the dialog's line edits. If the claim is not in edit mode and cannot
// be put there, the typed text is left as it is. Otherwise the normalised time goes straight into
// the record and the input, and load() then shows the record's state.
void TReiseDataForm::timeExit(const QString& field)
{
    Table& claims = m_module.ReiseTable;
    QLineEdit* e = edit(field);
    if (!claims.isEditing() && !m_binder->beginEdit())
        return;
    const QString normalised = rules::normaliseTime(e->text());
    tableops::attempt(claims, u"Kan ikke redigere denne posten"_s,
                      [&] { claims.setValue(field, normalised); });
    e->setText(normalised);
    m_binder->load();
}

// Typed claim values are stored before the insert. If no record can be inserted, the method stops
// before any field is set. Choosing "Drosjer" calls this with 5 and "Drosje", and the sum starts
// at 0 for the user to fill in.
void TReiseDataForm::newLine(int kind, const QString& text)
{
    Table& lines = m_module.UtleggTable;
    m_binder->store();
    if (!tableops::insertRecord(lines))
        return;
    lines.setValue(u"TYPEUTLEGG"_s, kind);
    lines.setValue(u"TEKST"_s, text);
    lines.setValue(u"SUM"_s, 0.0);
    lines.setValue(u"AVLEST"_s, false);
    tableops::saveRecord(lines);
    m_binder->load();
}

// The order matters: an open grid cell is committed first so that its amount is in the lines, then
// the claim's inputs are stored, then the claim is updated from both. The final load() brings the
// new totals to the screen.
void TReiseDataForm::OppdaterClick()
{
    m_lines->commitCell();
    m_binder->store();
    tableops::attempt(m_module.ReiseTable, u"Kan ikke lagre reiseregningen"_s,
                      [this] { rules::updateClaim(m_module.ReiseTable, m_module.UtleggTable); });
    m_binder->load();
}

} // namespace tav
