#include "../data/table/backendfixture.h"

#include "data/table/connection.h"
#include "data/table/tablemodel.h"
#include "data/table/transaction.h"
#include "widgets/tablegrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

using namespace tav;
using namespace tav::table;
using tav::test::BackendTest;

namespace {

constexpr int kRecords = 300;

// A grid on a view longer than it pages shows a page of rows, while the scroll bar, the keys, the
// cursor and the edits run over the whole view as on a short one.
class PagedGridTest : public BackendTest
{
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (IsSkipped())
            return;
        table = makeTable(tav::test::hoursDef());
        table->setIndexName(u"DATO"_qs);
        table->open();
        Connection& conn = table->connection();
        const QString sql =
            u"INSERT INTO %1 (\"DATO\", \"TEKST\") VALUES (?, ?)"_qs.arg(conn.qualified(table->tableName()));
        Transaction transaction(*table);
        for (int i = 0; i < kRecords; ++i)
            conn.run(sql, {QDate(2011, 1, 1).addDays(i).toString(u"yyyy-MM-dd 00:00:00.000"_qs),
                           u"r%1"_qs.arg(i)});
        transaction.commit();
        table->refresh();
        grid = std::make_unique<TableGrid>(*table);
        grid->setPagedFrom(100);
        grid->resize(500, 300);
        grid->show();
        QApplication::processEvents();
        model = grid->tableModel();
        text = model->columnOf(u"TEKST"_qs);
    }
    void TearDown() override
    {
        grid.reset();
        table.reset();
        BackendTest::TearDown();
    }

    QString shown(int modelRow) const { return model->data(model->index(modelRow, text)).toString(); }
    int currentTableRow() const { return model->tableRow(grid->currentIndex().row()); }
    int wholeRows() const
    {
        return grid->viewport()->height() / grid->verticalHeader()->defaultSectionSize();
    }
    // The grid's marked cell and its page agree with the table's cursor.
    void expectOnCursor()
    {
        const int row = table->currentRow();
        ASSERT_TRUE(grid->currentIndex().isValid());
        EXPECT_EQ(currentTableRow(), row);
        EXPECT_EQ(shown(grid->currentIndex().row()), table->field(u"TEKST"_qs).asString());
        EXPECT_GE(grid->currentIndex().row(), 0);
        EXPECT_LT(grid->currentIndex().row(), wholeRows()); // wholly on screen
        EXPECT_EQ(grid->verticalScrollBar()->value(), model->firstRow());
    }

    std::unique_ptr<Table> table;
    std::unique_ptr<TableGrid> grid;
    TableModel* model = nullptr;
    int text = -1;
};

TEST_P(PagedGridTest, HoldsAPageButScrollsOverTheWholeView)
{
    ASSERT_TRUE(model->isPaged());
    EXPECT_EQ(model->tableRowCount(), kRecords);
    EXPECT_EQ(model->rowCount(), wholeRows() + 1);
    EXPECT_EQ(grid->verticalHeader()->count(), model->rowCount());
    EXPECT_EQ(grid->verticalScrollBar()->maximum(), kRecords - wholeRows());

    // The scroll bar turns the page; the first row sits at the top, wholly shown.
    grid->verticalScrollBar()->setValue(150);
    EXPECT_EQ(model->firstRow(), 150);
    EXPECT_EQ(shown(0), u"r150"_qs);
    EXPECT_EQ(grid->visualRect(model->index(0, text)).top(), 0);
    EXPECT_EQ(table->currentRow(), 0); // scrolling leaves the cursor where it is
    EXPECT_FALSE(grid->currentIndex().isValid());

    // At the end the last record is wholly shown.
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    EXPECT_EQ(shown(wholeRows() - 1), u"r%1"_qs.arg(kRecords - 1));
    EXPECT_EQ(model->rowCount(), wholeRows());

    // A move of the cursor elsewhere turns the page to it.
    for (int row : {40, kRecords - 1, 0, 120}) {
        SCOPED_TRACE(row);
        table->moveTo(row);
        expectOnCursor();
    }
    // A click on a row of the page moves the cursor to its record.
    grid->setCurrentIndex(model->index(3, text));
    EXPECT_EQ(table->currentRow(), model->firstRow() + 3);
}

TEST_P(PagedGridTest, KeysMoveOverTheWholeView)
{
    grid->setFocus();
    table->first();
    const int rows = wholeRows();
    for (int i = 0; i < rows + 3; ++i)
        QTest::keyClick(grid.get(), Qt::Key_Down);
    EXPECT_EQ(table->currentRow(), rows + 3);
    EXPECT_EQ(model->firstRow(), 4);
    expectOnCursor();
    QTest::keyClick(grid.get(), Qt::Key_PageDown);
    EXPECT_EQ(table->currentRow(), 2 * rows + 3);
    expectOnCursor();
    QTest::keyClick(grid.get(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(table->currentRow(), kRecords - 1);
    expectOnCursor();
    QTest::keyClick(grid.get(), Qt::Key_Up);
    EXPECT_EQ(table->currentRow(), kRecords - 2);
    expectOnCursor();
    QTest::keyClick(grid.get(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(table->currentRow(), 0);
    expectOnCursor();

    // Scrolled away, a key moves on from the record, not from the page.
    grid->verticalScrollBar()->setValue(200);
    QTest::keyClick(grid.get(), Qt::Key_Down);
    EXPECT_EQ(table->currentRow(), 1);
    expectOnCursor();
}

TEST_P(PagedGridTest, EditsOnATurnedPageReachTheirRecords)
{
    grid->verticalScrollBar()->setValue(200);
    ASSERT_TRUE(model->setData(model->index(2, text), u"endret"_qs));
    EXPECT_EQ(table->currentRow(), 202);
    ASSERT_TRUE(table->post());
    EXPECT_EQ(table->valueAt(202, table->field(u"TEKST"_qs).index()).toString(), u"endret"_qs);
    EXPECT_EQ(shown(model->modelRow(202)), u"endret"_qs);

    // A new record is shown at its row, and the view grows by one.
    table->moveTo(250);
    table->insert();
    EXPECT_EQ(model->tableRowCount(), kRecords + 1);
    EXPECT_EQ(currentTableRow(), 250);
    table->setValue(u"TEKST"_qs, u"ny"_qs);
    table->setValue(u"DATO"_qs, QDateTime(QDate(2011, 1, 1).addDays(10), QTime()));
    ASSERT_TRUE(table->post());
    EXPECT_EQ(table->currentRow(), 11); // after the record of the same day
    expectOnCursor();
    EXPECT_EQ(shown(grid->currentIndex().row()), u"ny"_qs);
    table->remove();
    EXPECT_EQ(model->tableRowCount(), kRecords);

    // A view that no longer pages shows every row again.
    table->setFilter(u"TEKST<'r11'"_qs);
    table->setFiltered(true);
    EXPECT_FALSE(model->isPaged());
    EXPECT_EQ(model->rowCount(), table->recordCount());
    EXPECT_EQ(grid->verticalHeader()->count(), table->recordCount());
}

TAV_BACKEND_TESTS(PagedGridTest);

} // namespace
