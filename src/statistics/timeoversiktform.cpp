/*
 * Shows the hours overview of the hours table as a picture and a chart, under a filter that lasts
 * as long as the window. open creates the window, which notes the table's filter, then sets the
 * condition, sums with Scantabell, shows the window and returns the year's totals. Scantabell
 * replaces m_overview, which the picture, the chart and the printout all draw from. The old filter
 * is given back when the window is done or destroyed, whichever comes first.
 */
#include "timeoversiktform.h"

#include "chartdata.h"
#include "core/appstate.h"
#include "core/waitcursor.h"
#include "data/datafiler.h"
#include "data/table/tableerror.h"
#include "data/tableoperations.h"
#include "overviewdrawing.h"
#include "print/paintertarget.h"
#include "statisticschart.h"
#include "statisticsprint.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;

namespace tav {

namespace {

const QString kWindowName = u"TimeOversiktForm"_s;

// The window's picture of the overview, drawn as the printout draws it.
class OverviewPicture : public QWidget
{
public:
    // Keeps a reference to the form's overview, not a copy, so new figures appear after a plain
    // update().
    OverviewPicture(const HoursOverview& overview, QWidget* parent) : QWidget(parent), m_overview(overview)
    {
        setObjectName(u"OversiktTegning"_s);
        setFixedSize(hoursOverviewSize());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().button());
        PainterTarget canvas(painter, PageGeometry{logicalDpiY(), size()});
        // Boxes of one-pixel lines on whole pixels stay crisp on the screen without smoothing.
        painter.setRenderHint(QPainter::Antialiasing, false);
        drawHoursOverview(canvas, m_overview, QPoint(0, 0), 1.0, palette().button().color());
    }

private:
    const HoursOverview& m_overview;
};

} // namespace

// The filter is noted here, at construction, so the window must exist before open changes the
// filter.
TTimeOversiktForm::TTimeOversiktForm(TDataFiler& module, QWidget* parent)
    : TableWindow(module, module.TidTable, kWindowName, parent), m_module(module),
      m_wasFiltered(module.TidTable.isFiltered()), m_oldFilter(module.TidTable.filter())
{
    setObjectName(u"TTimeOversiktForm"_s);
    setWindowTitle(u"Timeoversikt"_s);
    m_picture = new OverviewPicture(m_overview, this);
    m_chart = new StatisticsChart(this);
    m_chart->setObjectName(u"OvertidDiagram"_s);

    auto* print = new QPushButton(u"&Utskrift"_s, this);
    print->setObjectName(u"UtskriftKnapp"_s);
    connect(print, &QPushButton::clicked, this, &TTimeOversiktForm::UtskriftClick);
    auto* close = new QPushButton(u"&Lukk"_s, this);
    close->setObjectName(u"LukkKnapp"_s);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* figures = new QHBoxLayout;
    figures->addWidget(m_picture, 0, Qt::AlignTop);
    figures->addWidget(m_chart, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(figures, 1);
    layout->addLayout(buttons);
    resize(960, 380);
}

TTimeOversiktForm::~TTimeOversiktForm()
{
    // Covers a window that is destroyed without passing through done, as when open gives up on its
    // condition.
    giveFilterBack();
}

void TTimeOversiktForm::changeEvent(QEvent* event)
{
    TableWindow::changeEvent(event);
    // The exchange comes last in the chain so that the flag is cleared only by an activation that
    // would otherwise sum again. After open has summed for a window not yet active, that
    // activation is skipped, and coming back to the window later reads the table anew.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isFirstShowDone() &&
        !std::exchange(m_figuresAwaitActivation, false))
        Scantabell();
}

void TTimeOversiktForm::Scantabell()
{
    table::Table& t = m_module.TidTable;
    const WaitCursor wait;
    tableops::attempt(t, u"Kan ikke summere timene"_s, [&] {
        // If the scan throws, the assignment does not happen and the former figures stay. A closed
        // table gives zeros.
        m_overview = t.isOpen() ? scanHoursOverview(t, appState().workingYear.toInt()) : HoursOverview();
    });
    m_chart->setData(overtimeChart(m_overview, u"Overtid "_s + appState().workingYear));
    m_picture->update();
    // Figures summed while the window is inactive are fresh enough for its next activation.
    m_figuresAwaitActivation = !isActiveWindow();
}

void TTimeOversiktForm::UtskriftClick()
{
    // Prints the figures already on show, without reading the table again.
    printHoursOverview(m_overview, windowTitle(), m_chart->data());
}

void TTimeOversiktForm::done(int result)
{
    // Done before the base class closes the window, while the table can still be refiltered for
    // whoever opened it.
    giveFilterBack();
    TableWindow::done(result);
}

void TTimeOversiktForm::giveFilterBack()
{
    if (m_filterGivenBack)
        return;
    // Set before the work, so the destructor does not try again after done, even if this attempt
    // failed.
    m_filterGivenBack = true;
    table::Table& t = m_module.TidTable;
    if (!t.isOpen())
        return;
    if (m_wasFiltered) {
        tableops::filterTable(t, m_oldFilter);
        return;
    }
    try {
        t.setFiltered(false);
    } catch (const table::TableError&) {
        // Switching a filter off cannot fail on a readable table; nothing to give back then.
    }
}

HoursTotals TTimeOversiktForm::open(TDataFiler& module, const QString& caption, const QString& condition,
                                    QWidget* parent)
{
    table::Table& t = module.TidTable;
    if (!t.isOpen() && !tableops::openTable(t))
        return {};
    std::unique_ptr<TTimeOversiktForm> window;
    {
        const WaitCursor wait;
        // Built before the filter is touched below, because the constructor notes the filter to
        // give back.
        window = std::make_unique<TTimeOversiktForm>(module, parent);
    }
    window->setWindowTitle(caption);
    // An empty condition means the whole table, so filtering is switched off instead of setting an
    // empty filter.
    if (condition.isEmpty()) {
        tableops::attempt(t, u"Kan ikke slå av filteret"_s, [&] { t.setFiltered(false); });
        if (!t.isEmpty())
            tableops::firstRecord(t);
    } else if (!tableops::filterTable(t, condition)) {
        // Leaving here destroys the window, and its destructor gives the old filter back.
        return {};
    }
    // Summed before showing, so the window opens with its figures in place.
    window->Scantabell();
    window->showModal();
    const HoursOverview& o = window->overview();
    // Taken before window.reset(), since o refers to the overview inside the window.
    const HoursTotals totals{o.at(HoursOverview::Normal, HoursOverview::kYearColumn),
                             o.at(HoursOverview::Half, HoursOverview::kYearColumn),
                             o.at(HoursOverview::Full, HoursOverview::kYearColumn)};
    const WaitCursor wait;
    // Destroyed explicitly while the wait cursor is on, so that it covers the closing work too.
    window.reset();
    return totals;
}

} // namespace tav
