/*
 * Checks how the project list is filtered, searched, printed and placed on the screen. The table
 * tests add projects through the fixture, put the list in project number order and then compare
 * what the table shows, where it stands or what the PDF says. Value filters read the current
 * project and the search moves it, so the record a step starts from is part of its input. The
 * placement test needs no data and runs as a plain TEST.
 */
#include "projects/listfilters.h"
#include "projects/placementpresets.h"
#include "projects/projectlistprint.h"
#include "projects/projectsearch.h"

#include "projectsfixture.h"

#include <QRegularExpression>

using namespace tav;
using namespace tav::test;

namespace {

class ProjectListTest : public ProjectsTest
{
protected:
    // Four projects that each filter tells apart; 2 has no department, no customer, a quote in its
    // initials and only the date 1 January of the working year.
    void fourProjects()
    {
        // The three projects with a start before 2026 and the one on its first day give the year
        // filter both sides of its limit. Project 4 starts on 31 December 2025 and has no end, so
        // it falls just outside.
        project(1, {.department = 1,
                    .customer = 10,
                    .initials = u"OLA"_s,
                    .start = day(2025, 3, 1),
                    .rest = 100,
                    .profit = 50,
                    .budget = 1000});
        project(2, {.initials = u"O'B"_s, .start = day(2026, 1, 1), .budget = 500});
        project(3, {.department = 1,
                    .customer = 10,
                    .start = day(2024, 5, 1),
                    .end = day(2026, 6, 1),
                    .profit = -20});
        project(4, {.department = 2,
                    .customer = 11,
                    .initials = u"OLA"_s,
                    .start = day(2025, 12, 31),
                    .rest = 10,
                    .profit = 5,
                    .budget = 100});
        // Number order makes the lists from shown() comparable with the expected ones, since QList
        // equality also compares order.
        ASSERT_TRUE(tableops::setIndex(dm->ProsjektTable, u"PROSJEKTNR"_s));
    }
};

TEST_P(ProjectListTest, FilterBarChoicesShowExactlyTheirProjects)
{
    fourProjects();
    const struct
    {
        ProjectListFilter choice;
        // The project to stand on when the filter is applied. Department, customer and responsible
        // take their value from it: from project 1 the department is 1, which gives projects 1 and
        // 3.
        double current;
        QList<int> expected;
    } cases[] = {
        {ProjectListFilter::Department, 1, {1, 3}},
        {ProjectListFilter::Department, 2, {2}}, // an empty department counts as 0
        {ProjectListFilter::Customer, 4, {4}},
        {ProjectListFilter::Customer, 2, {2}}, // an empty customer counts as 0
        {ProjectListFilter::Year, 1, {2, 3}},  // 1 January belongs to the year
        {ProjectListFilter::Ongoing, 1, {1, 4}},
        {ProjectListFilter::Finished, 1, {2, 3}},
        {ProjectListFilter::Bad, 1, {3}},
        {ProjectListFilter::Good, 1, {1, 4}},     // profit exactly 0 is neither good nor bad
        {ProjectListFilter::Responsible, 2, {2}}, // a quote in the initials stays a value
        {ProjectListFilter::Responsible, 3, {3}}, // empty initials
        {ProjectListFilter::Incomplete, 1, {2, 3}},
        {ProjectListFilter::Off, 1, {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(projectListFilterText(c.choice, dm->ProsjektTable, u"2026"_s).toStdString());
        // The filter of the previous case may hide the project this case starts from, and
        // gotoProject would then fail, so the filter is taken off first.
        ASSERT_TRUE(applyProjectListFilter(ProjectListFilter::Off, dm->ProsjektTable, u"2026"_s));
        ASSERT_TRUE(gotoProject(c.current));
        ASSERT_TRUE(applyProjectListFilter(c.choice, dm->ProsjektTable, u"2026"_s));
        EXPECT_EQ(shown(), c.expected);
    }
    EXPECT_TRUE(script.asked().isEmpty());
}

TEST_P(ProjectListTest, ValueFiltersOnAnEmptyListAndAnOddYearFilterNothing)
{
    // Without a project there is no current value to filter on, so the text is empty and applying
    // the filter reports false.
    EXPECT_EQ(projectListFilterText(ProjectListFilter::Department, dm->ProsjektTable, u"2026"_s), QString());
    EXPECT_FALSE(applyProjectListFilter(ProjectListFilter::Responsible, dm->ProsjektTable, u"2026"_s));
    fourProjects();
    // A year that is not a plain year gives no text, so the quote in it can't end up inside the
    // filter expression.
    EXPECT_EQ(projectListFilterText(ProjectListFilter::Year, dm->ProsjektTable, u"26'"_s), QString());
    EXPECT_EQ(projectListFilterText(ProjectListFilter::Year, dm->ProsjektTable, u"2026"_s),
              u"DATOSTART>='01.01.2026' OR DATOSLUTT>='01.01.2026'"_s);
    // Building a filter text leaves the table as it was; applyProjectListFilter is what changes
    // it.
    EXPECT_FALSE(dm->ProsjektTable.isFiltered());
    EXPECT_TRUE(script.asked().isEmpty());
}

TEST_P(ProjectListTest, SearchFindsNumberAndNameAndEndsOnTheLastProject)
{
    // The text 12 is found both in the name of project 5 and in the number of project 12, so one
    // search covers both fields.
    project(5, {.name = u"Hall 12"_s});
    project(12, {.name = u"Skole"_s});
    project(20, {.name = u"bærum kirke"_s});
    project(30, {.name = u"Verksted"_s});
    table::Table& t = dm->ProsjektTable;
    ASSERT_TRUE(tableops::setIndex(t, u"PROSJEKTNR"_s));
    int scrolls = 0;
    // The table's own rule is kept and called from the counter, because it is what moves the parts
    // along with the project.
    const auto rule = t.afterScroll;
    t.afterScroll = [&scrolls, rule](table::Table& p) {
        ++scrolls;
        rule(p);
    };

    EXPECT_TRUE(searchProjects(t, u"12"_s, ProjectSearchStart::First));
    EXPECT_EQ(t.field(u"PROSJEKTNR"_s).asInteger(), 5);
    EXPECT_EQ(scrolls, 1); // the parts follow once, at the end of the walk
    EXPECT_TRUE(searchProjects(t, u"12"_s, ProjectSearchStart::Next));
    EXPECT_EQ(t.field(u"PROSJEKTNR"_s).asInteger(), 12);
    EXPECT_TRUE(searchProjects(t, u"BÆRUM"_s, ProjectSearchStart::First));
    EXPECT_EQ(t.field(u"PROSJEKTNR"_s).asInteger(), 20);
    // From project 20 there is no further hit, and the search ends on project 30 instead of going
    // back.
    EXPECT_FALSE(searchProjects(t, u"12"_s, ProjectSearchStart::Next));
    EXPECT_EQ(t.field(u"PROSJEKTNR"_s).asInteger(), 30);
    EXPECT_EQ(dm->SystemTable.filter(), u"PROSJEKTNR=30"_s);
    EXPECT_FALSE(searchProjects(t, u"12"_s, ProjectSearchStart::Next)); // from the last project
    EXPECT_EQ(t.field(u"PROSJEKTNR"_s).asInteger(), 30);
    // The counter refers to a local variable, so it must be gone from the table before the test
    // returns.
    t.afterScroll = rule;
}

TEST_P(ProjectListTest, ProjectListPrintsEveryProjectOverPages)
{
    for (int n = 1; n <= 120; ++n)
        project(n, {.name = u"Anlegg nummer "_s + QString::number(n)});
    ASSERT_TRUE(tableops::setIndex(dm->ProsjektTable, u"PROSJEKTNR"_s));
    ASSERT_TRUE(printProjectList(dm->ProsjektTable));
    const QString text = pdfText();
    EXPECT_GE(pages(text), 2) << text.toStdString();
    // The line break after the name keeps "Anlegg nummer 1" from matching number 12 or 120.
    for (const QString& line : {u"Prosjektliste"_s, u"Elektro Test AS"_s, u"\\b1\\s+Anlegg nummer 1\\n"_s,
                                u"\\b120\\s+Anlegg nummer 120\\n"_s, u"\\b64\\s+Anlegg nummer 64\\n"_s})
        EXPECT_TRUE(text.contains(QRegularExpression(line))) << line.toStdString();
    EXPECT_EQ(dm->ProsjektTable.field(u"PROSJEKTNR"_s).asInteger(), 120);

    // A cancelled printer choice must return false and leave the count of printed jobs unchanged.
    printer.cancel = true;
    settings().writeString(u"Skriver_VisDialog"_s, u"0"_s);
    const int printed = printer.printed;
    EXPECT_FALSE(printProjectList(dm->ProsjektTable));
    EXPECT_EQ(printer.printed, printed);
}

TEST(ProjectPlacement, PresetsOnTheScreen)
{
    // Half the width is 1366 / 2 = 683 and half the height 768 / 2 = 384. The lower preset is 26
    // shorter than its half (358), and the side presets 26 shorter than the screen (742). The
    // centred one is a square of 1366 / 3 = 455, placed at 455 across and 768 / 3 = 256 down.
    const QRect screen(0, 0, 1366, 768);
    EXPECT_EQ(placementGeometry(Placement::Oppe, screen), QRect(0, 0, 1366, 384));
    EXPECT_EQ(placementGeometry(Placement::Nede, screen), QRect(0, 384, 1366, 358));
    EXPECT_EQ(placementGeometry(Placement::Venstre, screen), QRect(0, 0, 683, 742));
    EXPECT_EQ(placementGeometry(Placement::Hoyre, screen), QRect(683, 0, 683, 742));
    EXPECT_EQ(placementGeometry(Placement::Senter, screen), QRect(455, 256, 455, 455));
}

TAV_RULES_BACKENDS(ProjectListTest);

} // namespace
