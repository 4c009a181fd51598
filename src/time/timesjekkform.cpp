/*
 * Shows and prints one employee's hours for one month of the working year as a day-by-day sheet.
 * The staff table's cursor picks the employee and the combo box the month; a change of either ends
 * in Panel1Click, which builds m_sheet anew and has showSheet fill the grid from it. The printout
 * reads m_sheet too, so paper and screen show the same figures. FormShow opens the tables and does
 * the first computation.
 */
#include "timesjekkform.h"

#include "core/appstate.h"
#include "data/datafiler.h"
#include "data/rules/monthnames.h"
#include "data/table/tableerror.h"
#include "data/tableoperations.h"
#include "widgets/tablenavigator.h"

#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tav {

using table::Table;

TTimeSjekkForm::TTimeSjekkForm(TDataFiler& module, int month, QWidget* parent)
    : TableWindow(module, module.PersonTable, u"TimeSjekkForm"_s, parent)
{
    setObjectName(u"TimeSjekkForm"_s);
    setWindowTitle(u"Timeliste"_s);
    Table& staff = module.PersonTable;

    m_panel = new QWidget(this);
    m_panel->setObjectName(u"Panel1"_s);
    m_panel->installEventFilter(this);
    auto* row = new QHBoxLayout(m_panel);
    row->setContentsMargins(6, 4, 6, 4);
    auto* navigator = new TableNavigator(staff, TableNavigator::Moves, m_panel);
    navigator->setObjectName(u"DBNavigator1"_s);
    navigator->setAfterMove([this] { Panel1Click(); });
    row->addWidget(navigator);
    m_month = new QComboBox(m_panel);
    m_month->setObjectName(u"mCombo"_s);
    m_month->addItems(rules::monthNames());
    // Month 1 is index 0, so 3 selects index 2; 0 or a number out of range gives -1, no selection,
    // and the placeholder text shows. Panel1Click adds the 1 back.
    m_month->setCurrentIndex(month >= 1 && month <= 12 ? month - 1 : -1);
    m_month->setPlaceholderText(u"Velg måned"_s);
    row->addWidget(m_month);
    m_number = new QLineEdit(m_panel);
    m_number->setObjectName(u"DBEdit1"_s);
    m_number->setReadOnly(true);
    m_number->setFixedWidth(50);
    row->addWidget(m_number);
    m_initials = new QLabel(m_panel);
    m_initials->setObjectName(u"DBText1"_s);
    m_initials->setMinimumWidth(40);
    m_name = new QLabel(m_panel);
    m_name->setObjectName(u"DBText2"_s);
    m_name->setMinimumWidth(160);
    row->addWidget(m_initials);
    row->addWidget(m_name);
    auto* print = new QToolButton(m_panel);
    print->setObjectName(u"SpeedButton1"_s);
    print->setText(u"Utskrift"_s);
    print->setToolTip(u"Skriv ut listen."_s);
    connect(print, &QToolButton::clicked, this, &TTimeSjekkForm::SpeedButton1Click);
    row->addWidget(print);
    row->addStretch();

    // One row fewer than the sheet, whose row 0 is not shown: the grid has its own headings, and
    // sheet row r goes to grid row r - 1.
    m_grid = new QTableWidget(HoursSheet::kRows - 1, HoursSheet::kColumns, this);
    m_grid->setObjectName(u"Grid"_s);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(HoursSheet::kRowHeight + 2);
    QFont font(u"Arial"_s, 8);
    m_grid->setFont(font);
    for (int k = 0; k < HoursSheet::kColumns; ++k)
        m_grid->setColumnWidth(k, m_sheet.columnWidths[k]);
    m_grid->horizontalHeader()->setStretchLastSection(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_panel);
    layout->addWidget(m_grid);
    resize(540, 640);

    // Connected last, so that setting the month above does not start a computation before the grid
    // exists.
    connect(m_month, &QComboBox::currentIndexChanged, this, &TTimeSjekkForm::Panel1Click);
    connect(&staff, &Table::currentChanged, this, &TTimeSjekkForm::employeeChanged);
    showSheet();
}

TTimeSjekkForm::~TTimeSjekkForm() = default;

void TTimeSjekkForm::open(TDataFiler& module, int month, QWidget* parent)
{
    TTimeSjekkForm window(module, month, parent);
    window.showModal();
}

void TTimeSjekkForm::FormShow()
{
    if (!module().PersonTable.isOpen())
        tableops::openTable(module().PersonTable);
    if (!module().TidTable.isOpen())
        tableops::openTable(module().TidTable);
    // The constructor showed an empty sheet, so the employee fields and the first real sheet come
    // from here, after the tables have been opened.
    employeeChanged();
}

bool TTimeSjekkForm::eventFilter(QObject* watched, QEvent* event)
{
    // The event goes on to the base class as well, so a press on the panel recomputes the sheet
    // without being swallowed here.
    if (watched == m_panel && event->type() == QEvent::MouseButtonPress)
        Panel1Click();
    return TableWindow::eventFilter(watched, event);
}

void TTimeSjekkForm::employeeChanged()
{
    Table& staff = module().PersonTable;
    // No current record, as in a closed staff table, blanks the three fields; Panel1Click makes
    // the same test and empties the sheet.
    const bool any = staff.isOpen() && staff.currentRow() >= 0;
    m_number->setText(any ? staff.field(u"NR"_s).asString() : QString());
    m_initials->setText(any ? staff.field(u"INITIALER"_s).asString() : QString());
    m_name->setText(any ? staff.field(u"NAVN"_s).asString() : QString());
    Panel1Click();
}

void TTimeSjekkForm::Panel1Click()
{
    Table& staff = module().PersonTable;
    const int month = m_month->currentIndex() + 1;
    // Clearing first means that no month, no employee or a build that breaks off leaves an empty
    // sheet and not the figures of the previous employee.
    m_sheet = HoursSheet();
    if (month >= 1 && staff.isOpen() && staff.currentRow() >= 0) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        tableops::attempt(module().TidTable, u"Kan ikke lese tabellen"_s, [&] {
            m_sheet = buildHoursSheet(module().TidTable, staff.field(u"INITIALER"_s).asString(),
                                      appState().workingYear.toInt(), month);
        });
        QGuiApplication::restoreOverrideCursor();
    }
    showSheet();
}

void TTimeSjekkForm::showSheet()
{
    QStringList headings{u"dato"_s, u"fra"_s, u"til"_s, u"timer"_s, u"50%"_s, u"100%"_s, u"Merknad"_s};
    m_grid->setHorizontalHeaderLabels(headings);
    for (int r = 1; r < HoursSheet::kRows; ++r) {
        for (int k = 0; k < HoursSheet::kColumns; ++k) {
            auto* item = new QTableWidgetItem(m_sheet.cells[r][k].trimmed());
            if (k >= 3 && k <= 5)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (r == HoursSheet::kSumRow) {
                QFont bold = m_grid->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            // setItem takes ownership and deletes the item it replaces, so the grid can be
            // refilled without removing the old items first.
            m_grid->setItem(r - 1, k, item);
        }
    }
}

void TTimeSjekkForm::SpeedButton1Click()
{
    // Prints the sheet as last computed, without reading the tables again.
    printHoursSheet(m_sheet);
}

} // namespace tav
