#include "data/datafiler.h"
#include "data/module/datafixture.h"
#include "data/tableoperations.h"

using namespace tav;
using tav::test::Backend;
using tav::test::DataTest;

class TravelClaimTest : public DataTest
{
protected:
    static void addLine(TDataFiler& m, double sum)
    {
        ASSERT_TRUE(tableops::insertRecord(m.UtleggTable));
        m.UtleggTable.setValue(u"TYPEUTLEGG"_s, 1);
        m.UtleggTable.setValue(u"SUM"_s, sum);
        ASSERT_TRUE(tableops::saveRecord(m.UtleggTable));
    }
};

TEST_P(TravelClaimTest, ClaimIsSavedBeforeItsFirstLineAndAddsItsLinesUp)
{
    TDataFiler m(*session);
    ASSERT_TRUE(tableops::openTable(m.ReiseTable));
    ASSERT_TRUE(tableops::openTable(m.UtleggTable));
    ASSERT_TRUE(tableops::insertRecord(m.ReiseTable));
    EXPECT_EQ(m.ReiseTable.field(u"REGNR"_s).asInteger(), 1);
    EXPECT_FALSE(m.ReiseTable.field(u"UTBETALT"_s).asBoolean());
    m.ReiseTable.setValue(u"INITIALER"_s, u"OLA"_s);
    m.ReiseTable.setValue(u"PREBETALT"_s, 30.0);
    m.ReiseTable.setValue(u"FORSKUDD"_s, 20.0);

    addLine(m, 100.0);
    // The claim was written before the line, and stays in edit for the user.
    EXPECT_EQ(m.ReiseTable.state(), table::TableState::Edit);
    EXPECT_EQ(m.UtleggTable.field(u"REGNR"_s).asInteger(), 1);
    addLine(m, 50.5);
    ASSERT_TRUE(tableops::saveRecord(m.ReiseTable));
    EXPECT_DOUBLE_EQ(m.ReiseTable.field(u"SUMUTGIFT"_s).asFloat(), 150.5);
    EXPECT_DOUBLE_EQ(m.ReiseTable.field(u"TILGODE"_s).asFloat(), 100.5);
    EXPECT_EQ(m.ReiseTable.field(u"INITIALER"_s).asString(), u"OLA"_s);

    // A second claim shows none of the first one's lines; lines adding up to 0 leave its sums alone.
    ASSERT_TRUE(tableops::insertRecord(m.ReiseTable));
    EXPECT_EQ(m.ReiseTable.field(u"REGNR"_s).asInteger(), 2);
    m.ReiseTable.setValue(u"SUMUTGIFT"_s, 75.0);
    addLine(m, 0.0);
    EXPECT_EQ(m.UtleggTable.recordCount(), 1);
    ASSERT_TRUE(tableops::saveRecord(m.ReiseTable));
    EXPECT_DOUBLE_EQ(m.ReiseTable.field(u"SUMUTGIFT"_s).asFloat(), 75.0);
}

// Two PCs start a claim at the same time and both see number 1 proposed; each claim gets a number of
// its own when saved, and each line hangs on its own claim.
TEST_P(TravelClaimTest, TwoConnectionsNeverShareAClaimNumber)
{
    auto otherSession = newSession();
    TDataFiler a(*session);
    TDataFiler b(*otherSession);
    for (TDataFiler* m : {&a, &b}) {
        ASSERT_TRUE(tableops::openTable(m->ReiseTable));
        ASSERT_TRUE(tableops::openTable(m->UtleggTable));
    }
    ASSERT_TRUE(tableops::insertRecord(a.ReiseTable));
    ASSERT_TRUE(tableops::insertRecord(b.ReiseTable));
    EXPECT_EQ(a.ReiseTable.field(u"REGNR"_s).asInteger(), 1);
    EXPECT_EQ(b.ReiseTable.field(u"REGNR"_s).asInteger(), 1);
    a.ReiseTable.setValue(u"INITIALER"_s, u"A"_s);
    b.ReiseTable.setValue(u"INITIALER"_s, u"B"_s);

    addLine(a, 10.0);
    addLine(b, 20.0);
    ASSERT_TRUE(tableops::saveRecord(a.ReiseTable));
    ASSERT_TRUE(tableops::saveRecord(b.ReiseTable));
    const int numberA = a.ReiseTable.field(u"REGNR"_s).asInteger();
    const int numberB = b.ReiseTable.field(u"REGNR"_s).asInteger();
    EXPECT_NE(numberA, numberB);
    EXPECT_EQ(QSet<int>({numberA, numberB}), QSet<int>({1, 2}));
    EXPECT_DOUBLE_EQ(a.ReiseTable.field(u"SUMUTGIFT"_s).asFloat(), 10.0);
    EXPECT_DOUBLE_EQ(b.ReiseTable.field(u"SUMUTGIFT"_s).asFloat(), 20.0);

    // Read back by a third program: every line is on the claim of the PC that wrote it.
    auto reader = newSession();
    TDataFiler c(*reader);
    ASSERT_TRUE(tableops::openTable(c.ReiseTable));
    ASSERT_TRUE(tableops::openTable(c.UtleggTable));
    EXPECT_EQ(c.ReiseTable.recordCount(), 2);
    for (c.ReiseTable.first(); !c.ReiseTable.eof(); c.ReiseTable.next()) {
        const bool isA = c.ReiseTable.field(u"INITIALER"_s).asString() == u"A"_s;
        ASSERT_EQ(c.UtleggTable.recordCount(), 1);
        EXPECT_DOUBLE_EQ(c.UtleggTable.field(u"SUM"_s).asFloat(), isA ? 10.0 : 20.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, TravelClaimTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         tav::test::backendName);
