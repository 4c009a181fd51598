#pragma once

#include "hoursoverview.h"
#include "widgets/tablewindow.h"
#include "widgets/windowopeners.h"

#include <QString>

namespace tav {

class StatisticsChart;
class TDataFiler;

// The hours overview "Timeoversikt": the hours of the TIMER records a caller selects, month by month of
// the working year, as the window's picture and as a chart of the overtime. It takes the filter state of
// TIMER when it is made and gives it back when it closes.
class TTimeOversiktForm : public TableWindow
{
    Q_OBJECT

public:
    explicit TTimeOversiktForm(TDataFiler& module, QWidget* parent = nullptr);
    ~TTimeOversiktForm() override;

    // The opener: the caption, the condition on TIMER (empty: filtering off, first record), the window
    // shown modally; the year totals it showed.
    static HoursTotals open(TDataFiler& module, const QString& caption, const QString& condition,
                            QWidget* parent = nullptr);

    // Computes the overview of the records TIMER shows now and redraws; on every activation.
    void Scantabell();
    // "&Utskrift": the picture and the chart through the list printer.
    void UtskriftClick();

    const HoursOverview& overview() const { return m_overview; }
    StatisticsChart* chart() const { return m_chart; }

protected:
    void changeEvent(QEvent* event) override;
    void done(int result) override;

private:
    void giveFilterBack();

    TDataFiler& m_module;
    HoursOverview m_overview;
    QWidget* m_picture;
    StatisticsChart* m_chart;
    bool m_wasFiltered;
    QString m_oldFilter;
    bool m_filterGivenBack = false;
    // Figures computed while the window was not active (before its show, under the year dialog) stand
    // for the activation that follows, so they are computed once, not again at once.
    bool m_figuresAwaitActivation = false;
};

} // namespace tav
