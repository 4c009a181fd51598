/*
 * Computes the pay basis of one employee for one month, shows it as a drawn sheet and sends it to
 * print. Showing the window, a new current row in the staff table, another month and the year
 * dialog all end in ScanTabell, which rebuilds m_sheet from the hours and kilometre tables and
 * asks the drawing to repaint. The drawing reads that same m_sheet by reference, so there is no
 * second copy to keep in step. The year is shared through appState, while the month comes from the
 * combo box. Printing for all employees builds its own list of sheets and leaves m_sheet alone.
 */
#include "betaling.h"

#include "payprint.h"
#include "timesjekkform.h"

#include "core/appstate.h"
#include "data/datafiler.h"
#include "data/rules/monthnames.h"
#include "data/table/tableerror.h"
#include "data/tableoperations.h"
#include "print/paintertarget.h"
#include "widgets/aarform.h"
#include "widgets/tablenavigator.h"

#include <QComboBox>
#include <QDate>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tav {

using table::Table;

namespace {

const QString kWindowName = u"LønnsVindu"_s;

// The sheet drawn at window pixels through the print engine's canvas, as on paper.
class PaySheetView final : public QWidget
{
public:
    PaySheetView(const PaySheet& sheet, QWidget* parent) : QWidget(parent), m_sheet(sheet)
    {
        setObjectName(u"PaySheet"_s);
        const PaySheetLayout layout;
        setMinimumSize(layout.X[9] + 20, layout.Y[11] + 20);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The layout is scaled by the screen's logical resolution: 96 dpi gives a factor of 1.0,
        // 120 dpi gives 1.25.
        PainterTarget canvas(painter, PageGeometry{logicalDpiY(), size()});
        // Window pixels are the layout's pixels at the screen's own resolution.
        drawPaySheet(canvas, PaySheetLayout().scaled(logicalDpiY() / 96.0), m_sheet,
                     rules::PaySettings::fromSettings());
    }

private:
    // Refers to the sheet owned by the window, which must outlive every repaint; a change to it
    // shows only after update() is called on this widget.
    const PaySheet& m_sheet;
};

// The size toggle: a yellow square with a diagonal cross. A press makes the window large; a release
// over the square makes it small again, showing only the top panel.
class SizeToggle final : public QWidget
{
public:
    explicit SizeToggle(QWidget* parent) : QWidget(parent)
    {
        setObjectName(u"Shape1"_s);
        setFixedSize(41, 41);
        setToolTip(u"Stor eller liten visning"_s);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect().adjusted(0, 0, -1, -1), Qt::yellow);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.drawLine(rect().topLeft(), rect().bottomRight());
        p.drawLine(rect().topRight(), rect().bottomLeft());
    }
    // A click on the small window first enlarges it. If that moves the square from under the
    // pointer, the release falls outside and the window stays large; on a window already large the
    // square stays put, so the release shrinks it.
    void mousePressEvent(QMouseEvent*) override { window()->setGeometry(1, 1, 767, 486); }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (rect().contains(e->position().toPoint()))
            window()->setGeometry(1, 1, 592, 83);
    }
};

QLineEdit* greyEdit(QWidget* parent, const QString& name, int width)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFrame(false);
    e->setFixedWidth(width);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, QColor(0xe0, 0xe0, 0xe0));
    e->setPalette(p);
    return e;
}

int workingYear()
{
    // The working year is kept as text; toInt gives 0 when the text is not a number.
    return appState().workingYear.toInt();
}

// Holds the wait cursor for one scope, so it is also restored when a table read leaves the scope
// by an exception. Qt stacks override cursors, so each set needs exactly one restore.
class WaitCursor
{
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

TBetaling::TBetaling(TDataFiler& module, QWidget* parent)
    : TableWindow(module, module.PersonTable, kWindowName, parent)
{
    setObjectName(u"Betaling"_s);
    setWindowTitle(u"Grunnlag for lønnsberegning"_s);
    Table& staff = module.PersonTable;

    auto* top = new QWidget(this);
    top->setObjectName(u"Panel1"_s);
    top->setFixedHeight(57);
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(6, 4, 6, 4);

    m_month = new QComboBox(top);
    m_month->setObjectName(u"mCombo"_s);
    m_month->addItems(rules::monthNames());
    const int today = QDate::currentDate().month();
    // The combo index counts from 0 and months from 1, so July (7) selects index 6; ScanTabell
    // adds the 1 back.
    m_month->setCurrentIndex(today >= 1 && today <= 12 ? today - 1 : 0);
    row->addWidget(m_month);

    auto* navigator = new TableNavigator(staff, TableNavigator::Moves, top);
    navigator->setObjectName(u"DBNavigator1"_s);
    row->addWidget(navigator);

    m_number = greyEdit(top, u"DBEdit3"_s, 50);
    m_initials = greyEdit(top, u"DBEdit1"_s, 50);
    m_name = greyEdit(top, u"DBEdit2"_s, 170);
    for (QLineEdit* e : {m_number, m_initials, m_name})
        row->addWidget(e);

    m_year = new QToolButton(top);
    m_year->setObjectName(u"AarKnapp"_s);
    m_year->setToolTip(u"Forandre årstall"_s);
    m_year->setMinimumWidth(56);
    connect(m_year, &QToolButton::clicked, this, &TBetaling::AarKnappClick);
    row->addWidget(m_year);

    auto* sheetButton = new QToolButton(top);
    sheetButton->setObjectName(u"SpeedButton1"_s);
    sheetButton->setText(u"Timeliste"_s);
    sheetButton->setToolTip(u"Timeliste for ansatt"_s);
    connect(sheetButton, &QToolButton::clicked, this, &TBetaling::SpeedButton1Click);
    row->addWidget(sheetButton);

    auto* one = new QToolButton(top);
    one->setObjectName(u"PrintEn"_s);
    one->setText(u"Utskrift &en"_s);
    connect(one, &QToolButton::clicked, this, &TBetaling::PrintEnClick);
    auto* all = new QToolButton(top);
    all->setObjectName(u"PrintAlle"_s);
    all->setText(u"&Utskrift alle"_s);
    connect(all, &QToolButton::clicked, this, &TBetaling::PrintAlleClick);
    row->addWidget(one);
    row->addWidget(all);
    row->addStretch();
    row->addWidget(new SizeToggle(top));

    m_drawing = new PaySheetView(m_sheet, this);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(u"ScrollBox1"_s);
    scroll->setWidget(m_drawing);
    // The scroll area stretches the drawing to fill the viewport but not below its minimum size;
    // in a smaller window scroll bars appear instead.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    layout->addWidget(scroll);
    resize(800, 600);

    // Connected last, so that filling the combo and preselecting the month above does not start
    // ScanTabell before m_drawing exists.
    connect(m_month, &QComboBox::currentIndexChanged, this, &TBetaling::ScanTabell);
    // The window follows the staff table rather than the navigator, so a row change made anywhere
    // else in the program updates the figures too.
    connect(&staff, &Table::currentChanged, this, &TBetaling::employeeChanged);
    connect(&staff, &Table::viewReset, this, &TBetaling::employeeChanged);
}

TBetaling::~TBetaling() = default;

void TBetaling::open(TDataFiler& module, QWidget* parent)
{
    // The wait cursor covers only the construction and is taken off before the modal window
    // accepts input. The window lives on the stack, so it is destroyed when showModal returns.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    TBetaling window(module, parent);
    QGuiApplication::restoreOverrideCursor();
    window.showModal();
}

void TBetaling::FormShow()
{
    // All three tables must be open before employeeChanged reads them; those already open are left
    // as they are.
    if (!module().PersonTable.isOpen())
        tableops::openTable(module().PersonTable);
    for (Table* t : {&module().TidTable, &module().KmTable})
        if (!t->isOpen())
            tableops::openTable(*t);
    m_year->setText(appState().workingYear);
    employeeChanged();
}

void TBetaling::employeeChanged()
{
    Table& staff = module().PersonTable;
    // With a closed table or no current row the three fields are emptied, and ScanTabell then
    // leaves an empty sheet.
    const bool any = staff.isOpen() && staff.currentRow() >= 0;
    m_number->setText(any ? staff.field(u"NR"_s).asString() : QString());
    m_initials->setText(any ? staff.field(u"INITIALER"_s).asString() : QString());
    m_name->setText(any ? staff.field(u"NAVN"_s).asString() : QString());
    ScanTabell();
}

void TBetaling::ScanTabell()
{
    Table& staff = module().PersonTable;
    // Starting from a fresh sheet keeps the previous employee's figures from staying on screen
    // when there is no current row or the read fails.
    m_sheet = PaySheet();
    m_sheet.month = m_month->currentIndex() + 1;
    m_sheet.year = workingYear();
    if (staff.isOpen() && staff.currentRow() >= 0) {
        WaitCursor wait;
        m_sheet.employee = rules::Employee::fromRecord(staff);
        // The basis is assigned only once computePayBasis has returned, so an exception on the way
        // leaves it at its initial value, not half filled.
        tableops::attempt(module().TidTable, u"Kan ikke lese tabellen"_s, [&] {
            m_sheet.basis =
                rules::computePayBasis(module().TidTable, module().KmTable, m_sheet.employee, m_sheet.year,
                                       m_sheet.month, rules::PaySettings::fromSettings());
        });
    }
    // Runs in every case, so an emptied sheet is repainted as well.
    m_drawing->update();
}

void TBetaling::AarKnappClick()
{
    TAarForm::chooseWorkingYear(this);
    // The dialog's choice is picked up from appState, and the figures are recomputed even if the
    // year stayed the same.
    m_year->setText(appState().workingYear);
    ScanTabell();
}

void TBetaling::SpeedButton1Click()
{
    TTimeSjekkForm::open(module(), m_month->currentIndex() + 1, this);
}

void TBetaling::PrintEnClick()
{
    // Recomputes first, so that hours changed since the last scan are on the paper as well as on
    // the screen.
    ScanTabell();
    printPaySheet(m_sheet, rules::PaySettings::fromSettings());
}

void TBetaling::PrintAlleClick()
{
    // Read once, so that every sheet and the printout use the same settings.
    const rules::PaySettings settings = rules::PaySettings::fromSettings();
    std::vector<PaySheet> sheets;
    const bool read = tableops::attempt(module().TidTable, u"Kan ikke lese tabellen"_s, [&] {
        WaitCursor wait;
        // Takes the month from the last ScanTabell, which runs on each change of the combo, so it
        // matches the month shown.
        sheets = allPaySheets(module().TidTable, module().KmTable, module().PersonTable, workingYear(),
                              m_sheet.month, settings);
    });
    // Nothing is printed unless the whole read succeeded; the wait cursor is already gone by then,
    // as it ended with the lambda.
    if (read)
        printPaySheets(sheets, settings, m_sheet.month, workingYear());
}

} // namespace tav
