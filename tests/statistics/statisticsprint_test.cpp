/*
 * Prints the absence statistics and the hours overview through the fixture's recording printer and
 * checks the result in two ways. The text of the PDF shows that the figures arrived, and the
 * recorded paint operations show how often a text was drawn and that nothing falls outside a page.
 * Each test scans the hours table first and passes the figures on to both the grid or overview and
 * the chart. Pictures of the first pages are kept for a person to look at and decide no result.
 */
#include "statisticsfixture.h"

#include "statistics/absencefigures.h"
#include "statistics/chartdata.h"
#include "statistics/hoursoverview.h"
#include "statistics/statisticsprint.h"

#include <QDir>

using namespace tav;
using namespace tav::test;

namespace {

class StatisticsPrintTest : public StatisticsTest
{
protected:
    void SetUp() override
    {
        StatisticsTest::SetUp();
        if (IsSkipped())
            return;
        // 10.5 hours of work here and 7.5 of absence below make 18 in all, so the absence is 7.5 /
        // 18 = 41.67 percent.
        entry(day(2011, 3, 1), {.normal = 7.5, .half = 2, .full = 1});
        entry(day(2011, 3, 2), {.normal = 7.5, .department = 16, .type = 18, .text = u"Sykemeldt"_s});
    }
    // Every point the last document drew lies on its page.
    void expectInsidePages()
    {
        const RecordedDocument& doc = printer.last;
        // The page's size counts from 0, so a point at x equal to the width is already outside. A
        // failed assertion ends this helper but not the test that called it.
        const QRect page(QPoint(0, 0), doc.geometry().pagePx);
        for (int i = 0; i < doc.pageCount(); ++i)
            for (const PaintOp& op : doc.page(i))
                for (const QPoint& pt : op.points)
                    ASSERT_TRUE(page.contains(pt)) << "page " << i + 1 << " point " << pt.x() << "," << pt.y()
                                                   << " text " << op.text.toStdString();
    }
    // The first page as a picture beside the test program, for a look by eye.
    void keepPicture(const QString& name)
    {
        QDir().mkpath(QStringLiteral(TAV_SCREENSHOT_DIR));
        QProcess p;
        // Neither the start nor the exit code is checked, so a machine without pdftoppm loses the
        // picture but not the test.
        p.start(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"60"_s, u"-singlefile"_s, pdfPath,
                                QStringLiteral(TAV_SCREENSHOT_DIR "/") + name});
        p.waitForFinished(30000);
    }
    int drawnTexts(const QString& text)
    {
        int n = 0;
        // Adds 1 for each text operation that equals the text exactly, padding included.
        for (int i = 0; i < printer.last.pageCount(); ++i)
            for (const PaintOp& op : printer.last.page(i))
                n += op.kind == PaintOp::Kind::Text && op.text == text;
        return n;
    }
};

TEST_P(StatisticsPrintTest, AbsencePrintsTheGridAndTheChart)
{
    // 3 is March; 0 further down stands for the whole year.
    const AbsenceFigures f = scanAbsence(dm->TidTable, 2011, 3);
    ASSERT_TRUE(printAbsenceStatistics(absenceGrid(f), absencePeriodText(3), u"2011"_s,
                                       absenceChart(f, u"Fravær Mars 2011"_s)));
    const QString text = pdfText();
    // The sickness line is 100 percent of the absence, while the sum is 41.67 percent of all
    // hours. Runs of blanks are collapsed first, since the space between columns is a matter of
    // layout.
    for (const QString& expected :
         {u"FRAVÆR"_s, u"Fravær statistikk for Mars 2011"_s, u"Sykemeldt 4-14 dager 7.5 100.00"_s,
          u"Sum fravær 7.5 41.67"_s, u"Herav yrkesskade 0.0 0.00"_s, u"Total timer 18.0 Fravær Mars 2011"_s})
        EXPECT_TRUE(text.simplified().contains(expected)) << expected.toStdString() << "\n"
                                                          << text.toStdString();
    // The chart: its title, a bar name turned upright, the legend.
    EXPECT_EQ(drawnTexts(u"Fravær Mars 2011"_s), 1);
    EXPECT_EQ(drawnTexts(u"Barns sykdom"_s), 1);
    EXPECT_EQ(drawnTexts(u"Fraværstimer"_s), 1);
    expectInsidePages();
    keepPicture(u"fravaer-utskrift"_s);
}

TEST_P(StatisticsPrintTest, OverviewPrintsItsPictureAndTheChart)
{
    // The scan reads the table as filtered, so the sick day is left out and 7.5 + 2 + 1 = 10.5
    // remains.
    ASSERT_TRUE(tableops::filterTable(dm->TidTable, u"TIMETYPE2<>16"_s));
    const HoursOverview o = scanHoursOverview(dm->TidTable, 2011);
    ASSERT_TRUE(printHoursOverview(o, u"Totalt timeforbruk"_s, overtimeChart(o, u"Overtid 2011"_s)));
    const QString text = pdfText();
    for (const QString& expected : {u"Totalt timeforbruk"_s, u"Januar"_s, u"Desember"_s, u"sykelønn"_s,
                                    u"Overtid 2011"_s, u"Overtid hittil i år"_s})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    EXPECT_EQ(drawnTexts(u"   10.5"_s), 2); // March's sum and the year's
    expectInsidePages();
    keepPicture(u"timeoversikt-utskrift"_s);
}

TEST_P(StatisticsPrintTest, CancelledPrinterPrintsNothing)
{
    settings().writeString(u"Skriver_VisDialog"_s, u"0"_s);
    printer.cancel = true;
    const AbsenceFigures f = scanAbsence(dm->TidTable, 2011, 0);
    EXPECT_FALSE(
        printAbsenceStatistics(absenceGrid(f), absencePeriodText(0), u"2011"_s, absenceChart(f, {})));
    const HoursOverview o = scanHoursOverview(dm->TidTable, 2011);
    EXPECT_FALSE(printHoursOverview(o, u"Totalt timeforbruk"_s, overtimeChart(o, {})));
    // The printer is asked once for each printout, and the refusal reaches the caller as false
    // with nothing printed.
    EXPECT_EQ(printer.asked, 2);
    EXPECT_EQ(printer.printed, 0);
}

TAV_RULES_BACKENDS(StatisticsPrintTest);

} // namespace
