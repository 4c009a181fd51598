/*
 * Opens the window of standard jobs on two jobs saved under equipment 40 and reads back its title,
 * columns, cell texts, alignment and widths through the grid's model. The steps before opening fix
 * the outcome: the job filter is set to 40 after the equipment table has moved on to item 50, so
 * title and rows come from different places. The suite runs on the Sqlite backend alone.
 */
#include "data/table/tablemodel.h"
#include "equipment/jobbvindu.h"

#include "../data/rules/rulesfixture.h"
#include "data/rules/jobscheduler.h"

#include <QFontMetrics>
#include <QHeaderView>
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
    // The jobs set no UTSTYRNR themselves, yet the first row is expected to show 40, so they must
    // be added while item 40 is the current equipment.
    for (double job : {1.0, 2.0}) {
        add(dm->JobbTable, [&](Table& t) {
            t.setValue(u"JOBB"_s, job);
            t.setValue(u"PRIORITERT"_s, job == 1.0);
            t.setValue(u"NOTAT"_s, u"Notat "_s + QString::number(job));
        });
    }
    // Moves the equipment table to an item without a name. The title then reads 50 with nothing
    // after the comma, while the rows still follow the 40 given to SettJobbNummer.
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
    // PRIORITERT is true for job 1 only, and job 1 is the first row, so a stored true must show as
    // "Ja".
    EXPECT_EQ(model->index(0, model->columnOf(u"PRIORITERT"_s)).data().toString(), u"Ja"_s);
    auto* grid = window.findChild<QTableView*>(u"DBGrid1"_s);
    ASSERT_TRUE(grid);
    // Every title readable at the default width, the figures and their titles right-aligned.
    EXPECT_GE(grid->columnWidth(0), 55);
    const QFontMetrics titles(grid->horizontalHeader()->font());
    for (int c = 0; c < model->columnCount(); ++c) {
        const QString title = model->headerData(c, Qt::Horizontal).toString();
        EXPECT_GE(grid->columnWidth(c), titles.horizontalAdvance(title)) << title.toStdString();
    }
    for (const QString& field : {u"UTSTYRNR"_s, u"JOBB"_s, u"TIMER"_s, u"REG_NR"_s}) {
        const int c = model->columnOf(field);
        EXPECT_TRUE(model->index(0, c).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight)
            << field.toStdString();
        EXPECT_TRUE(model->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>() &
                    Qt::AlignRight)
            << field.toStdString();
    }
    window.close();
}

INSTANTIATE_TEST_SUITE_P(Sqlite, JobbVinduTest, ::testing::Values(Backend::Sqlite), backendName);

} // namespace
