/*
 * Builds and runs an entry form over the current record of KmTable. Widgets are tied to named
 * fields through m_binder: store() carries the typed values into the record and load() fills the
 * widgets from it, so handlers that set fields call load() afterwards. Showing the dialog
 * refreshes the captions and choice lists before it loads the record, and closing it stores first.
 * The choice lists and the customer search read the other tables through separate views.
 */
#include "kilometerdata.h"

#include "core/prompter.h"
#include "core/settings.h"
#include "data/datafiler.h"
#include "data/rules/mileagerules.h"
#include "data/rules/ownview.h"
#include "data/table/tableerror.h"
#include "data/tableoperations.h"
#include "widgets/keypreview.h"
#include "widgets/recordbinder.h"
#include "widgets/tablenavigator.h"
#include "widgets/windowgeometry.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tav {

using table::Table;

namespace {

// Also the name that restoreWindow() and storeWindow() are called with; both need the same one for
// the position to be found again.
const QString kWindowName = u"KilometerData"_s;

} // namespace

TKilometerData::TKilometerData(TDataFiler& module, QWidget* parent)
    : QDialog(parent), m_module(module), m_binder(new RecordBinder(module.KmTable, this))
{
    setObjectName(kWindowName);
    setWindowTitle(u"KilometerData"_s);
    setModal(false);
    Table& km = module.KmTable;
    new KeyPreview(this, module, km);

    auto* navigator = new TableNavigator(km, TableNavigator::All, this);
    navigator->setObjectName(u"DBNavigator1"_s);
    navigator->setHints(TableNavigator::keyHints());
    // Typed values go into the record before the navigator acts, and the navigator gets the result
    // of store() back.
    navigator->setBeforeAction([this] { return m_binder->store(); });

    // Creates a line edit named after its field and binds it. The object name matters, because
    // edit() finds the widget by it.
    auto line = [this](const QString& field, RecordBinder::Kind kind) {
        auto* e = new QLineEdit(this);
        e->setObjectName(field);
        m_binder->bindLine(e, field, kind);
        return e;
    };
    m_initials = new QComboBox(this);
    m_initials->setObjectName(u"INITIALER"_s);
    m_initials->setEditable(true);
    m_binder->bindCombo(m_initials, u"INITIALER"_s, RecordBinder::Text);

    auto* trip = new QFormLayout;
    trip->addRow(u"initialer"_s, m_initials);
    trip->addRow(u"&Dato"_s, line(u"DATO"_s, RecordBinder::Date));
    QLineEdit* start = line(u"KMSTART"_s, RecordBinder::Number);
    QLineEdit* end = line(u"KMSLUTT"_s, RecordBinder::Number);
    trip->addRow(u"km start"_s, start);
    trip->addRow(u"km slutt"_s, end);
    trip->addRow(u"km "_s, line(u"KMTOTAL"_s, RecordBinder::Number));
    trip->addRow(u"fra"_s, line(u"REISEFRA"_s, RecordBinder::Text));
    trip->addRow(u"til"_s, line(u"REISETIL"_s, RecordBinder::Text));
    // editingFinished comes on Enter as well as on leaving the field, so the total can be worked
    // out more than once for the same readings.
    connect(end, &QLineEdit::editingFinished, this, &TKilometerData::kmSluttExit);

    auto* departmentBox = new QGroupBox(u"Avdeling"_s, this);
    departmentBox->setObjectName(u"AvdelingGruppe"_s);
    auto* departmentGrid = new QGridLayout(departmentBox);
    m_departments = new QButtonGroup(this);
    // The ids 0 to 7 are what the choice binding and readDepartments() work with. The grid fills
    // column by column, four to a column: id 5 lands in row 5 % 4 = 1, column 5 / 4 = 1.
    for (int i = 0; i < 8; ++i) {
        auto* r = new QRadioButton(departmentBox);
        m_departments->addButton(r, i);
        departmentGrid->addWidget(r, i % 4, i / 4);
    }
    m_binder->bindChoice(m_departments, u"TIMETYPE2"_s);

    auto* projectBox = new QGroupBox(this);
    auto* project = new QFormLayout(projectBox);
    m_project = new QComboBox(projectBox);
    m_project->setObjectName(u"PROSJEKTNR"_s);
    m_project->setEditable(true);
    m_binder->bindCombo(m_project, u"PROSJEKTNR"_s, RecordBinder::Number);
    project->addRow(u"&Prosjektnr."_s, m_project);
    project->addRow(u"&Ordre/del"_s, line(u"SYSTEMNR"_s, RecordBinder::Number));
    auto check = [this](QWidget* parent, const QString& field, const QString& text) {
        auto* c = new QCheckBox(text, parent);
        c->setObjectName(field);
        m_binder->bindCheck(c, field);
        return c;
    };
    project->addRow(check(projectBox, u"BELASTKUND"_s, u"Belastes kunde"_s));
    project->addRow(check(projectBox, u"AVLEST"_s, u"Avlest"_s));
    QLineEdit* number = line(u"NR"_s, RecordBinder::Number);
    number->setReadOnly(true);
    project->addRow(u"kundenr."_s, number);
    m_customer = new QComboBox(projectBox);
    m_customer->setObjectName(u"NAVN"_s);
    m_customer->setEditable(true);
    m_customer->setMaxVisibleItems(8);
    // The filter sits on both the combo box and its inner line edit, so F7 is caught whichever of
    // the two receives the key press.
    m_customer->installEventFilter(this);
    m_customer->lineEdit()->installEventFilter(this);
    m_binder->bindCombo(m_customer, u"NAVN"_s, RecordBinder::Text);
    // activated comes only from a choice made by the user, not from setting the text in code, so
    // load() and fillLists() do not start customerChosen().
    connect(m_customer, &QComboBox::activated, this, &TKilometerData::customerChosen);
    project->addRow(u"kunde"_s, m_customer);

    auto* carBox = new QGroupBox(this);
    auto* car = new QVBoxLayout(carBox);
    m_carType = new QButtonGroup(this);
    const QStringList kinds{u"Personbil"_s, u"Varebil"_s, u"Lastebil"_s};
    // The position in kinds is the button id, and so the choice bound to TYPEBIL. Reordering the
    // texts would change what existing records show.
    for (int i = 0; i < kinds.size(); ++i) {
        auto* r = new QRadioButton(kinds[i], carBox);
        m_carType->addButton(r, i);
        car->addWidget(r);
    }
    m_binder->bindChoice(m_carType, u"TYPEBIL"_s);
    auto* passengers = new QFormLayout;
    QLineEdit* passengerEdit = line(u"PASSASJERE"_s, RecordBinder::Number);
    passengerEdit->setParent(carBox);
    passengers->addRow(u"Passasjerer"_s, passengerEdit);
    car->addLayout(passengers);
    car->addWidget(check(carBox, u"UTSTYRFRAK"_s, u"Utstyrfrakt"_s));
    car->addWidget(check(carBox, u"SKOGSVEI"_s, u"Skogsvei"_s));
    car->addWidget(check(carBox, u"HENGER"_s, u"Henger"_s));

    auto* grid = new QGridLayout;
    grid->addLayout(trip, 0, 0);
    grid->addWidget(departmentBox, 1, 0);
    grid->addWidget(projectBox, 0, 1, 2, 1);
    grid->addWidget(carBox, 0, 2, 2, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(navigator);
    top->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grid);
    // The dialog keeps to the size its layout asks for, so it adapts when the department captions
    // change length and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Needs the buttons made above, and gives them their texts before the dialog is first shown.
    readDepartments();
}

TKilometerData::~TKilometerData() = default;

// Searches nested widgets too, so fields placed inside the group boxes are found. Gives null when
// no line edit has that name.
QLineEdit* TKilometerData::edit(const QString& field) const
{
    return findChild<QLineEdit*>(field);
}

void TKilometerData::showNearList(QWidget*)
{
    // For a dialog that is already visible show() does nothing, and the two calls after it are
    // what bring it to the front.
    show();
    raise();
    activateWindow();
}

// The lists are rebuilt before load(), so the record's own values are the last ones put into the
// combo boxes. Since this runs at each showing, changes in the staff, project and company tables
// are picked up then.
void TKilometerData::showEvent(QShowEvent* event)
{
    readDepartments();
    fillLists();
    restoreWindow(this, kWindowName);
    m_binder->load();
    QDialog::showEvent(event);
}

void TKilometerData::closeEvent(QCloseEvent* event)
{
    m_binder->store();
    storeWindow(this, kWindowName);
    QDialog::closeEvent(event);
}

// The department captions are read anew whenever the dialog becomes active.
void TKilometerData::changeEvent(QEvent* event)
{
    // ActivationChange is sent both when the window gains and when it loses activation; the second
    // test keeps only the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        readDepartments();
    QDialog::changeEvent(event);
}

void TKilometerData::readDepartments()
{
    const auto buttons = m_departments->buttons();
    // Button ids start at 0 and the setting names at 1: id 0 reads "Avdeling1" and id 7 reads
    // "Avdeling8".
    for (QAbstractButton* b : buttons)
        b->setText(settings().readString(u"Avdeling"_s + QString::number(m_departments->id(b) + 1)));
}

// The lists offer what the staff, project and company tables hold, each read through a view of its own.
void TKilometerData::fillLists()
{
    const auto fill = [](QComboBox* combo, Table& t, const QString& key, const QString& text,
                         const QString& order) {
        // clear() also empties the edit text, so it is kept here and put back after the refill,
        // even when the list no longer holds it. Signals are blocked meanwhile, so that the refill
        // does not look like a change to whoever listens to the combo box.
        const QString current = combo->currentText();
        combo->blockSignals(true);
        combo->clear();
        if (t.isOpen() || tableops::openTable(t)) {
            tableops::attempt(t, u"Kan ikke lese tabellen"_s, [&] {
                auto view = rules::openOwnView(t, QString(), {order});
                // The text is what the user sees and the key goes along as item data;
                // customerChosen() later reads the company number from there.
                for (view->first(); !view->eof(); view->next())
                    combo->addItem(view->field(text).asString(), view->field(key).value());
            });
        }
        combo->setCurrentText(current);
        combo->blockSignals(false);
    };
    fill(m_initials, m_module.PersonTable, u"INITIALER"_s, u"INITIALER"_s, u"INITIALER"_s);
    fill(m_project, m_module.ProsjektTable, u"PROSJEKTNR"_s, u"PROSJEKTNR"_s, u"PROSJEKTNR"_s);
    fill(m_customer, m_module.FirmaTable, u"Nr"_s, u"Navn"_s, u"Navn"_s);
    // A blank first row with number 0 lets the user clear the customer. It is put in after the
    // fill, which would otherwise remove it.
    m_customer->insertItem(0, QString(), 0);
}

bool TKilometerData::editing() const
{
    return m_module.KmTable.isEditing();
}

// Works only on a record already being edited; passing through the field while browsing changes
// nothing.
void TKilometerData::kmSluttExit()
{
    Table& km = m_module.KmTable;
    if (!editing())
        return;
    // The typed readings must be in the record before they are read back from it below.
    m_binder->store();
    const QVariant start = km.value(u"KMSTART"_s);
    const QVariant end = km.value(u"KMSLUTT"_s);
    if (start.isNull() || end.isNull())
        return; // a trip logged with its kilometres only keeps them
    // The total already in the record is handed over along with the two readings.
    const double total = rules::tripTotal(start, end, km.field(u"KMTOTAL"_s).asFloat());
    km.setValue(u"KMTOTAL"_s, total);
    m_binder->load();
    // The warning comes after the total has been set, so it informs but does not undo. A total of
    // 0.5 or a negative one warns, exactly 1 does not.
    if (total < 1) {
        PromptRequest r;
        r.kind = PromptKind::Error;
        r.caption = u"Feil inntastet"_s;
        r.texts = {u"Du må ha rygget hele strekningen."_s};
        r.buttons = {u"OK"_s};
        prompter().ask(r);
    }
}

// Starts an edit if none is running and gives up if that fails. Choosing a company with number 42
// sets its name, NR 42, BELASTKUND true and AVLEST false; the blank row sets an empty name, NR 0
// and both flags false.
void TKilometerData::customerChosen(int index)
{
    Table& km = m_module.KmTable;
    if (!editing() && !m_binder->beginEdit())
        return;
    const QString name = m_customer->itemText(index);
    const double number = name.isEmpty() ? 0 : m_customer->itemData(index).toDouble();
    tableops::attempt(km, u"Kan ikke redigere denne posten"_s, [&] {
        km.setValue(u"NAVN"_s, name);
        km.setValue(u"NR"_s, number);
        km.setValue(u"BELASTKUND"_s, !name.isEmpty());
        km.setValue(u"AVLEST"_s, false);
    });
    m_binder->load();
}

// Unlike customerChosen() it does not start an edit, and it sets only the name and number, leaving
// BELASTKUND and AVLEST as they are.
void TKilometerData::findCustomer()
{
    Table& km = m_module.KmTable;
    if (!editing())
        return;
    const QString typed = m_customer->currentText().toUpper();
    Table& companies = m_module.FirmaTable;
    if (!companies.isOpen() && !tableops::openTable(companies))
        return;
    tableops::attempt(companies, u"Kan ikke lese tabellen"_s, [&] {
        auto view = rules::openOwnView(companies, QString());
        for (view->first(); !view->eof(); view->next()) {
            const QString name = view->field(u"Navn"_s).asString();
            // Both sides are in upper case, so case does not matter: "sag" finds a name holding
            // "Sagbruk". The search stops at the first hit in the order of the view.
            if (name.toUpper().contains(typed)) {
                km.setValue(u"NAVN"_s, name);
                km.setValue(u"NR"_s, view->field(u"Nr"_s).asFloat());
                break;
            }
        }
    });
    // Runs with or without a hit, so the widgets end up showing what the record holds.
    m_binder->load();
}

bool TKilometerData::eventFilter(QObject* watched, QEvent* event)
{
    // Only a plain F7 counts; with Shift, Ctrl or Alt held the key goes on as usual. Returning
    // true keeps the combo box from handling the key as well.
    if ((watched == m_customer || watched == m_customer->lineEdit()) && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F7 &&
        !(static_cast<QKeyEvent*>(event)->modifiers())) {
        findCustomer();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tav
