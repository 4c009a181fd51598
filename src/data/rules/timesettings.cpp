#include "timesettings.h"

#include <QDate> // app/settings.h uses QDate without including it

#include "core/settings.h"
#include "overtimelimits.h"
#include "publicholidays.h"
#include "timecalc.h"

#include <QtGlobal>

namespace tav::rules {

void loadTimeRuleSettings()
{
    Settings& ini = settings();
    WorkTimeSettings& work = workTimeSettings();
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i + 1);
        // The lengths were kept in a 16-bit value; keep the same wrap for odd stored numbers.
        work.pauseMinutes[i] = static_cast<qint16>(ini.readInt(QStringLiteral("Arbeid_PauseLengd") + n));
        work.pauseStart[i] = ini.readString(QStringLiteral("Arbeid_PauseTid") + n).left(5);
    }
    work.dayEnd = ini.readString(QStringLiteral("Arbeid_ArbeidsTidSlutt")).left(5);
    loadHolidaySettings();
    loadOvertimeLimitSettings();
}

bool workingTimeEntered()
{
    return !settings().readString(QStringLiteral("Arbeid_ArbeidstidStart")).isEmpty() ||
           !settings().readString(QStringLiteral("Arbeid_PauseTid1")).isEmpty();
}

} // namespace tav::rules
