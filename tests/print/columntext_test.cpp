/*
 * Checks the helpers that pad, cut and format text for fixed-width columns, using one table of
 * calls and expected texts. Widths count characters, and a number that is too wide is written in
 * full while a text is cut.
 */
#include "print/columntext.h"

#include <gtest/gtest.h>

using namespace tav;

namespace {

// One row of the table. The helper has already run when the row is built, so the loop only
// compares, and the name tells which row failed.
struct ColumnCase
{
    const char* name;
    QString result;
    const char* expected;
};

TEST(ColumnText, HelpersGiveTheFixedWidthTexts)
{
    // PadLeft also cuts at the right, so 1234567 in width 4 keeps 1234. FormatNumber(0, 0, x)
    // rounds to at most two decimals and drops needless zeros: 1.256 gives 1.26 and 2.5 stays 2.5.
    const ColumnCase cases[] = {
        {"PadRight cuts a long text", PadRight(QStringLiteral("Tavlorinken!"), 10), "Tavlorinke"},
        {"PadRight fills a short text", PadRight(QStringLiteral("ab"), 5), "ab   "},
        {"PadRight exact width", PadRight(QStringLiteral("abcde"), 5), "abcde"},
        {"PadRight width 0", PadRight(QStringLiteral("abc"), 0), ""},
        {"PadRight keeps æøå as characters", PadRight(QStringLiteral("Ærø"), 4), "Ærø "},
        {"PadLeft fills before", PadLeft(QStringLiteral("abc"), 5), "  abc"},
        {"PadLeft cuts at the right", PadLeft(QStringLiteral("1234567"), 4), "1234"},
        {"FormatNumber shortest half", FormatNumber(0, 0, 2.5), "2.5"},
        {"FormatNumber shortest whole", FormatNumber(0, 0, 3), "3"},
        {"FormatNumber shortest hundred", FormatNumber(0, 0, 100), "100"},
        {"FormatNumber shortest two decimals", FormatNumber(0, 0, 1.256), "1.26"},
        {"FormatNumber shortest negative", FormatNumber(0, 0, -0.5), "-0.5"},
        {"FormatNumber shortest zero", FormatNumber(0, 0, 0), "0"},
        {"FormatNumber right-justified", FormatNumber(10, 2, 1234.5), "   1234.50"},
        {"FormatNumber longer when it does not fit", FormatNumber(4, 2, 1234.5), "1234.50"},
        {"FormatNumber no decimals", FormatNumber(6, 0, 41.6), "    42"},
        {"FormatNumber width 100 has no leading spaces", FormatNumber(100, 2, 7.25), "7.25"},
        {"FormatNumber negative", FormatNumber(8, 1, -12.34), "   -12.3"}};
    for (const ColumnCase& c : cases)
        EXPECT_EQ(c.result, QString::fromUtf8(c.expected)) << c.name;
}

} // namespace
