/*
 * Checks how the rules keep the time, goods, posting, order and part tables in step with the
 * current project or piece of equipment. Each test stores records through the fixture's `dm`,
 * moves a table or calls a list mode, then reads back filters, column visibility and the shared
 * `rules::lastEntry()`. The order of adding matters: a record just added is the current one, and
 * later parts and list modes take their numbers from it.
 */
#include "data/rules/projectlistmodes.h"
#include "data/rules/projectrules.h"

#include "rulesfixture.h"

using namespace tav;
using namespace tav::test;
using table::Table;

namespace {

// Adds the two record kinds the tests start from, and a way to compare a table's visible columns
// with a list.
class ProjectRulesTest : public RulesTest
{
protected:
    void addProject(double number)
    {
        add(dm->ProsjektTable, [&](Table& t) { t.setValue(u"PROSJEKTNR"_s, number); });
    }
    // `part` goes into LINKDEL, the value the equipment modes hand on as
    // `lastEntry().equipmentPart`.
    void addEquipment(double number, double part)
    {
        add(dm->Utstyrtable, [&](Table& t) {
            t.setValue(u"UTSTYRNR"_s, number);
            t.setValue(u"LINKDEL"_s, part);
        });
    }
    // Keeps the order of `names`, so a result equal to `names` means every column is shown and an
    // empty one that all are hidden. A mode that switches only some of them fails either check.
    static QStringList visible(const Table& t, const QStringList& names)
    {
        QStringList shown;
        for (const QString& n : names) {
            if (t.field(n).isVisible())
                shown << n;
        }
        return shown;
    }
};

TEST_P(ProjectRulesTest, PartListFollowsTheCurrentProject)
{
    addProject(12);
    add(dm->SystemTable, [](Table& t) { t.setValue(u"SYSTEMNR"_s, 1.0); });
    EXPECT_DOUBLE_EQ(dm->SystemTable.field(u"PROSJEKTNR"_s).asFloat(), 12); // new parts join the project
    addProject(7);
    // The same part number as under project 12, so the count of one further down can only come
    // from the filter on the project.
    add(dm->SystemTable, [](Table& t) { t.setValue(u"SYSTEMNR"_s, 1.0); });

    ASSERT_TRUE(dm->ProsjektTable.locate({u"PROSJEKTNR"_s}, {12.0}));
    EXPECT_EQ(dm->SystemTable.filter(), u"PROSJEKTNR=12"_s);
    EXPECT_TRUE(dm->SystemTable.isFiltered());
    EXPECT_EQ(dm->SystemTable.recordCount(), 1);
    EXPECT_FALSE(dm->OrdreTable.isFiltered()); // the project window has not been shown

    // The filter falls back to project 0 while the new record is unposted; the stored parts belong
    // to 12 and 7, so none match.
    ASSERT_TRUE(dm->ProsjektTable.append()); // a project being created shows no parts
    EXPECT_EQ(dm->SystemTable.filter(), u"PROSJEKTNR=0"_s);
    EXPECT_EQ(dm->SystemTable.recordCount(), 0);
    ASSERT_TRUE(dm->ProsjektTable.cancel());

    // The order list follows the project only once this flag is set, and it must be set before the
    // move, since moving to a project is what sets the filters.
    appState().mainWindowShown = true;
    ASSERT_TRUE(dm->ProsjektTable.locate({u"PROSJEKTNR"_s}, {7.0}));
    EXPECT_EQ(dm->OrdreTable.filter(), u"PROSJEKTNR=7"_s);
    EXPECT_EQ(dm->SystemTable.filter(), u"PROSJEKTNR=7"_s);
}

TEST_P(ProjectRulesTest, ProjectsOpenOnTheLastRecord)
{
    addProject(1);
    addProject(2);
    addProject(3);
    ASSERT_TRUE(tableops::openTable(dm->ProsjektTable)); // closes and opens
    EXPECT_DOUBLE_EQ(dm->ProsjektTable.field(u"PROSJEKTNR"_s).asFloat(), 3);
}

// The defaults are read between append and cancel, so they must be in place before any post. For
// SERVICEAVT only a value is required, either true or false; both dates must be today at midnight,
// without a time of day.
TEST_P(ProjectRulesTest, NewEquipmentDefaults)
{
    Table& u = dm->Utstyrtable;
    ASSERT_TRUE(u.append());
    EXPECT_FALSE(u.field(u"SERVICEAVT"_s).isNull());
    EXPECT_FALSE(u.field(u"ARB_MEK"_s).asBoolean());
    EXPECT_EQ(u.field(u"DATOINST"_s).asDateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    EXPECT_EQ(u.field(u"DATORATE"_s).asDateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    EXPECT_DOUBLE_EQ(u.field(u"UTSTYRNR"_s).asFloat(), 0);
    ASSERT_TRUE(u.cancel());
}

// Runs the modes in sequence on one data set, so each step also shows that it undoes the columns
// and context left by the step before. `last` is a reference to the shared entry, so it shows each
// mode's changes without being fetched again.
TEST_P(ProjectRulesTest, ListModesSwitchColumnsAndContexts)
{
    addProject(12);
    add(dm->SystemTable, [](Table& t) { t.setValue(u"SYSTEMNR"_s, 3.0); });
    addEquipment(40, 2);
    const QStringList timeEquipment{u"UTSTYRNR"_s, u"UTSTYRDEL"_s,  u"JOBB"_s,
                                    u"UTFORT"_s,   u"PRIORITERT"_s, u"RUTINE"_s};
    const QStringList timeProject{u"PROSJEKTNR"_s, u"SYSTEMNR"_s, u"TIMETYPE2"_s};
    rules::LastEntry& last = rules::lastEntry();
    // An old date, so that the check for today's date shows the mode has replaced it.
    last.date = day(2010, 1, 1);

    rules::SetTimeListeUtstyr(*dm);
    EXPECT_EQ(visible(dm->TidTable, timeEquipment), timeEquipment);
    EXPECT_TRUE(visible(dm->TidTable, timeProject).isEmpty());
    EXPECT_DOUBLE_EQ(last.equipment, 40);
    EXPECT_DOUBLE_EQ(last.equipmentPart, 2);
    EXPECT_DOUBLE_EQ(last.project, 0);
    EXPECT_EQ(last.date.date(), QDate::currentDate());

    rules::SetTimeListeProsjekt(*dm);
    EXPECT_TRUE(visible(dm->TidTable, timeEquipment).isEmpty());
    EXPECT_EQ(visible(dm->TidTable, timeProject), timeProject);
    EXPECT_DOUBLE_EQ(last.equipment, 0);

    const QStringList goodsProject{u"PROSJEKTNR"_s, u"SYSTEMNR"_s, u"TIMETYPE2"_s, u"TILLEGG"_s, u"AVLEST"_s};
    const QStringList equipment{u"UTSTYRNR"_s, u"UTSTYRDEL"_s, u"JOBB"_s};
    // Fills the context from the current records: project 12 and its part 3, added above.
    rules::SetVareListeProsjekt(*dm);
    EXPECT_TRUE(visible(dm->VareTable, equipment).isEmpty());
    EXPECT_EQ(visible(dm->VareTable, goodsProject), goodsProject);
    EXPECT_DOUBLE_EQ(last.project, 12);
    EXPECT_DOUBLE_EQ(last.part, 3);
    rules::SetVareListeUtstyr(*dm);
    EXPECT_TRUE(visible(dm->VareTable, goodsProject).isEmpty());
    EXPECT_DOUBLE_EQ(last.equipment, 40);
    EXPECT_DOUBLE_EQ(last.project, 0);
    // The normal mode brings back all eight columns, including the five the equipment mode has
    // just hidden.
    rules::SetVareListeNormal(*dm);
    EXPECT_EQ(visible(dm->VareTable, equipment + goodsProject), equipment + goodsProject);

    last.date = day(2010, 1, 1);
    rules::SetPosteringListeUtstyr(*dm);
    EXPECT_EQ(visible(dm->PosteringTable, equipment), equipment);
    EXPECT_TRUE(visible(dm->PosteringTable, {u"PROSJEKTNR"_s, u"SYSTEMNR"_s}).isEmpty());
    EXPECT_EQ(last.date.date(), QDate::currentDate());
    // No equipment has number 99, so finding it afterwards proves that the project mode for
    // postings left the context alone, unlike the project mode for hours, which sets equipment to
    // 0.
    last.equipment = 99;
    rules::SetPosteringListeProsjekt(*dm);
    EXPECT_TRUE(visible(dm->PosteringTable, equipment).isEmpty());
    EXPECT_DOUBLE_EQ(last.equipment, 99); // contexts unchanged
}

// With the hours table closed the mode still takes equipment 41 into the context but skips the
// column switching, so PROSJEKTNR, which the mode hides on an open table, stays visible.
TEST_P(ProjectRulesTest, TimeListForEquipmentOnClosedHoursOnlySetsTheContext)
{
    addEquipment(41, 0);
    ASSERT_TRUE(tableops::closeTable(dm->TidTable));
    rules::SetTimeListeUtstyr(*dm);
    EXPECT_DOUBLE_EQ(rules::lastEntry().equipment, 41);
    EXPECT_TRUE(dm->TidTable.field(u"PROSJEKTNR"_s).isVisible());
}

TAV_RULES_BACKENDS(ProjectRulesTest);

} // namespace
