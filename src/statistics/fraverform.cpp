/*
 * Shows the absence figures of a period in a modal window as grid, chart and printout. The
 * constructor detaches the table's controls and notes its filter; Scanfraver then reads the table
 * and refills grid and chart, and runs again on a new period, a new year or a later activation.
 * The printout reuses what the last scan left in m_cells and the chart. giveTableBack undoes the
 * changes to the table, from done or at the latest from the destructor.
 */
#include "fraverform.h"

#include "chartdata.h"
#include "core/appstate.h"
#include "core/messages.h"
#include "core/waitcursor.h"
#include "data/datafiler.h"
#include "data/rules/monthnames.h"
#include "data/table/detachedcontrols.h"
#include "data/table/tableerror.h"
#include "data/tableoperations.h"
#include "statisticschart.h"
#include "statisticsprint.h"
#include "widgets/aarform.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;

namespace tav {

namespace {

const QString kWindowName = u"FraverForm"_s;
constexpr int kColumnWidths[] = {181, 56, 49};
constexpr int kRowHeight = 20;

} // namespace

// The filter and its on/off state are noted here, before Scanfraver can switch the filter off, so
// that giveTableBack has something to compare with.
TFraverForm::TFraverForm(TDataFiler& module, QWidget* parent)
    : TableWindow(module, module.TidTable, kWindowName, parent), m_module(module),
      m_detached(std::make_unique<table::DetachedControls>(module.TidTable)),
      m_wasFiltered(module.TidTable.isFiltered()), m_oldFilter(module.TidTable.filter())
{
    setObjectName(u"TFraverForm"_s);
    setWindowTitle(u"Fravær statistikk"_s);

    m_period = new QComboBox(this);
    m_period->setObjectName(u"ComboBox"_s);
    // The index in this list doubles as the month number for scanAbsence: the whole year has to
    // stay at 0, with the months following in calendar order.
    m_period->addItem(absencePeriodText(0));
    m_period->addItems(rules::monthNames());
    m_period->setMaxVisibleItems(13);
    auto* periodLabel = new QLabel(u"&Periode"_s, this);
    periodLabel->setBuddy(m_period);
    // The activated signal comes from the user's choice and not from an index set in code, so
    // filling the list starts no scan.
    connect(m_period, &QComboBox::activated, this, &TFraverForm::Scanfraver);
    m_year = new QToolButton(this);
    m_year->setObjectName(u"SpeedButton2"_s);
    m_year->setToolTip(u"Velg år"_s);
    connect(m_year, &QToolButton::clicked, this, &TFraverForm::SpeedButton2Click);
    auto* print = new QPushButton(u"&Utskrift"_s, this);
    print->setObjectName(u"SpeedButton3"_s);
    connect(print, &QPushButton::clicked, this, &TFraverForm::SpeedButton3Click);
    auto* close = new QPushButton(u"&Lukk"_s, this);
    close->setObjectName(u"LukkKnapp"_s);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    m_grid = new QTableWidget(int(m_cells.size()), 3, this);
    m_grid->setObjectName(u"Grid"_s);
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setFocusPolicy(Qt::NoFocus);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    int width = 2 * m_grid->frameWidth();
    for (int c = 0; c < 3; ++c) {
        m_grid->setColumnWidth(c, kColumnWidths[c]);
        width += kColumnWidths[c];
    }
    for (int r = 0; r < m_grid->rowCount(); ++r)
        m_grid->setRowHeight(r, kRowHeight);
    // The scroll bars are off, so the size has to hold the whole grid: the columns make 181 + 56 +
    // 49 = 286 and the 14 rows 280, plus the frame.
    m_grid->setFixedSize(width, kRowHeight * m_grid->rowCount() + 2 * m_grid->frameWidth());
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        for (int c = 0; c < 3; ++c) {
            // The items are made once, for the whole grid; Scanfraver writes into them without
            // checking for null.
            auto* item = new QTableWidgetItem;
            if (c > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The heading row and the sums stand out as the printout underlines them.
            if (r == 0 || r >= 11) {
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
            }
            if (r == 0)
                item->setBackground(palette().button());
            m_grid->setItem(r, c, item);
        }
    }

    m_chart = new StatisticsChart(this);
    m_chart->setObjectName(u"FravarDiagram"_s);

    auto* top = new QHBoxLayout;
    top->addWidget(periodLabel);
    top->addWidget(m_period);
    top->addWidget(m_year);
    top->addStretch();
    top->addWidget(print);
    top->addWidget(close);
    auto* figures = new QHBoxLayout;
    figures->addWidget(m_grid, 0, Qt::AlignTop);
    figures->addWidget(m_chart, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(figures, 1);
    resize(900, 400);
}

TFraverForm::~TFraverForm()
{
    // Covers a window destroyed without passing through done; after done this call finds nothing
    // left to do.
    giveTableBack();
}

void TFraverForm::changeEvent(QEvent* event)
{
    TableWindow::changeEvent(event);
    // The flag is tested last, so that losing activation or an event before the first show does
    // not use it up. If it was set, this activation clears it and keeps the figures; the next one
    // scans again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isFirstShowDone() &&
        !std::exchange(m_figuresAwaitActivation, false))
        Scanfraver();
}

void TFraverForm::Scanfraver()
{
    table::Table& t = m_module.TidTable;
    m_year->setText(appState().workingYear);
    // Asked once per opening: the question's own closing activates the window again.
    if (!m_filterAsked && t.isOpen() && t.isFiltered() && !t.filter().isEmpty()) {
        m_filterAsked = true;
        if (askYesNo(u"Filter i tabellen er på, vil du slå det av ?"_s))
            tableops::attempt(t, u"Kan ikke slå av filteret"_s, [&] { t.setFiltered(false); });
    }
    const int month = m_period->currentIndex();
    // Starts at zero, and scanAbsence assigns it only on success, so a closed table or a failed
    // read gives zero hours and empty percentages instead of the previous period's figures.
    AbsenceFigures figures;
    {
        // The block ends the wait cursor before the grid and chart are filled.
        const WaitCursor wait;
        tableops::attempt(t, u"Kan ikke summere fraværet"_s, [&] {
            if (t.isOpen())
                figures = scanAbsence(t, appState().workingYear.toInt(), month);
        });
    }
    m_cells = absenceGrid(figures);
    for (int r = 0; r < int(m_cells.size()); ++r)
        for (int c = 0; c < 3; ++c)
            m_grid->item(r, c)->setText(m_cells[size_t(r)][size_t(c)]);
    // The whole year adds no period text: "Fravær 2024", whereas a month puts its name before the
    // year.
    m_chart->setData(absenceChart(figures, u"Fravær "_s +
                                               (month == 0 ? QString() : absencePeriodText(month) + u' ') +
                                               appState().workingYear));
    // Read last, since the filter question above may have changed which window is active.
    m_figuresAwaitActivation = !isActiveWindow();
}

void TFraverForm::SpeedButton2Click()
{
    // The new year needs no passing on: Scanfraver takes it from appState. A cancelled choice
    // leaves the figures as they are.
    if (TAarForm::chooseWorkingYear(this))
        Scanfraver();
}

void TFraverForm::SpeedButton3Click()
{
    // Prints the cells and chart data of the last scan without reading the table again, so
    // Scanfraver has to have run first.
    printAbsenceStatistics(m_cells, m_period->currentText(), appState().workingYear, m_chart->data());
}

void TFraverForm::done(int result)
{
    // The table is given back before the base class finishes the dialog.
    giveTableBack();
    TableWindow::done(result);
}

void TFraverForm::giveTableBack()
{
    // m_detached doubles as the mark that the table is still held, which lets both done and the
    // destructor call this.
    if (!m_detached)
        return;
    table::Table& t = m_module.TidTable;
    // The filter is touched only if its on/off state differs from the one noted at the start, so
    // an unchanged table is not filtered anew.
    if (t.isOpen() && t.isFiltered() != m_wasFiltered) {
        if (m_wasFiltered)
            tableops::filterTable(t, m_oldFilter);
        else
            tableops::attempt(t, u"Kan ikke slå av filteret"_s, [&] { t.setFiltered(false); });
    }
    // Comes last, so the controls stay detached until the filter is back.
    m_detached.reset();
}

void TFraverForm::open(TDataFiler& module, QWidget* parent)
{
    table::Table& t = module.TidTable;
    // Without an open table no window is built.
    if (!t.isOpen() && !tableops::openTable(t))
        return;
    TFraverForm window(module, parent);
    // Scanning before the show means the window appears with its figures filled in, and the filter
    // question comes ahead of it.
    window.Scanfraver();
    window.showModal();
}

} // namespace tav
