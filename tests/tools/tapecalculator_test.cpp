/*
 * Plays typed key sequences into a fresh TapeCalculator and compares the whole strip and the final
 * display with what is expected. A table of cases covers the keys, and two plain tests cover what
 * the table leaves out: the return value of press, the copied result, clearing the strip and
 * formatAmount by itself. The calculator keeps its state from key to key, so the order of the keys
 * within a case is part of what is tested.
 */
#include "tools/tapecalculator.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

using namespace Qt::StringLiterals;

namespace tav::tools {
namespace {

// Keys as typed: "=" is Enter, "<" Backspace, "C" Escape; everything else goes in as it stands.
struct KeyCase
{
    // Also becomes the suffix of the test's name, so it must be unique in the table and hold
    // nothing but letters, digits and underscores.
    const char* name;
    QString keys;
    QStringList strip;
    QString display;
};

// GoogleTest finds this by argument lookup, so it has to stand in the namespace of KeyCase; a
// failing case is then reported by its name.
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class TapeKeys : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P(TapeKeys, StripAndDisplayFollowTheKeys)
{
    const KeyCase& c = GetParam();
    TapeCalculator calc;
    for (QChar k : c.keys) {
        // Enter arrives as a carriage return, so "=" is never sent to press as itself.
        const QChar key = k == u'=' ? u'\r' : k == u'<' ? u'\b' : k == u'C' ? QChar(0x1b) : k;
        calc.press(key);
    }
    EXPECT_EQ(calc.strip(), c.strip);
    EXPECT_EQ(calc.display(), c.display);
}

// The strip shows typographic signs while the keys are the ASCII "-", "*" and "/"; an ASCII "*" on
// the strip marks a total, not a multiplication.
const QString minus = QString(QChar(0x2212));
const QString times = QString(QChar(0x00D7));
const QString divide = QString(QChar(0x00F7));

// A number reaches the strip together with the operator or Enter that ends it, and Enter adds the
// total: "12+3*2=" gives "12 +", "3 ×", "2 =" and "30 *", as (12+3)*2 is worked from left to
// right.
INSTANTIATE_TEST_SUITE_P(
    Sequences, TapeKeys,
    ::testing::Values(
        KeyCase{"LeftToRightWithoutPrecedence",
                u"12+3*2="_s,
                {u"12 +"_s, u"3 "_s + times, u"2 ="_s, u"30 *"_s},
                u"30"_s},
        KeyCase{"DecimalCommaAndPointBothTypeTheComma",
                u"1,5+2.25="_s,
                {u"1,5 +"_s, u"2,25 ="_s, u"3,75 *"_s},
                u"3,75"_s},
        KeyCase{"ThousandsAreGrouped",
                u"1234567,5*2="_s,
                {u"1 234 567,5 "_s + times, u"2 ="_s, u"2 469 135 *"_s},
                u"2 469 135"_s},
        KeyCase{"BinaryFractionsAreRoundedToTenDecimals",
                u"0,1+0,2="_s,
                {u"0,1 +"_s, u"0,2 ="_s, u"0,3 *"_s},
                u"0,3"_s},
        KeyCase{"BackspaceTakesTheLastDigit", u"125<<7+1="_s, {u"17 +"_s, u"1 ="_s, u"18 *"_s}, u"18"_s},
        KeyCase{"EscapeClearsTheCalculationNotTheStrip",
                u"5+3C2+2="_s,
                {u"5 +"_s, u"2 +"_s, u"2 ="_s, u"4 *"_s},
                u"4"_s},
        KeyCase{"SecondOperatorCorrectsTheFirst", u"9+-4="_s, {u"9 "_s + minus, u"4 ="_s, u"5 *"_s}, u"5"_s},
        KeyCase{"OperatorFirstWorksOnNought", u"-5="_s, {u"0 "_s + minus, u"5 ="_s, u"-5 *"_s}, u"-5"_s},
        KeyCase{"GoingOnFromATotal",
                u"2+2=*3="_s,
                {u"2 +"_s, u"2 ="_s, u"4 *"_s, u"4 "_s + times, u"3 ="_s, u"12 *"_s},
                u"12"_s},
        KeyCase{"ANumberAfterATotalStartsAgain",
                u"2+2=7+1="_s,
                {u"2 +"_s, u"2 ="_s, u"4 *"_s, u"7 +"_s, u"1 ="_s, u"8 *"_s},
                u"8"_s},
        KeyCase{"EnterTwiceTotalsOnce", u"3+4=="_s, {u"3 +"_s, u"4 ="_s, u"7 *"_s}, u"7"_s},
        KeyCase{"DivisionByNoughtIsRefusedAndCleared",
                u"8/0=5="_s,
                {u"8 "_s + divide, u"0 ="_s, u"Kan ikke dele med null"_s, u"5 ="_s, u"5 *"_s},
                u"5"_s},
        KeyCase{"DivisionByNoughtShowsWhy",
                u"8/0="_s,
                {u"8 "_s + divide, u"0 ="_s, u"Kan ikke dele med null"_s},
                u"Kan ikke dele med null"_s},
        KeyCase{"LeadingZerosAndSecondCommaAreIgnored", u"007,5,5="_s, {u"7,55 ="_s, u"7,55 *"_s}, u"7,55"_s},
        KeyCase{"CommaFirstMeansNought", u",5="_s, {u"0,5 ="_s, u"0,5 *"_s}, u"0,5"_s},
        KeyCase{"EntryIsShownWhileTyped", u"12+3,4"_s, {u"12 +"_s}, u"3,4"_s}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST(TapeCalculator, KeysThatMeanNothingAreRefusedAndTheResultCopiesWithoutGroups)
{
    TapeCalculator calc;
    EXPECT_FALSE(calc.press(u'a'));
    EXPECT_FALSE(calc.press(u'%'));
    // The last key is Enter, and it has to report that it was taken just like digits, comma and
    // operator.
    for (QChar k : u"1234,5*1000="_s)
        EXPECT_TRUE(calc.press(k == u'=' ? u'\r' : k));
    EXPECT_EQ(calc.display(), u"1 234 500"_s);
    EXPECT_EQ(calc.resultText(), u"1234500"_s);
    // Clearing the strip leaves the calculation alone: the display still shows the total
    // afterwards.
    calc.clearStrip();
    EXPECT_TRUE(calc.strip().isEmpty());
    EXPECT_EQ(calc.display(), u"1 234 500"_s);
}

TEST(TapeCalculator, AmountsInTheStripsForm)
{
    EXPECT_EQ(formatAmount(0), u"0"_s);
    // Negative zero must not come out with a minus sign.
    EXPECT_EQ(formatAmount(-0.0), u"0"_s);
    EXPECT_EQ(formatAmount(-1234.25), u"-1 234,25"_s);
    EXPECT_EQ(formatAmount(999), u"999"_s);
    EXPECT_EQ(formatAmount(1000), u"1 000"_s);
    // Ten decimals at most, the last one rounded: 0,66666666666... ends in 7.
    EXPECT_EQ(formatAmount(2.0 / 3.0), u"0,6666666667"_s);
}

} // namespace
} // namespace tav::tools
