#pragma once

#include "absencefigures.h"
#include "widgets/tablewindow.h"

#include <QString>

#include <memory>

class QComboBox;
class QTableWidget;
class QToolButton;

namespace tav {

class StatisticsChart;
class TDataFiler;

namespace table {
class DetachedControls;
}

// The absence statistics "Fravær statistikk": the absence hours of the working year or one of its months
// by kind, as a grid and a chart, with a printout. While it is open the controls bound to TIMER are
// detached; when it closes TIMER gets back the filter it had.
class TFraverForm : public TableWindow
{
    Q_OBJECT

public:
    explicit TFraverForm(TDataFiler& module, QWidget* parent = nullptr);
    ~TFraverForm() override;

    // Shows the window modally, then releases it.
    static void open(TDataFiler& module, QWidget* parent = nullptr);

    // Computes the chosen period and fills grid and chart; on every activation and change of period.
    void Scanfraver();
    // The year button: the year dialog, then the new year's figures.
    void SpeedButton2Click();
    // "&Utskrift".
    void SpeedButton3Click();

    QComboBox* periodList() const { return m_period; }
    QTableWidget* grid() const { return m_grid; }
    StatisticsChart* chart() const { return m_chart; }

protected:
    void changeEvent(QEvent* event) override;
    void done(int result) override;

private:
    void giveTableBack();

    TDataFiler& m_module;
    QComboBox* m_period;
    QToolButton* m_year;
    QTableWidget* m_grid;
    StatisticsChart* m_chart;
    AbsenceGrid m_cells;
    std::unique_ptr<table::DetachedControls> m_detached;
    bool m_wasFiltered;
    QString m_oldFilter;
    bool m_filterAsked = false;
    // Figures computed while the window was not active (before its show, under the year dialog) stand
    // for the activation that follows, so they are computed once, not again at once.
    bool m_figuresAwaitActivation = false;
};

} // namespace tav
