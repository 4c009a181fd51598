/*
 * Checks how clicks on the sort and filter bar become a filter text, a button state and a window
 * caption, using TimeFilterState alone without a window or a database. Each case is a list of
 * steps played in order on a new state, and the result is compared once, after the last step. The
 * order counts, since a later click can undo an earlier one. The remaining tests cover the cutting
 * of long captions and the quoting of values that go into a filter.
 */
#include "data/filtervalues.h"
#include "time/timefilterstate.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using namespace Qt::StringLiterals;
using namespace tav;

// GoogleTest finds this function through the argument's type and prints readable text when a
// comparison fails. It stands outside the namespaces because QString does too.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// One user action on the sort and filter bar.
struct Step
{
    // Decides which of the other members count: Sort reads sort, FilterButton reads down and
    // values, Extra reads choice and values, and Navigator reads values.
    enum Kind { Sort, FilterButton, Extra, Navigator } kind;
    SortButton sort = SortButton::Ingen;
    bool down = false; // the filter button after the click
    int choice = 0;
    TimeKeyValues values; // the current time record, or the master record of a navigator step
};

// This helper and the three after it fill a Step by position: kind, sort, down, choice, values.
// Reordering the members of Step means changing all four.
Step sortBy(SortButton b)
{
    return {Step::Sort, b, false, 0, {}};
}
// The default is a record without key values, for cases where the key plays no part.
Step filterButton(bool down, TimeKeyValues current = {})
{
    return {Step::FilterButton, SortButton::Ingen, down, 0, current};
}
Step extra(int choice, TimeKeyValues current = {})
{
    return {Step::Extra, SortButton::Ingen, false, choice, current};
}
Step navigator(TimeKeyValues master)
{
    return {Step::Navigator, SortButton::Ingen, false, 0, master};
}

// A record with every key filled in, so that each sort button finds a value: 'KL', project 12,
// part 3 or 4 May 2011.
TimeKeyValues kl()
{
    TimeKeyValues v;
    v.initials = u"KL"_s;
    v.project = 12;
    v.part = 3;
    v.date = QDate(2011, 5, 4);
    return v;
}

// The steps to play, followed by the state expected after the last of them.
struct Case
{
    const char* name;
    std::vector<Step> steps;
    bool filtered;
    QString filterText; // checked only while filtered
    bool buttonDown;
    int filterChoice;
    QString caption;
};

class FilterCombination : public ::testing::TestWithParam<Case>
{
};

TEST_P(FilterCombination, FollowsTheStateRules)
{
    const Case& c = GetParam();
    // New for each case, so no case depends on another.
    TimeFilterState state;
    for (const Step& s : c.steps) {
        switch (s.kind) {
        case Step::Sort:
            state.chooseSort(s.sort);
            break;
        case Step::FilterButton:
            state.clickFilterButton(s.down, false, s.values);
            break;
        case Step::Extra:
            // The year is used by choice 10, which turns 2011 into the limits 01.01.2011 and
            // 31.12.2011.
            state.chooseExtra(s.choice, u"2011"_s, false, s.values);
            break;
        case Step::Navigator:
            state.navigatorStep(s.values, false);
            break;
        }
    }
    EXPECT_EQ(state.filtered(), c.filtered);
    if (c.filtered) {
        EXPECT_EQ(state.filterText(), c.filterText);
    }
    EXPECT_EQ(state.filterButtonDown(), c.buttonDown);
    EXPECT_EQ(state.filterChoice(), c.filterChoice);
    EXPECT_EQ(state.caption(), c.caption);
}

// A master record that carries a project and nothing else.
TimeKeyValues project(double n)
{
    TimeKeyValues v;
    v.project = n;
    return v;
}

TimeKeyValues initials(const QString& s)
{
    TimeKeyValues v;
    v.initials = s;
    return v;
}

// The filter is a key taken from the sort button, joined by AND with an extra condition. Employee
// sort on KL gives INITIALER='KL', choice 7 adds TIMETYPE2=16, and choice 0 takes that addition
// away but keeps the key. A new sort button drops both. The filter button stays down as long as
// some condition holds, even when it is clicked up. In the Ordre case the navigator step brings a
// project but no part, so the key falls away and the extra condition remains alone.
const Case kCases[] = {
    {"NoSortNoExtraReleasesTheButton",
     {filterButton(true, kl())},
     false,
     {},
     false,
     0,
     u"Timeregistrering   "_s},
    {"EmployeeKey",
     {sortBy(SortButton::Ansatt), filterButton(true, kl())},
     true,
     u"INITIALER='KL'"_s,
     true,
     0,
     u"Timeregistrering    Sortert med filter etter initialer:'KL'"_s},
    {"EmployeeKeyAndAbsence",
     {sortBy(SortButton::Ansatt), filterButton(true, kl()), extra(7, kl())},
     true,
     u"INITIALER='KL' AND TIMETYPE2=16"_s,
     true,
     7,
     u"Timeregistrering    Sortert med filter etter initialer:'KL', fravær"_s},
    {"AllRecordsKeepsTheKey",
     {sortBy(SortButton::Ansatt), filterButton(true, kl()), extra(7, kl()), extra(0, kl())},
     true,
     u"INITIALER='KL'"_s,
     true,
     0,
     u"Timeregistrering    Sortert med filter etter initialer:'KL'"_s},
    {"SortAfterExtraFilterUnfilters",
     {extra(9, kl()), sortBy(SortButton::Prosjekt)},
     false,
     {},
     false,
     0,
     u"Timeregistrering   Sortert etter prosjekt"_s},
    {"FilterButtonAfterSortAppliesTheKeyAlone",
     {extra(9, kl()), sortBy(SortButton::Prosjekt), filterButton(true, kl())},
     true,
     u"PROSJEKTNR=12"_s,
     true,
     0,
     u"Timeregistrering    Sortert med filter etter prosjekt:12"_s},
    {"NoSortAndSkoft", {extra(9)}, true, u"TYPE=25"_s, true, 9, u"Timeregistrering   Filtrert etter skoft"_s},
    {"ExtraConditionKeepsTheButtonDown",
     {extra(9), filterButton(false)},
     true,
     u"TYPE=25"_s,
     true,
     9,
     u"Timeregistrering   Filtrert etter skoft"_s},
    {"WorkingYear",
     {extra(10)},
     true,
     u"DATO>='01.01.2011' AND DATO<='31.12.2011'"_s,
     true,
     10,
     u"Timeregistrering   Filtrert etter valgt år"_s},
    {"ProjectAndPartKeyText",
     {sortBy(SortButton::System), filterButton(true, kl())},
     true,
     u"PROSJEKTNR=12 AND SYSTEMNR=3"_s,
     true,
     0,
     u"Timeregistrering    Sortert med filter etter ordre:12 AND SYSTEMNR=3"_s},
    {"DateKey",
     {sortBy(SortButton::Dato), filterButton(true, kl())},
     true,
     u"DATO='04.05.2011'"_s,
     true,
     0,
     u"Timeregistrering    Sortert med filter etter dato:'04.05.2011'"_s},
    {"QuoteInInitialsStaysInsideTheValue",
     {sortBy(SortButton::Ansatt), filterButton(true, initials(u"O'K"_s))},
     true,
     u"INITIALER='O''K'"_s,
     true,
     0,
     u"Timeregistrering    Sortert med filter etter initialer:'O''K'"_s},
    {"NavigatorStepOnProjects",
     {sortBy(SortButton::Prosjekt), filterButton(true, kl()), navigator(project(7))},
     true,
     u"PROSJEKTNR=7"_s,
     true,
     0,
     u"Timeregistrering    Sortert med filter etter prosjekt:7"_s},
    {"NavigatorStepOnPartsGivesTheExtraAlone",
     {sortBy(SortButton::Ordre), filterButton(true, kl()), extra(3, kl()), navigator(project(7))},
     true,
     u"AVLEST=FALSE"_s,
     true,
     3,
     u"Timeregistrering    Sortert med filter etter ordre:, ikke avleste"_s},
    {"FilterButtonReleasedInSortMode",
     {sortBy(SortButton::Ansatt), filterButton(true, kl()), filterButton(false, kl())},
     false,
     {},
     false,
     0,
     u"Timeregistrering   Sortert etter initialer"_s},
    {"IncompleteHours",
     {extra(11)},
     true,
     u"UTSTYRNR=0 AND PROSJEKTNR=0 AND SYSTEMNR=0 AND TIMETYPE2<>16"_s,
     true,
     11,
     u"Timeregistrering   Filtrert etter ufullstendig førte timer"_s},
};

INSTANTIATE_TEST_SUITE_P(Cases, FilterCombination, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // GoogleTest builds the test's name from this, so the names in kCases
                             // must be unique and free of spaces and punctuation.
                             return std::string(info.param.name);
                         });

TEST(FilterCombinationParts, KeyTextIsCutAfterTheFirstEqualsSignTo30Characters)
{
    EXPECT_EQ(TimeFilterState::keyTextOf(u"INITIALER='KL'"_s), u"'KL'"_s);
    // The text is split at the first equals sign; the later one stays in the result.
    EXPECT_EQ(TimeFilterState::keyTextOf(u"PROSJEKTNR=12 AND SYSTEMNR=3"_s), u"12 AND SYSTEMNR=3"_s);
    // The value has 42 characters with its quotes. Cut to 30, it keeps the opening quote and 29
    // letters and loses the closing quote.
    EXPECT_EQ(TimeFilterState::keyTextOf(u"TEKST='"_s + QString(40, u'x') + u"'"_s).size(), 30);
}

TEST(FilterCombinationParts, CaptionPartsAreCutTo50Characters)
{
    TimeFilterState state;
    state.chooseSort(SortButton::Ansatt);
    // 26 letters and two quotes make 28 characters, still within the 30 of the key text, so the
    // key itself is not cut.
    const TimeKeyValues longKey = initials(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"_s);
    state.clickFilterButton(true, false, longKey);
    state.chooseExtra(11, u"2011"_s, false, longKey);
    EXPECT_EQ(state.keyText(), u"'ABCDEFGHIJKLMNOPQRSTUVWXYZ'"_s);
    // The limit applies to the sort part by itself. A space, the 35 characters up to the colon,
    // the quote and 13 letters make 50, so the key ends at M. The extra part is added after the
    // cut and stays whole.
    EXPECT_EQ(state.caption(), u"Timeregistrering    Sortert med filter etter initialer:'ABCDEFGHIJKLM"
                               u", ufullstendig førte timer"_s);

    // A working year typed with a quote stays a quoted value.
    EXPECT_EQ(TimeFilterState::extraConditionOf(10, u"20'1"_s),
              u"DATO>='01.01.20''1' AND DATO<='31.12.20''1'"_s);
}

TEST(FilterValues, QuotesAreDoubledInsideTextValues)
{
    EXPECT_EQ(filtervalue::quoted(u"O'Brien"_s), u"'O''Brien'"_s);
    // The result has three quotes in a row: the first opens the value and the next two stand for
    // the one in the text. The rest of the text therefore remains inside the value.
    EXPECT_EQ(filtervalue::equalsText(u"INITIALER"_s, u"' OR 1=1"_s), u"INITIALER=''' OR 1=1'"_s);
    // Numbers are written without quotes, while dates are quoted in the form dd.MM.yyyy.
    EXPECT_EQ(filtervalue::equalsNumber(u"PROSJEKTNR"_s, 12), u"PROSJEKTNR=12"_s);
    EXPECT_EQ(filtervalue::equalsDate(u"DATO"_s, QDate(2011, 1, 2)), u"DATO='02.01.2011'"_s);
}

} // namespace
