#include "data/rules/overtimelimits.h"

#include "rulesfixture.h"

using namespace tav;
using namespace tav::test;
using tav::table::Table;

namespace {

class OvertimeLimitsTest : public RulesTest
{
protected:
    // Overtime at 50 % from the working day's end at 15:30 to `to`.
    void overtimeOn(const QDate& date, const QString& to, const QString& initials = u"OLA"_s)
    {
        add(dm->TidTable, [&](Table& t) {
            t.setValue(u"DATO"_s, QDateTime(date, QTime(0, 0)));
            t.setValue(u"PROSJEKTNR"_s, 12.0);
            t.setValue(u"INITIALER"_s, initials);
            t.setValue(u"FRA"_s, u"15:30"_s);
            t.setValue(u"TIL"_s, to);
        });
    }
    rules::OvertimeLimits on() const
    {
        rules::OvertimeLimits limits;
        limits.enabled = true;
        return limits;
    }
};

TEST_P(OvertimeLimitsTest, ElevenHoursInOneWeekPassTheSevenDayLimitOnly)
{
    const QDate monday(2026, 3, 2);
    for (int i = 0; i < 5; ++i)
        overtimeOn(monday.addDays(i), u"17:42"_s);        // 2,2 hours each
    overtimeOn(monday.addDays(2), u"20:00"_s, u"KARI"_s); // another employee counts for nothing

    EXPECT_TRUE(rules::breachesAround(dm->TidTable, u"OLA"_s, monday, rules::OvertimeLimits{}).isEmpty());
    const QList<rules::LimitBreach> breaches = rules::breachesAround(dm->TidTable, u"OLA"_s, monday, on());
    ASSERT_EQ(breaches.size(), 1);
    EXPECT_EQ(breaches[0].windowDays, 7);
    EXPECT_NEAR(breaches[0].overtime, 11.0, 1e-9);
    EXPECT_EQ(rules::breachText(breaches[0]),
              u"Overtid 28.02.2026–06.03.2026 (7 dager): 11,00 timer, grensen er 10,00"_s);

    // Four of the days make 8,8 hours: within the limit, and a limit met exactly is not passed either.
    rules::OvertimeLimits limits = on();
    limits.per7Days = 11;
    EXPECT_TRUE(rules::breachesAround(dm->TidTable, u"OLA"_s, monday, limits).isEmpty());
}

TEST_P(OvertimeLimitsTest, TwoHundredAndOneHoursInAYearPassTheYearLimitAndAreMarkedOnce)
{
    // 3,9 hours every Wednesday: 202,8 in any 52 weeks, never 10 in a week nor 25 in four.
    const QDate first(2025, 1, 1);
    for (int week = 0; week < 60; ++week)
        overtimeOn(first.addDays(7 * week), u"19:24"_s);
    const QDate from(2025, 12, 1), to(2026, 1, 31);
    const auto perDay = rules::overtimePerDay(dm->TidTable, u"OLA"_s, from.addDays(-363), to);
    const QList<rules::LimitBreach> breaches = rules::limitBreaches(perDay, from, to, on());
    ASSERT_EQ(breaches.size(), 1);
    EXPECT_EQ(breaches[0].windowDays, 364);
    EXPECT_NEAR(breaches[0].overtime, 52 * 3.9, 1e-9);
    EXPECT_LE(breaches[0].to, QDate(2026, 1, 31));
    EXPECT_GE(breaches[0].from, first);
}

// A save that passes a limit says so once, after the entry is stored; a batch with the controls off and
// saves within the limits say nothing.
TEST_P(OvertimeLimitsTest, ASavePastALimitWarnsAndKeepsTheEntry)
{
    rules::overtimeLimits().enabled = true;
    const QDate monday(2026, 3, 2);
    for (int i = 0; i < 4; ++i)
        overtimeOn(monday.addDays(i), u"17:42"_s);
    EXPECT_TRUE(script.asked().isEmpty());
    script.ok();
    overtimeOn(monday.addDays(4), u"17:42"_s);
    ASSERT_EQ(script.asked().size(), 1);
    const QString said = script.asked().front().texts.join(u'|');
    EXPECT_TRUE(said.contains(u"OLA går over arbeidsmiljølovens grenser for overtid:"_s))
        << said.toStdString();
    EXPECT_TRUE(said.contains(u"Overtid 28.02.2026–06.03.2026 (7 dager): 11,00 timer, grensen er 10,00"_s));
    EXPECT_EQ(dm->TidTable.storedCount(), 5);

    dm->TidTable.disableControls();
    overtimeOn(monday.addDays(5), u"17:42"_s);
    dm->TidTable.enableControls();
    EXPECT_EQ(script.asked().size(), 1);
    rules::overtimeLimits() = {};
}

TAV_RULES_BACKENDS(OvertimeLimitsTest);

} // namespace
