/*
 * Runs a TableModel against a live table and checks that its rows, columns and headers agree with
 * what the table holds. Each test builds a table from hoursDef, opens it and attaches the model by
 * raw pointer, so the table has to outlive the model. Changes then go in through either side:
 * record calls on the table should show up in the model, and setData on the model should move and
 * edit the table. The last test compares a run with a model attached to one without.
 */
#include "backendfixture.h"

#include "data/table/tablemodel.h"

#include <QAbstractItemModelTester>

using namespace tav::table;
using tav::test::BackendTest;

namespace {

class TableModelTest : public BackendTest
{
};

TEST_P(TableModelTest, ShowsVisibleFieldsAndFollowsTheTable)
{
    TableDef def = tav::test::hoursDef();
    def.fields[0].width = 10;
    def.fields[5].hidden = true; // SYSTEMNR
    auto t = makeTable(def);
    t->open();
    TableModel model(t.get());
    // Stays attached for the whole test and rechecks the model's consistency as its signals
    // arrive. In Warning mode a violation is logged and does not fail the test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_EQ(model.columnCount(), int(def.fields.size()) - 1);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("dato"));
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, TableModel::WidthRole).toInt(), 10);
    EXPECT_EQ(model.columnOf(QStringLiteral("SYSTEMNR")), -1);
    EXPECT_EQ(model.rowCount(), 0);

    // TIMER gets the loop index, so the values 0 to 249 are each used once and the filter further
    // down has a predictable result.
    for (int i = 0; i < 250; ++i) {
        t->append();
        EXPECT_EQ(model.rowCount(), i + 1); // the new record's row shows while it is being entered
        t->setValue(QStringLiteral("TEKST"), QStringLiteral("rad %1").arg(i));
        t->setValue(QStringLiteral("TIMER"), i);
        t->post();
    }
    EXPECT_EQ(model.rowCount(), 250);
    const int text = model.columnOf(QStringLiteral("TEKST"));
    EXPECT_EQ(model.data(model.index(249, text)).toString(), QStringLiteral("rad 249"));
    EXPECT_EQ(model.data(model.index(120, text)).toString(), QStringLiteral("rad 120"));
    // The role returns combined alignment flags, so the mask keeps vertical bits from affecting
    // the comparison.
    EXPECT_EQ(
        model.data(model.index(0, model.columnOf(QStringLiteral("TIMER"))), Qt::TextAlignmentRole).toInt() &
            Qt::AlignRight,
        Qt::AlignRight);

    // Editing through the model moves the table's own cursor to that row, and the change stays
    // pending until post.
    ASSERT_TRUE(model.setData(model.index(5, text), QStringLiteral("endret")));
    EXPECT_EQ(t->currentRow(), 5);
    t->post();
    EXPECT_EQ(model.data(model.index(5, text)).toString(), QStringLiteral("endret"));

    // TIMER values 0 to 9 match, giving 10 rows; removing one leaves 9, and 249 of the 250 once
    // the filter is off.
    t->setFilter(QStringLiteral("TIMER<10"));
    t->setFiltered(true);
    EXPECT_EQ(model.rowCount(), 10);
    t->moveTo(3);
    t->remove();
    EXPECT_EQ(model.rowCount(), 9);

    t->field(QStringLiteral("SYSTEMNR")).setVisible(true);
    EXPECT_EQ(model.columnCount(), int(def.fields.size()));
    t->disableControls();
    t->setFiltered(false);
    EXPECT_EQ(model.rowCount(), 9); // a disabled grid does not follow
    t->enableControls();
    EXPECT_EQ(model.rowCount(), 249);
    t->close();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_P(TableModelTest, OwnColumnsWithCaptionsAndNoResetOnEditing)
{
    TableDef def = tav::test::hoursDef();
    def.fields[5].hidden = true; // SYSTEMNR, shown all the same in the own columns
    auto t = makeTable(def);
    t->open();
    t->append();
    t->setValue(QStringLiteral("TEKST"), QStringLiteral("a"));
    t->post();
    // The second column has no caption, so its header is expected to fall back to the field name.
    TableModel model(t.get(), {{QStringLiteral("SYSTEMNR"), QStringLiteral("del"), 40, Qt::AlignRight},
                               {QStringLiteral("TEKST"), QString(), 0, Qt::AlignLeft}});
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("del"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("TEKST"));
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight);
    // Counting starts after construction, so only resets caused by the edit, the post or the
    // visibility change would register. A reset invalidates a view's indexes.
    int resets = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    ASSERT_TRUE(model.setData(model.index(0, 1), QStringLiteral("b")));
    EXPECT_EQ(t->state(), TableState::Edit);
    t->post();
    t->field(QStringLiteral("TEKST")).setVisible(false); // the table's own column settings stay its own
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(resets, 0);
}

// What a post leaves behind is the same whether a grid shows the table or not.
TEST_P(TableModelTest, APostEndsTheSameWithAndWithoutAGrid)
{
    auto run = [this](bool withGrid) {
        auto t = makeTable(tav::test::hoursDef());
        t->open();
        t->emptyTable(); // each run starts from the same empty table
        t->setIndexName(QStringLiteral("PROSJEKT"));
        // Declared after the table so that it is destroyed first.
        std::unique_ptr<TableModel> grid;
        if (withGrid)
            grid = std::make_unique<TableModel>(t.get());
        QStringList trace;
        // The order is deliberately unsorted, so a post has to place the record by the PROSJEKT
        // index.
        for (double project : {5.0, 1.0, 3.0, 2.0}) {
            t->append();
            t->setValue(QStringLiteral("PROSJEKTNR"), project);
            t->post();
            trace << QStringLiteral("%1@%2/%3")
                         .arg(t->field(QStringLiteral("PROSJEKTNR")).asFloat())
                         .arg(t->currentRow())
                         .arg(t->recordCount());
        }
        t->first();
        for (; !t->eof(); t->next())
            trace << t->field(QStringLiteral("PROSJEKTNR")).asString();
        t->close();
        return trace;
    };
    const QStringList alone = run(false);
    EXPECT_EQ(alone, run(true));
    // Entries read value@row/count. Posting 3 into 1, 5 lands at row 1 of three; 2 then also lands
    // at row 1, between 1 and 3. The last four entries are the walk in index order.
    EXPECT_EQ(alone, (QStringList{QStringLiteral("5@0/1"), QStringLiteral("1@0/2"), QStringLiteral("3@1/3"),
                                  QStringLiteral("2@1/4"), QStringLiteral("1"), QStringLiteral("2"),
                                  QStringLiteral("3"), QStringLiteral("5")}));
}

TAV_BACKEND_TESTS(TableModelTest);

} // namespace
