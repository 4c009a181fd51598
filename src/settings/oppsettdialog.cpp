/*
 * Shows the program's settings on eleven tabs and writes them back through settings(). Most boxes
 * are tied to a key in m_bindings, which loads, checks and saves them together; what does not fit
 * a plain binding goes through loadSpecial() and saveSpecial(), and the text lists through
 * loadTexts() and saveTexts(). Les() fills all of it, and Skriv() runs its checks before the first
 * write. The Ok, apply, send and fetch buttons all start with Skriv(). The tabs must be built
 * before Les(), since it works on widgets that they create.
 */
#include "oppsettdialog.h"

#include "settingrows.h"

#include "core/messages.h"
#include "core/prompter.h"
#include "core/settings.h"
#include "data/datafiler.h"
#include "data/rules/hoursexplanation.h"
#include "data/rules/overtimelimits.h"
#include "data/rules/publicholidays.h"
#include "data/rules/timesettings.h"
#include "data/table/session.h"
#include "desktop/desktoptools.h"
#include "net/ftpform.h"
#include "print/printdestination.h"
#include "print/printerselection.h"
#include "widgets/dialogrunner.h"
#include "widgets/windowgeometry.h"
#include "widgets/windowopeners.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tav {

namespace {

using Form = SettingBindings::Form;

const QString kWindowRecord = u"OPPSETT"_s;
// The row number, 0 to 24, ends the settings key, as in Varer_databaseTekst_24. A smaller count
// would leave the higher keys neither shown nor written.
constexpr int kProductAliasRows = 25;

// The grey text of an empty box that stores a default: it reads as a hint, not as a typed value.
QString defaultHint(const QString& value)
{
    return u"standard "_s + value;
}

// The ten table groups of the "Databaser" tab: caption and the <G> of "Database_<G>_...".
constexpr std::pair<const char16_t*, const char16_t*> kGroups[] = {
    {u"Dokumenter", u"Dokument"}, {u"Personal", u"Personal"},  {u"Prosjekt", u"Prosjekt"},
    {u"Varer", u"Varer"},         {u"Utstyrliste", u"Utstyr"}, {u"Ordre / salg", u"Salg"},
    {u"Firmaregister", u"Firma"}, {u"Timer", u"Timer"},        {u"Regnskap", u"Regnskap"},
    {u"Reise / km", u"Reise"},
};

// The folders of the "&Mapper" tab: caption and folder key.
constexpr std::pair<const char16_t*, const char16_t*> kFolders[] = {
    {u"HTLM-rapporter", u"export\\html"}, {u"HTLM-vareliste", u"export\\html\\varer"},
    {u"Sikkerhetskopi", u"backup"},       {u"Dokumenter", u"data\\docs"},
    {u"Kundemapper", u"data\\kunder"},    {u"Leverandørmapper", u"data\\leverandorer"},
    {u"Synkronisering", u"sync"},         {u"Lokal databaser", u"data"},
};

// The index is the row on the "Diverse" tab: FirmaDef1 gets the first text and FirmaDef4 the last.
// miscTab() counts to four and reads with at(), so four entries are needed.
const QStringList kFirmDefaults = {u"Kunde"_s, u"Leverandør"_s, u"Utstyrsleverandør"_s, u"Bransje"_s};

// Gives back the chosen file, or start unchanged when the user cancels or the answer is empty, so
// a caller can put the result straight into its box.
QString pickFile(const QString& caption, const QString& start, const QString& filter = {})
{
    PromptRequest r;
    r.kind = PromptKind::OpenFile;
    r.caption = caption;
    r.input = start;
    if (!filter.isEmpty())
        r.details.insert(u"filter"_s, filter);
    const PromptAnswer a = prompter().ask(r);
    return a.confirmed() && !a.input.isEmpty() ? a.input : start;
}

QGroupBox* group(const QString& title, QWidget* parent)
{
    return new QGroupBox(title, parent);
}

} // namespace

TOppsettDialog::TOppsettDialog(TDataFiler* data, QWidget* parent) : QDialog(parent), m_data(data)
{
    setObjectName(u"TOppsettDialog"_s);
    setWindowTitle(u"Oppsett Tavlorinken CS versjon 4.98-364 30.01.2011 (init 5.13)"_s);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(u"Sider"_s);
    // The order of the tabs is a rule: done() opens index 2 for the working hours and
    // checkAliases() index 8 for the databases. A tab put in before these must change both
    // numbers.
    m_tabs->addTab(firmTab(), u"&Firma"_s);
    m_tabs->addTab(departmentTab(), u"&Avdeling"_s);
    m_tabs->addTab(workTab(), u"Arbei&d"_s);
    m_tabs->addTab(accountsTab(), u"&Regnskap"_s);
    m_tabs->addTab(invoiceTab(), u"Faktura"_s);
    m_tabs->addTab(printTab(), u"&Utskrift"_s);
    m_tabs->addTab(textsTab(), u"&Tekster"_s);
    m_tabs->addTab(miscTab(), u"&Diverse"_s);
    m_tabs->addTab(databaseTab(), u"Databaser"_s);
    m_tabs->addTab(foldersTab(), u"&Mapper"_s);
    m_tabs->addTab(systemTab(), u"&System"_s);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // The null entry marks the button that goes to reject() and saves nothing. names[] below
    // follows the same order, and the loop's count of 4 must fit both arrays.
    const std::pair<QString, void (TOppsettDialog::*)()> actions[] = {
        {u"O&k"_s, &TOppsettDialog::OkKnappClick},
        {u"Bruk"_s, &TOppsettDialog::BrukKnappClick},
        {u"Hent"_s, &TOppsettDialog::HentKnappClick},
        {u"&Avbryt"_s, nullptr},
    };
    const QString names[] = {u"OkKnapp"_s, u"BrukKnapp"_s, u"HentKnapp"_s, u"AvbrytKnapp"_s};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(actions[i].first, this);
        button->setObjectName(names[i]);
        // Push buttons in a dialog are auto-default from the start, so Enter in a text box could
        // press one of them. With this off, a button needs a click or its own key.
        button->setAutoDefault(false);
        if (actions[i].second)
            connect(button, &QPushButton::clicked, this, actions[i].second);
        else
            connect(button, &QPushButton::clicked, this, &QDialog::reject);
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);
    // The plain size is set first so that restoreWindow() has the last word.
    resize(900, 640);
    restoreWindow(this, kWindowRecord);
    // Comes last because it writes into the printer lists, the alias table and the text editors,
    // which exist only once their tabs are built.
    Les();
}

// Answers with saved() and not with the button that closed the dialog, because "Bruk" can write
// the settings before "&Avbryt" ends it.
bool TOppsettDialog::open(TDataFiler* data, QWidget* parent)
{
    TOppsettDialog dialog(data, parent);
    runDialog(dialog);
    return dialog.saved();
}

// Lets other windows open the settings through windowOpeners() without knowing this class. The
// lambda keeps the data pointer, so data must live as long as the opener is installed.
void TOppsettDialog::install(TDataFiler* data)
{
    windowOpeners().settingsDialog = [data](QWidget* parent) { open(data, parent); };
}

// An empty function means the built-in way: SendTilServerClick() then uses TFTPform, and
// HentFraServerClick() the overload of fetchServerConfiguration() that takes no fetcher.
void TOppsettDialog::setTransfers(FileFetcher fetch, FileSender send)
{
    m_fetch = std::move(fetch);
    m_send = std::move(send);
}

// Makes the line edit for one settings key and binds it. The key is also the object name, which is
// how later code finds boxes such as Net_Alias and ConfigServer with findChild().
QLineEdit* TOppsettDialog::text(QWidget* parent, const QString& key, Form form, const QString& label,
                                const QString& standard)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(key);
    // A general limit that special boxes replace: a clock time gets 5 characters below, and
    // workTab() raises the list of days off to 1000.
    edit->setMaxLength(255);
    if (form == Form::Clock) {
        edit->setMaxLength(5);
        edit->setPlaceholderText(u"tt:mm"_s); // a hint of the form, never a time that looks typed
        edit->setMaximumWidth(70);
    }
    if (form == Form::Integer || form == Form::Decimal)
        edit->setMaximumWidth(120);
    if (!standard.isEmpty())
        edit->setPlaceholderText(defaultHint(standard)); // what an empty box stands for
    // toInt() gives 0 for an empty standard, so a box without a default is bound with 0, while
    // "30" is bound with 30 and shown as "standard 30". The label goes along to the binding too.
    m_bindings.bind(edit, key, form, standard.toInt(), label);
    return edit;
}

QCheckBox* TOppsettDialog::check(QWidget* parent, const QString& caption, const QString& key, Form form)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(key);
    m_bindings.bind(box, key, form);
    return box;
}

// Adds the rows of settingRows() that belong to one group, in the order of that table. A new plain
// setting therefore needs a row there and no code here. Where a group also has hand-made rows, the
// place of this call decides where the table's rows land.
void TOppsettDialog::addRows(QFormLayout* form, QWidget* box, RowBox which)
{
    for (const SettingRow& row : settingRows()) {
        if (row.box != which)
            continue;
        // A tick box carries its own caption and takes the whole row; a text box needs the caption
        // as a label beside it.
        if (isCheckForm(row.form))
            form->addRow(check(box, row.caption, row.key, row.form));
        else
            form->addRow(row.caption, text(box, row.key, row.form, row.caption, row.standard));
    }
}

// Moves edit into a new row with a "..." button and returns the row, which the caller must add to
// its layout in place of edit. pick does the whole job, including writing its result into edit.
// The button is named after the box, so Regneark gets RegnearkVelg.
QWidget* TOppsettDialog::withPicker(QLineEdit* edit, std::function<void()> pick)
{
    auto* row = new QWidget(edit->parentWidget());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    edit->setParent(row);
    layout->addWidget(edit);
    auto* button = new QToolButton(row);
    button->setText(u"..."_s);
    button->setObjectName(edit->objectName() + u"Velg"_s);
    connect(button, &QToolButton::clicked, this, std::move(pick));
    layout->addWidget(button);
    return row;
}

QWidget* TOppsettDialog::firmTab()
{
    // No parent is given here or in the other tab builders, because addTab() in the constructor
    // takes ownership of the page.
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    auto* firm = group(u"Firma"_s, page);
    addRows(new QFormLayout(firm), firm, RowBox::Firm);
    auto* user = group(u"Bruker"_s, page);
    addRows(new QFormLayout(user), user, RowBox::User);
    auto* right = new QVBoxLayout;
    right->addWidget(user);
    // The stretch takes the spare height, so the group stays at the top of its column at its own
    // size.
    right->addStretch();
    auto* left = new QVBoxLayout;
    left->addWidget(firm);
    left->addStretch();
    layout->addLayout(left, 3);
    layout->addLayout(right, 2);
    return page;
}

QWidget* TOppsettDialog::departmentTab()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* box = group(u"Avdelinger og timekontoer"_s, page);
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(u"Avdeling"_s, box), 0, 1);
    auto* accountLabel = new QLabel(u"Time&konto"_s, box);
    grid->addWidget(accountLabel, 0, 2);
    // The number is grid row and key ending at once: row 3 binds Avdeling3 and Arbeid_Timekonto3.
    // Row 0 holds the headings and row 9 the account for sick pay, so a ninth department would
    // have to move that one.
    for (int i = 1; i <= 8; ++i) {
        const QString n = QString::number(i);
        grid->addWidget(new QLabel(n + u":"_s, box), i, 0);
        grid->addWidget(text(box, u"Avdeling"_s + n), i, 1);
        QLineEdit* account = text(box, u"Arbeid_Timekonto"_s + n);
        // A label has one buddy, so the heading's shortcut, Alt+K, leads to the first account box
        // and the user goes on from there.
        if (i == 1)
            accountLabel->setBuddy(account);
        grid->addWidget(account, i, 2);
    }
    grid->addWidget(new QLabel(u"Sykelønn:"_s, box), 9, 1, Qt::AlignRight);
    grid->addWidget(text(box, u"Arbeid_Sykelønnskonto"_s), 9, 2);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(2, 2);
    outer->addWidget(box);
    outer->addStretch();
    return page;
}

QWidget* TOppsettDialog::workTab()
{
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);

    auto* day = group(u"Arbeidstid"_s, page);
    auto* dayGrid = new QGridLayout(day);
    dayGrid->addWidget(new QLabel(u"Normalarbeidstid  start"_s, day), 0, 0);
    dayGrid->addWidget(text(day, u"Arbeid_ArbeidstidStart"_s, Form::Clock, u"Normalarbeidstid start"_s), 0,
                       1);
    dayGrid->addWidget(new QLabel(u"Normalarbeidstid slutt"_s, day), 1, 0);
    dayGrid->addWidget(text(day, u"Arbeid_ArbeidstidSlutt"_s, Form::Clock, u"Normalarbeidstid slutt"_s), 1,
                       1);
    // Pause i stands in grid row i + 1, below start and end: pause 1 in row 2 and pause 4 in row
    // 5. That leaves row 6 for the tick box.
    for (int i = 1; i <= 4; ++i) {
        const QString n = QString::number(i);
        dayGrid->addWidget(new QLabel(u"Pause %1 kl."_s.arg(i), day), i + 1, 0);
        dayGrid->addWidget(text(day, u"Arbeid_PauseTid"_s + n, Form::Clock, u"Pause %1 kl."_s.arg(i)), i + 1,
                           1);
        auto* length = new QSpinBox(day);
        length->setObjectName(u"Arbeid_PauseLengd"_s + n);
        // QSpinBox holds its value inside the range, so a pause cannot be set longer than 60
        // minutes.
        length->setRange(0, 60);
        length->setSuffix(u" minutt"_s);
        m_bindings.bind(length, length->objectName(), Form::Number);
        dayGrid->addWidget(length, i + 1, 2);
    }
    dayGrid->addWidget(check(day, u"Vis utregningen av timene i timeregistreringen"_s,
                             rules::hoursExplanationKey(), Form::Bool),
                       6, 0, 1, 4);
    dayGrid->setColumnStretch(3, 1);
    layout->addWidget(day, 0, 0);

    auto* prices = group(u"Timepriser ut:"_s, page);
    addRows(new QFormLayout(prices), prices, RowBox::Prices);
    layout->addWidget(prices, 0, 1);

    auto* allowance = group(u"Godtgjersle:"_s, page);
    addRows(new QFormLayout(allowance), allowance, RowBox::Allowance);
    layout->addWidget(allowance, 1, 1);

    auto* away = group(u"Bortetillegg"_s, page);
    auto* awayForm = new QFormLayout(away);
    auto* kroner = new QRadioButton(u"Kroner"_s, away);
    kroner->setObjectName(u"BorteKroner"_s);
    // Only "Prosent" is bound; "Kroner" just shows its opposite. It starts ticked because a load
    // that leaves "Prosent" unticked sends no toggled signal, and neither button would then be
    // marked.
    kroner->setChecked(true);
    auto* percent = new QRadioButton(u"Prosent"_s, away);
    percent->setObjectName(u"Arbeid_BorteProsent"_s);
    m_bindings.bind(percent, percent->objectName(), Form::Percent);
    // Loading "NEI" unticks "Prosent"; "Kroner" must then be the one shown.
    connect(percent, &QRadioButton::toggled, kroner, [kroner](bool on) { kroner->setChecked(!on); });
    auto* radios = new QHBoxLayout;
    radios->addWidget(kroner);
    radios->addWidget(percent);
    radios->addStretch();
    awayForm->addRow(radios);
    auto* amount = new QSpinBox(away);
    amount->setObjectName(u"Arbeid_Bortetillegg"_s);
    // QSpinBox stops at 99 unless told otherwise, which would cut larger amounts.
    amount->setRange(0, 100000);
    amount->setMaximumWidth(120);
    m_bindings.bind(amount, amount->objectName(), Form::Number);
    awayForm->addRow(u"Tillegg"_s, amount);
    addRows(awayForm, away, RowBox::Away);
    layout->addWidget(away, 1, 0);

    auto* pay = group(u"Lønn"_s, page);
    addRows(new QFormLayout(pay), pay, RowBox::Pay);
    layout->addWidget(pay, 2, 0);

    auto* holidays = group(u"Helligdager"_s, page);
    auto* holidayForm = new QFormLayout(holidays);
    addRows(holidayForm, holidays, RowBox::Holidays);
    QLineEdit* extra = text(holidays, rules::extraHolidaysKey(), Form::DayList, u"Egne fridager"_s);
    // text() has set the limit to 255 characters, which a list of full dates at eleven characters
    // each, semicolon included, would fill after 23 days.
    extra->setMaxLength(1000);
    extra->setToolTip(u"Dager firmaet har fri i tillegg til helligdagene: dd.mm hvert år eller dd.mm.åååå "
                      u"ett år, skilt med semikolon"_s);
    holidayForm->addRow(u"Egne fridager"_s, extra);
    auto* extraHint = new QLabel(u"dd.mm hvert år eller dd.mm.åååå, skilt med ;"_s, holidays);
    // Disabled only so that it is drawn grey like a hint; a label takes no input here anyway.
    extraHint->setEnabled(false);
    holidayForm->addRow(QString(), extraHint);
    layout->addWidget(holidays, 2, 1);

    auto* limits = group(u"Overtidsgrenser"_s, page);
    auto* limitGrid = new QGridLayout(limits);
    limitGrid->addWidget(check(limits, u"Vis overtid mot arbeidsmiljølovens grenser"_s,
                               rules::overtimeLimitsKey(), Form::Bool),
                         0, 0, 1, 6);
    // A default-made OvertimeLimits supplies the figures shown as the law's, so captions and tips
    // follow the rule code and no numbers are repeated here.
    const rules::OvertimeLimits law;
    const std::tuple<int, const char16_t*, double> windows[] = {
        {7, u"7 dager", law.per7Days}, {28, u"4 uker", law.per4Weeks}, {364, u"52 uker", law.per52Weeks}};
    // Each window uses two columns, label and box, so the three fill columns 0 to 5, the same six
    // that the tick box above spans. column ends at 6, which takes the stretch.
    int column = 0;
    for (const auto& [days, caption, byLaw] : windows) {
        const QString label = QString::fromUtf16(caption);
        QLineEdit* limit = text(limits, rules::overtimeLimitKey(days), Form::Decimal, u"Overtid "_s + label);
        limit->setToolTip(u"Timer overtid på %1; tomt: lovens grense, %2 timer"_s.arg(label).arg(byLaw));
        limitGrid->addWidget(new QLabel(u"%1 (loven: %2)"_s.arg(label).arg(byLaw), limits), 1, column++,
                             Qt::AlignRight);
        limitGrid->addWidget(limit, 1, column++);
    }
    limitGrid->setColumnStretch(column, 1);
    layout->addWidget(limits, 3, 0, 1, 2);

    layout->setRowStretch(4, 1);
    return page;
}

QWidget* TOppsettDialog::accountsTab()
{
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    auto* accounts = group(u"Standard kontoer"_s, page);
    addRows(new QFormLayout(accounts), accounts, RowBox::Accounts);
    auto* rates = group(u"Satser"_s, page);
    addRows(new QFormLayout(rates), rates, RowBox::Rates);
    auto* left = new QVBoxLayout;
    left->addWidget(accounts);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(rates);
    right->addStretch();
    layout->addLayout(left);
    layout->addLayout(right);
    return page;
}

QWidget* TOppsettDialog::invoiceTab()
{
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    auto* terms = group(u"Betingelser"_s, page);
    auto* form = new QFormLayout(terms);
    auto* days = new QComboBox(terms);
    days->setObjectName(u"FakturaDager"_s);
    // The entries are added before the binding, so that loading finds the choices in place.
    days->addItems({u"Omgående"_s, u"7 dager"_s, u"10 dager"_s, u"14 dager"_s, u"30 dager"_s, u"60 dager"_s,
                    u"90 dager"_s});
    m_bindings.bind(days, days->objectName(), Form::Choice);
    form->addRow(u"Antall dager til forfall"_s, days);
    addRows(form, terms, RowBox::Terms);

    auto* texts = group(u"Tekster"_s, page);
    auto* textForm = new QVBoxLayout(texts);
    textForm->addWidget(new QLabel(u"Tekst på faktura"_s, texts));
    textForm->addWidget(text(texts, u"FakturaTekst1"_s));
    textForm->addWidget(text(texts, u"FakturaTekst2"_s));
    textForm->addWidget(new QLabel(u"Tekst på purring"_s, texts));
    textForm->addWidget(text(texts, u"PurreTekst1"_s));
    textForm->addWidget(text(texts, u"PurreTekst2"_s));
    textForm->addStretch();
    auto* left = new QVBoxLayout;
    left->addWidget(terms);
    left->addStretch();
    layout->addLayout(left, 1);
    layout->addWidget(texts, 1);
    return page;
}

// Builds list, tick box and note for one printer and leaves the pointers in printer, where
// loadPrinter() and savePrinter() use them. The keys must be set before the call, because the
// object names are made from indexKey.
QWidget* TOppsettDialog::printerRow(Printer& printer, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    printer.list = new QComboBox(row);
    printer.list->setObjectName(printer.indexKey);
    printer.useDefault = new QCheckBox(u"Bruk standardskriver"_s, row);
    printer.useDefault->setObjectName(printer.indexKey + u"Standard"_s);
    printer.note = new QLabel(row);
    printer.note->setObjectName(printer.indexKey + u"Merknad"_s);
    printer.note->setWordWrap(true);
    printer.note->setStyleSheet(u"color: #a00000"_s);
    layout->addWidget(printer.list);
    layout->addWidget(printer.useDefault);
    layout->addWidget(printer.note);
    QComboBox* list = printer.list;
    QCheckBox* useDefault = printer.useDefault;
    // Ticking the default printer empties the selection, so the list never names a printer that
    // the tick has just overruled.
    connect(useDefault, &QCheckBox::toggled, list, [list](bool on) {
        if (on)
            list->setCurrentIndex(-1);
    });
    // activated comes only from a choice made by the user, not from setCurrentIndex(). With
    // currentIndexChanged the line above and loadPrinter() would untick the box themselves.
    connect(list, &QComboBox::activated, useDefault, [useDefault] { useDefault->setChecked(false); });
    return row;
}

QWidget* TOppsettDialog::printTab()
{
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);

    m_listPrinter = {kPrinterIndexKey, kPrinterNameKey};
    auto* list = group(u"Listeskriver"_s, page);
    auto* listForm = new QFormLayout(list);
    auto* listLabel = new QLabel(u"&Liste-skriver:"_s, list);
    QWidget* listRow = printerRow(m_listPrinter, list);
    // Possible only now, since printerRow() is what creates the list.
    listLabel->setBuddy(m_listPrinter.list);
    listForm->addRow(listLabel, listRow);
    // One of these rows must have the key RotatedView, because the connect below looks up its tick
    // box by name. It listens to clicked and not toggled, so loading the settings leaves the print
    // destination alone.
    addRows(listForm, list, RowBox::ListPrinter);
    // The next list comes out as the box shows, without waiting for "O&k".
    connect(list->findChild<QCheckBox*>(u"RotatedView"_s), &QCheckBox::clicked, this,
            [](bool on) { printDestination().setLandscape(on); });
    layout->addWidget(list, 0, 0);

    m_letterPrinter = {u"Skriver_IndexBrev"_s, u"Skriver_NavnBrev"_s};
    auto* letter = group(u"Brevskriver"_s, page);
    auto* letterForm = new QFormLayout(letter);
    auto* letterLabel = new QLabel(u"&Brev-skriver:"_s, letter);
    QWidget* letterRow = printerRow(m_letterPrinter, letter);
    letterLabel->setBuddy(m_letterPrinter.list);
    letterForm->addRow(letterLabel, letterRow);
    addRows(letterForm, letter, RowBox::LetterPrinter);
    layout->addWidget(letter, 0, 1);

    auto* margins = group(u"Marger (mm)"_s, page);
    addRows(new QFormLayout(margins), margins, RowBox::Margins);
    layout->addWidget(margins, 1, 0);

    auto* header = group(u"Header"_s, page);
    auto* headerForm = new QFormLayout(header);
    addRows(headerForm, header, RowBox::Header);
    QLineEdit* font = text(header, u"Skriver_HeaderFont"_s);
    // Only the family name goes into the box; a size or style picked in the font dialog is not
    // kept.
    headerForm->addRow(u"Headerfont:"_s, withPicker(font, [this, font] {
                           QFontDialog dialog(QFont(font->text()), this);
                           if (runDialog(dialog) == QDialog::Accepted)
                               font->setText(dialog.selectedFont().family());
                       }));
    layout->addWidget(header, 1, 1);
    layout->setRowStretch(2, 1);
    return page;
}

QWidget* TOppsettDialog::textsTab()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* lists = new QTabWidget(page);
    lists->setObjectName(u"Tekstlister"_s);
    m_lists = textLists();
    // One editor is made per list and in the same order. loadTexts() and saveTexts() pair m_lists
    // and m_listEdits by index, so the two must stay equally long.
    for (const TextList& list : std::as_const(m_lists)) {
        auto* edit = new QPlainTextEdit(lists);
        edit->setObjectName(QFileInfo(list.path).fileName());
        // Each line is one entry of the list, so a long entry must not look like two.
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        lists->addTab(edit, list.caption);
        m_listEdits << edit;
    }
    layout->addWidget(lists);
    return page;
}

QWidget* TOppsettDialog::miscTab()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* fields = group(u"Egendefinete felt  i firmaregister"_s, page);
    auto* grid = new QGridLayout(fields);
    for (int i = 0; i < 4; ++i) {
        QLineEdit* edit = text(fields, u"FirmaDef"_s + QString::number(i + 1));
        auto* standard = new QPushButton(u"Standard"_s, fields);
        standard->setObjectName(edit->objectName() + u"Standard"_s);
        standard->setAutoDefault(false);
        connect(standard, &QPushButton::clicked, edit, [edit, i] { edit->setText(kFirmDefaults.at(i)); });
        grid->addWidget(new QLabel(u"Felt %1:"_s.arg(i + 1), fields), i, 0);
        grid->addWidget(edit, i, 1);
        grid->addWidget(standard, i, 2);
    }
    layout->addWidget(fields);
    auto* programs = group(u"Programmer"_s, page);
    auto* form = new QFormLayout(programs);
    for (const auto& [caption, key] : {std::pair{u"Tekstbehandlingsprogram:"_s, u"Tekstbehandling"_s},
                                       std::pair{u"Regneark:"_s, u"Regneark"_s}}) {
        QLineEdit* edit = text(programs, key);
        // title is a copy for the lambda, which runs long after the loop is over. chopped(1) takes
        // off the colon, so "Regneark:" gives the file dialog the caption "Regneark".
        form->addRow(caption, withPicker(edit, [edit, title = caption] {
                         edit->setText(pickFile(title.chopped(1), edit->text()));
                     }));
    }
    layout->addWidget(programs);
    layout->addStretch();
    return page;
}

// Fills m_alias, m_groupNames and m_productAliases, the three places where checkAliases() looks
// for alias names. A new box for an alias has to be added there as well to be checked.
QWidget* TOppsettDialog::databaseTab()
{
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;

    auto* groups = group(u"Tabellgrupper"_s, page);
    auto* grid = new QGridLayout(groups);
    grid->setVerticalSpacing(2);
    grid->addWidget(new QLabel(u"Database"_s, groups), 0, 1);
    m_groupNames.clear();
    int row = 1;
    for (const auto& [caption, g] : kGroups) {
        // The group name goes into the middle of its keys: Salg gives Database_Salg_Mappe,
        // Database_Salg_Åpnes, Database_Salg_Eksklusiv and Database_Salg_Skrivebeskyttet. The
        // caption can differ, as "Ordre / salg" does here.
        const QString prefix = u"Database_"_s + QString::fromUtf16(g) + u"_"_s;
        grid->addWidget(new QLabel(QString::fromUtf16(caption), groups), row, 0);
        QLineEdit* name = text(groups, prefix + u"Mappe"_s);
        m_groupNames << name;
        grid->addWidget(name, row, 1);
        grid->addWidget(check(groups, u"Åpne"_s, prefix + u"Åpnes"_s, Form::Flag), row, 2);
        grid->addWidget(check(groups, u"Eksl."_s, prefix + u"Eksklusiv"_s, Form::Flag), row, 3);
        grid->addWidget(check(groups, u"RO"_s, prefix + u"Skrivebeskyttet"_s, Form::Flag), row, 4);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    left->addWidget(groups);

    auto* other = group(u"Database"_s, page);
    auto* form = new QFormLayout(other);
    addRows(form, other, RowBox::Database);
    // The box comes from the rows just added, so this must follow addRows(). checkAliases() uses
    // the pointer without a null test, so the row Net_Alias has to stay in settingRows().
    m_alias = other->findChild<QLineEdit*>(u"Net_Alias"_s);
    auto* server = new QHBoxLayout;
    server->addWidget(text(other, u"Net_Database"_s));
    server->addWidget(new QLabel(u"Firmarolle:"_s, other));
    server->addWidget(text(other, u"Net_Firmarolle"_s));
    form->addRow(u"Database på server:"_s, server);
    auto* close = new QHBoxLayout;
    close->addWidget(check(other, u"Lukk databaser etter"_s, u"DataBase_AutoLukk"_s, Form::Flag));
    QLineEdit* seconds = text(other, u"DataBase_AutoTimerSekund"_s, Form::Integer, {}, u"0"_s);
    // Narrower than the 120 that text() gives a whole number, since the box stands in the middle
    // of a sentence.
    seconds->setMaximumWidth(70);
    close->addWidget(seconds);
    close->addWidget(new QLabel(u"sekund"_s, other));
    close->addStretch();
    form->addRow(close);
    auto* confirm = new QHBoxLayout;
    confirm->addWidget(check(other, u"Bekreft sletting"_s, u"Bekreft_Slett"_s, Form::YesNo));
    confirm->addWidget(check(other, u"Reservèr postnr."_s, u"LagreNyPost"_s, Form::YesNoUnlessNo));
    confirm->addStretch();
    form->addRow(confirm);
    left->addWidget(other);
    left->addStretch();
    layout->addLayout(left, 3);

    auto* goods = group(u"Varefiler (database alias)"_s, page);
    auto* goodsLayout = new QVBoxLayout(goods);
    m_productAliases = new QTableWidget(kProductAliasRows, 1, goods);
    m_productAliases->setObjectName(u"Varefiler"_s);
    m_productAliases->setHorizontalHeaderLabels({u"Database alias"_s});
    m_productAliases->horizontalHeader()->setStretchLastSection(true);
    // Qt would number the rows from 1; these headers start at 0 to show the number used in the
    // settings key.
    QStringList rowNames;
    for (int i = 0; i < kProductAliasRows; ++i)
        rowNames << QString::number(i);
    m_productAliases->setVerticalHeaderLabels(rowNames);
    m_productAliases->verticalHeader()->setDefaultSectionSize(22);
    goodsLayout->addWidget(m_productAliases);
    goodsLayout->addWidget(check(goods, u"Bruk tilleggsdata for varer"_s, u"BrukVaretillegg"_s, Form::Flag));
    goodsLayout->addWidget(check(goods, u"Strekk bilder av vare"_s, u"StrekkVareBilde"_s, Form::Flag));
    layout->addWidget(goods, 2);
    return page;
}

QWidget* TOppsettDialog::foldersTab()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* folders = group(u"Mapper"_s, page);
    auto* form = new QFormLayout(folders);
    // The folder key, such as data\docs, is the binding key and object name of the box as it
    // stands, so changing one here makes the box read another setting.
    for (const auto& [caption, key] : kFolders) {
        QLineEdit* edit = text(folders, QString::fromUtf16(key), Form::Folder);
        // This box is kept because saveSpecial() also writes its text under MineDokumenter.
        if (QString::fromUtf16(key) == u"data\\docs"_s)
            m_documents = edit;
        form->addRow(QString::fromUtf16(caption),
                     withPicker(edit, [edit] { edit->setText(chooseFolder(edit->text())); }));
    }
    // Not part of kFolders, because it is bound with the default form of text() and not as
    // Form::Folder.
    QLineEdit* pdf = text(folders, u"PDF-mappe"_s);
    form->addRow(u"PDF-mappe"_s, withPicker(pdf, [pdf] { pdf->setText(chooseFolder(pdf->text())); }));
    layout->addWidget(folders);
    layout->addStretch();
    return page;
}

QWidget* TOppsettDialog::systemTab()
{
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    auto* net = group(u"Nett"_s, page);
    auto* form = new QFormLayout(net);
    // Made by hand and left out of the bindings, because one path in the box is two settings:
    // loadSpecial() joins folder and file name, and saveSpecial() splits them again.
    m_intranet = new QLineEdit(net);
    m_intranet->setObjectName(u"intranettfil"_s);
    form->addRow(u"Inttranett"_s, withPicker(m_intranet, [this] {
                     m_intranet->setText(
                         pickFile(u"Inttranett"_s, m_intranet->text(), u"Nettsider (*.HTM* *.htm*)"_s));
                 }));
    addRows(form, net, RowBox::Net);
    auto* left = new QVBoxLayout;
    left->addWidget(net);
    left->addStretch();

    auto* config = group(u"Server for konfigurasjon:"_s, page);
    auto* configForm = new QFormLayout(config);
    addRows(configForm, config, RowBox::ConfigServer);
    // Both server buttons read these four boxes directly. They come from the ConfigServer rows, so
    // the lookups must follow addRows(), and their keys must stay in that table.
    m_configServer = config->findChild<QLineEdit*>(u"ConfigServer"_s);
    m_configUser = config->findChild<QLineEdit*>(u"ConfigID"_s);
    m_configPassword = config->findChild<QLineEdit*>(u"ConfigPassord"_s);
    m_configPassword->setEchoMode(QLineEdit::Password);
    m_configUserFile = config->findChild<QCheckBox*>(u"ConfigBruker"_s);
    auto* hosts = new QCheckBox(u"Ta med hosts/lmhosts"_s, config);
    hosts->setObjectName(u"TaMedHosts"_s);
    hosts->setEnabled(false);
    hosts->setToolTip(u"Systemets hosts-filer sendes og hentes ikke"_s);
    configForm->addRow(hosts);
    auto* buttons = new QHBoxLayout;
    auto* send = new QPushButton(u"Send til server"_s, config);
    send->setObjectName(u"SendTilServer"_s);
    send->setAutoDefault(false);
    connect(send, &QPushButton::clicked, this, &TOppsettDialog::SendTilServerClick);
    auto* fetch = new QPushButton(u"Hent fra server"_s, config);
    fetch->setObjectName(u"HentFraServer"_s);
    fetch->setAutoDefault(false);
    connect(fetch, &QPushButton::clicked, this, &TOppsettDialog::HentFraServerClick);
    buttons->addWidget(send);
    buttons->addWidget(fetch);
    buttons->addStretch();
    configForm->addRow(buttons);
    auto* right = new QVBoxLayout;
    right->addWidget(config);
    right->addStretch();
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);
    return page;
}

// Shows the stored printer. A negative index means the default printer. Otherwise selectPrinter()
// weighs index and name against the installed printers: if its answer needs confirming, the
// default is ticked and the note tells why, else the printer it found is selected.
void TOppsettDialog::loadPrinter(Printer& p)
{
    Settings& ini = settings();
    const QStringList names = printDestination().printerNames();
    p.list->clear();
    p.list->addItems(names);
    const int index = ini.readInt(p.indexKey);
    const QString stored = ini.readString(p.nameKey);
    const PrinterSelection chosen = selectPrinter(names, index, stored);
    p.note->clear();
    if (index < 0) {
        p.useDefault->setChecked(true);
    } else if (chosen.confirm) {
        // Said here so that the user knows why the default printer is ticked.
        p.useDefault->setChecked(true);
        // Without a stored name the printer is shown by number, counted from 1: a stored index of
        // 2 reads "nr. 3".
        p.note->setText(names.isEmpty()
                            ? u"Ingen skrivere er installert; standardskriveren brukes."_s
                            : u"Skriveren «%1» finnes ikke lenger; standardskriveren brukes."_s.arg(
                                  stored.isEmpty() ? u"nr. %1"_s.arg(index + 1) : stored));
    } else {
        p.useDefault->setChecked(false);
        // The index is looked up again by name, as the printer may have moved in the list since it
        // was stored.
        p.list->setCurrentIndex(int(names.indexOf(chosen.name)));
    }
    p.note->setVisible(!p.note->text().isEmpty());
}

// The default printer is written as index -1 and an empty name, which loadPrinter() reads back as
// the ticked box. A note means that loading ticked the default by itself, so the tick alone is no
// choice by the user.
void TOppsettDialog::savePrinter(const Printer& p)
{
    Settings& ini = settings();
    // A list with nothing selected counts as the default printer too, so a negative index is never
    // stored together with a name.
    const bool useDefault = p.useDefault->isChecked() || p.list->currentIndex() < 0;
    // A printer that is gone for now stays stored until the user chooses another.
    if (useDefault && !p.note->text().isEmpty())
        return;
    ini.writeInt(p.indexKey, useDefault ? -1 : p.list->currentIndex());
    ini.writeString(p.nameKey, useDefault ? QString() : p.list->currentText());
}

void TOppsettDialog::loadTexts()
{
    for (qsizetype i = 0; i < m_lists.size(); ++i) {
        TextList& list = m_lists[i];
        // Only the first list gives a message when it cannot be read; the others are just locked
        // below.
        if (!loadTextList(list) && i == 0)
            message(u"Feil under åpning av filen med standardtekster."_s, QString(), QString(),
                    MessageKind::Error);
        m_listEdits[i]->setPlainText(list.lines.join(u'\n'));
        // A list that could not be read is shown empty and read-only, so it cannot be saved over the file.
        m_listEdits[i]->setReadOnly(!list.loaded);
    }
}

// Goes on after a failure, so one file that cannot be written does not keep the others from being
// saved. The result is false if at least one failed; a list that was never loaded is passed over
// and does not count.
bool TOppsettDialog::saveTexts()
{
    bool ok = true;
    for (qsizetype i = 0; i < m_lists.size(); ++i) {
        TextList& list = m_lists[i];
        if (!list.loaded)
            continue;
        list.lines = m_listEdits[i]->toPlainText().split(u'\n');
        // Blank lines at the end are dropped and those between entries stay: "A", "B" and two
        // empty lines are saved as "A", "B". An empty editor splits into one empty string and so
        // ends as an empty list.
        while (!list.lines.isEmpty() && list.lines.last().isEmpty())
            list.lines.removeLast();
        if (!saveTextList(list)) {
            message(u"Kan ikke lagre filen "_s + list.path, QString(), QString(), MessageKind::Error);
            ok = false;
        }
    }
    return ok;
}

void TOppsettDialog::loadSpecial()
{
    Settings& ini = settings();
    loadPrinter(m_listPrinter);
    loadPrinter(m_letterPrinter);
    // setItem() gives the new item to the table, which deletes the one it had, so loading again
    // does not pile up items.
    for (int i = 0; i < kProductAliasRows; ++i)
        m_productAliases->setItem(
            i, 0, new QTableWidgetItem(ini.readString(u"Varer_databaseTekst_"_s + QString::number(i))));
    const QString page = ini.readString(u"intranettfil"_s);
    // The two parts are joined as they are, so this counts on folder() ending with a separator.
    m_intranet->setText(page.isEmpty() ? QString() : ini.folder(u"intranett"_s) + page);
}

void TOppsettDialog::saveSpecial()
{
    Settings& ini = settings();
    savePrinter(m_listPrinter);
    savePrinter(m_letterPrinter);
    for (int i = 0; i < kProductAliasRows; ++i) {
        // item() is null for a cell that has no item, and such a row is written as empty.
        const QTableWidgetItem* item = m_productAliases->item(i, 0);
        ini.writeString(u"Varer_databaseTekst_"_s + QString::number(i),
                        item ? item->text().trimmed() : QString());
    }
    const QString page = m_intranet->text().trimmed();
    // An empty box clears only the file name and leaves the stored folder. That is enough, since
    // loadSpecial() shows nothing when the name is empty.
    if (page.isEmpty()) {
        ini.writeString(u"intranettfil"_s, QString());
    } else {
        // "C:/web/index.htm" is stored as folder "C:/web" and file "index.htm". A relative path is
        // first made absolute from the current directory.
        const QFileInfo file(page);
        ini.setFolder(u"intranett"_s, file.absolutePath());
        ini.writeString(u"intranettfil"_s, file.fileName());
    }
    // The same box is bound under data\docs and was saved by m_bindings; this keeps the second key
    // equal to it.
    ini.writeString(u"MineDokumenter"_s, m_documents->text().trimmed());
}

// Throws away unsaved changes in the boxes and reads everything again. It runs at opening, for
// "Hent" and after a fetch from the server. It also clears m_saved, so a caller that has written
// settings must set that again afterwards.
void TOppsettDialog::Les()
{
    // Done first here and in Skriv(), so that the keys are not looked up in a section that other
    // code has left selected.
    settings().resetSection();
    m_bindings.load();
    loadSpecial();
    loadTexts();
    m_saved = false;
}

// Compares the main alias, the group names and the product aliases, in that order, with those the
// session knows. Blank ones pass and case does not matter. The first unknown alias stops the
// check, so the user meets one message at a time.
bool TOppsettDialog::checkAliases()
{
    // Without a data module there is no list to compare with, so what is typed is accepted.
    if (!m_data)
        return true;
    const QStringList known = m_data->session().aliasNames();
    QList<std::pair<QWidget*, QString>> typed{{m_alias, m_alias->text().trimmed()}};
    for (QLineEdit* name : std::as_const(m_groupNames))
        typed.append({name, name->text().trimmed()});
    for (int i = 0; i < kProductAliasRows; ++i) {
        const QTableWidgetItem* item = m_productAliases->item(i, 0);
        typed.append({m_productAliases, item ? item->text().trimmed() : QString()});
    }
    for (const auto& [widget, alias] : typed) {
        if (alias.isEmpty() || known.contains(alias, Qt::CaseInsensitive))
            continue;
        // The page must be in front before the box on it can take the focus. For a product alias
        // the focus goes to the table as a whole.
        m_tabs->setCurrentIndex(m_tabs->indexOf(m_tabs->widget(8)));
        widget->setFocus();
        message(u"Databasen «%1» finnes ikke"_s.arg(alias), u"Kjente databaser: "_s + known.join(u", "_s));
        return false;
    }
    return true;
}

// Both checks run before the first write, so a wrong box leaves the settings as they were. False
// also comes back when a text list could not be saved; the other settings are written by then and
// m_saved is true.
bool TOppsettDialog::Skriv()
{
    settings().resetSection();
    if (const auto problem = m_bindings.check()) {
        // The box sits inside a group and perhaps a picker row, so its tab is found by
        // isAncestorOf() and not by its direct parent.
        for (int i = 0; i < m_tabs->count(); ++i) {
            if (m_tabs->widget(i)->isAncestorOf(problem->widget))
                m_tabs->setCurrentIndex(i);
        }
        problem->widget->setFocus();
        message(problem->text1, problem->text2);
        return false;
    }
    if (!checkAliases())
        return false;
    m_bindings.save();
    saveSpecial();
    // The result is held back until the end, so that a failed text file does not keep the settings
    // from being flushed.
    const bool texts = saveTexts();
    // Must follow the last write: SendTilServerClick() sends the settings file by its path right
    // after this method.
    settings().flush();
    // The hours rules take the working day and pauses from here at once.
    rules::loadTimeRuleSettings();
    m_saved = true;
    return texts;
}

// A failed Skriv() has shown its message already, and the dialog stays open so the user can
// correct it. accept() ends in done(), which may still hold the dialog back.
void TOppsettDialog::OkKnappClick()
{
    if (Skriv())
        accept();
}

void TOppsettDialog::BrukKnappClick()
{
    Skriv();
}

void TOppsettDialog::HentKnappClick()
{
    Les();
}

// Saves first because the files are sent from disk, so what goes out is what the boxes show. The
// user file goes along only when it is ticked and exists.
void TOppsettDialog::SendTilServerClick()
{
    if (!Skriv())
        return;
    const FtpServer server =
        configurationServer(m_configServer->text(), m_configUser->text(), m_configPassword->text());
    if (server.host.isEmpty()) {
        message(u"Ingen server for konfigurasjon er angitt"_s);
        return;
    }
    QStringList files{settings().settingsFilePath()};
    if (m_configUserFile->isChecked() && QFileInfo::exists(settings().userFilePath()))
        files << settings().userFilePath();
    for (const QString& path : std::as_const(files)) {
        const int result = m_send ? m_send(server, path) : TFTPform(this).sendFile(server, path);
        // The first failure ends the transfer. A file sent before it stays on the server, and the
        // closing message comes only when all were sent.
        if (result != FtpOk) {
            message(u"Kan ikke sende %1 til %2 (feil nr. %3). Se loggfilen."_s
                        .arg(QFileInfo(path).fileName(), server.host)
                        .arg(result));
            return;
        }
    }
    message(u"Oppsettet er sendt til "_s + server.host + u"."_s);
}

// Saves first, so that changes in the boxes are in the settings before the fetched ones are
// applied and Les() refills the boxes.
void TOppsettDialog::HentFraServerClick()
{
    if (!Skriv())
        return;
    const QString host = m_configServer->text();
    const QString user = m_configUser->text();
    const QString password = m_configPassword->text();
    const bool withUser = m_configUserFile->isChecked();
    const bool applied = m_fetch ? fetchServerConfiguration(host, user, password, m_fetch, withUser)
                                 : fetchServerConfiguration(host, user, password, withUser);
    // Nothing was applied, so the boxes stay as they are; they match what Skriv() has just saved.
    if (!applied)
        return;
    Les();
    m_saved = true; // the fetched settings were written
}

// accept() and reject() both end here, so the question comes for "O&k" and "&Avbryt" alike. It
// looks at the stored setting and not at the box, so a time typed but not saved does not count. A
// yes returns without QDialog::done(), which keeps the dialog open on the working hours.
void TOppsettDialog::done(int result)
{
    if (settings().readString(u"Arbeid_ArbeidstidStart"_s).isEmpty() &&
        askYesNo(u"Arbeidstid er ikke innlagt, legge det inn nå ?"_s)) {
        m_tabs->setCurrentIndex(2);
        m_tabs->widget(2)->findChild<QLineEdit*>(u"Arbeid_ArbeidstidStart"_s)->setFocus();
        return;
    }
    // Reached only when the dialog really closes, so the window's place is stored once per
    // closing.
    storeWindow(this, kWindowRecord);
    QDialog::done(result);
}

} // namespace tav
