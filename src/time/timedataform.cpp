/*
 * Edits the current record of TidTable in one modeless dialog. A RecordBinder ties the widgets to
 * fields: store() puts what is typed into the record and load() shows the record again, so helpers
 * that write several fields store first, write, then load. Qt signals and an event filter start
 * the helpers when a field is left, a choice is made or certain keys are pressed. afterChange()
 * brings the date's colour, the visible page and buttons and the list of parts into line with the
 * entry. The small buttons open hours windows with a filter built from the entry, and closing asks
 * about unsaved changes.
 */
#include "timedataform.h"

#include "core/messages.h"
#include "core/settings.h"
#include "core/typedtext.h"
#include "core/waitcursor.h"
#include "data/datafiler.h"
#include "data/filtervalues.h"
#include "data/rules/hoursexplanation.h"
#include "data/rules/jobscheduler.h"
#include "data/rules/numberparser.h"
#include "data/rules/publicholidays.h"
#include "data/rules/timecalc.h"
#include "data/table/table.h"
#include "data/tableoperations.h"
#include "standardtexts.h"
#include "timelistevindu.h"
#include "widgets/keypreview.h"
#include "widgets/lookupcombo.h"
#include "widgets/recordbinder.h"
#include "widgets/singleinstance.h"
#include "widgets/tablenavigator.h"
#include "widgets/windowkeeper.h"
#include "widgets/windowopeners.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tav {

namespace {

// Holds the one dialog. The static methods reach it through here, and closeEvent() makes it forget
// the dialog.
SingleInstance<TTimeDataForm> g_form;
const QString kWindowName = u"TimeDataForm"_s;
// The id of the absence button in the department group, bound to TIMETYPE2. The first absence kind
// below also has code 16, but that one belongs to TYPE; the two are independent.
constexpr int kAbsence = 16;

// Absence kinds and their codes; the kinds that stand for a whole working day fill in its times.
struct AbsenceKind
{
    int code;
    const char16_t* caption;
    // True makes FraverGroupClick() fill in 7,5 hours from 08:00 to 16:00; false leaves the hours
    // and times as they are.
    bool fullDay;
};
constexpr AbsenceKind kAbsences[] = {
    {16, u"Egenmelding", false},         {17, u"Sykemeldt 1-3 dager", true},
    {18, u"Sykemeldt 4-14 dager", true}, {19, u"Sykemeldt  >14 dager", true},
    {20, u"Barns sykdom", false},        {21, u"Omsorgpermisjon", false},
    {22, u"Lønnet permisjon", true},     {23, u"Lønnet ferie", true},
    {24, u"Ulønnet permisjon", false},   {25, u"SKOFT", false},
};

// Drops everything but digits and colons, so "8.30" becomes "830" and "kl 08:00" becomes "08:00".
// Turning the rest into a proper time is left to rules::normaliseTime().
QString cleanClock(const QString& typed)
{
    QString kept;
    for (QChar c : typed) {
        if (c.isDigit() || c == u':')
            kept.append(c);
    }
    return kept;
}

// The buddy is what gives the "&" letter in a label its effect: the shortcut moves the focus to
// that widget.
QLabel* label(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

} // namespace

TTimeDataForm* TTimeDataForm::instance()
{
    return g_form.instance();
}

// The lambda makes the dialog only once TidTable is open. If the table is closed and cannot be
// opened it returns null, so callers must be ready for no dialog.
TTimeDataForm* TTimeDataForm::open(TDataFiler& module, QWidget* parent)
{
    return g_form.open(parent, [&]() -> TTimeDataForm* {
        WaitCursor wait;
        table::Table& t = module.TidTable;
        return t.isOpen() || tableops::openTable(t) ? new TTimeDataForm(module, parent) : nullptr;
    });
}

// Goes through closeEvent(), so the user may be asked about changes, and the dialog stays open if
// saving is refused.
void TTimeDataForm::closeInstance()
{
    if (TTimeDataForm* form = g_form.instance())
        form->close();
}

// Puts typed text into the record without saving the record itself. With no dialog open there is
// nothing to store, which counts as success; false means the binder refused a value.
bool TTimeDataForm::flushInstance()
{
    TTimeDataForm* form = g_form.instance();
    return !form || form->m_binder->store();
}

// The order matters. The binder must exist before build(), which binds the widgets to it, and its
// afterChange is set only after build(), because that method uses widgets from all the pages.
TTimeDataForm::TTimeDataForm(TDataFiler& module, QWidget* parent)
    : QDialog(parent), m_module(module), m_table(module.TidTable)
{
    setObjectName(u"TimeDataForm"_s);
    setWindowTitle(u"Timeregistrering detaljer"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    for (table::Table* master : {&module.PersonTable, &module.Utstyrtable, &module.JobbTable,
                                 &module.ProsjektTable, &module.SystemTable, &module.FirmaTable}) {
        if (!master->isOpen())
            tableops::openTable(*master);
    }
    m_binder = new RecordBinder(m_table, this);
    build();
    m_binder->afterChange = [this] { afterChange(); };

    QStringList texts;
    if (!loadStandardTexts(standardTextsPath(), &texts))
        showBox(u"Feil"_s, u"Finner ikke filen med standardtekster."_s);
    m_tekst->addItems(texts);
    loadLists();
    // Comes after the lists are filled: a QComboBox that was empty takes its first added item as
    // the current one, and loading then puts the record's own values in place.
    m_binder->load();
    // Table keys act on the record: what is typed goes in first.
    m_keeper = new WindowKeeper(this, module, m_table, kWindowName);
    m_keeper->keys()->setBeforeTableKey([this] { return m_binder->store(); });
    m_keeper->restore();
}

TTimeDataForm::~TTimeDataForm() = default;

// The filter goes on both the combo and its line edit, since clearingKey() accepts a key from
// either of them.
LookupCombo* TTimeDataForm::lookup(const QString& name, int dropWidth)
{
    auto* combo = new LookupCombo(name, dropWidth, this);
    combo->lineEdit()->installEventFilter(this);
    combo->installEventFilter(this);
    return combo;
}

// The name is more than an object name: openHoursList() and openHoursOverview() choose what to do
// by comparing it. A button renamed here but not there would open nothing. The flag picks which of
// the two is called.
QToolButton* TTimeDataForm::smallButton(const QString& name, const QString& text, const QString& hint,
                                        bool list)
{
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setFixedSize(22, 22);
    connect(b, &QToolButton::clicked, this, [this, name, list] {
        if (list)
            openHoursList(name);
        else
            openHoursOverview(name);
    });
    return b;
}

// The first row is built before the explanation's signals are connected, since the six edits in
// that loop are created there.
void TTimeDataForm::build()
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildTopBar());
    layout->addWidget(buildFirstRow());
    // How the hours come about, while the firm asks for it.
    m_explanation = new QLabel(this);
    m_explanation->setObjectName(u"TimerForklaring"_s);
    m_explanation->setWordWrap(true);
    m_explanation->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_explanation);
    // textChanged also fires when code sets the text, so the explanation follows a newly loaded
    // record as well as typing.
    for (QLineEdit* e : {m_dato, m_fra, m_til, m_timer, m_timer50, m_timer100})
        connect(e, &QLineEdit::textChanged, this, &TTimeDataForm::updateExplanation);
    auto* lower = new QHBoxLayout;
    lower->addWidget(buildDepartments());
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(u"PageControl1"_s);
    m_utstyrPage = buildEquipmentPage();
    m_prosjektPage = buildProjectPage();
    m_fraverPage = buildAbsencePage();
    m_pages->addTab(m_utstyrPage, u"Utstyr"_s);
    m_pages->addTab(m_prosjektPage, u"Prosjekt"_s);
    m_pages->addTab(m_fraverPage, u"Fravær"_s);
    // Only a starting choice; FormShow() picks the page again when the dialog is shown.
    m_pages->setCurrentWidget(m_prosjektPage);
    lower->addWidget(m_pages, 1);
    layout->addLayout(lower, 1);
    resize(820, 360);
}

QWidget* TTimeDataForm::buildTopBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    m_navigator = new TableNavigator(m_table, TableNavigator::All, bar);
    m_navigator->setObjectName(u"DBNavigator1"_s);
    // What is typed must be in the record before a navigator button saves it, moves away from it
    // or reloads the table.
    m_navigator->setBeforeAction([this] { return m_binder->store(); });
    row->addWidget(m_navigator);
    row->addSpacing(16);
    auto* utfort = new QCheckBox(u"Utført"_s, bar);
    utfort->setObjectName(u"dbUtfort"_s);
    m_binder->bindCheck(utfort, u"UTFORT"_s);
    auto* kalender = new QCheckBox(u"Kun kalender"_s, bar);
    kalender->setObjectName(u"dbKunKalender"_s);
    m_binder->bindCheck(kalender, u"KunKalender"_s);
    row->addWidget(utfort);
    row->addWidget(kalender);
    row->addStretch();
    return bar;
}

QWidget* TTimeDataForm::buildFirstRow()
{
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 4, 0, 4);
    grid->setHorizontalSpacing(6);
    auto edit = [box](const QString& name, const QString& sample) {
        auto* e = new QLineEdit(box);
        e->setObjectName(name);
        // The width is measured from a sample text in the current font, with 14 pixels added for
        // frame and margins.
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(sample) + 14);
        return e;
    };
    m_dato = edit(u"dbDato"_s, u"00.00.00000"_s);
    m_fra = edit(u"dbFra"_s, u"000000"_s);
    m_til = edit(u"dbTil"_s, u"000000"_s);
    m_timer = edit(u"dbTimer"_s, u"00000,0"_s);
    m_timer50 = edit(u"dbTimer50"_s, u"00000,0"_s);
    m_timer100 = edit(u"dbTimer100"_s, u"00000,0"_s);
    for (QLineEdit* n : {m_timer, m_timer50, m_timer100}) {
        n->setMaxLength(10);
        n->setAlignment(Qt::AlignRight);
    }
    m_dato->setMaxLength(10);
    m_binder->bindLine(m_dato, u"DATO"_s, RecordBinder::Date);
    m_binder->bindLine(m_fra, u"FRA"_s, RecordBinder::Text);
    m_binder->bindLine(m_til, u"TIL"_s, RecordBinder::Text);
    m_binder->bindLine(m_timer, u"TIMER"_s, RecordBinder::Number);
    m_binder->bindLine(m_timer50, u"OVERTID_50"_s, RecordBinder::Number);
    m_binder->bindLine(m_timer100, u"OVERTID_10"_s, RecordBinder::Number);
    // Leaving these three starts checks in eventFilter(): dbDatoExit() for the date and
    // clockExit() for the two times.
    m_dato->installEventFilter(this);
    m_fra->installEventFilter(this);
    m_til->installEventFilter(this);
    // The date decides its own colour, so this reacts to textChanged, which covers typing and
    // texts set by code alike.
    connect(m_dato, &QLineEdit::textChanged, this, [this] { afterChange(); });

    m_tekst = new QComboBox(box);
    m_tekst->setObjectName(u"dbTekst"_s);
    m_tekst->setEditable(true);
    // Typed texts go into the record but are not added to the list of standard texts.
    m_tekst->setInsertPolicy(QComboBox::NoInsert);
    m_tekst->setMinimumWidth(m_tekst->fontMetrics().horizontalAdvance(u'x') * 34);
    m_binder->bindCombo(m_tekst, u"TEKST"_s, RecordBinder::Text);

    m_initialer = lookup(u"DBLookupInitialer"_s, 200);
    m_initialer->setMaxVisibleItems(12);
    m_initialer->setFixedWidth(m_initialer->fontMetrics().horizontalAdvance(u"WWWWWW"_s) + 30);
    m_binder->bindCombo(m_initialer, u"INITIALER"_s, RecordBinder::Text);

    const struct
    {
        const char16_t* text;
        QWidget* edit;
    } cols[] = {
        {u"&dato", m_dato},  {u"fra", m_fra},       {u"til", m_til},     {u"&timer", m_timer},
        {u"50%", m_timer50}, {u"100%", m_timer100}, {u"tekst", m_tekst}, {u"&ansvarlig", m_initialer}};
    // Each label stands above its edit in the same column. After the eight pairs c is 8, which is
    // where the two buttons go.
    int c = 0;
    for (const auto& col : cols) {
        grid->addWidget(label(QString::fromUtf16(col.text), col.edit, box), 0, c);
        grid->addWidget(col.edit, 1, c);
        ++c;
    }
    // Column 6 holds the text, the only field that grows with the window.
    grid->setColumnStretch(6, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(1);
    buttons->addWidget(smallButton(u"SpeedButton3"_s, u"Σ"_s, u"Timeoversikt for ansatt"_s, false));
    buttons->addWidget(smallButton(u"BitBtn5"_s, u"≡"_s, u"Timeliste for ansatt"_s, true));
    grid->addLayout(buttons, 1, c);
    return box;
}

QWidget* TTimeDataForm::buildDepartments()
{
    auto* box = new QGroupBox(u"Avdeling"_s, this);
    box->setObjectName(u"DBRadioGroup2"_s);
    auto* column = new QVBoxLayout(box);
    m_avdeling = new QButtonGroup(box);
    // These names are shown only until FormActivate() replaces them with the ones from the
    // settings.
    const QStringList design = {u"Egne timer"_s, u"Produksjon"_s, u"Anlegg"_s, u"Annet"_s,
                                u"5"_s,          u"6"_s,          u"7"_s,      u"8"_s};
    // The ids 0 to 7 are the department codes used in the TIMETYPE2 filters, so the order of the
    // buttons must not change.
    for (int i = 0; i < 8; ++i) {
        auto* r = new QRadioButton(design[i], box);
        r->setObjectName(u"Avdeling"_s + QString::number(i));
        m_avdeling->addButton(r, i);
        column->addWidget(r);
    }
    auto* fravaer = new QRadioButton(u"Fravær"_s, box);
    fravaer->setObjectName(u"AvdelingFravaer"_s);
    m_avdeling->addButton(fravaer, kAbsence);
    column->addWidget(fravaer);
    m_binder->bindChoice(m_avdeling, u"TIMETYPE2"_s);
    // idClicked comes from the user's clicks only. When a record is loaded, the absence page is
    // brought up to date through afterChange() instead.
    connect(m_avdeling, &QButtonGroup::idClicked, this, &TTimeDataForm::DBRadioGroup2Click);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(smallButton(u"AvdSumKnapp"_s, u"Σ"_s, u"Timeoversikt for avdelingen"_s, false));
    buttons->addWidget(smallButton(u"AvdListeKnapp"_s, u"≡"_s, u"Timeliste for avdelingen"_s, true));
    column->addLayout(buttons);
    column->addStretch();
    box->setMinimumWidth(150);
    return box;
}

QWidget* TTimeDataForm::buildEquipmentPage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    m_utstyr = lookup(u"DBLookupUtstyr"_s, 300);
    m_binder->bindCombo(m_utstyr, u"UTSTYRNR"_s, RecordBinder::Number);
    m_utstyrDel = new QLineEdit(page);
    m_utstyrDel->setObjectName(u"dbUtstyrDel"_s);
    m_utstyrDel->setMaxLength(10);
    m_binder->bindLine(m_utstyrDel, u"UTSTYRDEL"_s, RecordBinder::Number);
    m_jobb = lookup(u"DBLookupComboBox1"_s, 300);
    m_binder->bindCombo(m_jobb, u"JOBB"_s, RecordBinder::Number);
    // activated is sent when the user picks an item, not when code changes the combo. Loading a
    // record therefore does not overwrite its text with the job's.
    connect(m_jobb, &QComboBox::activated, this, &TTimeDataForm::jobbChosen);
    auto* rutine = new QCheckBox(u"Rutine"_s, page);
    rutine->setObjectName(u"dbRutine"_s);
    m_binder->bindCheck(rutine, u"RUTINE"_s);
    auto* prioritert = new QCheckBox(u"Prioritert"_s, page);
    prioritert->setObjectName(u"dbPrioritert"_s);
    m_binder->bindCheck(prioritert, u"PRIORITERT"_s);
    auto* notat = new QPlainTextEdit(page);
    notat->setObjectName(u"DBMemo1"_s);
    m_binder->bindMemo(notat, u"NOTAT"_s);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(1);
    buttons->addWidget(smallButton(u"UtstyrKnapp"_s, u"Σ"_s, u"Timeoversikt for utstyret"_s, false));
    buttons->addWidget(smallButton(u"UtstyrSQLKnapp"_s, u"≡"_s, u"Timeliste for utstyret"_s, true));
    grid->addWidget(label(u"&Utstyr"_s, m_utstyr, page), 0, 0);
    grid->addWidget(m_utstyr, 0, 1);
    grid->addLayout(buttons, 0, 2);
    grid->addWidget(label(u"del"_s, m_utstyrDel, page), 0, 3);
    grid->addWidget(m_utstyrDel, 0, 4);
    grid->addWidget(label(u"jobb nr."_s, m_jobb, page), 1, 0);
    grid->addWidget(m_jobb, 1, 1);
    grid->addWidget(rutine, 1, 3);
    grid->addWidget(prioritert, 1, 4);
    grid->addWidget(notat, 2, 0, 1, 5);
    grid->setColumnStretch(1, 1);
    return page;
}

QWidget* TTimeDataForm::buildProjectPage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    m_prosjekt = lookup(u"DBLookupProsjekt"_s, 300);
    m_binder->bindCombo(m_prosjekt, u"PROSJEKTNR"_s, RecordBinder::Number);
    m_systemCombo = lookup(u"SystemCombo"_s, 200);
    m_binder->bindCombo(m_systemCombo, u"SYSTEMNR"_s, RecordBinder::Number);
    // As with the job, only the user's own pick copies the part's data into the entry.
    connect(m_systemCombo, &QComboBox::activated, this, &TTimeDataForm::systemChosen);
    m_system = new QLineEdit(page);
    m_system->setObjectName(u"dbSystem"_s);
    m_system->setMaxLength(10);
    m_system->setFixedWidth(m_system->fontMetrics().horizontalAdvance(u"000000000"_s) + 12);
    // SYSTEMNR is bound twice, to the look-up and to this plain field. The order buttons and
    // copyFromPart() read the number from here.
    m_binder->bindLine(m_system, u"SYSTEMNR"_s, RecordBinder::Number);
    m_system->installEventFilter(this);
    connect(m_system, &QLineEdit::textChanged, this, [this] { afterChange(); });

    auto* gruppe = new QGroupBox(u"Timegruppe"_s, page);
    gruppe->setObjectName(u"Timegruppe"_s);
    auto* gruppeColumn = new QVBoxLayout(gruppe);
    m_timegruppe = new QButtonGroup(gruppe);
    const QStringList kinds = {u"timearbeid"_s, u"prosjekt (anbud)"_s, u"prosjekt tillegg"_s,
                               u"garantiarbeid"_s};
    for (int i = 0; i < kinds.size(); ++i) {
        auto* r = new QRadioButton(kinds[i], gruppe);
        r->setObjectName(u"Timegruppe"_s + QString::number(i));
        m_timegruppe->addButton(r, i);
        gruppeColumn->addWidget(r);
    }
    // TYPE is shared with the absence group. The ids here are 0 to 3 and the absence codes 16 to
    // 25, so one value never matches a button in both groups.
    m_binder->bindChoice(m_timegruppe, u"TYPE"_s);
    connect(m_timegruppe, &QButtonGroup::idClicked, this, &TTimeDataForm::TimegruppeClick);
    // Kept in a member because afterChange() shows it only while button 2, "prosjekt tillegg", is
    // checked.
    m_tilleggKnapp = smallButton(u"TilleggKnapp"_s, u"Σ"_s, u"Timeoversikt for tillegg"_s, false);
    gruppeColumn->addWidget(m_tilleggKnapp, 0, Qt::AlignRight);

    auto* ekstern = new QCheckBox(u"Bortetillegg"_s, page);
    ekstern->setObjectName(u"dbEkstern"_s);
    m_binder->bindCheck(ekstern, u"EKSTERN"_s);
    auto* avlest = new QCheckBox(u"Avlest"_s, page);
    avlest->setObjectName(u"dbAvlest"_s);
    m_binder->bindCheck(avlest, u"AVLEST"_s);

    m_firma = new QComboBox(page);
    m_firma->setObjectName(u"FirmaCombo"_s);
    m_firma->setEditable(false);
    // Lets the Delete key clear the company, which a list that cannot be edited has no other key
    // for here.
    m_firma->installEventFilter(this);
    m_binder->bindKeyList(m_firma, u"REG_NR"_s);

    auto* projectButtons = new QHBoxLayout;
    projectButtons->setSpacing(1);
    projectButtons->addWidget(
        smallButton(u"Prosedyreknapp"_s, u"Σ"_s, u"Timeoversikt for prosjektet"_s, false));
    projectButtons->addWidget(
        smallButton(u"ProsjektSQLKnapp"_s, u"≡"_s, u"Timeliste for prosjektet"_s, true));
    auto* orderButtons = new QHBoxLayout;
    orderButtons->setSpacing(1);
    m_ordreKnapp = smallButton(u"OrdreKnapp"_s, u"Σ"_s, u"Timeoversikt for ordren"_s, false);
    m_ordreSqlKnapp = smallButton(u"OrdreSQLKnapp"_s, u"≡"_s, u"Timeliste for ordren"_s, true);
    orderButtons->addWidget(m_ordreKnapp);
    orderButtons->addWidget(m_ordreSqlKnapp);
    auto* firmaButtons = new QHBoxLayout;
    firmaButtons->setSpacing(1);
    firmaButtons->addWidget(smallButton(u"BitBtn1"_s, u"Σ"_s, u"Timeoversikt for firmaet"_s, false));
    firmaButtons->addWidget(smallButton(u"BitBtn2"_s, u"≡"_s, u"Timeliste for firmaet"_s, true));

    grid->addWidget(label(u"&Prosjekt"_s, m_prosjekt, page), 0, 0);
    grid->addWidget(m_prosjekt, 0, 1, 1, 2);
    grid->addLayout(projectButtons, 0, 3);
    grid->addWidget(label(u"&Ordre/del"_s, m_systemCombo, page), 1, 0);
    grid->addWidget(m_systemCombo, 1, 1);
    grid->addWidget(m_system, 1, 2);
    grid->addLayout(orderButtons, 1, 3);
    grid->addWidget(label(u"&Firma"_s, m_firma, page), 2, 0);
    grid->addWidget(m_firma, 2, 1, 1, 2);
    grid->addLayout(firmaButtons, 2, 3);
    grid->addWidget(ekstern, 3, 1);
    grid->addWidget(avlest, 3, 2);
    grid->addWidget(gruppe, 0, 4, 4, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(4, 1);
    return page;
}

QWidget* TTimeDataForm::buildAbsencePage()
{
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    auto* box = new QGroupBox(u"Fravær"_s, page);
    box->setObjectName(u"FraverGroup"_s);
    auto* grid = new QGridLayout(box);
    m_fraver = new QButtonGroup(box);
    int i = 0;
    for (const AbsenceKind& kind : kAbsences) {
        auto* r = new QRadioButton(QString::fromUtf16(kind.caption), box);
        r->setObjectName(u"Fraver"_s + QString::number(kind.code));
        m_fraver->addButton(r, kind.code);
        // Fills five rows downwards before starting a new column: the sixth kind, i = 5, lands in
        // row 0 of column 1.
        grid->addWidget(r, i % 5, i / 5);
        ++i;
    }
    // The button ids are the codes from kAbsences, so a kind's code is what is bound to TYPE.
    m_binder->bindChoice(m_fraver, u"TYPE"_s);
    connect(m_fraver, &QButtonGroup::idClicked, this, &TTimeDataForm::FraverGroupClick);
    column->addWidget(box);
    column->addStretch();
    return page;
}

void TTimeDataForm::loadList(LookupCombo* combo, table::Table& master, const QString& key,
                             const QString& name)
{
    // The records the table's own filter lets through (the jobs of the equipment left by its rule).
    combo->fill(master, master.isFiltered() ? master.filter() : QString(), key, {name});
}

// The look-ups are filled through the binder-friendly combo class, while the company list is
// filled by hand and stays empty when FirmaTable is not open.
void TTimeDataForm::loadLists()
{
    loadList(m_initialer, m_module.PersonTable, u"INITIALER"_s, u"NAVN"_s);
    loadList(m_utstyr, m_module.Utstyrtable, u"UTSTYRNR"_s, u"KOMPONENT"_s);
    loadList(m_jobb, m_module.JobbTable, u"JOBB"_s, u"TEKST"_s);
    loadList(m_prosjekt, m_module.ProsjektTable, u"PROSJEKTNR"_s, u"PROSNAVN"_s);
    loadList(m_systemCombo, m_module.SystemTable, u"SYSTEMNR"_s, u"TEKST"_s);
    m_firma->clear();
    table::Table& firms = m_module.FirmaTable;
    if (firms.isOpen()) {
        const int nr = firms.field(u"Nr"_s).index();
        const int navn = firms.field(u"Navn"_s).index();
        const int rows = firms.recordCount();
        for (int row = 0; row < rows; ++row)
            m_firma->addItem(firms.displayTextAt(row, navn), firms.valueAt(row, nr).toDouble());
    }
}

// The helpers that rewrite fields check this first, so just passing through a field while browsing
// does not start a change.
bool TTimeDataForm::editing() const
{
    return m_table.isOpen() && m_table.isEditing();
}

// Gives -1 when no button is checked, which the hours windows test for before asking for the
// button's text.
int TTimeDataForm::departmentCode() const
{
    return m_avdeling->checkedId();
}

// Writes to the record and not to the widget, so callers follow it with m_binder->load(). If the
// binder refuses to start an edit, nothing is written.
void TTimeDataForm::setField(const QString& field, const QVariant& value)
{
    if (!m_binder->beginEdit())
        return;
    m_table.setValue(field, value);
}

// Called by the binder, by changes to the date and part texts and by a click on the hours group.
// It runs often, possibly on every keystroke, so the steps it calls must be cheap to repeat.
void TTimeDataForm::afterChange()
{
    // Sunday red (and a holiday the firm pays as a Sunday), Saturday navy, other days black.
    const QDate day = parseDateText(m_dato->text());
    QColor colour = Qt::black;
    // Tested before Saturday, so a Saturday that counts as a Sunday for the hours turns red and
    // not navy. In Qt dayOfWeek() gives 6 for Saturday.
    if (day.isValid() && rules::weekdayForHours(day, rules::holidaySettings()) == rules::Weekday::Sunday)
        colour = Qt::red;
    else if (day.isValid() && day.dayOfWeek() == 6)
        colour = QColor(0, 0, 128);
    QPalette palette = m_dato->palette();
    palette.setColor(QPalette::Text, colour);
    m_dato->setPalette(palette);

    DBRadioGroup2Click();
    followProject();
    m_tilleggKnapp->setVisible(m_timegruppe->checkedId() == 2);
    // An order is an entry with a part number but no project. Part 45 with project 0 shows the two
    // order buttons; part 45 with project 12 hides them.
    const bool orderOnly = m_system->text() != u"0"_s && m_prosjekt->currentText() == u"0"_s;
    m_ordreKnapp->setVisible(orderOnly);
    m_ordreSqlKnapp->setVisible(orderOnly);
    updateExplanation();
}

// When the settings turn the explanation off, the label is hidden and nothing is worked out. An
// incomplete or wrong date gives an empty text, so an old explanation never stays beside it.
void TTimeDataForm::updateExplanation()
{
    if (!m_explanation)
        return;
    const bool shown = rules::hoursExplanationShown();
    m_explanation->setVisible(shown);
    if (!shown)
        return;
    const QDate day = parseDateText(m_dato->text());
    m_explanation->setText(day.isValid() ? rules::hoursExplanation(day, m_fra->text(), m_til->text(),
                                                                   rules::parseNumber(m_timer->text()),
                                                                   rules::parseNumber(m_timer50->text()),
                                                                   rules::parseNumber(m_timer100->text()))
                                         : QString());
}

void TTimeDataForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TTimeDataForm::FormShow()
{
    FormActivate();
    DBRadioGroup2Click();
    m_dato->setFocus();
    // The page follows the table's view: if its UTSTYRNR field is visible the equipment page
    // opens, otherwise the project page. Being last, this overrides a page chosen by the calls
    // above.
    const bool equipmentView = m_table.isOpen() && m_table.field(u"UTSTYRNR"_s).isVisible();
    m_pages->setCurrentWidget(equipmentView ? m_utstyrPage : m_prosjektPage);
}

// Runs on every activation, so department names changed in the settings appear when the user comes
// back to the dialog. The settings count from 1 and the button ids from 0: "Avdeling1" names
// button 0.
void TTimeDataForm::FormActivate()
{
    for (int k = 1; k <= 8; ++k)
        m_avdeling->button(k - 1)->setText(settings().readString(u"Avdeling"_s + QString::number(k)));
    updateExplanation();
}

void TTimeDataForm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The event is sent both when the window becomes active and when it stops being so; only the
    // first is wanted.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

// Stores only the date, and stops if the binder refuses it. A future date on an entry marked as
// done brings a message and puts the focus back, but the date remains in the record.
void TTimeDataForm::dbDatoExit()
{
    if (m_checkingDate || !m_table.isOpen() || !m_binder->store(m_dato))
        return;
    const QDateTime date = m_table.field(u"DATO"_s).asDateTime();
    if (date.isValid() && date > QDateTime::currentDateTime() && m_table.field(u"UTFORT"_s).asBoolean()) {
        // The message box and setFocus() both move the focus, which could start this check again
        // while it is still running; the flag stops that.
        m_checkingDate = true;
        showBox(u"Feil inntastet"_s,
                u"Du spår i fremtiden, utført skal være av, eller dato på PC er feil."_s);
        m_dato->setFocus();
        m_checkingDate = false;
    }
}

// Rewrites the time in its normal form and stores this one field. Nothing happens while browsing,
// so looking at a record does not alter it.
void TTimeDataForm::clockExit(QLineEdit* edit)
{
    if (!editing())
        return;
    const QString normal = rules::normaliseTime(cleanClock(edit->text()));
    if (normal != edit->text()) {
        edit->setText(normal);
        // setText() sends textChanged but not textEdited. Sending it by hand makes the new text
        // count as typed by the user.
        Q_EMIT edit->textEdited(normal);
    }
    m_binder->store(edit);
}

void TTimeDataForm::DBRadioGroup2Click()
{
    const int fraver = m_pages->indexOf(m_fraverPage);
    const bool absence = departmentCode() == kAbsence;
    const bool wasVisible = m_pages->isTabVisible(fraver);
    m_pages->setTabVisible(fraver, absence);
    // The page is raised only when it has just become visible. afterChange() calls this
    // repeatedly, and without the test it would pull the user back from another page each time.
    if (absence && !wasVisible)
        m_pages->setCurrentIndex(fraver);
}

// Fills in an absence entry from the chosen kind: its caption becomes the text and the away
// supplement is turned off. Whole-day kinds also get hours and times, while the overtime fields
// are left alone.
void TTimeDataForm::FraverGroupClick()
{
    if (!editing() || departmentCode() != kAbsence)
        return;
    const int code = m_fraver->checkedId();
    for (const AbsenceKind& kind : kAbsences) {
        if (kind.code != code)
            continue;
        m_tekst->setEditText(QString::fromUtf16(kind.caption));
        Q_EMIT m_tekst->lineEdit()->textEdited(m_tekst->currentText());
        if (kind.fullDay) {
            const std::pair<QLineEdit*, QString> day[] = {
                {m_timer, u"7,5"_s}, {m_fra, u"08:00"_s}, {m_til, u"16:00"_s}};
            for (const auto& [edit, text] : day) {
                edit->setText(text);
                Q_EMIT edit->textEdited(text);
            }
        }
        // The typed values must be in the record before EKSTERN is written and everything is
        // loaded again, or the load would bring back the old ones.
        m_binder->store();
        setField(u"EKSTERN"_s, false);
        m_binder->load();
        break;
    }
}

void TTimeDataForm::TimegruppeClick()
{
    afterChange();
}

// Uses the text in the look-up, which may be newer than the record. A text that is no number
// leaves the list of parts unchanged.
void TTimeDataForm::prosjektExit()
{
    if (!editing())
        return;
    bool ok = false;
    const double project = parseNumberText(m_prosjekt->currentText(), &ok);
    if (ok)
        listPartsOf(project);
}

void TTimeDataForm::listPartsOf(double project)
{
    // afterChange() comes here on every change, so the filter and the list are renewed only when
    // the project is another one.
    if (m_partsProject == project)
        return;
    m_partsProject = project;
    const QString filter = u"PROSJEKTNR="_s + filtervalue::number(project);
    // The filter is set on SystemTable itself and not just on the combo, so other users of the
    // module's table see the same selection.
    tableops::filterTable(m_module.SystemTable, filter);
    m_systemCombo->fill(m_module.SystemTable, filter, u"SYSTEMNR"_s, {u"TEKST"_s});
}

void TTimeDataForm::followProject()
{
    // The part look-up offers the parts of the entry's own project, however the project was chosen (typed,
    // picked from the list) and whichever record the cursor is on.
    if (!m_table.isOpen() || (!m_table.isEditing() && m_table.isEmpty()))
        return;
    listPartsOf(m_table.field(u"PROSJEKTNR"_s).asFloat());
}

// Copies text, department, away supplement and hours group from the part to the entry, replacing
// what stood there. It does nothing unless the entry is being edited and the part is found.
void TTimeDataForm::copyFromPart()
{
    if (!editing())
        return;
    table::Table& parts = m_module.SystemTable;
    bool ok = false;
    const double part = parseNumberText(m_system->text(), &ok);
    const double project = m_table.field(u"PROSJEKTNR"_s).asFloat();
    // The number alone is not enough to find the part, so the project is part of the key. It is
    // read from the record, while the part number comes from the text field.
    if (!ok || !parts.isOpen() || !parts.locate({u"PROSJEKTNR"_s, u"SYSTEMNR"_s}, {project, part}))
        return;
    // A part without a text copies nothing at all, so the entry keeps its own department and group
    // too.
    if (parts.field(u"TEKST"_s).asString().isEmpty())
        return;
    // Store, write, load: what is typed in other fields survives, and the copied values replace
    // the old ones on screen.
    m_binder->store();
    for (const QString& f : {u"TEKST"_s, u"TIMETYPE2"_s, u"EKSTERN"_s, u"TYPE"_s})
        setField(f, parts.field(f).value());
    m_binder->load();
}

void TTimeDataForm::systemChosen()
{
    copyFromPart();
}

void TTimeDataForm::dbSystemExit()
{
    // With project 0 the number is an order and not a part of a project, so there is nothing to
    // look up.
    if (m_prosjekt->currentText() != u"0"_s)
        copyFromPart();
}

void TTimeDataForm::utstyrExit()
{
    if (!editing())
        return;
    // Must come before the list is filled, because loadList() uses the filter that JobbTable has
    // at that moment.
    rules::SettJobbNummer(m_module, m_utstyr->currentText());
    loadList(m_jobb, m_module.JobbTable, u"JOBB"_s, u"TEKST"_s);
}

void TTimeDataForm::jobbChosen()
{
    if (!editing())
        return;
    table::Table& jobs = m_module.JobbTable;
    bool ok = false;
    const double job = parseNumberText(m_jobb->currentText(), &ok);
    // Job 0 stands for no job, the value the Delete key writes, so it never fetches a text.
    if (!ok || job == 0 || !jobs.isOpen() || !jobs.locate({u"JOBB"_s}, {job}))
        return;
    m_binder->store();
    setField(u"TEKST"_s, jobs.field(u"TEKST"_s).value());
    m_binder->load();
}

// Builds a title and a filter condition from the entry for the button with this name and opens the
// list of hours. When a needed number is missing it tells the user and opens nothing; an unknown
// name does nothing.
void TTimeDataForm::openHoursList(const QString& name)
{
    m_binder->store();
    auto numberFrom = [](const QString& text, double* value) {
        bool ok = false;
        *value = parseNumberText(text, &ok);
        // Blank text is refused here whatever the parser says of it. A typed 0 is a number and is
        // accepted.
        return ok && !text.trimmed().isEmpty();
    };
    double n = 0;
    QString title;
    QString condition;
    if (name == u"BitBtn5") {
        const QString initials = m_initialer->currentText();
        QString navn;
        table::Table& staff = m_module.PersonTable;
        // The name only completes the title. If the initials are not found the list still opens,
        // with nothing after the comma.
        if (staff.isOpen() && staff.locate({u"INITIALER"_s}, {initials}))
            navn = staff.field(u"NAVN"_s).asString();
        title = u"timer til "_s + initials + u", "_s + navn;
        condition = filtervalue::equalsText(u"INITIALER"_s, initials);
    } else if (name == u"AvdListeKnapp") {
        const int code = departmentCode();
        if (code < 0)
            return;
        title = u"Timeforbruk "_s + m_avdeling->button(code)->text();
        condition = u"TIMETYPE2="_s + QString::number(code);
    } else if (name == u"UtstyrSQLKnapp") {
        if (!numberFrom(m_utstyr->currentText(), &n)) {
            showBox(u"FEIL"_s, u"Utstyrnummer mangler"_s);
            return;
        }
        title = u"Utstyr "_s + filtervalue::number(n);
        condition = filtervalue::equalsNumber(u"UTSTYRNR"_s, n);
    } else if (name == u"ProsjektSQLKnapp") {
        if (!numberFrom(m_prosjekt->currentText(), &n)) {
            showBox(u"FEIL"_s, u"Prosjektnummer mangler"_s);
            return;
        }
        title = u"Prosjekt "_s + filtervalue::number(n);
        condition = filtervalue::equalsNumber(u"PROSJEKTNR"_s, n);
    } else if (name == u"OrdreSQLKnapp") {
        if (!numberFrom(m_system->text(), &n)) {
            showBox(u"FEIL"_s, u"Ordrenummer mangler"_s);
            return;
        }
        title = u"Ordre nr. "_s + filtervalue::number(n);
        condition = filtervalue::equalsNumber(u"SYSTEMNR"_s, n);
    } else if (name == u"BitBtn2") {
        // The list requires a company, unlike the overview, which treats none as number 0.
        if (m_firma->currentIndex() < 0) {
            showBox(u"FEIL"_s, u"Firmanavn mangler"_s);
            return;
        }
        title = m_firma->currentText();
        condition = filtervalue::equalsNumber(u"REG_NR"_s, m_firma->currentData().toDouble());
    } else {
        return;
    }
    TTimeListeVindu::open(m_module, title, condition, this);
}

// Works as openHoursList() does, but hands caption and condition to the overview window registered
// in windowOpeners(). The helper below shows the message itself, so each branch only has to
// return.
void TTimeDataForm::openHoursOverview(const QString& name)
{
    m_binder->store();
    double n = 0;
    // Writes its result to n, so n may be used only after a true answer.
    const auto numberFrom = [&n](const QString& text, const QString& missing) {
        bool ok = false;
        n = parseNumberText(text, &ok);
        if (ok && !text.trimmed().isEmpty())
            return true;
        showBox(u"FEIL"_s, missing);
        return false;
    };
    QString caption;
    QString condition;
    if (name == u"SpeedButton3") {
        const QString initials = m_initialer->currentText();
        caption = u"timer for "_s + initials;
        condition = filtervalue::equalsText(u"INITIALER"_s, initials);
    } else if (name == u"AvdSumKnapp") {
        const int code = departmentCode();
        if (code < 0)
            return;
        caption = u"Timeforbruk "_s + m_avdeling->button(code)->text();
        condition = u"TIMETYPE2="_s + QString::number(code);
    } else if (name == u"UtstyrKnapp") {
        if (!numberFrom(m_utstyr->currentText(), u"Utstyrnummer mangler"_s))
            return;
        caption = u"Timer på utstyr nr. "_s + filtervalue::number(n);
        condition = filtervalue::equalsNumber(u"UTSTYRNR"_s, n);
    } else if (name == u"Prosedyreknapp" || name == u"TilleggKnapp") {
        if (!numberFrom(m_prosjekt->currentText(), u"Prosjektnummer mangler"_s))
            return;
        const bool supplement = name == u"TilleggKnapp";
        caption = (supplement ? u"Tilleggs-timer til prosjekt "_s : u"timer til prosjekt "_s) +
                  filtervalue::number(n);
        // Both buttons filter on the project. The supplement button adds TYPE=2, the id of
        // "prosjekt tillegg" in the hours group, so for project 12 only its supplement hours are
        // counted.
        condition =
            filtervalue::equalsNumber(u"PROSJEKTNR"_s, n) + (supplement ? u" AND TYPE=2"_s : QString());
    } else if (name == u"OrdreKnapp") {
        if (!numberFrom(m_system->text(), u"Ordrenummer mangler"_s))
            return;
        caption = u"Timer på ordre nr. "_s + filtervalue::number(n);
        condition = filtervalue::equalsNumber(u"SYSTEMNR"_s, n);
    } else if (name == u"BitBtn1") {
        // No company chosen: the hours without one.
        const bool chosen = m_firma->currentIndex() >= 0;
        caption = u"timer for "_s + (chosen ? m_firma->currentText() : QString());
        condition = filtervalue::equalsNumber(u"REG_NR"_s, chosen ? m_firma->currentData().toDouble() : 0);
    } else {
        return;
    }
    openWindow(windowOpeners().hoursOverview, caption, condition, this);
}

// Handles the keys that open or clear a look-up. True means the key is used up and the widget
// never sees it; false lets it work as usual.
bool TTimeDataForm::clearingKey(QObject* watched, QKeyEvent* key)
{
    // The mask leaves out Qt's keypad modifier, so a 0 or Delete from the numeric keypad counts as
    // a plain key. Combinations such as Ctrl+Delete keep their normal meaning.
    const Qt::KeyboardModifiers mods =
        key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (mods != Qt::NoModifier)
        return false;
    auto owner = [watched](QComboBox* combo) { return watched == combo || watched == combo->lineEdit(); };
    if (key->key() == Qt::Key_Down) {
        for (QComboBox* combo : {m_initialer, m_utstyr, m_jobb, m_systemCombo}) {
            if (owner(combo)) {
                combo->showPopup();
                return true;
            }
        }
        return false;
    }
    if (key->key() == Qt::Key_Delete) {
        // Initials are a text field and get the text "0"; the other two are numbers. In these
        // look-ups Delete empties the whole value and does not remove single characters.
        const std::pair<QComboBox*, std::pair<QString, QVariant>> clears[] = {
            {m_initialer, {u"INITIALER"_s, u"0"_s}},
            {m_jobb, {u"JOBB"_s, 0.0}},
            {m_systemCombo, {u"SYSTEMNR"_s, 0.0}},
        };
        for (const auto& [combo, value] : clears) {
            if (owner(combo)) {
                setField(value.first, value.second);
                m_binder->load();
                return true;
            }
        }
        if (watched == m_firma) {
            setField(u"REG_NR"_s, 0.0);
            m_binder->load();
            return true;
        }
        return false;
    }
    // "0" typed into the project look-up unlinks the entry from project and part.
    if (key->text() == u"0"_s && owner(m_prosjekt)) {
        QLineEdit* edit = m_prosjekt->lineEdit();
        // Only when the 0 would be the whole text. With "1" typed and nothing selected it is an
        // ordinary digit, so 10 can be entered.
        if (edit->text().isEmpty() || edit->selectedText() == edit->text()) {
            setField(u"PROSJEKTNR"_s, 0.0);
            // The part number belongs to a project, so it is cleared together with it.
            setField(u"SYSTEMNR"_s, 0.0);
            m_binder->load();
            return true;
        }
    }
    return false;
}

// A key that was handled stops here. Leaving a field runs its check, but the event is still passed
// on so that the widget can finish its own focus handling.
bool TTimeDataForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && clearingKey(watched, static_cast<QKeyEvent*>(event)))
        return true;
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_dato)
            dbDatoExit();
        else if (watched == m_fra || watched == m_til)
            clockExit(static_cast<QLineEdit*>(watched));
        else if (watched == m_prosjekt->lineEdit())
            prosjektExit();
        else if (watched == m_utstyr->lineEdit())
            utstyrExit();
        else if (watched == m_system)
            dbSystemExit();
    }
    return QDialog::eventFilter(watched, event);
}

void TTimeDataForm::reject()
{
    // Escape leaves the dialog as its close button does: a change is saved or dropped by the user's
    // answer, never left behind to be posted later.
    close();
}

void TTimeDataForm::closeEvent(QCloseEvent* event)
{
    if (editing()) {
        // Yes saves what is typed; a refused value or save (reported) keeps the dialog open on the
        // record, so nothing typed is lost. No drops the change, a refused value with it.
        if (askYesNo(u"Data er endret, vil du lagre endringer"_s)) {
            // The order matters: the typed values must be in the record before it is saved, and a
            // refused value stops the save from being tried.
            if (!m_binder->store() || !tableops::saveRecord(m_table)) {
                event->ignore();
                return;
            }
        } else {
            tableops::cancelRecord(m_table);
        }
    }
    // Reached only when the dialog really closes; a refused save has returned above, and the
    // keeper is then still in use.
    m_keeper->leave();
    // Not the dialog's own close step: that would reject, and so close again.
    event->accept();
    g_form.forget(this); // released on close; the next use creates a new one
}

} // namespace tav
