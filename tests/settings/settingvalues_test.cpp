/*
 * Checks how typed settings text is turned into stored values, without a dialog. For clock times
 * an empty result means that nothing was entered, while nullopt means the text is refused.
 */
#include "settings/settingvalues.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tav::settingvalues {
namespace {

TEST(ClockText, StoresTwoDigitsEachSideOrNothing)
{
    // The last two digits are the minutes, so 730 splits into 7 and 30. 7:3 is refused for its
    // single minute digit.
    const std::pair<QString, std::optional<QString>> cases[] = {
        {u"730"_s, u"07:30"_s},
        {u" 7:30"_s, u"07:30"_s},
        {u"7:30"_s, u"07:30"_s},
        {u"0730"_s, u"07:30"_s},
        {u"07.30"_s, u"07:30"_s},
        {u"23:59"_s, u"23:59"_s},
        {u""_s, u""_s},
        {u"  :  "_s, u""_s},
        {u"__:__"_s, u""_s},
        {u"24:00"_s, std::nullopt},
        {u"7:60"_s, std::nullopt},
        {u"7:3"_s, std::nullopt},
        {u"kl 7"_s, std::nullopt},
        {u"12345"_s, std::nullopt},
    };
    for (const auto& [typed, stored] : cases)
        EXPECT_EQ(clockText(typed), stored) << typed.toStdString();
}

TEST(SettingValues, IntegersNumbersAndYesNo)
{
    // Text that is not a whole number gives the fallback, so 12,5 returns 25.
    EXPECT_EQ(integerOr(u" 12 "_s, 25), 12);
    EXPECT_EQ(integerOr(u"12,5"_s, 25), 25);
    EXPECT_EQ(integerOr(u""_s, -4), -4);
    EXPECT_TRUE(isNumberText(u"12,5"_s));
    EXPECT_TRUE(isNumberText(u"12.5"_s));
    EXPECT_TRUE(isNumberText(u""_s));
    EXPECT_FALSE(isNumberText(u"12 kr"_s));
    EXPECT_TRUE(yesNoTicked(u"JA"_s, false));
    EXPECT_FALSE(yesNoTicked(u""_s, false));
    // The second argument counts for empty text; nei stays unticked in spite of it.
    EXPECT_TRUE(yesNoTicked(u""_s, true));
    EXPECT_FALSE(yesNoTicked(u"nei"_s, true));
}

} // namespace
} // namespace tav::settingvalues
