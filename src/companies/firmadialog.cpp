/*
 * Runs the company register window: a company list, tabbed pages bound to the current record, and
 * menus and tool buttons for searching, printing, mailing and accounts. The shared FirmaTable is
 * the centre; RecordBinder carries its fields to and from the edits, and companyChanged refreshes
 * what depends on the current company. Actions that need the typed text call the binder's store()
 * first, because an edit may hold text the table lacks. Selections act as table filters, and the
 * account page narrows the postings to the current company. install() makes the window available
 * to the rest of the program.
 */
#include "firmadialog.h"

#include "companies/companyactions.h"
#include "companies/companymail.h"
#include "companies/companyprints.h"
#include "companies/etikettdialog.h"
#include "companies/registerselections.h"
#include "companies/textfiles.h"
#include "core/messages.h"
#include "core/prompter.h"
#include "core/searchtext.h"
#include "core/settings.h"
#include "data/datafiler.h"
#include "data/rules/bookkeepingrules.h"
#include "data/rules/companybalance.h"
#include "data/rules/companynumbers.h"
#include "data/rules/companyrules.h"
#include "data/table/detachedcontrols.h"
#include "data/table/tableerror.h"
#include "data/tableoperations.h"
#include "desktop/desktoptools.h"
#include "net/faxaddress.h"
#include "net/mailer.h"
#include "print/prnproc.h"
#include "widgets/dialogrunner.h"
#include "widgets/laterwindow.h"
#include "widgets/letform.h"
#include "widgets/recordbinder.h"
#include "widgets/reportguard.h"
#include "widgets/tablegrid.h"
#include "widgets/tablenavigator.h"
#include "widgets/windowkeeper.h"
#include "widgets/windowopeners.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <QPointer>

#include <memory>

using namespace Qt::StringLiterals;

namespace tav {

using companies::AddressFormat;
using table::Table;

namespace {

const QString kWindowRecord = u"FIRMAREGISTER"_s;
// The values are tab indexes and are compared with m_pages->currentIndex(). They must follow the
// order of the addTab calls in the constructor.
enum Page { NamePage, ContactsPage, CustomerPage, SupplierPage, NotePage, AccountPage };

// The button is put into the layout and returned for the caller to connect. The object name is set
// apart from the visible text, so a caption can change without changing what the button is found
// by.
QToolButton* toolButton(QWidget* parent, QLayout* layout, const QString& name, const QString& text,
                        const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    layout->addWidget(b);
    return b;
}

// Runs the reminder check while the mouse is over the task list's button.
class ReminderOnHover : public QObject
{
public:
    // Parented to the button, so it is released together with it. Qt sends hover events to a
    // widget only when WA_Hover is set, so without the attribute the filter would see none.
    explicit ReminderOnHover(QWidget* button) : QObject(button), m_button(button)
    {
        button->setAttribute(Qt::WA_Hover);
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // HoverMove arrives for each mouse movement over the button, so the opener can be called
        // many times in a row.
        if (watched == m_button &&
            (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverMove))
            openWindow(windowOpeners().reminderCheck, m_button->window());
        // False lets the event go on, so the button keeps its normal hover look and its clicks.
        return false;
    }

private:
    QWidget* m_button;
};

// "FIRMA.TXB": one industry a line; a missing file leaves the list empty without a word.
QStringList industries()
{
    QFile file(settings().settingsFolder() + u"FIRMA.TXB"_s);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    // Splitting at the line feed leaves a carriage return at the end of a Windows line; trimmed()
    // removes it. "Bygg\r\n\r\nMaling" gives "Bygg" and "Maling", and the blank line is dropped.
    for (const QString& line : companies::decodeText(file.readAll()).split(u'\n')) {
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    }
    return lines;
}

// The company list: regular customers in bold, companies with a credit limit in red.
class CompanyRowDelegate : public QStyledItemDelegate
{
public:
    CompanyRowDelegate(Table& table, QObject* parent) : QStyledItemDelegate(parent), m_table(table) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // This runs while the list is being painted, where an exception must not escape into Qt. A
        // row whose fields cannot be read keeps the style it has so far. The two marks are
        // independent, so a regular customer with a credit limit is both bold and red.
        try {
            const int row = table::TableModel::tableRowOf(index);
            if (m_table.valueAt(row, m_table.field(u"Fastkunde"_s).index()).toBool())
                option->font.setBold(true);
            if (m_table.valueAt(row, m_table.field(u"Kreditt"_s).index()).toBool())
                option->palette.setColor(QPalette::Text, Qt::red);
        } catch (const table::TableError&) {
        }
    }

private:
    Table& m_table;
};

// A form page keeps a readable width on a wide screen.
QWidget* capped(QWidget* content)
{
    // The outer widget fills the tab while the content stops at 680 pixels. The caller adds the
    // outer widget, and the layout makes it the parent of the content.
    auto* outer = new QWidget;
    auto* h = new QHBoxLayout(outer);
    h->setContentsMargins(0, 0, 0, 0);
    content->setMaximumWidth(680);
    h->addWidget(content, 1);
    h->addStretch(0);
    return outer;
}

// The fields are joined in upper case, while the search text is compared as given, so it must
// already be in upper case. The line feed after each field keeps a hit from spanning two fields:
// Navn "Berg" followed by Bransje "Bygg" is not found by "BERGBYGG".
bool matches(Table& t, int row, const QString& text)
{
    QString all;
    for (const char16_t* f : {u"Navn", u"Bransje", u"Telefon", u"Nr", u"Kontakt"})
        all += t.valueAt(row, t.field(QString::fromUtf16(f)).index()).toString().toUpper() + u'\n';
    return all.contains(text);
}

} // namespace

// The order of construction matters. The button bar, the list side and the pages exist before
// buildMenus, which connects to them, and LoadSetup comes last because it writes into the pages,
// the menu items and the kind boxes.
TFirmadialog::TFirmadialog(TDataFiler& module, QWidget* parent)
    : TableWindow(module, module.FirmaTable, kWindowRecord, parent), m_module(module),
      m_binder(new RecordBinder(module.FirmaTable, this))
{
    setObjectName(u"Firmadialog"_s);
    setWindowTitle(u"Firmaer"_s);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    Table& companies = module.FirmaTable;

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 0, 4, 4);
    auto* bar = new QMenuBar(this);
    root->setMenuBar(bar);

    m_buttonBar = new QWidget(this);
    m_buttonBar->setObjectName(u"KnappPanel"_s);
    auto* buttons = new QHBoxLayout(m_buttonBar);
    buttons->setContentsMargins(0, 2, 0, 2);
    m_navigator = new TableNavigator(companies, TableNavigator::All & ~TableNavigator::Refresh, m_buttonBar);
    m_navigator->setObjectName(u"DBNavigator1"_s);
    m_navigator->setHints(TableNavigator::plainHints());
    // The navigator runs this before its own action, so text still being typed reaches the record
    // before the navigator moves or saves. The result of store() is handed back to it.
    m_navigator->setBeforeAction([this] { return m_binder->store(); });
    buttons->addWidget(m_navigator);
    m_sortBox = new QComboBox(m_buttonBar);
    m_sortBox->setObjectName(u"SortBox"_s);
    m_sortBox->setMinimumContentsLength(18);
    buttons->addWidget(m_sortBox);
    // activated is sent for a choice by the user and not for setCurrentIndex. LoadSetup and
    // selectCompanies can therefore set the box without starting another selection.
    connect(m_sortBox, &QComboBox::activated, this, &TFirmadialog::selectCompanies);
    connect(toolButton(m_buttonBar, buttons, u"LetKnapp"_s, u"Let"_s, u"Let etter (F7)"_s),
            &QToolButton::clicked, this, [this] { LetKnappClick(true); });
    connect(toolButton(m_buttonBar, buttons, u"RapportKnapp"_s, u"Liste"_s, u"Utskrift av firmaliste"_s),
            &QToolButton::clicked, this, [this] { printList(true); });
    m_folderButton = toolButton(m_buttonBar, buttons, u"MappeKnapp"_s, u"Mappe"_s,
                                u"Opner standard-mappen til valgt firma"_s);
    connect(m_folderButton, &QToolButton::clicked, this,
            [this] { companyactions::openCompanyFolder(m_module.FirmaTable); });
    m_syncButton =
        toolButton(m_buttonBar, buttons, u"SpeedButton11"_s, u"Synk"_s, u"Synkroniserer mappen lokalt"_s);
    connect(m_syncButton, &QToolButton::clicked, this,
            [this] { companyactions::synchroniseCompanyFolder(m_module.FirmaTable); });
    m_mailButton = toolButton(m_buttonBar, buttons, u"MailKnapp"_s, u"E-post"_s, u"Send e-post"_s);
    connect(m_mailButton, &QToolButton::clicked, this,
            [this] { companyactions::mailCompany(m_module.FirmaTable); });
    m_smsButton =
        toolButton(m_buttonBar, buttons, u"SpeedButton3"_s, u"SMS"_s, u"Send melding til mobiltelefon"_s);
    connect(m_smsButton, &QToolButton::clicked, this,
            [this] { companyactions::sendSms(m_module.FirmaTable.field(u"Mobil"_s).asString()); });
    connect(toolButton(m_buttonBar, buttons, u"SpeedButton6"_s, u"Kopier"_s,
                       u"Kopierer adresse til utklippstavlen"_s),
            &QToolButton::clicked, this, [this] { companyactions::copyAddress(m_module.FirmaTable); });
    connect(
        toolButton(m_buttonBar, buttons, u"SpeedButton2"_s, u"Konvolutt"_s, u"Skriv adresse på konvolutt"_s),
        &QToolButton::clicked, this, &TFirmadialog::printEnvelope);
    connect(toolButton(m_buttonBar, buttons, u"PrintKnapp"_s, u"Etiketter"_s, u"Etiketter"_s),
            &QToolButton::clicked, this, &TFirmadialog::labels);
    connect(toolButton(m_buttonBar, buttons, u"DokumentKnapp"_s, u"Dokumenter"_s, u"Dokumentliste"_s),
            &QToolButton::clicked, this, [this] { openAllDocuments(m_module.DokumentTable, this); });
    connect(toolButton(m_buttonBar, buttons, u"SpeedButton13"_s, u"Timer"_s, u"Vis timer for valg firma"_s),
            &QToolButton::clicked, this, [this] { openWindow(windowOpeners().customerHours, this); });
    QToolButton* tasks =
        toolButton(m_buttonBar, buttons, u"SpeedButton14"_s, u"Oppgaver"_s, u"Vis oppgaveliste"_s);
    connect(tasks, &QToolButton::clicked, this, [this] { openWindow(windowOpeners().taskList, this); });
    // No pointer is kept, since the button owns the object.
    new ReminderOnHover(tasks);
    connect(toolButton(m_buttonBar, buttons, u"SpeedButton9"_s, u"Brev"_s, u"Skriv et brev ...."_s),
            &QToolButton::clicked, this, &TFirmadialog::writeLetter);
    connect(toolButton(m_buttonBar, buttons, u"SpeedButton5"_s, u"Kalkulator"_s, u"Kalkulator"_s),
            &QToolButton::clicked, this, [this] { openWindow(windowOpeners().calculator, this); });
    buttons->addStretch();
    root->addWidget(m_buttonBar);

    auto* body = new QHBoxLayout;
    root->addLayout(body, 1);
    m_leftSide = new QWidget(this);
    auto* left = new QVBoxLayout(m_leftSide);
    left->setContentsMargins(0, 0, 0, 0);
    m_list =
        new TableGrid(companies, {{u"Navn"_s, u"Navn"_s, 210, Qt::AlignLeft | Qt::AlignVCenter}}, m_leftSide);
    m_list->setObjectName(u"FirmaGrid"_s);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setItemDelegateForColumn(0, new CompanyRowDelegate(companies, m_list));
    m_list->setMinimumWidth(230);
    m_list->setMaximumWidth(250);
    connect(m_list, &QAbstractItemView::doubleClicked, this, &TFirmadialog::toggleTabs);
    left->addWidget(m_list, 1);
    m_speedEdit = new QLineEdit(m_leftSide);
    m_speedEdit->setObjectName(u"SpeedEdit"_s);
    m_speedEdit->setStyleSheet(u"background-color: rgb(153, 255, 102);"_s);
    m_speedEdit->setPlaceholderText(u"Hurtigsøk på navn"_s);
    // textEdited is sent for typing and not for setText, so a change made by code would start no
    // search.
    connect(m_speedEdit, &QLineEdit::textEdited, this, &TFirmadialog::SpeedEditChange);
    left->addWidget(m_speedEdit);
    body->addWidget(m_leftSide);

    auto* own = new QVBoxLayout;
    own->setObjectName(u"EgenPanel"_s);
    m_homeButton = toolButton(this, own, u"Hjemmeknapp"_s, u"www"_s, u"Hjemmeside"_s);
    connect(m_homeButton, &QToolButton::clicked, this,
            [this] { companyactions::openWebPage(m_module.FirmaTable.field(u"Http"_s).asString(), false); });
    auto* dataFolder = toolButton(this, own, u"SpeedButton1"_s, u"Data"_s,
                                  u"Datamappe. Høyreklikk for å velge plassering."_s);
    connect(dataFolder, &QToolButton::clicked, this,
            [] { openFolder(settings().readString(u"MineDokumenter"_s)); });
    dataFolder->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(dataFolder, &QWidget::customContextMenuRequested, this, [] {
        const QString start = settings().readString(u"MineDokumenter"_s);
        const QString chosen = chooseFolder(start);
        // An unchanged folder is not written back to the settings.
        if (chosen != start)
            settings().writeString(u"MineDokumenter"_s, chosen);
    });
    connect(toolButton(this, own, u"SpeedButton4"_s, u"Hjem"_s, u"Hjemmeside internett"_s),
            &QToolButton::clicked, this,
            [] { companyactions::openWebPage(settings().readString(u"HTML_HomePage"_s), false); });
    connect(toolButton(this, own, u"SpeedButton8"_s, u"Intra"_s, u"Intranett"_s), &QToolButton::clicked, this,
            [] {
                const QString file = settings().readString(u"intranettfil"_s);
                // A name holding ".." opens nothing, because it could lead out of the intranet
                // folder to which it is appended.
                if (!file.isEmpty() && !file.contains(u".."_s))
                    QDesktopServices::openUrl(QUrl::fromLocalFile(settings().folder(u"intranett"_s) + file));
            });
    own->addStretch();
    body->addLayout(own);

    // The pages are added in the order of the Page values. buildCustomerTab must also run before
    // buildSupplierTab, because both append to m_kindBoxes, which LoadSetup reads by position.
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(u"PageControl1"_s);
    m_pages->addTab(capped(buildNameTab()), u"Navn"_s);
    m_pages->addTab(buildContactsTab(), u"Kontaktliste"_s);
    m_pages->addTab(capped(buildCustomerTab()), u"Kunde"_s);
    m_pages->addTab(capped(buildSupplierTab()), u"Leverandør"_s);
    m_pages->addTab(capped(buildNoteTab()), u"Notat"_s);
    m_pages->addTab(buildAccountTab(), u"Kontobok"_s);
    // Connected only after the tabs are in place: adding the first tab makes it current and sends
    // this signal. pageChanged uses m_alwaysList and m_payment, which buildMenus has yet to
    // create.
    connect(m_pages, &QTabWidget::currentChanged, this, &TFirmadialog::pageChanged);
    body->addWidget(m_pages, 1);

    buildMenus(bar);
    // Two ways lead to companyChanged: a field changed through the binder, and a move to another
    // record in the table. Both can alter which buttons apply and what the name labels show.
    m_binder->afterChange = [this] { companyChanged(); };
    connect(&companies, &Table::currentChanged, this, [this] { companyChanged(); });
    keeper()->setTablesToLeave({&module.FirmaTable, &module.KontaktTable, &module.PosteringTable});
    // The window's extra state is two letters, J for yes and N for no: first the button bar, then
    // "Vis alltid firmalisten". "JN" means that the bar is shown and the company list appears on
    // the name page only.
    keeper()->setDiverse(
        [this] {
            return QString(m_buttonBar->isVisible() ? u'J' : u'N') +
                   QString(m_alwaysList->isChecked() ? u'J' : u'N');
        },
        [this](const QString& d) {
            m_showBar->setChecked(d.left(1) == u"J"_s);
            // Set directly as well, because toggled is sent only when the check mark changes. The
            // pageChanged call below covers the list side in the same way.
            m_buttonBar->setVisible(m_showBar->isChecked());
            m_alwaysList->setChecked(d.mid(1, 1) == u"J"_s);
            pageChanged(m_pages->currentIndex());
        },
        2);
    resize(900, 520);
    LoadSetup();
}

TFirmadialog::~TFirmadialog() = default;

// Makes an edit bound as text to a field of the company table. The dialog is the parent at first;
// the page takes over when the edit is put into its layout. The object name counts, as NavnEdit
// and PrivatEdit are looked up by it.
QLineEdit* TFirmadialog::line(const QString& name, const QString& field)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    m_binder->bindLine(e, field, RecordBinder::Text);
    return e;
}

QWidget* TFirmadialog::buildNameTab()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    form->addRow(u"Navn"_s, line(u"NavnEdit"_s, u"Navn"_s));
    form->addRow(u"Kontakt"_s, line(u"KontaktEdit"_s, u"Kontakt"_s));
    auto* phone = line(u"TelefonEdit"_s, u"Telefon"_s);
    form->addRow(u"Telefon"_s, phone);
    auto* faxRow = new QHBoxLayout;
    auto* fax = line(u"TelefaksEdit"_s, u"Telefax"_s);
    faxRow->addWidget(fax, 1);
    m_mailAtFax = new QPushButton(u"M@F"_s, page);
    m_mailAtFax->setObjectName(u"MailAtFaxKnapp"_s);
    m_mailAtFax->setToolTip(u"Send faks som e-post"_s);
    m_mailAtFax->hide();
    // The fax number is read from the record and turned into a mail address by faxAddress. When
    // that yields nothing, no mail is begun.
    connect(m_mailAtFax, &QPushButton::clicked, this, [this] {
        const QString to = faxAddress(m_module.FirmaTable.field(u"Telefax"_s).asString());
        if (!to.isEmpty())
            sendMail(MailMessage{to, {}, {}, {}});
    });
    faxRow->addWidget(m_mailAtFax);
    form->addRow(u"Telefaks"_s, faxRow);
    auto* mobile = line(u"MobilEdit"_s, u"Mobil"_s);
    mobile->setToolTip(u"Dobbelklikk for å sende melding"_s);
    // Double-clicks are caught in the dialog's eventFilter, because QLineEdit has no signal for
    // them. The e-mail edit below is handled in the same way.
    mobile->installEventFilter(this);
    m_mobile = mobile;
    form->addRow(u"Mobil"_s, mobile);
    auto* address = new QGroupBox(u"Adresse"_s, page);
    auto* a = new QFormLayout(address);
    a->addRow(u"Gateadresse"_s, line(u"GateadresseEdit"_s, u"Gateadresse"_s));
    a->addRow(u"Postadresse"_s, line(u"PostadresseEdit"_s, u"Postadresse"_s));
    auto* postnr = line(u"PostnrEdit"_s, u"Postnr"_s);
    postnr->setMaximumWidth(80);
    auto* poststed = line(u"PoststedEdit"_s, u"Poststed"_s);
    auto* place = new QHBoxLayout;
    place->addWidget(postnr);
    place->addWidget(poststed, 1);
    a->addRow(u"Postnr / sted"_s, place);
    form->addRow(address);
    form->addRow(u"privat tlf."_s, line(u"PrivatEdit"_s, u"Privattelefon"_s));
    m_industry = new QComboBox(page);
    m_industry->setObjectName(u"BransjeBox"_s);
    m_industry->setEditable(true);
    m_binder->bindCombo(m_industry, u"Bransje"_s, RecordBinder::Text);
    m_industryLabel = new QLabel(page);
    form->addRow(m_industryLabel, m_industry);
    m_mail = line(u"EpostEdit"_s, u"E_Mail"_s);
    m_mail->setToolTip(u"Dobbelklikk for å sende e-post"_s);
    m_mail->installEventFilter(this);
    form->addRow(u"e-post"_s, m_mail);
    // The phone number under the mouse in large print, to read while dialling.
    m_bigPhone = new QLineEdit(page);
    m_bigPhone->setObjectName(u"StorTelefon"_s);
    m_bigPhone->setReadOnly(true);
    m_bigPhone->setFocusPolicy(Qt::NoFocus);
    m_bigPhone->setStyleSheet(u"background-color: yellow; font-size: 28pt; font-weight: bold;"_s);
    m_bigPhone->hide();
    form->addRow(m_bigPhone);
    // The private number's edit was not kept in a variable and is found by its object name.
    // Renaming it in the call to line() would put a null pointer into this list, which the loop
    // below uses unchecked.
    m_phones = {phone, fax, mobile, findChild<QLineEdit*>(u"PrivatEdit"_s)};
    for (QLineEdit* e : m_phones) {
        e->setAttribute(Qt::WA_Hover);
        // The mobile edit already has this filter. Qt does not add the same filter twice but moves
        // it to the front, so the dialog still sees each of its events once.
        e->installEventFilter(this);
    }
    // The address group takes part so that the large number disappears when the mouse moves on
    // into it.
    address->installEventFilter(this);

    // The field helpers, on entering a field: a fax number begun from the telephone, a town from the
    // postcode.
    auto fill = [this, fax, phone, poststed, postnr](QWidget* w) {
        Table& t = m_module.FirmaTable;
        // The helpers fill fields only while the record is being edited, so merely tabbing through
        // a company changes nothing.
        if (!t.isOpen() || !t.isEditing())
            return;
        // A telephone of at least 8 characters starts the fax number with its first four:
        // "22334455" gives "2233", and the user types the rest. A fax field that already holds
        // text is left alone.
        if (w == fax && fax->text().isEmpty() && phone->text().size() > 7) {
            fax->setText(phone->text().left(4));
            // The text was set by code and not typed, so it is stored at once for this one edit.
            // The town below is treated alike.
            m_binder->store(fax);
        } else if (w == poststed && poststed->text().isEmpty() && !postnr->text().isEmpty()) {
            const QString town = companies::postcodeTown(postnr->text());
            if (!town.isEmpty()) {
                poststed->setText(town);
                m_binder->store(poststed);
            }
        }
    };
    // The signal covers the whole application, so fill gets widgets from other windows too and
    // compares them with its two edits. The new widget is null when focus leaves the program.
    // Giving this as context ends the connection together with the dialog.
    connect(qApp, &QApplication::focusChanged, this, [fill](QWidget*, QWidget* now) {
        if (now)
            fill(now);
    });
    return page;
}

QWidget* TFirmadialog::buildContactsTab()
{
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    m_contactsName = new QLabel(page);
    m_contactsName->setObjectName(u"KontaktFirmaNavn"_s);
    QFont bold = m_contactsName->font();
    bold.setBold(true);
    m_contactsName->setFont(bold);
    v->addWidget(m_contactsName);
    auto* navigator = new TableNavigator(m_module.KontaktTable, TableNavigator::All, page);
    navigator->setObjectName(u"KontaktNavigator"_s);
    navigator->setHints(TableNavigator::plainHints());
    auto* navRow = new QHBoxLayout;
    navRow->addWidget(navigator);
    navRow->addStretch();
    v->addLayout(navRow);
    m_contacts = new TableGrid(m_module.KontaktTable, page);
    m_contacts->setObjectName(u"KontaktGrid"_s);
    // The column is recognised by its field name, not its number, so reordering the grid's columns
    // does no harm. The mail field is "E-mail" in this table but "E_Mail" in the company table.
    // Other columns do nothing on a double-click.
    connect(m_contacts, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        const QString field = m_contacts->fieldNameAt(index.column());
        const QString value = index.data().toString();
        if (field == u"E-mail"_s)
            companyactions::mailAddress(value);
        else if (field == u"Mobil"_s)
            companyactions::sendSms(value);
    });
    v->addWidget(m_contacts, 1);
    return page;
}

QWidget* TFirmadialog::buildCustomerTab()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    auto* credit = new QCheckBox(u"Kredittbegrensning "_s, page);
    credit->setObjectName(u"KredittBox"_s);
    m_binder->bindCheck(credit, u"Kreditt"_s);
    auto* sum = new QLineEdit(page);
    sum->setObjectName(u"KredittsumEdit"_s);
    m_binder->bindLine(sum, u"Kredittsum"_s, RecordBinder::Number);
    form->addRow(credit, sum);
    auto* vat = new QCheckBox(u"Momspliktig"_s, page);
    vat->setObjectName(u"MvaBox"_s);
    m_binder->bindCheck(vat, u"Mva"_s);
    form->addRow(vat);
    auto* customer = new QCheckBox(page);
    customer->setObjectName(u"KundeBox"_s);
    m_binder->bindCheck(customer, u"Kunde"_s);
    form->addRow(customer);
    auto* regular = new QCheckBox(page);
    regular->setObjectName(u"FastkundeBox"_s);
    m_binder->bindCheck(regular, u"Fastkunde"_s);
    form->addRow(regular);
    // Positions 0 and 1 of the list; buildSupplierTab adds 2 and 3. LoadSetup gives the boxes
    // their captions by these numbers, so a new box must not be put in between.
    m_kindBoxes << customer << regular;
    auto* nr = new QLineEdit(page);
    nr->setObjectName(u"KundeNrEdit"_s);
    // The same field "Nr" is also bound on the supplier page, as is "Bankkonto", so a company has
    // one number and one bank account whichever page shows them.
    m_binder->bindLine(nr, u"Nr"_s, RecordBinder::Number);
    auto* next = new QPushButton(u"neste ledige nr."_s, page);
    next->setObjectName(u"NesteKundeNr"_s);
    connect(next, &QPushButton::clicked, this, [this] { nesteLedigeNr(true); });
    auto* row = new QHBoxLayout;
    row->addWidget(nr);
    row->addWidget(next);
    form->addRow(u"Nr."_s, row);
    auto* bank = new QLineEdit(page);
    bank->setObjectName(u"KundeBankEdit"_s);
    m_binder->bindLine(bank, u"Bankkonto"_s, RecordBinder::Text);
    form->addRow(u"Bankgironummer"_s, bank);
    return page;
}

QWidget* TFirmadialog::buildSupplierTab()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    form->addRow(u"Org.nr."_s, line(u"OrgNrEdit"_s, u"OrgNr"_s));
    auto* nr = new QLineEdit(page);
    nr->setObjectName(u"LeverandorNrEdit"_s);
    m_binder->bindLine(nr, u"Nr"_s, RecordBinder::Number);
    auto* next = new QPushButton(u"neste ledige nr."_s, page);
    next->setObjectName(u"NesteLeverandorNr"_s);
    // False asks for a supplier number; the button on the customer page passes true. Both change
    // the same "Nr" field.
    connect(next, &QPushButton::clicked, this, [this] { nesteLedigeNr(false); });
    auto* row = new QHBoxLayout;
    row->addWidget(nr);
    row->addWidget(next);
    form->addRow(u"Nr."_s, row);
    auto* supplier = new QCheckBox(page);
    supplier->setObjectName(u"LeverandorBox"_s);
    m_binder->bindCheck(supplier, u"Leverandor"_s);
    form->addRow(supplier);
    auto* frame = new QCheckBox(u"Rammeavtale"_s, page);
    frame->setObjectName(u"AvtaleBox"_s);
    m_binder->bindCheck(frame, u"Avtale"_s);
    form->addRow(frame);
    auto* equipment = new QCheckBox(page);
    equipment->setObjectName(u"UtstyrBox"_s);
    m_binder->bindCheck(equipment, u"Utstyr"_s);
    form->addRow(equipment);
    m_kindBoxes << supplier << equipment;
    form->addRow(u"Bankgironummer"_s, line(u"LeverandorBankEdit"_s, u"Bankkonto"_s));
    auto* own = new QLineEdit(page);
    own->setObjectName(u"NummerEdit"_s);
    // "Nummer" is a field of its own and independent of "Nr" above.
    m_binder->bindLine(own, u"Nummer"_s, RecordBinder::Number);
    form->addRow(u"kundenummer"_s, own);
    return page;
}

QWidget* TFirmadialog::buildNoteTab()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    auto* note = new QPlainTextEdit(page);
    note->setObjectName(u"NotatMemo"_s);
    m_binder->bindMemo(note, u"Notat"_s);
    form->addRow(note);
    auto* folderRow = new QHBoxLayout;
    auto* folder = line(u"FirmaBaneEdit"_s, u"FirmaBane"_s);
    folderRow->addWidget(folder, 1);
    auto* choose = new QPushButton(u"..."_s, page);
    choose->setObjectName(u"VelgMappeKnapp"_s);
    choose->setMaximumWidth(30);
    connect(choose, &QPushButton::clicked, this, [this] {
        // Stored first, so that a folder just typed is in the record when it is read as the
        // starting point for the choice.
        m_binder->store();
        companyactions::chooseCompanyFolder(m_module.FirmaTable,
                                            m_module.FirmaTable.field(u"FirmaBane"_s).asString());
    });
    folderRow->addWidget(choose);
    form->addRow(u"Mappe:"_s, folderRow);
    form->addRow(u"internett"_s, line(u"HttpEdit"_s, u"Http"_s));
    return page;
}

QWidget* TFirmadialog::buildAccountTab()
{
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    m_accountName = new QLabel(page);
    m_accountName->setObjectName(u"KontobokFirmaNavn"_s);
    QFont bold = m_accountName->font();
    bold.setBold(true);
    m_accountName->setFont(bold);
    v->addWidget(m_accountName);
    auto* navigator = new TableNavigator(m_module.PosteringTable, TableNavigator::All, page);
    navigator->setObjectName(u"PosteringNavigator"_s);
    navigator->setHints(TableNavigator::plainHints());
    auto* navRow = new QHBoxLayout;
    navRow->addWidget(navigator);
    navRow->addStretch();
    v->addLayout(navRow);
    m_postings = new TableGrid(m_module.PosteringTable, page);
    m_postings->setObjectName(u"PosteringGrid"_s);
    // A move to another posting can change whether a payment may be registered. The condition is
    // the same as in pageChanged, and the two must be kept alike. The action is created later, in
    // buildMenus, so the postings must not move before the constructor is through.
    connect(&m_module.PosteringTable, &Table::currentChanged, this, [this] {
        Table& p = m_module.PosteringTable;
        m_payment->setEnabled(m_pages->currentIndex() == AccountPage && p.isOpen() && p.recordCount() > 0 &&
                              p.field(u"POSTTYPE"_s).asFloat() == 0);
    });
    v->addWidget(m_postings, 1);
    auto* totals = new QGroupBox(u"Omsetning"_s, page);
    auto* h = new QHBoxLayout(totals);
    m_saldo = new QLineEdit(totals);
    // Saldo and Omsetning are read-only and not bound to the record; companyChanged fills them
    // with the fields' display texts.
    m_saldo->setObjectName(u"SaldoEdit"_s);
    m_saldo->setReadOnly(true);
    m_omsetning = new QLineEdit(totals);
    m_omsetning->setObjectName(u"OmsetningEdit"_s);
    m_omsetning->setReadOnly(true);
    h->addWidget(new QLabel(u"Saldo:"_s, totals));
    h->addWidget(m_saldo);
    h->addWidget(new QLabel(u"Omsetning:"_s, totals));
    h->addWidget(m_omsetning);
    auto* balance = new QPushButton(u"saldo"_s, totals);
    balance->setObjectName(u"SaldoKnapp"_s);
    connect(balance, &QPushButton::clicked, this, &TFirmadialog::SaldoKnappClick);
    h->addWidget(balance);
    v->addWidget(totals);
    return page;
}

// Creates the actions that other methods rely on: m_showBar, m_alwaysList, m_payment, m_findNext
// and the list m_selectionItems. The constructor must therefore call it before LoadSetup and
// before a stored window state is applied.
void TFirmadialog::buildMenus(QMenuBar* bar)
{
    Table& companies = m_module.FirmaTable;
    QMenu* fil = bar->addMenu(u"&Fil"_s);
    QAction* info =
        fil->addAction(u"&Info"_s, this, [&companies] { tableops::showTableInformation(companies); });
    info->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1));
    fil->addAction(u"&Frisk opp"_s, this, [this, &companies] {
        // Once the company table has been reopened, the postings are selected anew so that they
        // follow its current record.
        tableops::reopenTable(companies);
        selectPostings();
    });
    fil->addAction(u"Koble til &database"_s, this, [this, &companies] {
        if (tableops::connectTableToDatabase(companies))
            selectPostings();
        // Set whether or not the connection was made. The quick search in SpeedEditChange works
        // only while the index is "Navn".
        tableops::setIndex(companies, u"Navn"_s);
    });
    QMenu* print = fil->addMenu(u"&Utskrift"_s);
    print->addAction(u"&Adresselapper"_s, this, &TFirmadialog::labels);
    print->addAction(u"&Telefonliste"_s, this, [this] { printList(true); });
    print->addAction(u"Adresseliste"_s, this, [this] { printList(false); });
    print->addAction(u"&Konvolutt"_s, this, &TFirmadialog::printEnvelope);
    QAction* tabell = print->addAction(u"Tabell"_s, this, [&companies] { tableops::printTable(companies); });
    tabell->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F8));

    QMenu* exports = fil->addMenu(u"&Eksporter"_s);
    QMenu* tessoril = exports->addMenu(u"Tessoril Database"_s);
    comesLater(tessoril->addAction(u"Firmaregisteret"_s));
    comesLater(tessoril->addAction(u"Alle tabeller"_s));
    QMenu* ldif = exports->addMenu(u"LDAP Data Interchange Format (LDIF)"_s);
    // The menu text and the action come from the same format value, so an item cannot start
    // another routine than the one it names.
    const auto routine = [this](QMenu* menu, AddressFormat format) {
        menu->addAction(companies::addressRoutine(format).item, this,
                        [this, format] { companyactions::runAddressRoutine(m_module, format); });
    };
    routine(ldif, AddressFormat::LdifContacts);
    routine(ldif, AddressFormat::LdifCompanies);
    for (AddressFormat f : {AddressFormat::VCard, AddressFormat::SmsSender, AddressFormat::FaxWorks,
                            AddressFormat::LotusSmartCenter, AddressFormat::TelesFax, AddressFormat::Fax2Send,
                            AddressFormat::OutlookCsv, AddressFormat::CsvText, AddressFormat::GnomeCard,
                            AddressFormat::Squirrelmail, AddressFormat::TabSeparated, AddressFormat::TmMaster,
                            AddressFormat::Xml})
        routine(exports, f);
    QMenu* imports = fil->addMenu(u"I&mporter"_s);
    for (AddressFormat f : {AddressFormat::OutlookCsvImport, AddressFormat::VCardImport,
                            AddressFormat::LotusNotesCompanies, AddressFormat::LotusNotesContacts})
        routine(imports, f);
    imports->addAction(u"TM-Master Office to Vessel *.axv (TmXML)"_s)->setEnabled(false);
    fil->addAction(u"L&ukk tabell og vent"_s, this, [&companies] { tableops::closeUntilOk(companies); });
    fil->addSeparator();
    fil->addAction(u"&Avslutt"_s, this, &QDialog::close);

    QMenu* edit = bar->addMenu(u"&Rediger"_s);
    edit->addAction(u"&Ny"_s, this,
                    [this, &companies] {
                        // Stored before the insertion, as text still in an edit belongs to the
                        // company being left. When the insertion succeeds, typing starts in the
                        // name field.
                        m_binder->store();
                        if (tableops::insertRecord(companies))
                            findChild<QLineEdit*>(u"NavnEdit"_s)->setFocus();
                    })
        ->setShortcut(Qt::Key_F4);
    edit->addAction(u"&Rediger"_s, this, [&companies] { tableops::editRecord(companies); })
        ->setShortcut(Qt::Key_F2);
    edit->addAction(u"&Lagre"_s, this,
                    [this, &companies] {
                        m_binder->store();
                        tableops::saveRecord(companies);
                    })
        ->setShortcut(Qt::Key_F3);
    edit->addAction(u"&Slett"_s, this, [&companies] { tableops::deleteRecord(companies); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    for (QAction* a : edit->actions())
        a->setShortcutContext(Qt::WidgetShortcut); // the shared table keys take these keys

    QMenu* view = bar->addMenu(u"&Vis"_s);
    m_showBar = view->addAction(u"Vis navigeringspanel"_s);
    m_showBar->setCheckable(true);
    m_showBar->setChecked(true);
    connect(m_showBar, &QAction::toggled, m_buttonBar, &QWidget::setVisible);
    QMenu* choose = view->addMenu(u"&Utvalg"_s);
    auto* group = new QActionGroup(this);
    const QStringList menuItems{
        u"&Alle"_s,     u"&Kunder"_s,   u"&Leverandører"_s,      u"&Utstyr leverandører"_s,
        QString(),      u"Bransje"_s,   u"Kredittbegrensning"_s, u"IKKE kredittbegrensning"_s,
        u"Saldo < 0"_s, u"Saldo >= 0"_s};
    // The position i is the selection number itself, shared with the sort box and selectionFilter.
    // The empty text at 4 has no menu item but adds a null pointer, so "Bransje" stays at 5 and
    // the numbers after it still agree.
    for (int i = 0; i < menuItems.size(); ++i) {
        if (menuItems.at(i).isEmpty()) {
            m_selectionItems << nullptr;
            continue;
        }
        QAction* a = choose->addAction(menuItems.at(i), this, [this, i] { selectCompanies(i); });
        a->setCheckable(true);
        group->addAction(a);
        m_selectionItems << a;
    }
    m_alwaysList = view->addAction(u"Vis alltid firmalisten"_s);
    m_alwaysList->setCheckable(true);
    // The list side depends on this mark and on the page, so pageChanged is run again for the page
    // already shown.
    connect(m_alwaysList, &QAction::toggled, this, [this] { pageChanged(m_pages->currentIndex()); });

    QMenu* accounts = bar->addMenu(u"R&egnskap"_s);
    accounts->addAction(u"Oppdater saldoliste"_s, this, &TFirmadialog::OppdaterSaldolisteClick);
    m_payment =
        accounts->addAction(u"Registrer innbetaling"_s, this, &TFirmadialog::RegistrerInnbetalingClick);
    // Stays off until the account page shows a posting that fits the condition in pageChanged.
    m_payment->setEnabled(false);

    QMenu* more = bar->addMenu(u"&Muligheter"_s);
    more->addAction(u"Oppgaveliste"_s, this, [this] { openWindow(windowOpeners().taskList, this); });
    more->addAction(u"Gule lapper"_s, this, [this] { openWindow(windowOpeners().reminderNote, this); });
    more->addAction(u"Vis timer for valg firma"_s, this,
                    [this] { openWindow(windowOpeners().customerHours, this); });
    more->addAction(u"&Send melding til mobiltelefon"_s, this,
                    [this] { companyactions::sendSms(m_module.FirmaTable.field(u"Mobil"_s).asString()); });
    more->addAction(u"Send e-post"_s, this, [this] { companyactions::mailCompany(m_module.FirmaTable); });
    more->addAction(u"Send e-post til &alle"_s, this, [this] {
        Table& t = m_module.FirmaTable;
        QStringList all;
        // The field's index is looked up once, and the rows are then read by number, so the loop
        // makes no call to move the current record. Unfit addresses are sorted out by mailtoAll.
        const int mail = t.field(u"E_Mail"_s).index();
        for (int row = 0; row < t.recordCount(); ++row)
            all << t.valueAt(row, mail).toString();
        const QString url = companies::mailtoAll(all);
        // With no fit address the text is empty and no mail program is opened.
        if (!url.isEmpty())
            QDesktopServices::openUrl(QUrl(url));
    });
    more->addAction(u"Mappe"_s, this, [this] { companyactions::openCompanyFolder(m_module.FirmaTable); });
    more->addAction(u"&Dokumentliste"_s, this, [this] { openAllDocuments(m_module.DokumentTable, this); });
    more->addAction(u"&Hjemmeside"_s, this, [this] {
        companyactions::openWebPage(m_module.FirmaTable.field(u"Http"_s).asString(), false);
    });
    more->addAction(u"Synkroniser"_s, this,
                    [this] { companyactions::synchroniseCompanyFolder(m_module.FirmaTable); });
    more->addAction(u"O&ppsett"_s, this, [this] {
        openWindow(windowOpeners().settingsDialog, this);
        // The settings decide the M@F button, among other things, so the captions and lists are
        // loaded again after the settings dialog.
        LoadSetup();
    });
    more->addAction(u"Velg datamappe"_s, this, [] {
        const QString start = settings().readString(u"MineDokumenter"_s);
        const QString chosen = chooseFolder(start);
        if (chosen != start)
            settings().writeString(u"MineDokumenter"_s, chosen);
    });
    QMenu* search = bar->addMenu(u"&Let"_s);
    search->addAction(u"&Let etter ..           F7"_s, this, [this] { LetKnappClick(true); });
    m_findNext = search->addAction(u"Finn neste     Alt+F7"_s, this, [this] { LetKnappClick(false); });
    QMenu* help = bar->addMenu(u"&Hjelp"_s);
    help->addAction(u"&Om programmet"_s, this, [this] { openWindow(windowOpeners().aboutBox, this); });
}

void TFirmadialog::install(TDataFiler& module)
{
    // Kept once made; its parent, the first window that asked, releases it.
    auto window = std::make_shared<QPointer<TFirmadialog>>();
    // The QPointer turns null when the window is destroyed, so the next request makes a new one
    // instead of using a dead pointer. It is held by a shared_ptr so that copies of this function
    // share one window. The module is captured by reference and must outlive the opener.
    const auto shown = [&module, window](QWidget* parent, bool modal) {
        if (!*window)
            *window = new TFirmadialog(module, parent);
        TFirmadialog& w = **window;
        if (modal) {
            w.showModal();
        } else {
            // The window may already be open behind others; show() alone would not bring it
            // forward.
            w.show();
            w.raise();
            w.activateWindow();
        }
    };
    windowOpeners().companyRegister = shown;
}

// Fills in what depends on the settings: the selection names, the words for the company kinds, the
// industries and the M@F button. It runs at construction, at each showing and after the settings
// dialog, so it has to keep what the user has chosen or typed.
void TFirmadialog::LoadSetup()
{
    const QStringList items = companies::selectionItems();
    // Remembered because clear() loses the choice. A box not yet filled has index -1, which
    // becomes 0, the first selection.
    const int current = std::max(0, m_sortBox->currentIndex());
    m_sortBox->clear();
    m_sortBox->addItems(items);
    m_sortBox->setCurrentIndex(current);
    using rules::companyKindWord;
    // Item 5 is "Bransje", whose caption is the user's own word for it. Its place must agree with
    // the list in buildMenus.
    if (m_selectionItems.size() > 5 && m_selectionItems.at(5))
        m_selectionItems.at(5)->setText(companyKindWord(4));
    m_pages->setTabText(CustomerPage, companyKindWord(1));
    m_pages->setTabText(SupplierPage, companyKindWord(2));
    m_industryLabel->setText(companyKindWord(4));
    // The numbers follow the order in which the two pages were built: customer, regular customer,
    // supplier, equipment.
    m_kindBoxes.at(0)->setText(companyKindWord(1));
    m_kindBoxes.at(1)->setText(u"Fast "_s + companyKindWord(1));
    m_kindBoxes.at(2)->setText(companyKindWord(2));
    m_kindBoxes.at(3)->setText(companyKindWord(3));
    // Clearing an editable box also empties its text, so what stood there is put back after the
    // list has been renewed. It need not be one of the industries in the list.
    const QString typed = m_industry->currentText();
    m_industry->clear();
    m_industry->addItems(industries());
    m_industry->setEditText(typed);
    // Only the setting counts here. companyChanged then hides the button for a company without a
    // fax number.
    m_mailAtFax->setVisible(settings().readString(u"MailAtFax"_s) == u"Ja"_s);
}

void TFirmadialog::FormShow()
{
    Table& companies = m_module.FirmaTable;
    // Remembered for done(), so that a table already in use elsewhere is not closed with this
    // window.
    m_wasOpen = companies.isOpen();
    if (!m_wasOpen) {
        tableops::openTable(companies);
        tableops::openTable(m_module.KontaktTable);
        tableops::openTable(m_module.PosteringTable);
    }
    // The settings come first, then the record's values, then what depends on them. LoadSetup may
    // show the M@F button, and companyChanged has to have the last word on it.
    LoadSetup();
    m_binder->load();
    companyChanged();
    openWindow(windowOpeners().reminderCheck, this);
}

void TFirmadialog::done(int result)
{
    // Stored before the base class closes the window, while the edits still hold the last typed
    // text.
    m_binder->store();
    TableWindow::done(result);
    Table& postings = m_module.PosteringTable;
    try {
        // The postings table is shared with the rest of the program, so the choice of one company
        // is taken off again. A failure here is passed over, so that the closing goes on.
        if (postings.isOpen() && postings.isFiltered())
            postings.setFiltered(false);
    } catch (const table::TableError&) {
    }
    if (!m_wasOpen) {
        tableops::closeTable(m_module.KontaktTable);
        tableops::closeTable(m_module.FirmaTable);
    }
}

// F7 asks for a search text, while Alt+F7 goes on with the last one. Return in the company list
// does the same as a double-click there. True tells the caller that the key has been used.
bool TFirmadialog::handleKey(QKeyEvent& event)
{
    if (event.key() == Qt::Key_F7) {
        LetKnappClick(!(event.modifiers() & Qt::AltModifier));
        return true;
    }
    if (event.key() == Qt::Key_Return && focusWidget() == m_list) {
        toggleTabs();
        return true;
    }
    return false;
}

bool TFirmadialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && (watched == m_mobile || watched == m_mail)) {
        // mailCompany reads the address from the record and not from the edit, so a newly typed
        // one must be stored first.
        m_binder->store();
        if (watched == m_mobile)
            companyactions::sendSms(m_mobile->text());
        else
            companyactions::mailCompany(m_module.FirmaTable);
        // Handled here, so the edit does not also mark the word under the mouse.
        return true;
    }
    // The list holds only line edits, which makes the cast below valid. An empty number hides the
    // large display instead of showing a blank field.
    if (event->type() == QEvent::Enter && m_phones.contains(watched)) {
        const QString number = static_cast<QLineEdit*>(watched)->text();
        m_bigPhone->setText(companies::largePhoneText(number));
        m_bigPhone->setVisible(!number.isEmpty());
    } else if (event->type() == QEvent::Enter && watched->inherits("QGroupBox")) {
        m_bigPhone->hide();
    }
    // Entering an edit or a group box is only watched; the event still goes on to the base class.
    return TableWindow::eventFilter(watched, event);
}

// The sort box and the "Utvalg" menu both come here, and each is brought into line with the other.
// A number outside the known selections is ignored.
void TFirmadialog::selectCompanies(int selection)
{
    if (selection < 0 || selection > companies::NonNegativeBalance)
        return;
    Table& t = m_module.FirmaTable;
    // The current record is saved before the filter changes, since the filter may hide it. When it
    // cannot be saved, the filter stays as it was.
    m_binder->store();
    if (!tableops::saveRecord(t))
        return;
    m_sortBox->setCurrentIndex(selection);
    // value() gives null for the empty place 4, which has no menu item. setChecked does not send
    // triggered, so the action does not call this method again.
    if (QAction* a = m_selectionItems.value(selection))
        a->setChecked(true);
    // Read from the current company before the filter changes, because the industry selection
    // means the industry of the company now shown. With no company it is empty.
    const QString industry = t.isOpen() && !t.isEmpty() ? t.field(u"Bransje"_s).asString() : QString();
    const QString filter = companies::selectionFilter(selection, industry);
    // An empty filter text stands for showing the whole table, so filtering is switched off rather
    // than set to nothing.
    if (filter.isEmpty()) {
        try {
            t.setFiltered(false);
        } catch (const table::TableError& e) {
            showError(0, u"Kan ikke vise alle firmaer"_s, e.message());
        }
    } else {
        tableops::filterTable(t, filter);
    }
    m_list->setFocus();
}

void TFirmadialog::SpeedEditChange(const QString& text)
{
    Table& t = m_module.FirmaTable;
    // The search goes by the table's index, so it makes sense only while that is "Navn". With
    // another index or an empty table, typing does nothing.
    if (!t.isOpen() || t.isEmpty() || t.indexName().compare(u"Navn"_s, Qt::CaseInsensitive) != 0)
        return;
    try {
        m_binder->store();
        // The search moves the current record, so it is left out when the record cannot be saved.
        if (tableops::saveRecord(t))
            t.findNearest({text});
    } catch (const table::TableError& e) {
        showError(0, u"Feil med søket....."_s, e.message());
    }
}

void TFirmadialog::LetKnappClick(bool withDialog)
{
    Table& t = m_module.FirmaTable;
    if (!t.isOpen() || t.isEmpty())
        return;
    // Searching on starts below the current company: from row 4 the first row tested is 5. The
    // answer FinnForste starts at row 0 instead. The search runs to the last row and does not wrap
    // round.
    int start = t.currentRow() + 1;
    if (withDialog) {
        const TLetForm::Result r = TLetForm::ask(this);
        if (r == TLetForm::Avbryt)
            return;
        if (r == TLetForm::FinnForste)
            start = 0;
    }
    // Read after the dialog, so that it is the text just entered. Without the dialog it is the one
    // from the previous search.
    const QString text = lastSearchText();
    try {
        int found = -1;
        {
            // The controls are detached while the rows are read. The inner block ends before
            // moveTo, so they are attached again by the time the current company changes and can
            // follow it.
            table::DetachedControls off(t);
            const int rows = t.recordCount();
            for (int row = start; row < rows && found < 0; ++row) {
                if (matches(t, row, text))
                    found = row;
            }
        }
        if (found >= 0) {
            t.moveTo(found);
        } else {
            PromptRequest r;
            r.kind = PromptKind::Information;
            r.caption = u"Let"_s;
            r.texts = {u"Finner ikke noe likt"_s};
            r.buttons = {u"OK"_s};
            prompter().ask(r);
            // After a vain search the first company becomes the current one.
            t.first();
        }
    } catch (const table::TableError& e) {
        showError(0, u"Feil med søket....."_s, e.message());
    }
    m_findNext->setEnabled(!lastSearchText().isEmpty());
}

void TFirmadialog::SaldoKnappClick()
{
    m_binder->store();
    // The balance is worked out from the stored record; companyChanged then puts the new figures
    // into the two read-only edits.
    rules::SaldoFirma(m_module);
    companyChanged();
}

void TFirmadialog::OppdaterSaldolisteClick()
{
    m_binder->store();
    rules::OppdaterSaldoliste(m_module);
    // Changing the page runs pageChanged, but not when the account page is already shown. The call
    // to companyChanged below refreshes the figures and postings in either case.
    m_pages->setCurrentIndex(AccountPage);
    companyChanged();
}

void TFirmadialog::RegistrerInnbetalingClick()
{
    // The postings are selected again only when BetalFaktura answers true; otherwise the grid is
    // left as it is.
    if (rules::BetalFaktura(m_module))
        selectPostings();
}

void TFirmadialog::nesteLedigeNr(bool customer)
{
    m_binder->store();
    rules::renumberCompany(m_module, customer);
    // The number is changed in the table behind the edits, so they are loaded again. Otherwise a
    // later store() could write the old number back.
    m_binder->load();
}

void TFirmadialog::companyChanged()
{
    Table& t = m_module.FirmaTable;
    // A new company in an empty table has no stored record yet but can be edited, so editing
    // counts too. When this is false the lambda below answers empty text without touching a field,
    // which clears the labels and hides the buttons.
    const bool any = t.isOpen() && (t.recordCount() > 0 || t.isEditing());
    const auto value = [&](const QString& f) { return any ? t.field(f).asString() : QString(); };
    const QString name = value(u"Navn"_s);
    m_contactsName->setText(name);
    m_accountName->setText(name);
    m_mailButton->setVisible(!value(u"E_Mail"_s).isEmpty());
    m_homeButton->setVisible(!value(u"Http"_s).isEmpty());
    m_smsButton->setVisible(!value(u"Mobil"_s).isEmpty());
    m_folderButton->setVisible(!value(u"FirmaBane"_s).isEmpty());
    m_syncButton->setVisible(!value(u"FirmaBane"_s).isEmpty());
    // With the setting off, nothing is done here, and the button stays hidden as LoadSetup left
    // it.
    if (settings().readString(u"MailAtFax"_s) == u"Ja"_s)
        m_mailAtFax->setVisible(!value(u"Telefax"_s).isEmpty());
    m_saldo->setText(any ? t.field(u"Saldo"_s).displayText() : QString());
    m_omsetning->setText(any ? t.field(u"Omsetning"_s).displayText() : QString());
    // Selecting postings is left out while the company is being edited, since this method also
    // runs after field changes, and on other pages, where the postings are not shown.
    if (m_pages->currentIndex() == AccountPage && !t.isEditing())
        selectPostings();
}

void TFirmadialog::selectPostings()
{
    rules::selectCompanyPostings(m_module);
}

// Runs on a change of page, when "Vis alltid firmalisten" is switched and when the stored window
// state is applied. It must therefore give the right result for a page that is already current.
void TFirmadialog::pageChanged(int index)
{
    m_leftSide->setVisible(m_alwaysList->isChecked() || index == NamePage);
    if (index == AccountPage)
        selectPostings();
    // Tested after selectPostings, so the answer concerns the postings of the company now shown.
    // The record count is checked before the field is read.
    Table& p = m_module.PosteringTable;
    m_payment->setEnabled(index == AccountPage && p.isOpen() && p.recordCount() > 0 &&
                          p.field(u"POSTTYPE"_s).asFloat() == 0);
}

// From a page other than the first it goes back to the name page. From the name page it goes to
// the customer page for a customer and otherwise to the supplier page, also when the table is
// empty.
void TFirmadialog::toggleTabs()
{
    Table& t = m_module.FirmaTable;
    if (m_pages->currentIndex() != NamePage) {
        m_pages->setCurrentIndex(NamePage);
        return;
    }
    const bool customer = t.isOpen() && !t.isEmpty() && t.field(u"Kunde"_s).asBoolean();
    m_pages->setCurrentIndex(customer ? CustomerPage : SupplierPage);
}

void TFirmadialog::printList(bool telephone)
{
    m_binder->store();
    Table& t = m_module.FirmaTable;
    // The selection and the industry are passed for the list's title. The industry is that of the
    // current company, and it is empty without one.
    const QString industry = t.isOpen() && !t.isEmpty() ? t.field(u"Bransje"_s).asString() : QString();
    const int selection = m_sortBox->currentIndex();
    guardedReport(t, u"Kan ikke skrive ut firmalisten"_s, [&] {
        if (telephone)
            companies::printTelephoneList(m_module, selection, industry);
        else
            companies::printAddressList(m_module, selection, industry);
    });
}

void TFirmadialog::labels()
{
    m_binder->store();
    // The dialog lives on the stack and is gone when this method returns; what it should remember
    // is in the settings by then.
    TEtikettDialog dialog(m_module, this);
    runDialog(dialog);
}

void TFirmadialog::writeLetter()
{
    const Table& t = m_module.FirmaTable;
    const auto f = [&t](const QString& name) { return t.field(name).asString(); };
    openWindow(windowOpeners().letterEditor,
               QStringList{f(u"Navn"_s), f(u"Postadresse"_s), f(u"Gateadresse"_s),
                           f(u"Postnr"_s) + u" "_s + f(u"Poststed"_s), f(u"Kontakt"_s)},
               this);
}

void TFirmadialog::printEnvelope()
{
    Table& t = m_module.FirmaTable;
    if (!t.isOpen() || t.isEmpty())
        return;
    // Only the fields that envelopeAddress reads are filled in; the rest of the record keeps its
    // defaults.
    companies::CompanyAddress c;
    c.navn = t.field(u"Navn"_s).asString();
    c.kontakt = t.field(u"Kontakt"_s).asString();
    c.postadresse = t.field(u"Postadresse"_s).asString();
    c.gateadresse = t.field(u"Gateadresse"_s).asString();
    c.postnr = t.field(u"Postnr"_s).asString();
    c.poststed = t.field(u"Poststed"_s).asString();
    // The value 1 of the setting means landscape, and other values give portrait.
    companies::printEnvelope(c, settings().readInt(u"Skriver_Konvolutt"_s) == 1);
}

} // namespace tav
