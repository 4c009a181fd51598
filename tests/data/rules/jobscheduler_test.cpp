/*
 * Checks how standard jobs on equipment turn into dated entries in the time table, and how a
 * finished entry creates the next one. The job list is filtered by the current equipment, so
 * moving in the equipment table decides which jobs are seen and where a new one belongs.
 * SetNesteJObb starts from the current time entry, marks it done, looks up its job by equipment
 * and job number, and adds the next occurrence.
 */
#include "data/rules/jobscheduler.h"

#include "rulesfixture.h"

using namespace tav;
using namespace tav::test;
using table::Bookmark;
using table::Table;

namespace {

// The helpers leave the record they added current, and the tests call the rules directly on it.
class JobSchedulerTest : public RulesTest
{
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        if (IsSkipped())
            return;
        // The order matters: addJob names no equipment, so a job lands on the equipment added
        // last. Jobs 1 and 2 belong to 40, and a different job 1 belongs to 50.
        addEquipment(40);
        addJob(1, 14, u"Skift filter"_s);
        addJob(2, 3, u"Smør lager"_s);
        addEquipment(50);
        addJob(1, 7, u"Kontroll"_s);
    }
    void addEquipment(double number)
    {
        add(dm->Utstyrtable, [&](Table& t) { t.setValue(u"UTSTYRNR"_s, number); });
    }
    void addJob(double job, double interval, const QString& text)
    {
        add(dm->JobbTable, [&](Table& t) {
            t.setValue(u"JOBB"_s, job);
            // REG_NR holds the interval in days from one occurrence to the next.
            t.setValue(u"REG_NR"_s, interval);
            t.setValue(u"TEKST"_s, text);
            t.setValue(u"FRA"_s, u"08:00"_s);
            t.setValue(u"TIL"_s, u"10:00"_s);
            t.setValue(u"TIMER"_s, 2.0);
            t.setValue(u"INITIALER"_s, u"PER"_s);
            t.setValue(u"PRIORITERT"_s, true);
            t.setValue(u"NOTAT"_s, u"Se manual"_s);
        });
    }
    // A due job: equipment, job number, routine, not done.
    void addDueJob(double equipment, double job, const QDateTime& date)
    {
        add(dm->TidTable, [&](Table& t) {
            t.setValue(u"DATO"_s, date);
            t.setValue(u"UTSTYRNR"_s, equipment);
            t.setValue(u"JOBB"_s, job);
            t.setValue(u"RUTINE"_s, true);
            t.setValue(u"UTFORT"_s, false);
            t.setValue(u"PROSJEKTNR"_s, 12.0);
        });
    }
};

TEST_P(JobSchedulerTest, NewStandardJobBelongsToTheCurrentEquipment)
{
    // SetUp leaves equipment 50 current, so the filter has to follow this move before the new job
    // can get number 40.
    ASSERT_TRUE(dm->Utstyrtable.locate({u"UTSTYRNR"_s}, {40.0}));
    EXPECT_EQ(dm->JobbTable.filter(), u"UTSTYRNR=40"_s);
    EXPECT_EQ(dm->JobbTable.recordCount(), 2);
    ASSERT_TRUE(dm->JobbTable.append());
    EXPECT_DOUBLE_EQ(dm->JobbTable.field(u"UTSTYRNR"_s).asFloat(), 40);
    ASSERT_TRUE(dm->JobbTable.cancel());
}

TEST_P(JobSchedulerTest, DoneJobSpawnsItsNextOccurrence)
{
    struct Case
    {
        double job;
        bool increaseDate;
        QDateTime due;
    };
    // Done on Wednesday 5 May 2010: interval 14 is due Wednesday the 19th; interval 3 falls on Saturday
    // and is due Friday the 7th; with the increase-date switch it lands on Sunday and moves to Monday.
    const Case cases[] = {
        {1, false, day(2010, 5, 19)}, {2, false, day(2010, 5, 7)}, {2, true, day(2010, 5, 10)}};
    for (const Case& c : cases) {
        rules::timeSwitches().increaseDate = c.increaseDate;
        addDueJob(40, c.job, day(2010, 5, 5));
        // SetNesteJObb leaves the new occurrence current, so the finished entry can only be
        // checked by going back to it.
        const Bookmark done = dm->TidTable.bookmark();
        ASSERT_TRUE(rules::SetNesteJObb(*dm));
        Table& t = dm->TidTable;
        EXPECT_EQ(t.field(u"DATO"_s).asDateTime(), c.due) << c.job << c.increaseDate;
        EXPECT_DOUBLE_EQ(t.field(u"JOBB"_s).asFloat(), c.job);
        EXPECT_FALSE(t.field(u"UTFORT"_s).asBoolean());
        EXPECT_TRUE(t.field(u"RUTINE"_s).asBoolean());
        EXPECT_TRUE(t.field(u"PRIORITERT"_s).asBoolean());
        EXPECT_EQ(t.field(u"FRA"_s).asString(), u"08:00"_s);
        EXPECT_EQ(t.field(u"INITIALER"_s).asString(), u"PER"_s);
        EXPECT_EQ(t.field(u"NOTAT"_s).asString(), u"Se manual"_s);
        EXPECT_DOUBLE_EQ(t.field(u"TIMER"_s).asFloat(), 2); // the job's usual hours are kept
        // The project comes from the finished entry, as the standard job was given none.
        EXPECT_DOUBLE_EQ(t.field(u"PROSJEKTNR"_s).asFloat(), 12);
        EXPECT_DOUBLE_EQ(t.field(u"UTSTYRNR"_s).asFloat(), 40);
        ASSERT_TRUE(t.gotoBookmark(done));
        EXPECT_TRUE(t.field(u"UTFORT"_s).asBoolean());
    }
}

// An entry is marked done even when no next occurrence can be made. The return value tells whether
// one was added, not whether the entry was marked.
TEST_P(JobSchedulerTest, DoneRecordAndUnknownJobsSpawnNothing)
{
    Table& t = dm->TidTable;
    addDueJob(40, 1, day(2010, 5, 5));
    ASSERT_TRUE(rules::SetNesteJObb(*dm));
    const int count = t.recordCount();
    ASSERT_TRUE(t.locate({u"DATO"_s}, {day(2010, 5, 5)}));
    EXPECT_FALSE(rules::SetNesteJObb(*dm)); // already done: a second call does nothing
    EXPECT_EQ(t.recordCount(), count);

    addDueJob(40, 7, day(2010, 5, 5)); // no job 7 on equipment 40
    EXPECT_FALSE(rules::SetNesteJObb(*dm));
    EXPECT_TRUE(t.field(u"UTFORT"_s).asBoolean());
    // The one extra record is the due entry added just above, so nothing was spawned.
    EXPECT_EQ(t.recordCount(), count + 1);

    addDueJob(0, 1, day(2010, 5, 5)); // no equipment: the job list shows equipment 0
    EXPECT_FALSE(rules::SetNesteJObb(*dm));
    EXPECT_EQ(dm->JobbTable.filter(), u"UTSTYRNR=0"_s);
    EXPECT_TRUE(t.field(u"UTFORT"_s).asBoolean());
}

// The filter is built as text, so the job number must be a number before it goes in. Empty text
// counts as 0, while text that is no number is refused and leaves the filter as it was.
TEST_P(JobSchedulerTest, JobNumberTextIsReadAsANumber)
{
    EXPECT_TRUE(rules::SettJobbNummer(*dm, u"50"_s));
    EXPECT_EQ(dm->JobbTable.filter(), u"UTSTYRNR=50"_s);
    EXPECT_EQ(dm->JobbTable.recordCount(), 1);
    EXPECT_TRUE(rules::SettJobbNummer(*dm, QString()));
    EXPECT_EQ(dm->JobbTable.filter(), u"UTSTYRNR=0"_s);
    EXPECT_FALSE(rules::SettJobbNummer(*dm, u"1 OR 1=1"_s));
    EXPECT_EQ(dm->JobbTable.filter(), u"UTSTYRNR=0"_s);
}

TEST_P(JobSchedulerTest, DeletingEquipmentShowsTheJobsOfTheNextCurrent)
{
    ASSERT_TRUE(dm->Utstyrtable.locate({u"UTSTYRNR"_s}, {50.0}));
    EXPECT_EQ(dm->JobbTable.filter(), u"UTSTYRNR=50"_s);
    ASSERT_TRUE(dm->Utstyrtable.remove());
    // Equipment 40 becomes current when 50 is removed, and the job list must not stay on equipment
    // that no longer exists.
    EXPECT_EQ(dm->JobbTable.filter(), u"UTSTYRNR=40"_s);
}

TEST_P(JobSchedulerTest, MarkDone)
{
    addDueJob(40, 1, day(2010, 5, 5));
    ASSERT_TRUE(rules::SetTidUtfort(*dm));
    EXPECT_TRUE(dm->TidTable.field(u"UTFORT"_s).asBoolean());
    // SetTidUtfort saves the entry itself, so the caller has nothing left to post.
    EXPECT_EQ(dm->TidTable.state(), table::TableState::Browse);
}

TAV_RULES_BACKENDS(JobSchedulerTest);

} // namespace
