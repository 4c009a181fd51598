/*
 * Builds a Qt chart from plain chart data and saves the view as a picture. Each setData makes a
 * whole new QChart with axes, bars and lines and swaps it for the old one, so nothing carries over
 * between data sets. The data is also kept, for the title of a saved drawing and for callers that
 * print the chart. The pop-up menu leads through saveAsked, which settles the path, to saveTo,
 * which writes the file.
 */
#include "statisticschart.h"

#include "core/messages.h"
#include "core/prompter.h"
#include "core/settings.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QHorizontalBarSeries>
#include <QLineSeries>
#include <QMenu>
#include <QPainter>
#include <QSaveFile>
#include <QStackedBarSeries>
#include <QSvgGenerator>
#include <QValueAxis>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tav {

StatisticsChart::StatisticsChart(QWidget* parent) : QChartView(parent)
{
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(360, 260);
    // Empty data gives the view its title, legend and axis setup before any figures arrive.
    setData(ChartData());
}

StatisticsChart::~StatisticsChart() = default;

void StatisticsChart::setData(const ChartData& data)
{
    m_data = data;
    auto* chart = new QChart;
    chart->setTitle(data.title);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->setAnimationOptions(QChart::NoAnimation);

    // Long names (the absence kinds) read better beside bars that lie down, first name at the top.
    int widest = 0;
    for (const QString& name : data.categories)
        widest = std::max(widest, int(name.size()));
    // One name of 7 characters is enough to lay the bars down; a stacked chart stays upright
    // however long its names are.
    const bool lying = !data.stacked && widest > 6;
    // A horizontal bar axis counts from the bottom up, so names and values are both reversed to
    // get the first on top. The list is taken by value, which leaves the caller's data in its own
    // order.
    const auto ordered = [lying](auto list) {
        if (lying)
            std::reverse(list.begin(), list.end());
        return list;
    };

    auto* categories = new QBarCategoryAxis(chart);
    categories->append(ordered(data.categories));
    auto* values = new QValueAxis(chart);
    values->setRange(0, data.axisTop());
    // Six ticks make five equal steps: a top of 50 gives 0, 10, 20, 30, 40 and 50.
    values->setTickCount(6);
    values->setLabelFormat(u"%.0f"_s);
    chart->addAxis(categories, lying ? Qt::AlignLeft : Qt::AlignBottom);
    chart->addAxis(values, lying ? Qt::AlignBottom : Qt::AlignLeft);

    QAbstractBarSeries* bars = nullptr;
    if (lying)
        bars = new QHorizontalBarSeries(chart);
    else if (data.stacked)
        bars = new QStackedBarSeries(chart);
    else
        bars = new QBarSeries(chart);
    for (const ChartSeries& s : data.series) {
        if (s.line)
            continue;
        auto* set = new QBarSet(s.name, bars);
        set->setColor(s.colour);
        set->setBorderColor(s.colour.darker(130));
        for (const double v : ordered(s.values))
            *set << v;
        bars->append(set);
    }
    // The series must be in the chart before attachAxis, which refuses a series that belongs to no
    // chart.
    chart->addSeries(bars);
    bars->attachAxis(categories);
    bars->attachAxis(values);
    // Lines are added after the bars, in a pass of their own. They are left out when the bars lie
    // down, because their points run along the horizontal axis.
    for (const ChartSeries& s : data.series) {
        if (!s.line || lying)
            continue;
        auto* line = new QLineSeries(chart);
        line->setName(s.name);
        line->setPen(QPen(s.colour, 2.5));
        // A category axis centres category i on the value i, so the point number as x puts each
        // point in the middle of its bars.
        for (int i = 0; i < s.values.size(); ++i)
            line->append(i, s.values[i]);
        chart->addSeries(line);
        line->attachAxis(categories);
        line->attachAxis(values);
    }
    // setChart hands ownership of the previous chart back to the caller, so it is fetched first
    // and deleted once the new one is in place.
    QChart* old = QChartView::chart();
    setChart(chart);
    delete old;
}

bool StatisticsChart::saveTo(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (path.endsWith(u".svg"_s, Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(size());
        svg.setViewBox(rect());
        // The generator writes the title into the file as it is given.
        svg.setTitle(m_data.title.toHtmlEscaped());
        // Started with begin rather than by the constructor so that a failure can be returned.
        // Leaving before commit discards the new file and keeps the old one.
        QPainter painter;
        if (!painter.begin(&svg))
            return false;
        render(&painter);
        // The generator writes its drawing to the file when painting ends, so this must come
        // before commit.
        painter.end();
    } else if (!grab().save(&file, "PNG")) {
        return false;
    }
    return file.commit();
}

void StatisticsChart::saveAsked(bool svg)
{
    PromptRequest r;
    r.kind = PromptKind::SaveFile;
    r.caption = u"Lagre diagram"_s;
    r.input = settings().folder(u"export"_s) + (svg ? u"diagram.svg"_s : u"diagram.png"_s);
    r.details.insert(u"filter"_s, svg ? u"SVG-tegninger (*.svg)"_s : u"PNG-bilder (*.png)"_s);
    const PromptAnswer a = prompter().ask(r);
    if (!a.confirmed() || a.input.isEmpty())
        return;
    QString path = a.input;
    const QString suffix = svg ? u".svg"_s : u".png"_s;
    // saveTo picks the format by the suffix, so the path must carry the one chosen in the menu:
    // "timer" becomes "timer.svg", and "timer.svg" saved as PNG becomes "timer.svg.png".
    if (!path.endsWith(suffix, Qt::CaseInsensitive))
        path += suffix;
    if (!saveTo(path))
        message(u"Kan ikke skrive filen "_s + QDir::toNativeSeparators(path), QString(), QString(),
                MessageKind::Error);
}

void StatisticsChart::contextMenuEvent(QContextMenuEvent* event)
{
    // exec returns when the menu closes, so the menu can live on the stack.
    QMenu menu(this);
    menu.addAction(u"Lagre som PNG ..."_s, this, [this] { saveAsked(false); });
    menu.addAction(u"Lagre som SVG ..."_s, this, [this] { saveAsked(true); });
    menu.exec(event->globalPos());
}

} // namespace tav
