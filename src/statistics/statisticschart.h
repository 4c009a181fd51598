#pragma once

#include "chartdata.h"

#include <QChartView>

namespace tav {

// The chart beside the figures of a statistics window, drawn by Qt Charts from the figures' chart data.
// Its pop-up menu saves it as a PNG picture or an SVG drawing.
class StatisticsChart : public QChartView
{
    Q_OBJECT

public:
    explicit StatisticsChart(QWidget* parent = nullptr);
    ~StatisticsChart() override;

    void setData(const ChartData& data);
    const ChartData& data() const { return m_data; }

    // Writes the chart as it stands: SVG for a path ending in ".svg", PNG otherwise. False when the file
    // cannot be written.
    bool saveTo(const QString& path);
    // "Lagre som PNG ..." and "Lagre som SVG ...": the path asked for, then saveTo; a failure is shown.
    void saveAsked(bool svg);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    ChartData m_data;
};

} // namespace tav
