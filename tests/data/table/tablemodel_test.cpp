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
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_EQ(model.columnCount(), int(def.fields.size()) - 1);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("dato"));
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, TableModel::WidthRole).toInt(), 10);
    EXPECT_EQ(model.columnOf(QStringLiteral("SYSTEMNR")), -1);
    EXPECT_EQ(model.rowCount(), 0);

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
    EXPECT_EQ(
        model.data(model.index(0, model.columnOf(QStringLiteral("TIMER"))), Qt::TextAlignmentRole).toInt() &
            Qt::AlignRight,
        Qt::AlignRight);

    ASSERT_TRUE(model.setData(model.index(5, text), QStringLiteral("endret")));
    EXPECT_EQ(t->currentRow(), 5);
    t->post();
    EXPECT_EQ(model.data(model.index(5, text)).toString(), QStringLiteral("endret"));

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

TAV_BACKEND_TESTS(TableModelTest);

} // namespace
