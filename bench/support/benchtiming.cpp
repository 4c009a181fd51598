/*
 * Times our work beside the same work in raw SQL and prints how they compare. Comparison collects
 * a sample per side each round, and report() sets their medians against each other; RatioBoard
 * instead divides stored times per iteration.
 */
#include "support/benchtiming.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

namespace tav::bench {

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // With an even count this takes the upper of the two middle values: 1, 2, 3, 10 gives index 2,
    // so 3.
    return values[values.size() / 2];
}

double timedMs(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

void Comparison::time(const std::function<void()>& oursWork, const std::function<void()>& rawWork)
{
    ours.push_back(timedMs(oursWork));
    raw.push_back(timedMs(rawWork));
}

void Comparison::timeWarm(const std::function<void()>& oursWork, const std::function<void()>& rawWork)
{
    oursWork();
    ours.push_back(timedMs(oursWork));
    rawWork();
    raw.push_back(timedMs(rawWork));
}

void Comparison::report(const char* rawName) const
{
    const double a = median(ours), b = median(raw);
    std::printf("%-34s %9.1f ms   %s %9.1f ms   ratio %.2fx\n", name, a, rawName, b, b > 0 ? a / b : 0.0);
}

void compare(const char* name, int rounds, const std::function<void()>& ours,
             const std::function<void()>& raw, const char* rawName)
{
    Comparison c{name, {}, {}};
    for (int r = 0; r < rounds; ++r)
        c.time(ours, raw);
    c.report(rawName);
}

void RatioBoard::ratio(const char* what, const char* ours, const char* raw) const
{
    // A name that was not timed, as when its loop was filtered out, prints no line, and neither
    // does a raw time of zero.
    const auto a = m_ms.find(ours), b = m_ms.find(raw);
    if (a != m_ms.end() && b != m_ms.end() && b->second > 0)
        std::printf("ratio %-40s %6.2f x raw SQL (%.1f ms vs %.1f ms)\n", what, a->second / b->second,
                    a->second, b->second);
}

} // namespace tav::bench
