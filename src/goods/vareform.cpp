/*
 * Shows and edits one product, whose data lies in two tables: the product itself, and a second
 * record with technical data, measures, paths and the picture. Each table has its own
 * RecordBinder, which stores widget contents in the record and loads them back. The price actions
 * store, let the rules calculate in the record, and load again. Saving hands the rules
 * m_loadedNumber, the number the product had when it was loaded, so that value has to follow the
 * cursor but not the user's typing.
 */
#include "vareform.h"

#include "core/messages.h"
#include "core/prompter.h"
#include "core/searchtext.h"
#include "core/settings.h"
#include "data/datafiler.h"
#include "data/rules/productdetails.h"
#include "data/rules/productprices.h"
#include "data/rules/standalonetable.h"
#include "data/table/tableerror.h"
#include "data/tableoperations.h"
#include "desktop/desktoptools.h"
#include "goods/productcard.h"
#include "goods/productfiles.h"
#include "goods/productsearch.h"
#include "toolbutton.h"
#include "widgets/recordbinder.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

using namespace Qt::StringLiterals;

namespace tav {

using table::Table;

namespace {

const QString kWindowName = u"VAREFORM"_s;

// Double-clicking a supplier product number field copies the product number into it.
class CopyOnDoubleClick : public QObject
{
public:
    // Each use here passes the watched widget as the parent, so the filter is deleted together
    // with it.
    CopyOnDoubleClick(QObject* parent, std::function<void()> copy) : QObject(parent), m_copy(std::move(copy))
    {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning true stops the event, so a line edit does not also select the word under the
        // mouse.
        if (event->type() == QEvent::MouseButtonDblClick) {
            m_copy();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_copy;
};

// The companies for the supplier list, read from a table of their own so the company register's cursor
// stays where it is.
QList<std::pair<QString, int>> suppliers(Table& companies)
{
    QList<std::pair<QString, int>> list;
    if (!companies.session())
        return list;
    // A failed read gives the companies read so far and no message; the supplier number has a
    // field of its own that can still be typed in.
    try {
        const std::unique_ptr<Table> all = rules::openStandaloneCopy(companies, true);
        for (all->first(); !all->eof(); all->next())
            list.append({all->field(u"Navn"_s).asString(), all->field(u"Nr"_s).asInteger()});
    } catch (const table::TableError&) {
    }
    return list;
}

} // namespace

// The binders are made before the body runs, because the build methods bind their widgets to them.
TVareForm::TVareForm(TDataFiler& module, QWidget* parent)
    : TableWindow(module, module.VareRegister, kWindowName, parent), m_module(module),
      m_products(new RecordBinder(module.VareRegister, this)),
      m_details(new RecordBinder(module.VareTable2, this))
{
    setObjectName(u"VareForm"_s);
    setWindowTitle(u"Vare"_s);
    // Computed prices look like what they are: not for typing in.
    setStyleSheet(u"QLineEdit[readOnly=\"true\"] { background: palette(window); }"_s);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(u"PageControl1"_s);
    m_tabs->addTab(buildStockTab(), u"Lagerdata"_s);
    m_tabs->addTab(buildPurchaseUnitTab(), u"Inn enhet"_s);
    m_note = new QPlainTextEdit(this);
    m_note->setObjectName(u"DBMemo1"_s);
    m_products->bindMemo(m_note, u"Notat"_s);
    m_tabs->addTab(m_note, u"Notat"_s);
    m_tabs->addTab(buildTechnicalTab(), u"Teknisk"_s);
    m_tabs->addTab(buildMeasuresTab(), u"Mål/vekt"_s);
    m_tabs->addTab(buildFolderTab(), u"Mappe"_s);
    m_tabs->addTab(buildPictureTab(), u"Bilde"_s);
    m_tabs->addTab(buildMiscTab(), u"Diverse"_s);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildToolBar());
    layout->addWidget(buildMainPanel());
    layout->addWidget(m_tabs, 1);
    resize(760, 600);

    // The hooks and signals are connected last: afterLoad writes to m_unitText, showPicture to
    // m_picture and updateButtons to m_tools, and these are filled by the build methods above.
    m_products->afterChange = [this] { afterLoad(); };
    m_details->afterChange = [this] { showPicture(); };
    connect(&module.VareRegister, &Table::stateChanged, this, &TVareForm::updateButtons);
    // A move to another product forgets the remembered number first, which lets afterLoad take the
    // number of the new record.
    connect(&module.VareRegister, &Table::currentChanged, this, [this] {
        m_loadedNumber = QString();
        afterLoad();
    });
}

TVareForm::~TVareForm() = default;

// Makes a line edit, binds it to the field and files it in m_edits under its object name, which is
// how the other methods find it. Names must therefore be unique in the window. A maxLength of 0
// keeps Qt's own limit.
QLineEdit* TVareForm::lineFor(RecordBinder* binder, const QString& name, const QString& field, int kind,
                              int maxLength)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    binder->bindLine(e, field, RecordBinder::Kind(kind));
    m_edits.insert(name, e);
    return e;
}

// The counterpart of lineFor for tick boxes, filed in m_checks by object name.
QCheckBox* TVareForm::checkFor(RecordBinder* binder, const QString& name, const QString& text,
                               const QString& field)
{
    auto* c = new QCheckBox(text, this);
    c->setObjectName(name);
    binder->bindCheck(c, field);
    m_checks.insert(name, c);
    return c;
}

// The tags 2 to 9 tie three places together: this table, the cases in TableAction and the lookups
// in updateButtons. Change a tag in all of them or in none.
QWidget* TVareForm::buildToolBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(u"ToolBar1"_s);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    QToolButton* close =
        goodsToolButton(bar, u"LagreLukkKnapp"_s, u"Lagre og lukk"_s, u"Lagre og lukk dialogboksen"_s);
    connect(close, &QToolButton::clicked, this, &TVareForm::saveAndClose);
    row->addWidget(close);
    const struct
    {
        int tag;
        QString text, hint;
    } actions[] = {
        {2, u"Ny"_s, u"Legg inn ny vare"_s},
        {3, u"Angre"_s, u"Angre endring"_s},
        {4, u"Slett"_s, u"Slette vare"_s},
        {5, u"|<"_s, u"Gå til første post i tabellen"_s},
        {6, u"<"_s, u"Gå til forrige post i tabellen"_s},
        {7, u">"_s, u"Gå til neste post i tabellen"_s},
        {8, u">|"_s, u"Gå til siste post i tabellen"_s},
        {9, u"Lagre"_s, u"Lagre endringer og oppdater hele tabellen"_s},
    };
    for (const auto& a : actions) {
        QToolButton* b = goodsToolButton(bar, u"ToolButton"_s + QString::number(a.tag), a.text, a.hint);
        b->setProperty("tag", a.tag);
        // The tag is copied into the lambda, since the local table is gone when the button is
        // clicked.
        connect(b, &QToolButton::clicked, this, [this, tag = a.tag] { TableAction(tag); });
        m_tools.insert(a.tag, b);
        row->addWidget(b);
    }
    row->addSpacing(12);
    QToolButton* find = goodsToolButton(bar, u"LetKnapp"_s, u"Let"_s,
                                        u"Let i hele tabellen (F7). For neste treff trykk Ctrl-F7."_s);
    connect(find, &QToolButton::clicked, this, &TVareForm::LetKnappClick);
    row->addWidget(find);
    QToolButton* folder = goodsToolButton(bar, u"MappeKnapp"_s, u"Mappe"_s, u"Åpne mappen til varen"_s);
    connect(folder, &QToolButton::clicked, this, &TVareForm::openFolder);
    row->addWidget(folder);
    QToolButton* drawing = goodsToolButton(bar, u"TegningKnapp"_s, u"Tegning"_s, u"Åpne tegningsfil"_s);
    connect(drawing, &QToolButton::clicked, this, &TVareForm::openDrawingFile);
    row->addWidget(drawing);
    QToolButton* print = goodsToolButton(bar, u"SkrivUtKnapp"_s, u"Skriv ut"_s, u"Skriv ut vare-data"_s);
    connect(print, &QToolButton::clicked, this, &TVareForm::printCard);
    row->addWidget(print);
    row->addStretch();
    return bar;
}

// Builds the part that stays in view above the tabs. Everything here is bound to the product
// table, and the price fields and two of the tick boxes start a new calculation when the user
// changes them.
QWidget* TVareForm::buildMainPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(u"Panel1"_s);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    QLineEdit* number = lineFor(m_products, u"DBEVarenr"_s, u"Varenr"_s, RecordBinder::Text, 12);
    QLineEdit* text = lineFor(m_products, u"DBETekst"_s, u"Tekst"_s, RecordBinder::Text, 40);
    text->setToolTip(u"Tekst"_s);
    text->setPlaceholderText(u"Tekst"_s);
    QLineEdit* internal = lineFor(m_products, u"DBEExTekst"_s, u"Interntekst"_s, RecordBinder::Text, 40);
    internal->setToolTip(u"Egentekst, vises ikke på utskriften"_s);
    internal->setPlaceholderText(u"Egentekst, vises ikke på utskriften"_s);
    grid->addWidget(new QLabel(u"Varenr"_s, panel), 0, 0);
    grid->addWidget(number, 0, 1);
    grid->addWidget(text, 0, 2, 1, 3);
    grid->addWidget(internal, 1, 2, 1, 3);
    // textEdited comes from typing and not from setText, so loading a record does not run this.
    // The title follows the number before it has been stored.
    connect(number, &QLineEdit::textEdited, this, [this, number] {
        setWindowTitle(number->text() + u" "_s + m_edits.value(u"DBETekst"_s)->text());
    });

    m_supplier = new QComboBox(panel);
    m_supplier->setObjectName(u"DBLeverandorLookupComboBox"_s);
    m_supplier->setEditable(true);
    m_products->bindCombo(m_supplier, u"LeverNavn"_s, RecordBinder::Text);
    // activated comes from a choice by the user, so filling the list or loading a record writes no
    // supplier number.
    connect(m_supplier, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || !m_products->beginEdit())
            return;
        // The name is stored before the number is set, so the load below shows both from the
        // record and does not bring back the old name.
        m_products->store(m_supplier);
        tableops::attempt(m_module.VareRegister, u"Kan ikke redigere denne posten"_s, [&] {
            m_module.VareRegister.setValue(u"Levernr"_s, m_supplier->itemData(index).toInt());
        });
        m_products->load();
    });
    QLineEdit* supplierNr = lineFor(m_products, u"DBELeverNr"_s, u"Levernr"_s, RecordBinder::Number, 8);
    QLineEdit* supplierProduct = lineFor(m_products, u"DBEdit3"_s, u"LeverVarenr"_s, RecordBinder::Text, 20);
    // The number is shown in the field at once. The record then gets the Varenr it holds itself,
    // and load shows that value.
    supplierProduct->installEventFilter(new CopyOnDoubleClick(supplierProduct, [this, supplierProduct] {
        supplierProduct->setText(m_edits.value(u"DBEVarenr"_s)->text());
        if (m_products->beginEdit()) {
            tableops::attempt(m_module.VareRegister, u"Kan ikke redigere denne posten"_s, [&] {
                m_module.VareRegister.setValue(u"LeverVarenr"_s,
                                               m_module.VareRegister.field(u"Varenr"_s).asString());
            });
            m_products->load();
        }
    }));
    grid->addWidget(new QLabel(u"Leverandør"_s, panel), 2, 0);
    grid->addWidget(m_supplier, 2, 1, 1, 2);
    grid->addWidget(new QLabel(u"Lever.nr."_s, panel), 2, 3);
    grid->addWidget(supplierNr, 2, 4);
    grid->addWidget(new QLabel(u"Lev. varenr."_s, panel), 3, 3);
    grid->addWidget(supplierProduct, 3, 4);

    const struct
    {
        QString name, label, field;
        bool computed;
    } prices[] = {
        {u"DBEInnpris"_s, u"Innpris"_s, u"Innpris"_s, false},
        {u"DBEVarerabatt"_s, u"Rabatt"_s, u"Rabatt"_s, false},
        {u"DBEDirKost"_s, u"Direktekost"_s, u"Direktekost"_s, false},
        {u"DBEKostpris"_s, u"Kostpris"_s, u"Kostpris"_s, true},
        {u"DBEPaaslag"_s, u"Påslag "_s, u"Paaslag"_s, false},
        {u"DBEUtpris"_s, u"Utpris"_s, u"Utpris"_s, true},
    };
    // The six prices take rows 3 to 8 on the left. The supplier's product number, the unit, the
    // tick boxes and the button sit beside them on the same rows, so another price needs a look at
    // both sides.
    int row = 3;
    for (const auto& p : prices) {
        QLineEdit* e = lineFor(m_products, p.name, p.field, RecordBinder::Number);
        e->setReadOnly(p.computed);
        e->setAlignment(Qt::AlignRight);
        // Leaving an input field recalculates; the computed fields are results and start nothing.
        if (!p.computed)
            connect(e, &QLineEdit::editingFinished, this, [this, e] { priceFieldChanged(e); });
        grid->addWidget(new QLabel(p.label, panel), row, 0);
        grid->addWidget(e, row, 1);
        ++row;
    }
    QLineEdit* unit = lineFor(m_products, u"DBEEnhet"_s, u"Enhet"_s, RecordBinder::Text, 3);
    grid->addWidget(new QLabel(u"Enhet"_s, panel), 4, 3);
    grid->addWidget(unit, 4, 4);
    QCheckBox* labour = checkFor(m_products, u"ArbeidCheck"_s, u"Arbeid"_s, u"Arbeid"_s);
    grid->addWidget(labour, 5, 3, 1, 2);
    QCheckBox* percent =
        checkFor(m_products, u"ProsentPaaslag"_s, u"Påslag i prosent"_s, u"PaaslagProsent"_s);
    // The rounding choice is kept in the field IBestilling, whatever that name suggests; the
    // quantity on order is the field Bestillt on the stock tab.
    QCheckBox* rounding = checkFor(m_products, u"AvrundCheck"_s, u"Bruk øreavrunding"_s, u"IBestilling"_s);
    // clicked is not sent by setChecked, so a load that sets the boxes does not start a
    // calculation, which would itself load again.
    for (QCheckBox* box : {percent, rounding})
        connect(box, &QCheckBox::clicked, this, &TVareForm::OppdaterutprisClick);
    grid->addWidget(percent, 6, 3, 1, 2);
    grid->addWidget(rounding, 7, 3, 1, 2);
    auto* update = new QPushButton(u"Oppdater"_s, panel);
    update->setObjectName(u"Oppdaterutpris"_s);
    update->setToolTip(u"Oppdater priser"_s);
    connect(update, &QPushButton::clicked, this, &TVareForm::OppdaterutprisClick);
    grid->addWidget(update, 8, 3, 1, 2);
    grid->setColumnStretch(2, 1);
    return panel;
}

// Stock figures to the left; group, position and the two last dates to the right. The object names
// are "DBE" and the field name, as in "DBEMinimum".
QWidget* TVareForm::buildStockTab()
{
    auto* tab = new QWidget(this);
    auto* grid = new QGridLayout(tab);
    const std::pair<QString, QString> numbers[] = {{u"Pålager"_s, u"PaaLager"_s},
                                                   {u"I bestilling"_s, u"Bestillt"_s},
                                                   {u"I ordre"_s, u"Iordre"_s},
                                                   {u"Minimum"_s, u"Minimum"_s}};
    int row = 0;
    for (const auto& [label, field] : numbers) {
        grid->addWidget(new QLabel(label, tab), row, 0);
        QLineEdit* e = lineFor(m_products, u"DBE"_s + field, field, RecordBinder::Number);
        e->setAlignment(Qt::AlignRight);
        grid->addWidget(e, row++, 1);
    }
    // The right side starts at the top again. Its two texts and two dates end at row 4, as the
    // four numbers do, so the stretch set at the end lies below both sides.
    row = 0;
    for (const auto& [label, field] :
         {std::pair{u"Gruppe"_s, u"Gruppe"_s}, std::pair{u"Posisjon"_s, u"Posisjon"_s}}) {
        grid->addWidget(new QLabel(label, tab), row, 2);
        grid->addWidget(lineFor(m_products, u"DBE"_s + field, field, RecordBinder::Text, 8), row++, 3);
    }
    for (const auto& [label, field] :
         {std::pair{u"Sist inn på lager"_s, u"SistInn"_s}, std::pair{u"Sist ut fra lager"_s, u"SistUt"_s}}) {
        grid->addWidget(new QLabel(label, tab), row, 2);
        auto* dates = new QHBoxLayout;
        dates->addWidget(lineFor(m_products, u"DBE"_s + field, field, RecordBinder::Date));
        // The picker writes its date only when the user picks one.
        auto* picker = new QToolButton(tab);
        picker->setObjectName(field + u"Picker"_s);
        picker->setText(u"…"_s);
        picker->setPopupMode(QToolButton::InstantPopup);
        auto* menu = new QMenu(picker);
        auto* calendar = new QCalendarWidget(menu);
        calendar->setObjectName(field + u"Calendar"_s);
        auto* action = new QWidgetAction(menu);
        action->setDefaultWidget(calendar);
        menu->addAction(action);
        // Each opening starts on today's date; otherwise the calendar would still show the day
        // picked last time.
        connect(menu, &QMenu::aboutToShow, calendar,
                [calendar] { calendar->setSelectedDate(QDate::currentDate()); });
        // A click inside the embedded calendar does not trigger the menu's action, so the menu has
        // to be closed here.
        connect(calendar, &QCalendarWidget::clicked, this, [this, menu, f = field](const QDate& day) {
            menu->close();
            setLastDate(f, day);
        });
        picker->setMenu(menu);
        dates->addWidget(picker);
        grid->addLayout(dates, row++, 3);
    }
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(row, 1);
    return tab;
}

// Shows the product's prices in the purchase unit. Go by the field column and not by the labels
// when changing something: Direktekost is kept in InklMva, Påslag in Fraktpris and the conversion
// factor in Variabel. Rabatt and LeverVarenr are the same fields as on the main panel. Leaving a
// field here calculates nothing; that waits for the button.
QWidget* TVareForm::buildPurchaseUnitTab()
{
    m_purchaseTab = new QWidget(this);
    QWidget* tab = m_purchaseTab;
    auto* grid = new QGridLayout(tab);
    const struct
    {
        QString label, field;
        int kind;
        bool computed;
        int column, row;
    } fields[] = {
        {u"Omregn. faktor"_s, u"Variabel"_s, RecordBinder::Number, false, 0, 0},
        {u"Innpris"_s, u"LeverInnpris"_s, RecordBinder::Number, false, 0, 1},
        {u"Enhet"_s, u"LeverEnhet"_s, RecordBinder::Text, false, 0, 2},
        {u"Pålager"_s, u"LeverPaalager"_s, RecordBinder::Number, false, 0, 3},
        {u"Varenummer"_s, u"LeverVarenr"_s, RecordBinder::Text, false, 0, 4},
        {u"Rabatt"_s, u"Rabatt"_s, RecordBinder::Number, false, 2, 0},
        {u"Direktekost"_s, u"InklMva"_s, RecordBinder::Number, false, 2, 1},
        {u"Kostpris"_s, u"LeverKostpris"_s, RecordBinder::Number, true, 2, 2},
        {u"Påslag "_s, u"Fraktpris"_s, RecordBinder::Number, false, 2, 3},
        {u"Utpris"_s, u"LeverUtpris"_s, RecordBinder::Number, true, 2, 4},
    };
    for (const auto& f : fields) {
        // The prefix "Inn" keeps these names apart from those of the main panel in m_edits, where
        // a second insert under one name replaces the first.
        QLineEdit* e = lineFor(m_products, u"Inn"_s + f.field, f.field, f.kind);
        e->setReadOnly(f.computed);
        if (f.kind == RecordBinder::Number)
            e->setAlignment(Qt::AlignRight);
        if (f.field == u"LeverVarenr"_s) {
            // The edits of the main panel are looked up at the double click and not now, because
            // the constructor builds this tab before that panel. DBEdit3 shows the same field and
            // is set along with this one.
            e->installEventFilter(new CopyOnDoubleClick(e, [this, e] {
                e->setText(m_edits.value(u"DBEVarenr"_s)->text());
                m_edits.value(u"DBEdit3"_s)->setText(e->text());
                if (m_products->beginEdit()) {
                    tableops::attempt(m_module.VareRegister, u"Kan ikke redigere denne posten"_s, [&] {
                        m_module.VareRegister.setValue(u"LeverVarenr"_s,
                                                       m_module.VareRegister.field(u"Varenr"_s).asString());
                    });
                    m_products->load();
                }
            }));
        }
        // Each entry takes two grid columns: column 2 puts the label in 2 and its edit in 3.
        grid->addWidget(new QLabel(f.label, tab), f.row, f.column);
        grid->addWidget(e, f.row, f.column + 1);
    }
    auto* update = new QPushButton(u"Oppdater"_s, tab);
    update->setObjectName(u"OppdaterInnUtEnhet"_s);
    update->setToolTip(u"Oppdater priser"_s);
    connect(update, &QPushButton::clicked, this, &TVareForm::OppdaterInnUtEnhetClick);
    grid->addWidget(update, 5, 3);
    // Left empty here; afterLoad writes the unit text when a conversion is in force.
    m_unitText = new QLabel(tab);
    m_unitText->setObjectName(u"EnhetTekst"_s);
    grid->addWidget(m_unitText, 6, 0, 1, 4);
    grid->setRowStretch(7, 1);
    grid->setColumnStretch(4, 1);
    return tab;
}

// From here on the fields belong to the second record, so they are bound through m_details.
QWidget* TVareForm::buildTechnicalTab()
{
    auto* tab = new QWidget(this);
    auto* form = new QFormLayout(tab);
    for (const auto& [label, field] :
         {std::pair{u"Komponent NR"_s, u"KomponentNR"_s}, std::pair{u"Komponent ID"_s, u"KomponentID"_s},
          std::pair{u"Leverandør ID"_s, u"VendorID"_s}, std::pair{u"Leverandør NR"_s, u"VendorNR"_s}})
        form->addRow(label, lineFor(m_details, u"DBE"_s + field, field, RecordBinder::Number));
    form->addRow(u"Standard"_s, lineFor(m_details, u"DBEStandard"_s, u"Standard"_s, RecordBinder::Text, 50));
    return tab;
}

// The label "Høgde" and the field "Høyde" are spelled differently; the second is the name in the
// table.
QWidget* TVareForm::buildMeasuresTab()
{
    auto* tab = new QWidget(this);
    auto* form = new QFormLayout(tab);
    for (const auto& [label, field] : {std::pair{u"Lengde"_s, u"Lengde"_s}, std::pair{u"Høgde"_s, u"Høyde"_s},
                                       std::pair{u"Bredde"_s, u"Bredde"_s}, std::pair{u"Volum"_s, u"Volum"_s},
                                       std::pair{u"Vekt"_s, u"Vekt"_s}})
        form->addRow(label, lineFor(m_details, u"DBE"_s + field, field, RecordBinder::Number));
    return tab;
}

// chooseDrawingFile, chooseFolder and the two open methods find these edits by the names
// DBETegningsfil and DBEMappe, so a new name here must be followed there.
QWidget* TVareForm::buildFolderTab()
{
    auto* tab = new QWidget(this);
    auto* grid = new QGridLayout(tab);
    grid->addWidget(new QLabel(u"Tegningsfil"_s, tab), 0, 0);
    grid->addWidget(lineFor(m_details, u"DBETegningsfil"_s, u"Tegningsfil"_s, RecordBinder::Text, 255), 0, 1);
    auto* file = new QPushButton(u"Velg ..."_s, tab);
    file->setObjectName(u"VelgTegningKnapp"_s);
    connect(file, &QPushButton::clicked, this, &TVareForm::chooseDrawingFile);
    grid->addWidget(file, 0, 2);
    grid->addWidget(new QLabel(u"Mappe"_s, tab), 1, 0);
    grid->addWidget(lineFor(m_details, u"DBEMappe"_s, u"Mappe"_s, RecordBinder::Text, 255), 1, 1);
    auto* folder = new QPushButton(u"Velg ..."_s, tab);
    folder->setObjectName(u"VelgMappeKnapp"_s);
    connect(folder, &QPushButton::clicked, this, &TVareForm::chooseFolder);
    grid->addWidget(folder, 1, 2);
    grid->setRowStretch(2, 1);
    return tab;
}

// The picture has no binding of its own. showPicture draws it from the record when the details
// change, when the stretch box is toggled and after a paste or a cut.
QWidget* TVareForm::buildPictureTab()
{
    auto* tab = new QWidget(this);
    auto* layout = new QVBoxLayout(tab);
    auto* buttons = new QHBoxLayout;
    const std::pair<QString, void (TVareForm::*)()> actions[] = {{u"Klipp ut"_s, &TVareForm::cutPicture},
                                                                 {u"Kopier"_s, &TVareForm::copyPicture},
                                                                 {u"Lim inn"_s, &TVareForm::pastePicture}};
    for (const auto& [text, slot] : actions) {
        auto* b = new QPushButton(text, tab);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
    }
    m_stretch = new QCheckBox(u"Strekk ut"_s, tab);
    m_stretch->setObjectName(u"StrekkCheck"_s);
    connect(m_stretch, &QCheckBox::toggled, this, &TVareForm::showPicture);
    buttons->addWidget(m_stretch);
    buttons->addStretch();
    layout->addLayout(buttons);
    m_picture = new QLabel(tab);
    m_picture->setObjectName(u"DBImage1"_s);
    m_picture->setAlignment(Qt::AlignCenter);
    // Keeps an area to double-click for pasting even when the record has no picture.
    m_picture->setMinimumSize(160, 120);
    m_picture->setFrameShape(QFrame::StyledPanel);
    m_picture->installEventFilter(new CopyOnDoubleClick(m_picture, [this] { pastePicture(); }));
    layout->addWidget(m_picture, 1);
    return tab;
}

// Holds the VAT type, bound to the product, and a calculator for the sale price, whose input
// belongs to no field.
QWidget* TVareForm::buildMiscTab()
{
    auto* tab = new QWidget(this);
    auto* layout = new QHBoxLayout(tab);
    auto* left = new QVBoxLayout;
    QCheckBox* element = checkFor(m_products, u"DBCheckBox2"_s, u"Vare-element"_s, u"Egenproduksjon"_s);
    // A disabled box still shows the record's value but cannot be ticked by the user.
    element->setEnabled(false);
    left->addWidget(element);
    auto* vat = new QGroupBox(u"Moms-type"_s, tab);
    auto* vatLayout = new QVBoxLayout(vat);
    auto* group = new QButtonGroup(vat);
    auto* choices = new QHBoxLayout;
    for (int code = 0; code <= 2; ++code) {
        auto* b = new QRadioButton(QString::number(code), vat);
        b->setObjectName(u"Flagg"_s + QString::number(code));
        // The button's id is the VAT code itself, 0 to 2, and the group as a whole is bound to
        // Flagg.
        group->addButton(b, code);
        choices->addWidget(b);
    }
    m_products->bindChoice(group, u"Flagg"_s);
    vatLayout->addLayout(choices);
    for (const QString& text :
         {u"Standard moms-type"_s, u"0 = 25% moms"_s, u"1 = 12% moms"_s, u"2 = avgiftsfritt"_s})
        vatLayout->addWidget(new QLabel(text, vat));
    left->addWidget(vat);
    left->addStretch();
    layout->addLayout(left);

    auto* pricing = new QGroupBox(u"Prisberegning"_s, tab);
    auto* pricingLayout = new QVBoxLayout(pricing);
    auto* explanation =
        new QLabel(u"Legg inn den prisen du vil bruke ut inkludert merverdi avgift for å beregne "
                   u"utpris eksl. merverdi avgift og påslag."_s,
                   pricing);
    explanation->setWordWrap(true);
    pricingLayout->addWidget(explanation);
    auto* row = new QHBoxLayout;
    // Not bound to a field: SpeedButton1Click reads the text and clears it after a successful
    // calculation.
    m_vatPrice = new QLineEdit(pricing);
    m_vatPrice->setObjectName(u"MVABer"_s);
    row->addWidget(m_vatPrice);
    auto* compute = new QPushButton(u"Beregn"_s, pricing);
    compute->setObjectName(u"SpeedButton1"_s);
    connect(compute, &QPushButton::clicked, this, &TVareForm::SpeedButton1Click);
    row->addWidget(compute);
    pricingLayout->addLayout(row);
    pricingLayout->addStretch();
    layout->addWidget(pricing, 1);
    return tab;
}

// Prepares the window for showing: opens the tables that are closed, fills the supplier list,
// loads both records and notes the product's number.
void TVareForm::FormShow()
{
    for (Table* t : {&m_module.VareRegister, &m_module.VareTable2}) {
        if (!t->isOpen())
            tableops::openTable(*t);
    }
    // The list is filled before the load, because clearing and adding items also changes the text
    // of an editable combo box. Loading afterwards puts the record's supplier name back.
    m_supplier->clear();
    for (const auto& [name, nr] : suppliers(m_module.FirmaTable))
        m_supplier->addItem(name, nr);
    m_products->load();
    m_details->load();
    m_loadedNumber =
        m_module.VareRegister.isOpen() ? m_module.VareRegister.field(u"Varenr"_s).asString() : QString();
    updateButtons();
}

// Brings the window title, the unit text and the remembered number in line with the record. It
// runs when the product binder reports a change and when the cursor moves.
void TVareForm::afterLoad()
{
    Table& p = m_module.VareRegister;
    if (!p.isOpen())
        return;
    tableops::attempt(p, u"Kan ikke lese tabellen"_s, [&] {
        // The number is taken from a record at rest. During an edit Varenr may already be the new
        // one: when A10 is being renamed to A11, m_loadedNumber must stay A10 until the save.
        if (m_loadedNumber.isEmpty() && !p.isEditing())
            m_loadedNumber = p.field(u"Varenr"_s).asString();
        setWindowTitle(p.field(u"Varenr"_s).asString() + u" "_s + p.field(u"Tekst"_s).asString());
        // With the purchase unit "rul" and the own unit "m" the text reads "Omregning i enhet: rul
        // pr. m".
        if (rules::hasUnitConversion(p.field(u"Variabel"_s).asFloat()))
            m_unitText->setText(u"Omregning i enhet: "_s + p.field(u"LeverEnhet"_s).asString() + u" pr. "_s +
                                p.field(u"Enhet"_s).asString());
        else
            m_unitText->clear();
    });
}

// New and delete need a product at rest, undo needs one in edit or insert. In any other state all
// three are off.
void TVareForm::updateButtons()
{
    const table::TableState state = m_module.VareRegister.state();
    const bool browsing = state == table::TableState::Browse;
    m_tools.value(2)->setEnabled(browsing);
    m_tools.value(4)->setEnabled(browsing);
    m_tools.value(3)->setEnabled(state == table::TableState::Edit || state == table::TableState::Insert);
}

// A click on a tool button does not take the focus from a line edit, so the last text typed may
// still be in the widget. The methods that save, search, move, print or close call this first.
void TVareForm::storeAll()
{
    m_products->store();
    m_details->store();
}

// editingFinished also comes when the user merely passes through a field. isModified is true after
// typing, so passing through recalculates nothing and leaves the record alone.
void TVareForm::priceFieldChanged(QLineEdit* edit)
{
    if (!edit->isModified())
        return;
    // Cleared before the calculation, since Return and the later loss of focus both send the
    // signal; the second one then does nothing.
    edit->setModified(false);
    OppdaterutprisClick();
}

// The rule is given the record and not the widgets. Without the store it would miss what was just
// typed, and without the load its results would not be seen.
void TVareForm::OppdaterutprisClick()
{
    m_products->store();
    rules::updateSalePrice(m_module.VareRegister);
    m_products->load();
}

// Takes the same three steps as OppdaterutprisClick, with the rule for the purchase unit.
void TVareForm::OppdaterInnUtEnhetClick()
{
    m_products->store();
    rules::updatePurchaseUnitPrices(m_module.VareRegister);
    m_products->load();
}

// The price including VAT is passed on as typed. The field is cleared when the rule accepts it; a
// refused text stays there to be corrected.
void TVareForm::SpeedButton1Click()
{
    m_products->store();
    if (rules::updatePriceFromVat(m_module.VareRegister, m_vatPrice->text()))
        m_vatPrice->clear();
    m_products->load();
}

// Writes a day from one of the calendars to SistInn or SistUt.
void TVareForm::setLastDate(const QString& field, const QDate& day)
{
    // Other typing is stored first, so the load at the end does not replace it with older values.
    m_products->store();
    if (!m_products->beginEdit())
        return;
    // The day is stored with the time 00:00.
    tableops::attempt(m_module.VareRegister, u"Kan ikke redigere denne posten"_s,
                      [&] { m_module.VareRegister.setValue(field, QDateTime(day, QTime(0, 0))); });
    m_products->load();
}

// Saves before accepting, so done is given Accepted and asks no question. After a failed save the
// window stays open, with the remembered number as it was.
bool TVareForm::saveAndClose()
{
    storeAll();
    if (!rules::saveProductWithDetails(m_module, m_loadedNumber))
        return false;
    accept();
    return true;
}

// Carries out the tool bar actions: 2 new, 3 undo, 4 delete, 5 to 8 move, 9 save. Typing is stored
// before the action, and both records are loaded after it whether it succeeded or not, so the
// widgets show what the records then hold.
void TVareForm::TableAction(int tag)
{
    Table& p = m_module.VareRegister;
    Table& d = m_module.VareTable2;
    storeAll();
    // Tells whether the cursor may leave the record. It may when nothing is pending, when the save
    // went well or when the edits were dropped; it may not when the user asked for a save that
    // failed.
    const auto leaveRecord = [&] {
        if (!p.isEditing() && !d.isEditing())
            return true;
        if (askYesNo(u"Data er endret, vil du lagre endringer"_s))
            return rules::saveProductWithDetails(m_module, m_loadedNumber);
        // The second record is cancelled before the product, the same order as in done.
        tableops::cancelRecord(d);
        tableops::cancelRecord(p);
        return true;
    };
    switch (tag) {
    case 2:
        if (leaveRecord())
            tableops::insertRecord(p);
        break;
    case 3:
        // Undo asks the same question, so a yes saves the edits and a no drops them. The cursor
        // stays where it is, so the answer is not used.
        leaveRecord();
        break;
    case 4:
        rules::deleteProductWithDetails(m_module);
        break;
    case 5:
    case 6:
    case 7:
    case 8:
        // After a failed save the cursor stays on the product, so the edits can be corrected.
        if (!leaveRecord())
            break;
        tableops::attempt(p, u"Kan ikke flytte i tabellen"_s, [&] {
            if (tag == 5)
                p.first();
            else if (tag == 6)
                p.prior();
            else if (tag == 7)
                p.next();
            else
                p.last();
        });
        break;
    case 9:
        // The table is read again only after a successful save; otherwise the edits are still
        // pending.
        if (rules::saveProductWithDetails(m_module, m_loadedNumber))
            tableops::attempt(p, u"Kan ikke lese tabellen"_s, [&] { p.refresh(); });
        break;
    default:
        break;
    }
    // At rest the number is forgotten and taken anew from the record, as after A10 was saved as
    // A11. If the product is still being edited, for instance after a failed save, the old number
    // is kept for the next try.
    m_loadedNumber = p.isEditing() ? m_loadedNumber : QString();
    m_products->load();
    m_details->load();
    updateButtons();
}

// Asks for a text and searches the whole register for it, keeping the place for a miss.
void TVareForm::LetKnappClick()
{
    storeAll();
    Table& p = m_module.VareRegister;
    // Taken before the search, because a miss leaves the cursor on another product.
    const table::Bookmark start = p.bookmark();
    const SearchResult asked = searchPrompt(false, lastSearchText());
    // Leaving here keeps the earlier search text, which Ctrl-F7 goes on using.
    if (!asked.search || asked.text.isEmpty())
        return;
    setLastSearchText(asked.text);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The values are given by position and must follow the order of ProductSearch: text, quick,
    // fromStart.
    const bool found = goods::searchProducts(p, {asked.text, asked.quickSearch, asked.fromStart});
    // Restored before the message, which would otherwise be shown with the wait cursor.
    QGuiApplication::restoreOverrideCursor();
    if (!found) {
        message(u"Fant ikke det du lette etter!"_s, u"\""_s + asked.text + u"\""_s, u"Prøv nytt søk....."_s);
        tableops::attempt(p, u"Feil med søket....."_s, [&] { p.gotoBookmark(start); });
    }
}

// Handles F7 and Ctrl-F7 and returns true when the key was used. The modifiers are compared as a
// whole, so Ctrl-Shift-F7 is passed on, and so is Ctrl-F7 when there is no earlier search text.
bool TVareForm::handleKey(QKeyEvent& event)
{
    if (event.key() != Qt::Key_F7)
        return false;
    if (event.modifiers() == Qt::NoModifier) {
        LetKnappClick();
        return true;
    }
    if (event.modifiers() == Qt::ControlModifier && !lastSearchText().isEmpty()) {
        // The next match of the last search text.
        storeAll();
        Table& p = m_module.VareRegister;
        const table::Bookmark start = p.bookmark();
        // Neither quick nor from the start: the text scan goes on from the row after the current
        // one. With the cursor on row 7 it looks from row 8.
        if (!goods::searchProducts(p, {lastSearchText(), false, false})) {
            message(u"Fant ikke det du lette etter!"_s, u"\""_s + lastSearchText() + u"\""_s,
                    u"Prøv nytt søk....."_s);
            tableops::attempt(p, u"Feil med søket....."_s, [&] { p.gotoBookmark(start); });
        }
        return true;
    }
    return false;
}

// Lets the user pick the drawing file, starting in the document folder, and puts the chosen path
// in the second record.
void TVareForm::chooseDrawingFile()
{
    PromptRequest r;
    r.kind = PromptKind::OpenFile;
    r.caption = u"Tegningsfil"_s;
    r.input = settings().readString(u"DokumentBane"_s);
    const PromptAnswer a = prompter().ask(r);
    if (!a.confirmed() || a.input.isEmpty())
        return;
    QLineEdit* e = m_edits.value(u"DBETegningsfil"_s);
    // Asked before the edit is changed, so a record that cannot be edited goes on showing its own
    // file.
    if (!m_details->beginEdit())
        return;
    e->setText(a.input);
    tableops::attempt(m_module.VareTable2, u"Kan ikke redigere denne posten"_s,
                      [&] { m_module.VareTable2.setValue(u"Tegningsfil"_s, a.input); });
    m_details->load();
}

// Lets the user pick the product's folder, starting in the stored one or, when none is stored, in
// the document folder.
void TVareForm::chooseFolder()
{
    QLineEdit* e = m_edits.value(u"DBEMappe"_s);
    const QString stored = e->text();
    // The qualifier is needed: inside the class the plain name means this method and not the free
    // function. With nothing stored and "D:/dok" as document folder, the answer "D:/dok" counts as
    // cancelled.
    const QString chosen =
        tav::chooseFolder(stored.isEmpty() ? settings().readString(u"DokumentBane"_s) : stored);
    // A cancelled chooser hands back where it started: the stored folder stays.
    if (chosen.isEmpty() || chosen == stored ||
        (stored.isEmpty() && chosen == settings().readString(u"DokumentBane"_s)))
        return;
    // Reached with a folder that differs from the stored one, so a cancelled choice does not put
    // the record in edit mode.
    if (!m_details->beginEdit())
        return;
    tableops::attempt(m_module.VareTable2, u"Kan ikke redigere denne posten"_s,
                      [&] { m_module.VareTable2.setValue(u"Mappe"_s, chosen); });
    m_details->load();
}

// Works on the text in the field, so a path that has just been typed can be opened before the
// product is saved.
void TVareForm::openDrawingFile()
{
    m_details->store();
    const QUrl url = goods::drawingFileToOpen(m_edits.value(u"DBETegningsfil"_s)->text());
    // For an empty URL drawingFileToOpen has already told the user the reason.
    if (url.isValid())
        QDesktopServices::openUrl(url);
}

// Does for DBEMappe what openDrawingFile does for the drawing; here productFolderToOpen gives the
// messages.
void TVareForm::openFolder()
{
    m_details->store();
    const QUrl url = goods::productFolderToOpen(m_edits.value(u"DBEMappe"_s)->text());
    if (url.isValid())
        QDesktopServices::openUrl(url);
}

// The card is given the two tables and not the widgets, so typing has to be stored first to come
// along on paper.
void TVareForm::printCard()
{
    storeAll();
    goods::printProductCard(m_module.VareRegister, m_module.VareTable2);
}

// Draws the picture of the second record, or clears the label when there is none.
void TVareForm::showPicture()
{
    Table& d = m_module.VareTable2;
    QPixmap pixmap;
    tableops::attempt(d, u"Kan ikke lese bildet"_s, [&] {
        // An empty table has no record to read, except during an insert, when the new record may
        // already have a picture.
        if (d.isOpen() && (d.isEditing() || !d.isEmpty()))
            pixmap.loadFromData(d.field(u"Bilde"_s).asBytes());
    });
    // A field without data and bytes that Qt cannot read as an image both give a null pixmap.
    if (pixmap.isNull()) {
        m_picture->clear();
        return;
    }
    // Stretching fills the label without keeping the proportions: a picture of 400 x 300 in a
    // label of 200 x 200 is drawn as 200 x 200.
    m_picture->setPixmap(m_stretch->isChecked() ? pixmap.scaled(m_picture->size(), Qt::IgnoreAspectRatio,
                                                                Qt::SmoothTransformation)
                                                : pixmap);
}

// Replaces the record's picture with the image on the clipboard; a double click on the picture
// does the same.
void TVareForm::pastePicture()
{
    const QImage image = QGuiApplication::clipboard()->image();
    // The clipboard is tested first, so pasting without an image does not put the record in edit
    // mode.
    if (image.isNull() || !m_details->beginEdit())
        return;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // PNG keeps the pixels without loss, and loadFromData recognises the format from the bytes
    // when the picture is read again.
    image.save(&buffer, "PNG");
    tableops::attempt(m_module.VareTable2, u"Kan ikke redigere denne posten"_s,
                      [&] { m_module.VareTable2.setValue(u"Bilde"_s, bytes); });
    showPicture();
}

// Reads the stored bytes and not the label, so the copy has its full size even when the view is
// stretched. Without a readable picture the clipboard keeps what it had.
void TVareForm::copyPicture()
{
    QImage image;
    tableops::attempt(m_module.VareTable2, u"Kan ikke lese bildet"_s,
                      [&] { image.loadFromData(m_module.VareTable2.field(u"Bilde"_s).asBytes()); });
    if (!image.isNull())
        QGuiApplication::clipboard()->setImage(image);
}

void TVareForm::cutPicture()
{
    if (!message(u"Vil du klippe ut bilde av denne posten?"_s, QString(), QString(), MessageKind::Question))
        return;
    // Copied before the field is emptied, so the picture can be pasted into this or another
    // product.
    copyPicture();
    if (!m_details->beginEdit())
        return;
    // An empty QVariant removes the value from the field, and showPicture then clears the label.
    tableops::attempt(m_module.VareTable2, u"Kan ikke redigere denne posten"_s,
                      [&] { m_module.VareTable2.setValue(u"Bilde"_s, QVariant()); });
    showPicture();
}

// Both accept and reject end here, so this is the place where pending edits are dealt with before
// the window closes.
void TVareForm::done(int result)
{
    storeAll();
    Table& p = m_module.VareRegister;
    Table& d = m_module.VareTable2;
    // With Accepted no question is asked, since saveAndClose has saved by then. Either table in
    // edit mode is enough to ask.
    if (result != QDialog::Accepted && (p.isEditing() || d.isEditing())) {
        if (askYesNo(u"Data er endret, vil du lagre endringer"_s)) {
            if (!rules::saveProductWithDetails(m_module, m_loadedNumber))
                return; // the dialog stays open with the edits
        } else {
            // The tables belong to the module and not to this window, so dropped edits are
            // cancelled here and not left pending after it has closed.
            tableops::cancelRecord(d);
            tableops::cancelRecord(p);
        }
    }
    TableWindow::done(result);
}

} // namespace tav
