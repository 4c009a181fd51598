/*
 * Runs the product register window over the module's VareRegister table, either for browsing or
 * for picking a product with a quantity. Grid, navigator and menus work on that one table, and its
 * currentChanged and viewReset signals keep the unit label in step. A pick goes through choose(),
 * which checks the quantity, commits the open cell, hands the pick to the rules and remembers the
 * product, so that the next FormShow() can return to it. shared() keeps one window alive between
 * uses until releaseShared() drops it.
 */
#include "vareuttakform.h"

#include "core/messages.h"
#include "core/prompter.h"
#include "core/searchtext.h"
#include "core/settings.h"
#include "data/datafiler.h"
#include "data/rules/numberparser.h"
#include "data/table/tableerror.h"
#include "data/tableoperations.h"
#include "goods/goodsprint.h"
#include "goods/htmlcatalogue.h"
#include "goods/pricefiles.h"
#include "goods/productregisters.h"
#include "goods/productsearch.h"
#include "goods/textcorrection.h"
#include "toolbutton.h"
#include "vareform.h"
#include "vareoppsettform.h"
#include "widgets/dialogrunner.h"
#include "widgets/laterwindow.h"
#include "widgets/letform.h"
#include "widgets/tablegrid.h"
#include "widgets/tablenavigator.h"
#include "widgets/windowopeners.h"

#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace tav {

using goods::ProductSelection;
using table::Table;

namespace {

const QString kWindowName = u"VAREREGISTER"_s;

// The product picked last in this run; dropped when it no longer resolves to the same product.
struct RememberedPick
{
    // Tried only while the register named by alias is the open one.
    table::Bookmark bookmark;
    // The Varenr at the time of the pick, compared after the jump because reaching the bookmark
    // does not prove that the same product is still there.
    QString number;
    QString alias;
};
// Kept outside the window, so the last pick survives releaseShared() and is there for the next
// window.
RememberedPick& remembered()
{
    static RememberedPick pick;
    return pick;
}

// Owns the shared window. Statics are destroyed after main() has returned, so the window has to be
// let go through releaseShared() while the application object still exists.
std::unique_ptr<TVareUttakForm>& sharedWindow()
{
    static std::unique_ptr<TVareUttakForm> window;
    return window;
}

// Returns the chosen path, or an empty string when the prompt is not confirmed; the exports take
// empty as "stop here". The start value may be a folder or a full file name.
QString askSavePath(const QString& caption, const QString& start, const QString& filter)
{
    PromptRequest r;
    r.kind = PromptKind::SaveFile;
    r.caption = caption;
    r.input = start;
    r.details.insert(u"filter"_s, filter);
    const PromptAnswer a = prompter().ask(r);
    return a.confirmed() ? a.input : QString();
}

} // namespace

TVareUttakForm::TVareUttakForm(TDataFiler& module, QWidget* parent)
    : TableWindow(module, module.VareRegister, kWindowName, parent), m_module(module)
{
    setObjectName(u"VareUttakForm"_s);
    setWindowTitle(u"Vareregister"_s);
    Table& products = m_module.VareRegister;

    auto* menuBar = new QMenuBar(this);
    buildMenus(menuBar);

    m_grid = new TableGrid(products, this);
    m_grid->setObjectName(u"DBGrid"_s);
    m_grid->setSortableTitles({u"Varenr"_s, u"Tekst"_s, u"SistUt"_s});
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { showProductDialog(); });

    m_status = new QStatusBar(this);
    m_status->setObjectName(u"StatusBar1"_s);
    m_status->setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->addWidget(buildTopBar());
    layout->addWidget(m_grid, 1);
    layout->addWidget(buildPickBar());
    layout->addWidget(m_status);
    resize(820, 560);

    // Connected after the bars are built, because followCurrent() writes to m_unit, which
    // buildPickBar() creates. The two calls below likewise need m_registers and m_pickBar.
    connect(&products, &Table::currentChanged, this, &TVareUttakForm::followCurrent);
    connect(&products, &Table::viewReset, this, &TVareUttakForm::followCurrent);
    fillRegisterList();
    setPickMode(rules::PickMode::Browse);
}

TVareUttakForm::~TVareUttakForm() = default;

// The module counts only when the window is made; later calls return the existing window whatever
// module they pass.
TVareUttakForm& TVareUttakForm::shared(TDataFiler& module)
{
    std::unique_ptr<TVareUttakForm>& w = sharedWindow();
    if (!w)
        w = std::make_unique<TVareUttakForm>(module);
    return *w;
}

// References obtained from shared() are dead after this; the next call to shared() builds a new
// window.
void TVareUttakForm::releaseShared()
{
    sharedWindow().reset();
}

// Runs the shared window modally and tells whether a product was picked. The pick itself has been
// carried out by choose() before the window closes, so the caller gets only the outcome.
bool TVareUttakForm::PickProduct(TDataFiler& module, rules::PickMode mode, bool release, QWidget*)
{
    TVareUttakForm& window = shared(module);
    window.setPickMode(mode);
    // Browsing never counts as a pick, even if the window ends as accepted.
    const bool picked = window.showModal() == QDialog::Accepted && mode != rules::PickMode::Browse;
    // Comes after the last use of window, which refers to the object destroyed here.
    if (release)
        releaseShared();
    return picked;
}

// The bar must really be a QMenuBar, since the cast is not checked.
void TVareUttakForm::buildMenus(QWidget* bar)
{
    auto* menus = static_cast<QMenuBar*>(bar);
    QMenu* fil = menus->addMenu(u"&Fil"_s);
    QMenu* print = fil->addMenu(u"&Utskrift"_s);
    print->addAction(u"Varelager med kostpris"_s, this, [this] { printStock(false); });
    print->addAction(u"Varelager plukkliste"_s, this, [this] { printStock(true); });
    QMenu* exports = fil->addMenu(u"Eksporter"_s);
    exports->addAction(u"XML utpris"_s, this, &TVareUttakForm::exportXml);
    exports->addAction(u"Prisliste for regneark, csv"_s, this, [this] { exportCsv(false); });
    exports->addAction(u"Lagerliste for regneark, csv"_s, this, [this] { exportCsv(true); });
    fil->addSeparator();
    fil->addAction(u"&Avslutt"_s, this, &QDialog::reject);

    QMenu* edit = menus->addMenu(u"&Rediger"_s);
    edit->addAction(u"&Varedata"_s, this, &TVareUttakForm::showProductDialog);
    edit->addAction(u"Oppdater HTML"_s, this, [this] {
        goods::writeProductPage(m_module.VareRegister, settings().folder(u"export\\html\\varer"_s));
    });

    QMenu* view = menus->addMenu(u"&Vis"_s);
    QMenu* selections = view->addMenu(u"&Utvalg"_s);
    // An action group is exclusive by default, so ticking one selection clears the one before.
    auto* group = new QActionGroup(this);
    const std::pair<ProductSelection, QString> items[] = {
        {ProductSelection::All, u"&Alle varer"_s},
        {ProductSelection::InStock, u"&Varer på lager"_s},
        {ProductSelection::BelowMinimum, u"Varer under &minimum"_s},
        {ProductSelection::NotInStock, u"Varer &IKKE på lager"_s},
        {ProductSelection::TakenToday, u"Vare som er tatt ut i dag"_s},
        {ProductSelection::TakenLastWeek, u"Varer som er tatt ut siste uke"_s},
        {ProductSelection::TakenLastThreeMonths, u"Varer som er tatt ut siste 3 måneder"_s},
        {ProductSelection::NotTakenLastThreeMonths, u"Varer som IKKE er tatt ut de siste 3 måneder"_s},
    };
    for (const auto& [selection, text] : items) {
        // The selection is copied into the lambda, which runs long after the loop variable is
        // gone.
        QAction* a = selections->addAction(text, this, [this, s = selection] { select(s); });
        a->setCheckable(true);
        group->addAction(a);
        m_selections.insert(int(selection), a);
    }
    // setChecked() does not emit triggered, so this only sets the mark and does not run select()
    // while the window is being built.
    m_selections.value(int(ProductSelection::All))->setChecked(true);

    QMenu* options = menus->addMenu(u"&Muligheter"_s);
    options->addAction(u"Korriger feil tegn i varetekst"_s, this, &TVareUttakForm::correctTexts);
    options->addAction(u"O&ppsett flere vareregistere"_s, this, &TVareUttakForm::setupRegisters);
    options->addAction(u"Lag HTML vareliste for denne database"_s, this, [this] { exportCatalogue(false); });
    options->addAction(u"Lag HTML index for alle databaser"_s, this, [this] { exportCatalogue(true); });
    options->addAction(u"Brukeroppsett"_s, this,
                       [this] { openWindow(windowOpeners().settingsDialog, this); });
}

QWidget* TVareUttakForm::buildTopBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(u"TopPanel"_s);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    Table& products = m_module.VareRegister;

    QToolButton* picture = goodsToolButton(bar, u"Image1"_s, u"Varer"_s, u"Tabell"_s);
    auto* popup = new QMenu(picture);
    // These lambdas outlive the function. The captured reference names the module's own table, so
    // it stays valid as long as the module does.
    popup->addAction(u"Info"_s, this, [&products] { tableops::showTableInformation(products); });
    popup->addAction(u"Frisk opp"_s, this, [&products] { tableops::reopenTable(products); });
    popup->addAction(u"Koble til database"_s, this,
                     [&products] { tableops::connectTableToDatabase(products); });
    QMenu* tools = popup->addMenu(u"&Verktøy"_s);
    tools->addAction(u"Lukk tabell og vent ..."_s, this, [&products] { tableops::closeUntilOk(products); });
    tools->addAction(u"Tøm hele tabellen"_s, this, [&products] { tableops::emptyTable(products); });
    popup->addAction(u"O&ppsett flere vareregistere"_s, this, &TVareUttakForm::setupRegisters);
    picture->setMenu(popup);
    picture->setPopupMode(QToolButton::InstantPopup);
    row->addWidget(picture);

    QToolButton* find = goodsToolButton(bar, u"LetKnapp"_s, u"Let"_s, u"Let etter vare (F7)"_s);
    connect(find, &QToolButton::clicked, this, &TVareUttakForm::search);
    row->addWidget(find);
    QToolButton* print = goodsToolButton(bar, u"SpeedButton1"_s, u"Skriv ut"_s, u"Varelager med kostpris"_s);
    connect(print, &QToolButton::clicked, this, [this] { printStock(false); });
    row->addWidget(print);
    QToolButton* calculator = goodsToolButton(bar, u"KalkisKnapp"_s, u"Kalkulator"_s, u"Kalkulator"_s);
    connect(calculator, &QToolButton::clicked, this,
            [this] { openWindow(windowOpeners().calculator, this); });
    row->addWidget(calculator);

    auto* navigator = new TableNavigator(products, TableNavigator::All, bar);
    navigator->setObjectName(u"DBNavigator1"_s);
    // Puts a half-typed cell into the record before the navigator acts; otherwise the move or save
    // would run without that value.
    navigator->setBeforeAction([this] { m_grid->commitCell(); });
    row->addWidget(navigator);
    row->addStretch();
    row->addWidget(new QLabel(u"Vareregister:"_s, bar));
    m_registers = new QComboBox(bar);
    m_registers->setObjectName(u"VareBaseCombo"_s);
    m_registers->setMinimumWidth(160);
    // activated comes from the user's choice in the list, not from setCurrentIndex(), so refilling
    // the list does not switch registers.
    connect(m_registers, &QComboBox::activated, this, &TVareUttakForm::chooseRegister);
    row->addWidget(m_registers);
    return bar;
}

QWidget* TVareUttakForm::buildPickBar()
{
    m_pickBar = new QWidget(this);
    m_pickBar->setObjectName(u"HentPanel"_s);
    auto* row = new QHBoxLayout(m_pickBar);
    row->setContentsMargins(0, 4, 0, 4);
    auto* label = new QLabel(u"Hent:"_s, m_pickBar);
    m_quantity = new QLineEdit(u"1"_s, m_pickBar);
    m_quantity->setObjectName(u"Antall"_s);
    m_quantity->setMaximumWidth(90);
    label->setBuddy(m_quantity);
    m_unit = new QLabel(m_pickBar);
    m_unit->setObjectName(u"EnhetLabel"_s);
    m_unit->setMinimumWidth(40);
    auto* choose = new QPushButton(u"V&elg"_s, m_pickBar);
    choose->setObjectName(u"VelgKnapp"_s);
    choose->setDefault(true);
    // Closes only when choose() succeeds; after a bad quantity or a refused pick the window stays
    // open for another try.
    connect(choose, &QPushButton::clicked, this, [this] {
        if (this->choose())
            accept();
    });
    connect(m_quantity, &QLineEdit::returnPressed, choose, &QPushButton::click);
    auto* cancel = new QPushButton(u"&Avbryt"_s, m_pickBar);
    cancel->setObjectName(u"AvbrytKnapp"_s);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(label);
    row->addWidget(m_quantity);
    row->addWidget(m_unit);
    row->addStretch();
    row->addWidget(choose);
    row->addWidget(cancel);
    return m_pickBar;
}

// The mode is handed on to the rules by choose(). Hiding the bar also changes the keyboard:
// handleKey() moves Enter to the quantity only while the bar is visible.
void TVareUttakForm::setPickMode(rules::PickMode mode)
{
    m_mode = mode;
    m_pickBar->setVisible(mode != rules::PickMode::Browse);
}

// Prepares the window for each showing, since the shared instance still holds the state of its
// last use. It opens the table if needed, tries to return to the last pick and resets the quantity
// to 1.
void TVareUttakForm::FormShow()
{
    Table& products = m_module.VareRegister;
    if (!products.isOpen())
        tableops::openTable(products);
    RememberedPick& last = remembered();
    // Opening may have failed, so the table is tested again. If it is still closed, the remembered
    // pick is kept for a later showing.
    if (last.bookmark.isValid() && products.isOpen()) {
        bool found = false;
        if (last.alias == products.databaseName()) {
            tableops::attempt(products, u"Kan ikke lese tabellen"_s, [&] {
                // Both tests must hold: if the pick was 1001 and the bookmark now leads to 1002,
                // found stays false and the pick is forgotten. A pick from another register is
                // forgotten without trying the bookmark.
                found = products.gotoBookmark(last.bookmark) &&
                        products.field(u"Varenr"_s).asString() == last.number;
            });
        }
        if (!found)
            last = RememberedPick();
    }
    m_quantity->setText(u"1"_s);
    followCurrent();
    m_grid->setFocus();
}

// accept() and reject() both end here, so a cell being edited is committed on Avbryt as well as on
// Velg.
void TVareUttakForm::done(int result)
{
    m_grid->commitCell();
    TableWindow::done(result);
}

// Returns true for the keys it has dealt with: plain F7 and, in the grid, Enter.
bool TVareUttakForm::handleKey(QKeyEvent& event)
{
    if (event.key() == Qt::Key_F7 && event.modifiers() == Qt::NoModifier) {
        search();
        return true;
    }
    // While a cell is being edited, Enter is left to the editor. Otherwise Ctrl+Enter opens the
    // product dialog and Enter alone goes to the quantity; when browsing, Enter is taken without
    // effect. Control is tested as a bit because the keypad's Enter carries a modifier of its own.
    if (m_grid->hasFocus() && !m_grid->isEditingCell() &&
        (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)) {
        if (event.modifiers() & Qt::ControlModifier)
            showProductDialog();
        else if (m_pickBar->isVisible())
            m_quantity->setFocus();
        return true;
    }
    return false;
}

// Shows the current product's unit beside the quantity, and clears it when the table is closed or
// empty so that no unit from an earlier product remains.
void TVareUttakForm::followCurrent()
{
    Table& products = m_module.VareRegister;
    tableops::attempt(products, u"Kan ikke lese tabellen"_s, [&] {
        m_unit->setText(products.isOpen() && !products.isEmpty() ? products.field(u"Enhet"_s).asString()
                                                                 : QString());
    });
}

// Carries out the pick for the current product and returns false if nothing was picked. The
// quantity is checked first, so parseNumber() only sees text that quantityProblem() has passed.
bool TVareUttakForm::choose()
{
    const QString typed = m_quantity->text();
    const QString problem = rules::quantityProblem(typed);
    if (!problem.isEmpty()) {
        message(problem, QString(), QString(), MessageKind::Error);
        m_quantity->setFocus();
        return false;
    }
    m_grid->commitCell();
    Table& products = m_module.VareRegister;
    // Captured before pickProduct() runs, so the product remembered is the one current at the
    // moment of choice, wherever the pick leaves the table.
    const rules::PickedProduct picked = rules::capturePickedProduct(products);
    if (!rules::pickProduct(m_module, m_mode, rules::parseNumber(typed)))
        return false;
    // Reached only after a successful pick; a refused one leaves the earlier memory in place.
    remembered() = {picked.bookmark, picked.varenr, products.databaseName()};
    return true;
}

void TVareUttakForm::fillRegisterList()
{
    // Clearing and filling change the combo's index, and the flag makes chooseRegister() ignore
    // calls in the meantime.
    m_filling = true;
    m_registers->clear();
    const QStringList registers = goods::registerList();
    m_registers->addItems(registers);
    m_registers->setCurrentIndex(goods::registerInUse(registers, m_module.VareRegister));
    m_filling = false;
}

void TVareUttakForm::chooseRegister(int row)
{
    if (m_filling || row < 0)
        return;
    // The row is looked up in a fresh registerList(), so it must have the same order as when the
    // combo was filled. A row past the end gives an empty alias and is ignored, as is the register
    // already open.
    const QString alias = goods::registerList().value(row);
    if (alias.isEmpty() || alias == m_module.VareRegister.databaseName())
        return;
    // The bookmark belongs to the register being left, so it is dropped before the switch.
    remembered() = RememberedPick();
    goods::switchRegister(m_module, alias);
    // Refilled from the table's state, so the combo shows what registerInUse() finds after the
    // switch and not merely what was clicked.
    fillRegisterList();
    followCurrent();
}

// Turns a selection into a table filter. The date is read at each choice, so the selections by
// day, week or months count from the day they are chosen. An empty filter text means all products,
// and filtering is then switched off instead.
void TVareUttakForm::select(ProductSelection selection)
{
    Table& products = m_module.VareRegister;
    const QString filter = goods::productSelectionFilter(selection, QDate::currentDate());
    bool applied = false;
    if (filter.isEmpty())
        applied =
            tableops::attempt(products, u"Ingenting å filtrere"_s, [&] { products.setFiltered(false); });
    else
        applied = tableops::filterTable(products, filter);
    // A click has already ticked its item, but a call from code has not, so the mark is set here
    // once the filter has taken.
    if (QAction* a = m_selections.value(int(selection)); a && applied)
        a->setChecked(true);
}

void TVareUttakForm::search()
{
    // The quick search switch lies outside this window, so the window's own value is lent to it
    // before the dialog and read back after. Reading it before the Avbryt test keeps a changed
    // switch even when the search is cancelled.
    setQuickSearchSwitch(m_quickSearch);
    const TLetForm::Result result = TLetForm::ask(this);
    m_quickSearch = quickSearchSwitch();
    if (result == TLetForm::Avbryt)
        return;
    // Override cursors are stacked, so each one set needs its own restore.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    goods::searchProducts(m_module.VareRegister,
                          {lastSearchText(), m_quickSearch, result == TLetForm::FinnForste});
    QApplication::restoreOverrideCursor();
}

void TVareUttakForm::showProductDialog()
{
    m_grid->commitCell();
    // The dialog works on the same current record, so pending changes are saved first; if that
    // fails, the dialog is not opened.
    if (!tableops::saveRecord(m_module.VareRegister))
        return;
    TVareForm dialog(m_module, this);
    runDialog(dialog);
}

void TVareUttakForm::correctTexts()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    goods::correctProductTexts(m_module.VareRegister, [this](int changed, int seen) {
        m_status->showMessage(goods::correctionStatus(changed, seen));
        // The correction runs without returning to the event loop, so the count is painted at once
        // instead of waiting until the work is over.
        m_status->repaint();
    });
    QApplication::restoreOverrideCursor();
}

// Cancelling leaves the stored setup as it was. After saving, the combo is refilled because the
// aliases may have changed.
void TVareUttakForm::setupRegisters()
{
    TVareOppsettForm dialog(goods::registerKeys(), this);
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    goods::saveRegisterSetup(m_module, dialog.rows());
    fillRegisterList();
}

// Returns a callback that an export calls with rows done and total, and that answers false once
// Avbryt is pressed. The callback shares ownership of the dialog, which therefore lives until the
// last copy of the callback is gone.
goods::ExportProgress TVareUttakForm::progressWindow(const QString& caption)
{
    auto dialog = std::make_shared<QProgressDialog>(caption, u"Avbryt"_s, 0, 100, this);
    dialog->setWindowTitle(u"Vareregister"_s);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setMinimumDuration(500);
    return [dialog](int done, int total) {
        // A maximum of 0 would turn the bar into a busy indicator, so it is at least 1, and the
        // value is held within it: done 7 of 5 shows 5, and done 3 of 0 shows 1 of 1.
        dialog->setMaximum(qMax(1, total));
        dialog->setValue(qMin(done, qMax(1, total)));
        // Lets the click on Avbryt and the repainting through while the export keeps the thread
        // busy.
        QCoreApplication::processEvents();
        return !dialog->wasCanceled();
    };
}

void TVareUttakForm::exportXml()
{
    const QString path =
        askSavePath(u"XML utpris"_s, settings().folder(u"xml"_s), u"XML-filer (*.xml);;Alle filer (*)"_s);
    if (path.isEmpty())
        return;
    goods::writeXmlPriceFile(m_module.VareRegister, goods::productWeights(m_module.VareTable2), path,
                             progressWindow(u"Skriver XML-fil ....."_s));
}

void TVareUttakForm::exportCsv(bool stockList)
{
    // The file name is joined straight onto the folder text, so folder() has to end it with a
    // separator.
    const QString start = settings().folder(u"export"_s) + (stockList ? u"varelager.csv"_s : u"varer.csv"_s);
    const QString path =
        askSavePath(stockList ? u"Lagerliste for regneark, csv"_s : u"Prisliste for regneark, csv"_s, start,
                    u"CSV-filer (*.csv);;Alle filer (*)"_s);
    if (path.isEmpty())
        return;
    const goods::ExportProgress progress = progressWindow(u"Skriver CSV-fil ....."_s);
    if (stockList)
        goods::writeStockListCsv(m_module.VareRegister, path, progress);
    else
        goods::writePriceListCsv(m_module.VareRegister, path, progress);
}

// Writes without asking for a path. The index is built from all register keys, the product list
// from the open register alone, and both go to the folder that "Oppdater HTML" uses.
void TVareUttakForm::exportCatalogue(bool index)
{
    const QString folder = settings().folder(u"export\\html\\varer"_s);
    const goods::ExportProgress progress = progressWindow(u"Lager HTML vareliste ....."_s);
    if (index)
        goods::writeCatalogueIndex(m_module.VareRegister, goods::registerKeys(), folder, progress);
    else
        goods::writeRegisterCatalogue(m_module.VareRegister, folder, progress);
}

void TVareUttakForm::printStock(bool pickingList)
{
    goods::printStockList(m_module.VareRegister, pickingList);
}

// The text correctTexts() last put in the status bar, or an empty string when no message is
// showing.
QString TVareUttakForm::statusText() const
{
    return m_status->currentMessage();
}

} // namespace tav
