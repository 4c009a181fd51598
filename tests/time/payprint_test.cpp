/*
 * Prints pay sheets and hours sheets to PDF and checks the text and, for the pay sheets, the place
 * of what was drawn. PayPrintTest builds one sheet for each employee from the tables and prints
 * them two to a page followed by the wage costs, while expectInsidePages() searches the recorded
 * document for points beyond the page. HoursSheetTest compares the cells buildHoursSheet() returns
 * before it prints them. The expected amounts follow from the wages and records in SetUp(), so a
 * change there moves them.
 */
#include "payfixture.h"

#include "print/columntext.h"
#include "time/hourssheet.h"
#include "time/payprint.h"

using namespace tav;
using namespace tav::test;

namespace {

class PayPrintTest : public PayDataTest
{
protected:
    void SetUp() override
    {
        PayDataTest::SetUp();
        if (IsSkipped())
            return;
        employee(u"ANNE"_s, u"Anne Aas"_s, u"1"_s, 250);
        employee(u"KARI"_s, u"Kari Fast"_s, u"2"_s, 200, true, 30000);
        employee(u"OLA"_s, u"Ola Nordmann"_s, u"3"_s, 200);
        settings().writeString(u"Avdeling1"_s, u"Elektro"_s);
        settings().writeString(u"Arbeid_Timekonto1"_s, u"1010"_s);
        settings().writeString(u"Arbeid_Diettpenger"_s, u"300"_s);
        hours(day(2011, 3, 1), {.normal = 7.5, .half = 2, .away = true});
        hours(day(2011, 3, 2), {.normal = 8, .initials = u"ANNE"_s});
    }
    std::vector<PaySheet> sheets()
    {
        return allPaySheets(dm->TidTable, dm->KmTable, dm->PersonTable, 2011, 3,
                            rules::PaySettings::fromSettings());
    }
    // Every point the last document drew lies on its page.
    void expectInsidePages()
    {
        const RecordedDocument& doc = printer.last;
        // QRect::contains() takes the edges as inside, and the last pixel is the width less one:
        // on a page 2480 wide, x may be 2479 but not 2480.
        const QRect page(QPoint(0, 0), doc.geometry().pagePx);
        for (int i = 0; i < doc.pageCount(); ++i)
            for (const PaintOp& op : doc.page(i))
                for (const QPoint& pt : op.points)
                    ASSERT_TRUE(page.contains(pt)) << "page " << i + 1 << " point " << pt.x() << "," << pt.y()
                                                   << " text " << op.text.toStdString();
    }
};

TEST_P(PayPrintTest, OneSheetShowsTheEmployeesFigures)
{
    const std::vector<PaySheet> all = sheets();
    ASSERT_EQ(all.size(), 3u);
    // Sheets come in the order Anne, Kari, Ola, so index 2 is Ola, with 7.5 x 200 = 1500.00 and 2
    // x 200 x 1.5 = 600.00.
    ASSERT_TRUE(printPaySheet(all[2], rules::PaySettings::fromSettings()));
    const QString text = pdfText();
    EXPECT_EQ(pages(text), 1);
    for (const QString& expected :
         {u"Lønnsberegning"_s, u"MARS 2011"_s, u"Ola Nordmann"_s, u"1010, Elektro"_s, u"Sykelønn"_s,
          u"Merknader"_s, u"1500.00"_s, u"600.00"_s, u"kr/døgn"_s})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    expectInsidePages();
}

TEST_P(PayPrintTest, AllSheetsTwoToAPageThenTheWageCosts)
{
    ASSERT_TRUE(printPaySheets(sheets(), rules::PaySettings::fromSettings(), 3, 2011));
    const QStringList pageTexts = pdfText().split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pageTexts.size(), 3);
    EXPECT_TRUE(pageTexts[0].contains(u"Anne Aas"_s) && pageTexts[0].contains(u"Kari Fast"_s));
    EXPECT_TRUE(pageTexts[1].contains(u"Ola Nordmann"_s));
    EXPECT_FALSE(pageTexts[1].contains(u"Kari Fast"_s));
    const QString summary = pageTexts[2];
    EXPECT_TRUE(summary.contains(u"Kostnader lønn for Mars 2011"_s)) << summary.toStdString();
    // Before tax: Anne 8 x 250 = 2000, Kari 30000, Ola 7.5 x 200 + 2 x 200 x 1.5 + 10 x 9.5 = 2195.
    const double pay = 2000 + 30000 + 2195;
    // With pay at 34195 the holiday pay is 3487.89, the tax 10.6 % of 37682.89 = 3994.39 and the
    // total 41977.28. The 300 is Ola's one away day, added without holiday pay or tax.
    for (const QString& figure :
         {FormatNumber(100, 2, pay), FormatNumber(100, 2, pay * 0.102),
          FormatNumber(100, 2, pay * 1.102 * 0.106), FormatNumber(100, 2, pay * 1.102 * 1.106 + 300)})
        EXPECT_TRUE(summary.contains(figure)) << figure.toStdString() << "\n" << summary.toStdString();
    expectInsidePages();
}

TEST_P(PayPrintTest, WageCostsStayOnThePageAtEveryResolution)
{
    employee(u"PER"_s, u"Per Berg"_s, u"4"_s, 180); // four sheets: the last page holds two
    for (int dpi : {150, 300, 600}) {
        TestPrinter fine(pdfPath, dpi);
        setPrintDestination(&fine);
        ASSERT_TRUE(printPaySheets(sheets(), rules::PaySettings::fromSettings(), 3, 2011));
        // expectInsidePages() reads printer.last, so the document recorded by this pass's printer
        // is copied there first.
        printer.last = fine.last;
        EXPECT_EQ(fine.last.pageCount(), 3) << dpi;
        SCOPED_TRACE(dpi);
        expectInsidePages();
    }
}

TEST_P(PayPrintTest, CancelledPrinterChoicePrintsNothing)
{
    settings().writeString(u"Skriver_VisDialog"_s, u"0"_s);
    printer.cancel = true;
    EXPECT_FALSE(printPaySheets(sheets(), rules::PaySettings::fromSettings(), 3, 2011));
    EXPECT_FALSE(printPaySheet(sheets()[0], rules::PaySettings::fromSettings()));
    // One question for each call, and a cancelled answer must stop before print() is reached.
    EXPECT_EQ(printer.asked, 2);
    EXPECT_EQ(printer.printed, 0);
}

class HoursSheetTest : public PayDataTest
{
protected:
    HoursSheet sheet(int month) { return buildHoursSheet(dm->TidTable, u"OLA"_s, 2011, month); }
};

TEST_P(HoursSheetTest, EmptyMonthShowsDaysOffOnWeekdaysAndNoDaysPastItsEnd)
{
    const HoursSheet s = sheet(2); // February 2011: 1 February is a Tuesday
    EXPECT_EQ(s.cells[0][0], u"dato"_s);
    // Row 0 is the heading, so the row number is the day of the month.
    EXPECT_EQ(s.cells[1][0], u"01.02.2011"_s);
    EXPECT_EQ(s.cells[1][6], u"Avspasering"_s);
    // A weekend day without hours keeps even its date cell blank, unlike an empty weekday.
    EXPECT_EQ(s.cells[5][0], QString()); // Saturday
    EXPECT_EQ(s.cells[5][6], QString());
    EXPECT_EQ(s.cells[28][6], u"Avspasering"_s); // Monday 28 February
    for (int d = 29; d <= 31; ++d)
        EXPECT_EQ(s.cells[d], (std::array<QString, 7>{})) << d;
    const auto& sums = s.cells[HoursSheet::kSumRow];
    // Sums are padded to seven characters and day cells to six, so the spaces are part of the
    // comparison.
    EXPECT_EQ(sums[3], u"   0.00"_s);
    EXPECT_EQ(sums[5], u"   0.00"_s);
    EXPECT_EQ(sums[6], u"0 borte tillegg"_s);
    EXPECT_EQ(sheet(2).cells, s.cells); // the same again
}

TEST_P(HoursSheetTest, DaysShowFirstStartLastEndHoursAndRemarks)
{
    hours(day(2011, 3, 1), {.normal = 4, .away = true, .from = u"07:00"_s, .to = u"11:00"_s});
    // Two records make one row: the first start, the last end and 4 + 3.5 = 7.50 hours. The day
    // still counts once in the away supplement.
    hours(day(2011, 3, 1), {.normal = 3.5, .half = 1, .away = true, .from = u"11:30"_s, .to = u"16:30"_s});
    hours(day(2011, 3, 2), {.department = 16, .normal = 7.5, .type = 19}); // hours left out
    hours(day(2011, 3, 3), {.department = 16, .normal = 7.5, .type = 23}); // hours shown
    hours(day(2011, 3, 5), {.full = 2, .from = u"10:00"_s, .to = u"12:00"_s});
    hours(day(2011, 3, 4), {.normal = 9, .initials = u"KARI"_s});
    ASSERT_TRUE(tableops::filterTable(dm->TidTable, u"INITIALER='KARI'"_s));

    const HoursSheet s = sheet(3);
    EXPECT_EQ(s.cells[1], (std::array<QString, 7>{u"01.03.2011"_s, u"07:00"_s, u"16:30"_s, u"  7.50"_s,
                                                  u"  1.00"_s, u"  0.00"_s, u"Borte"_s}));
    EXPECT_EQ(s.cells[2][6], u"Sykelønn > 14 dager"_s);
    EXPECT_EQ(s.cells[2][3], QString());
    EXPECT_EQ(s.cells[3][3], u"  7.50"_s);
    EXPECT_EQ(s.cells[3][6], u"Lønnet ferie"_s);
    EXPECT_EQ(s.cells[4][6], u"Avspasering"_s); // Kari's day is not Ola's
    EXPECT_EQ(s.cells[5][5], u"  2.00"_s);      // a Saturday with work
    const auto& sums = s.cells[HoursSheet::kSumRow];
    // 7.5 from 1 March and 7.5 of type 23 make 15.00; the 7.5 hours of type 19 are left out here
    // as in their own row.
    EXPECT_EQ(sums[3], u"  15.00"_s);
    EXPECT_EQ(sums[4], u"   1.00"_s);
    EXPECT_EQ(sums[5], u"   2.00"_s);
    EXPECT_EQ(sums[6], u"1 borte tillegg"_s);

    printHoursSheet(s);
    const QString text = pdfText();
    EXPECT_EQ(pages(text), 1);
    for (const QString& expected : {u"Timeliste"_s, u"01.03.2011"_s, u"Lønnet ferie"_s, u"1 borte tillegg"_s})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
}

TAV_RULES_BACKENDS(PayPrintTest);
// TEST_P cases run for the parameters given at instantiation, so each of the two fixtures needs a
// line of its own here.
TAV_RULES_BACKENDS(HoursSheetTest);

} // namespace
