/*
 * Prints mileage lists from trips saved in KmTable and checks the result in two ways: the words in
 * the text taken from the PDF, and the ruled lines counted in the recorded paint operations. The
 * trips are saved first, a filter may then be set on the table, and the print picks employee,
 * month and year within that selection. The tests cover the choice of trips, the sums, the page
 * breaks and the order of the employees.
 */
#include "mileage/kmprint.h"

#include "../time/payfixture.h"

#include <QRegularExpression>

using namespace tav;
using namespace tav::test;

namespace {

class MileagePrintTest : public PayDataTest
{
protected:
    void SetUp() override
    {
        PayDataTest::SetUp();
        // A skip in the base SetUp only leaves that method, so without this check the employees
        // would be added to a database that was not set up.
        if (IsSkipped())
            return;
        // Ola is the employee that print() asks for. Kari is there so that trips of someone else
        // can be shown to stay out of his list.
        employee(u"OLA"_s, u"Ola Nordmann"_s, u"3"_s, 200, false, 0, u"AB 12345"_s);
        employee(u"KARI"_s, u"Kari Fast"_s, u"4"_s, 200);
    }
    bool print(int month) { return printMileage(dm->KmTable, employeeOf(u"OLA"_s), month, 2011); }

    // Rules across the list: lines from the left margin to the same distance from the right edge.
    int rules() const
    {
        // On a page 1000 wide a level line from 100 to 900 counts, since 100 + 900 = 1000. One
        // from 100 to 500 does not.
        int n = 0;
        const RecordedDocument& doc = printer.last;
        for (int i = 0; i < doc.pageCount(); ++i)
            for (const PaintOp& op : doc.page(i))
                if (op.kind == PaintOp::Kind::Line && op.points[0].y() == op.points[1].y() &&
                    op.points[0].x() + op.points[1].x() == doc.geometry().pagePx.width())
                    ++n;
        return n;
    }
};

TEST_P(MileagePrintTest, MonthOfTheWorkingYearWithSupplementsPassengersAndSums)
{
    trip(day(2011, 3, 1),
         {.total = 100, .trailer = true, .equipment = true, .forest = true, .to = u"Hamar"_s});
    trip(day(2011, 3, 2), {.total = 50, .passengers = 2, .to = u"Gjøvik"_s, .customer = u"Kunde AS"_s});
    // No total is given here: the 55 km in the sum come from the readings, 12400 - 12345.
    trip(day(2011, 3, 3), {.start = 12345, .end = 12400, .to = u"Lillehammer"_s});
    for (int d = 4; d <= 7; ++d)
        trip(day(2011, 3, d), {.total = 10});
    // These three trips each miss on one point: the year, the month or the employee. Their large
    // totals would also spoil the sum if one slipped in.
    trip(day(2010, 3, 10), {.total = 999, .to = u"Fjorårets tur"_s});
    trip(day(2011, 4, 1), {.total = 888, .to = u"Aprilturen"_s});
    trip(day(2011, 3, 9), {.total = 777, .initials = u"KARI"_s, .to = u"Karis tur"_s});

    ASSERT_TRUE(print(3));
    const QString text = pdfText();
    EXPECT_EQ(pages(text), 1);
    for (const QString& expected :
         {u"KILOMETERLISTE"_s, u"Tidsrom: Mars 2011"_s, u"Ansatt : 3, Ola Nordmann"_s, u"Bilnr. : AB 12345"_s,
          u"henger,utstyr,skogsvei"_s, u"Base - Lillehammer"_s, u"12345"_s, u"Kunde AS"_s, u"KONTROLLERT:"_s})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    for (const QString& absent : {u"Fjorårets tur"_s, u"Aprilturen"_s, u"Karis tur"_s})
        EXPECT_FALSE(text.contains(absent)) << absent.toStdString();
    // 100 + 50 + 55 + 4 x 10; passenger-km 2 x 50.
    for (const QString& sum :
         {u"antall kilometere: +245"_s, u"passasjerer : +100"_s, u"henger : +100"_s, u"skogsvei : +100"_s})
        EXPECT_TRUE(text.contains(QRegularExpression(sum))) << sum.toStdString();
    // Heading rule, after the third and sixth trip, before and after the sums.
    EXPECT_EQ(rules(), 5);
}

TEST_P(MileagePrintTest, WholeYearWithinTheListsSelection)
{
    trip(day(2011, 3, 1), {.total = 10, .to = u"Mars"_s});
    trip(day(2011, 12, 31), {.total = 20, .to = u"Nyttårsaften"_s});
    trip(day(2011, 6, 1), {.total = 30, .to = u"Lest"_s});
    trip(day(2012, 1, 1), {.total = 40, .to = u"Neste år"_s});
    dm->KmTable.last();
    // The print has to respect the filter already on the table and add its own conditions to it,
    // so the trip of 30 km stays out.
    ASSERT_TRUE(tableops::filterTable(dm->KmTable, u"KMTOTAL<>30"_s));

    ASSERT_TRUE(print(kWholeYear));
    const QString text = pdfText();
    EXPECT_TRUE(text.contains(u"Tidsrom: Hele året 2011"_s));
    EXPECT_TRUE(text.contains(u"Base - Mars"_s));
    EXPECT_TRUE(text.contains(u"Base - Nyttårsaften"_s));
    EXPECT_FALSE(text.contains(u"Base - Lest"_s));
    EXPECT_FALSE(text.contains(u"Neste år"_s));
    // 10 + 20 = 30. The plus sign in the pattern repeats the space before it, which allows for any
    // padding, and \b keeps a longer number such as 300 from matching.
    EXPECT_TRUE(text.contains(QRegularExpression(u"antall kilometere: +30\\b"_s)));
}

TEST_P(MileagePrintTest, SumBlockIsNeverSplitOverTwoPages)
{
    // The totals run from 1 to 60 without repeats, so the filter KMTOTAL<=n below leaves exactly n
    // trips. The remainder of 28 keeps the dates within 1 to 28 March.
    for (int i = 1; i <= 60; ++i)
        trip(day(2011, 3, 1 + i % 28), {.total = double(i)});
    // Growing the list by two trips at a time moves the sum block down the page and across the
    // page break.
    for (int n = 30; n <= 60; n += 2) {
        ASSERT_TRUE(tableops::filterTable(dm->KmTable, u"KMTOTAL<="_s + QString::number(n)));
        ASSERT_TRUE(print(3));
        // A form feed separates the pages in the text, and skipping empty parts avoids a blank
        // last page after the final one.
        const QStringList pageTexts = pdfText().split(u'\f', Qt::SkipEmptyParts);
        const QString last = pageTexts.last();
        EXPECT_TRUE(last.contains(u"antall kilometere:"_s) && last.contains(u"passasjerer :"_s))
            << n << " trips\n"
            << last.toStdString();
        EXPECT_TRUE(last.contains(u"Tidsrom: Mars 2011"_s)) << n; // every page has its heading
    }
}

TEST_P(MileagePrintTest, AllEmployeesEachFromANewPage)
{
    trip(day(2011, 3, 1), {.total = 10});
    trip(day(2011, 3, 2), {.total = 20, .initials = u"KARI"_s});
    ASSERT_TRUE(printMileageAll(dm->KmTable, rules::allEmployees(dm->PersonTable), 3, 2011));
    const QStringList pageTexts = pdfText().split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pageTexts.size(), 2);
    // Kari comes first although Ola and his trip were added before her, so the order is not that
    // of entry.
    EXPECT_TRUE(pageTexts[0].contains(u"Kari Fast"_s));
    EXPECT_TRUE(pageTexts[1].contains(u"Ola Nordmann"_s));
}

TAV_RULES_BACKENDS(MileagePrintTest);

} // namespace
