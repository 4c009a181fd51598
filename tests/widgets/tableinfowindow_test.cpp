/*
 * Opens the staff table read-only, builds the information window on it and compares the labels and
 * the field list with what the table should report.
 */
#include "data/datafiler.h"
#include "data/module/datafixture.h"
#include "data/tableoperations.h"
#include "widgets/tableinfowindow.h"

#include <QLabel>
#include <QTableWidget>

using namespace tav;
using tav::test::Backend;
using tav::test::DataTest;

class TableInfoWindowTest : public DataTest
{
};

TEST_P(TableInfoWindowTest, ShowsWhereAndHowTheTableIsOpen)
{
    TDataFiler module(*session);
    // The mode chosen here is what the write protection label shows as Ja further down.
    ASSERT_TRUE(tableops::openTableInMode(module.PersonTable, tableops::ReadOnlyMode));
    TableInfoWindow window(module.PersonTable);
    EXPECT_EQ(window.windowTitle(), u"Database informasjon"_s);
    auto text = [&](const char* name) {
        return window.findChild<QLabel*>(QString::fromLatin1(name))->text();
    };
    EXPECT_EQ(text("Tabell"), u"Ansatt"_s);
    EXPECT_EQ(text("Database"), u"Tavlorinken"_s);
    EXPECT_EQ(text("Skrivebeskyttet"), u"Ja"_s);
    // No record has been added, so the count is 0.
    EXPECT_EQ(text("Poster"), u"0"_s);
    EXPECT_EQ(text("Indeks"), u"INITIALER"_s);
    auto* fields = window.findChild<QTableWidget*>(u"Felter"_s);
    ASSERT_NE(fields, nullptr);
    EXPECT_EQ(fields->rowCount(), 47);
    // Rows count from 0, so this is the 31st field; the columns hold its name, its type with
    // length, and its description.
    EXPECT_EQ(fields->item(30, 0)->text(), u"EPOST"_s);
    EXPECT_EQ(fields->item(30, 1)->text(), u"tekst 71"_s);
    EXPECT_EQ(fields->item(30, 2)->text(), u"epost"_s);
}

INSTANTIATE_TEST_SUITE_P(Backends, TableInfoWindowTest, ::testing::Values(Backend::Sqlite),
                         tav::test::backendName);
