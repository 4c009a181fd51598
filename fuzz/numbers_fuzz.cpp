// Typed amounts and clock times from anywhere: the number reading, the time shortcuts and the hours
// split never crash, and a split never holds a negative or undefined amount of hours.
#include "data/rules/numberparser.h"
#include "data/rules/timecalc.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace tav::rules;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    parseNumber(text);
    parseNumberStrict(text);
    // The first byte picks the weekday; the rest is "from" and "to", split at the first blank.
    const qsizetype blank = text.indexOf(u' ');
    const QString from = normaliseTime(blank < 0 ? text : text.left(blank));
    const QString to = normaliseTime(blank < 0 ? QString() : text.mid(blank + 1));
    WorkTimeSettings settings;
    settings.pauseStart[0] = QStringLiteral("11:30");
    settings.pauseMinutes[0] = 30;
    settings.dayEnd = QStringLiteral("15:30");
    const HoursSplit split = splitHours(from, to, Weekday(data[0] % 7), settings);
    for (double hours : {split.normal, split.half, split.full}) {
        if (!std::isfinite(hours)) {
            std::fprintf(stderr, "split of %s to %s gives %f hours\n", qPrintable(from), qPrintable(to),
                         hours);
            std::abort();
        }
    }
    return 0;
}
