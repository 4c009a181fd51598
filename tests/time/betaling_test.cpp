/*
 * Drives the TBetaling pay window, the hours sheet opened from it and the buttons of TTimeVindu as
 * real dialogs, and checks figures, grids, titles and printed text. A dialog is handled by a
 * function queued in steps, so each one has to be pushed before the call that opens its dialog; a
 * nested dialog gets its step from inside the outer one. The window follows the current record of
 * the shared PersonTable, so the tests change employee by moving that cursor. Printed output goes
 * to the fixture's PDF and is read back as text.
 */
#include "payfixture.h"

#include "support/windowtest.h"
#include "time/betaling.h"
#include "time/timesjekkform.h"
#include "time/timevindu.h"
#include "widgets/aarform.h"
#include "widgets/windowopeners.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>

using namespace tav;
using namespace tav::test;

namespace {

class BetalingTest : public WindowTest<PayDataTest>
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // A skip inside the base SetUp ends only that method, so it is tested here before dm and
        // the settings are used.
        if (IsSkipped())
            return;
        appState().workingYear = u"2011"_s;
        employee(u"ANNE"_s, u"Anne Aas"_s, u"1"_s, 250);
        employee(u"OLA"_s, u"Ola Nordmann"_s, u"3"_s, 200);
        settings().writeString(u"Avdeling1"_s, u"Elektro"_s);
        settings().writeString(u"Arbeid_Timekonto1"_s, u"1010"_s);
        // Anne's three records differ in hours, 7.5, 6 and 3, so a figure of 250 times one of them
        // tells which month and year the window used.
        hours(day(2011, 3, 1), {.normal = 7.5, .half = 2, .away = true, .initials = u"ANNE"_s});
        hours(day(2011, 4, 1), {.normal = 6, .initials = u"ANNE"_s});
        hours(day(2012, 3, 1), {.normal = 3, .initials = u"ANNE"_s});
        hours(day(2011, 3, 2), {.normal = 8, .from = u"07:00"_s, .to = u"15:30"_s});
        ASSERT_TRUE(tableops::filterTable(dm->TidTable, u"INITIALER='OLA'"_s)); // another window's filter
        // employee() appends through a view of its own, so the shared table is refreshed before
        // first() puts it on Anne.
        dm->PersonTable.refresh();
        dm->PersonTable.first();
    }
};

TEST_P(BetalingTest, FiguresFollowTheMonthTheEmployeeAndTheYearShown)
{
    bool ran = false;
    steps.push_back([&](QDialog& d) {
        auto& w = static_cast<TBetaling&>(d);
        w.show();                           // the first show steps, as the modal loop would run them
        w.monthCombo()->setCurrentIndex(2); // March
        EXPECT_EQ(w.sheet().employee.initials, u"ANNE"_s);
        EXPECT_DOUBLE_EQ(w.sheet().basis.results[rules::NormalPay], 7.5 * 250);
        EXPECT_DOUBLE_EQ(w.sheet().basis.results[rules::HalfPay], 2 * 250 * 1.5);
        EXPECT_EQ(w.findChild<QLineEdit*>(u"DBEdit2"_s)->text(), u"Anne Aas"_s);
        screenshot(w, u"betaling"_s, ScreenFit::Cut);

        w.monthCombo()->setCurrentIndex(3); // April
        EXPECT_DOUBLE_EQ(w.sheet().basis.results[rules::NormalPay], 6 * 250);

        dm->PersonTable.next(); // the navigator's move
        EXPECT_EQ(w.sheet().employee.initials, u"OLA"_s);
        EXPECT_DOUBLE_EQ(w.sheet().basis.results[rules::NormalPay], 0);

        dm->PersonTable.first();
        w.monthCombo()->setCurrentIndex(2);
        // Pushed from inside the running step because AarKnappClick() opens the year dialog and
        // does not return until it is answered.
        steps.push_back([](QDialog& year) {
            static_cast<TAarForm&>(year).yearEdit()->setText(u"2012"_s);
            static_cast<TAarForm&>(year).OkKnappClick();
            return int(QDialog::Accepted);
        });
        w.AarKnappClick();
        EXPECT_EQ(w.yearButton()->text(), u"2012"_s);
        EXPECT_EQ(w.sheet().year, 2012);
        EXPECT_DOUBLE_EQ(w.sheet().basis.results[rules::NormalPay], 3 * 250);

        // The year is set directly here, without the dialog, so ScanTabell() is called to bring
        // the window back to 2011 before printing.
        appState().workingYear = u"2011"_s;
        w.ScanTabell();
        w.PrintAlleClick();
        // Set last, so the ASSERT_TRUE after open() fails if the step did not run to its end.
        ran = true;
        return int(QDialog::Accepted);
    });
    TBetaling::open(*dm);
    ASSERT_TRUE(ran);
    const QStringList pageTexts = pdfText().split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pageTexts.size(), 2);
    EXPECT_TRUE(pageTexts[0].contains(u"Anne Aas"_s) && pageTexts[0].contains(u"Ola Nordmann"_s));
    EXPECT_TRUE(pageTexts[1].contains(u"Kostnader lønn for Mars 2011"_s));
    EXPECT_EQ(dm->TidTable.filter(), u"INITIALER='OLA'"_s);
}

TEST_P(BetalingTest, HoursSheetOpensOnTheSameMonthAndFollowsTheEmployee)
{
    bool ran = false;
    steps.push_back([&](QDialog& d) {
        auto& w = static_cast<TBetaling&>(d);
        w.show(); // the first show steps, as the modal loop would run them
        w.monthCombo()->setCurrentIndex(2);
        dm->PersonTable.last(); // Ola
        steps.push_back([&](QDialog& sheet) {
            auto& s = static_cast<TTimeSjekkForm&>(sheet);
            s.show();
            EXPECT_EQ(s.monthCombo()->currentIndex(), 2);
            QTableWidget* grid = s.grid();
            // The grid row is the day less one: row 1 is 2 March, and row 31, below the 31 day
            // rows, holds the sums.
            EXPECT_EQ(grid->item(1, 0)->text(), u"02.03.2011"_s);
            EXPECT_EQ(grid->item(1, 1)->text(), u"07:00"_s);
            EXPECT_EQ(grid->item(1, 3)->text(), u"8.00"_s);
            EXPECT_EQ(grid->item(0, 6)->text(), u"Avspasering"_s);
            EXPECT_EQ(grid->item(31, 3)->text(), u"8.00"_s);
            screenshot(s, u"timesjekkform"_s, ScreenFit::Cut);
            dm->PersonTable.first(); // Anne
            // The open sheet follows the cursor to Anne, whose away day on 1 March takes the place
            // of Ola's day off.
            EXPECT_EQ(grid->item(0, 6)->text(), u"Borte"_s);
            EXPECT_EQ(grid->item(31, 6)->text(), u"1 borte tillegg"_s);
            s.SpeedButton1Click();
            return int(QDialog::Accepted);
        });
        w.SpeedButton1Click();
        ran = true;
        return int(QDialog::Accepted);
    });
    TBetaling::open(*dm);
    ASSERT_TRUE(ran);
    EXPECT_TRUE(pdfText().contains(u"Timeliste"_s));
}

TEST_P(BetalingTest, TimeWindowOpensThePaymentHoursSheetMileageAndTravelWindows)
{
    TTimeVindu time(*dm);
    QStringList opened;
    // The two windows are replaced by functions that note a name, so these clicks open no dialog
    // and their order can be compared.
    windowOpeners().mileageList = [&](QWidget*) { opened << u"km"_s; };
    windowOpeners().travelClaims = [&](QWidget*) { opened << u"reise"_s; };
    for (const QString& name : {u"KmKnapp"_s, u"SpeedButton9"_s, u"Payment"_s, u"SpeedButton3"_s}) {
        auto* b = time.findChild<QToolButton*>(name);
        ASSERT_NE(b, nullptr) << name.toStdString();
        EXPECT_TRUE(b->isEnabled()) << name.toStdString();
    }
    time.findChild<QToolButton*>(u"KmKnapp"_s)->click();
    time.findChild<QToolButton*>(u"SpeedButton9"_s)->click();
    EXPECT_EQ(opened, (QStringList{u"km"_s, u"reise"_s}));
    steps.push_back([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), u"Grunnlag for lønnsberegning"_s);
        return int(QDialog::Accepted);
    });
    time.findChild<QToolButton*>(u"Payment"_s)->click();
    steps.push_back([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), u"Timeliste"_s);
        return int(QDialog::Accepted);
    });
    time.findChild<QToolButton*>(u"SpeedButton3"_s)->click();
    windowOpeners() = WindowOpeners();
}

TAV_RULES_BACKENDS(BetalingTest);

} // namespace
