#include "data/table/tablemodel.h"
#include "equipment/jobbvindu.h"

#include "../data/rules/rulesfixture.h"
#include "data/rules/jobscheduler.h"

#include <QTableView>

using namespace tav;
using namespace tav::test;
using table::Table;

namespace {

class JobbVinduTest : public RulesTest
{
};

TEST_P(JobbVinduTest, ShowsTheFilteredJobsWithItsOwnColumns)
{
    add(dm->Utstyrtable, [](Table& t) {
        t.setValue(u"UTSTYRNR"_s, 40.0);
        t.setValue(u"KOMPONENT"_s, u"Pumpe"_s);
    });
    for (double job : {1.0, 2.0}) {
        add(dm->JobbTable, [&](Table& t) {
            t.setValue(u"JOBB"_s, job);
            t.setValue(u"PRIORITERT"_s, job == 1.0);
            t.setValue(u"NOTAT"_s, u"Notat "_s + QString::number(job));
        });
    }
    add(dm->Utstyrtable, [](Table& t) { t.setValue(u"UTSTYRNR"_s, 50.0); });
    ASSERT_TRUE(rules::SettJobbNummer(*dm, 40.0));

    TJobbVindu window(*dm);
    window.show();
    EXPECT_EQ(window.windowTitle(), u"Standardjobber for 50, "_s);
    const table::TableModel* model = window.gridModel();
    ASSERT_EQ(model->columnCount(), 9);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), u"utstyrnr."_s);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), u"jobbnr."_s);
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), u"fra kl."_s);
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->index(0, 0).data().toString(), u"40"_s);
    EXPECT_EQ(model->index(0, model->columnOf(u"PRIORITERT"_s)).data().toString(), u"Ja"_s);
    auto* grid = window.findChild<QTableView*>(u"DBGrid1"_s);
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->columnWidth(0), 55);
    window.close();
}

INSTANTIATE_TEST_SUITE_P(Sqlite, JobbVinduTest, ::testing::Values(Backend::Sqlite), backendName);

} // namespace
