/*
 * Tests how a working year and a working period are chosen, computed, stepped and stored in the
 * shared application state. The two dialog classes are driven by calling their click handlers
 * directly, and the results are read back from appState() as dd.MM.yyyy texts and as a filter
 * condition on DATO. The date arithmetic behind the dialogs, periodFor() and shift(), is checked
 * separately with tables of fixed dates, so it does not depend on the day the tests run. Refused
 * input is covered too: a message is asked and the stored values stay as they were.
 */
#include "support/startupfixture.h"

#include "core/workingperiod.h"
#include "widgets/aarform.h"
#include "widgets/tidsform.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace tav;
using namespace tav::workingperiod;
using tav::test::StartupTest;

namespace {
// Arguments run year, month, day, the reverse of the dd.MM.yyyy texts in the dialogs.
QDate d(int y, int m, int day)
{
    return QDate(y, m, day);
}
} // namespace

class WorkingPeriodTest : public StartupTest
{
};

TEST_F(WorkingPeriodTest, YearDialogSetsYearAndFilterButKeepsThePeriod)
{
    appState().periodStart = QStringLiteral("01.03.2011");
    appState().periodEnd = QStringLiteral("31.03.2011");
    TAarForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Bøkføringsår"));
    EXPECT_EQ(child<QLineEdit>(form, "DetteAarEdit")->text(), appState().workingYear);
    // Only the leading four digits survive: "2009 og litt" is stored as "2009", and the filter
    // spans 1 January to 31 December of that year.
    form.yearEdit()->setText(QStringLiteral("2009 og litt"));
    form.OkKnappClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(appState().workingYear, QStringLiteral("2009"));
    EXPECT_EQ(appState().periodFilter, QStringLiteral("DATO<='31.12.2009' AND DATO>='01.01.2009'"));
    // The filter now covers 2009 while the period texts still say March 2011; choosing a year must
    // not touch them.
    EXPECT_EQ(appState().periodStart, QStringLiteral("01.03.2011"));
    EXPECT_EQ(appState().periodEnd, QStringLiteral("31.03.2011"));
}

TEST_F(WorkingPeriodTest, YearDialogRefusesATextThatIsNoYear)
{
    // A copy, not a reference, so the later comparisons are made against the values from before
    // the click.
    const AppState before = appState();
    script.ok();
    TAarForm form;
    form.yearEdit()->setText(QStringLiteral("09"));
    form.OkKnappClick();
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(appState().workingYear, before.workingYear);
    EXPECT_EQ(appState().periodFilter, before.periodFilter);
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_TRUE(script.asked()[0].texts.value(0).startsWith(QStringLiteral("Ugyldig årstall")));
}

struct ChoiceCase
{
    Choice choice;
    QDate from;
    QDate to;
};

// Today is Wednesday 16 March 2011; the working year is 2010.
TEST_F(WorkingPeriodTest, EveryChoiceGivesItsPeriod)
{
    const QDate today = d(2011, 3, 16);
    // The end lies before the start on purpose: ValgtDato then gives the single day 10.02.2011.
    const Period typed{d(2011, 2, 10), d(2011, 2, 1)};
    const ChoiceCase cases[] = {
        {Choice::ValgtDato, d(2011, 2, 10), d(2011, 2, 10)}, // an end before the start
        {Choice::IDag, today, today},
        {Choice::DenneUken, d(2011, 3, 14), d(2011, 3, 20)},
        {Choice::ForrigeUke, d(2011, 3, 7), d(2011, 3, 13)},
        {Choice::DenneMaaned, d(2011, 3, 1), d(2011, 3, 31)},
        {Choice::ForrigeMaaned, d(2011, 2, 1), d(2011, 2, 28)},
        {Choice::DetteAar, d(2010, 1, 1), d(2010, 12, 31)},
        {Choice::ForrigeAar, d(2009, 1, 1), d(2009, 12, 31)},
        {Choice::SisteToAar, d(2009, 1, 1), d(2010, 12, 31)},
        {Choice::Kvartal1, d(2010, 1, 1), d(2010, 3, 31)},
        {Choice::Kvartal2, d(2010, 4, 1), d(2010, 6, 30)},
        {Choice::Kvartal3, d(2010, 7, 1), d(2010, 9, 30)},
        {Choice::Kvartal4, d(2010, 10, 1), d(2010, 12, 31)},
        {Choice::ForsteHalvaar, d(2010, 1, 1), d(2010, 6, 30)},
        {Choice::AndreHalvaar, d(2010, 7, 1), d(2010, 12, 31)},
    };
    const QStringList names = choiceNames();
    // The table must have as many rows as there are names, so a choice added to the list without a
    // row here stops the test.
    ASSERT_EQ(names.size(), int(std::size(cases)));
    for (const ChoiceCase& c : cases) {
        // Today and the working year differ so that a mix-up shows: day, week and month choices
        // follow March 2011, while year, quarter and half-year choices follow 2010.
        const Period p = periodFor(c.choice, today, 2010, typed);
        EXPECT_EQ(p.from, c.from) << names[int(c.choice)].toStdString();
        EXPECT_EQ(p.to, c.to) << names[int(c.choice)].toStdString();
    }
    // A week that starts in one year and ends in the next.
    EXPECT_EQ(periodFor(Choice::DenneUken, d(2011, 1, 1), 2011, typed).from, d(2010, 12, 27));
    // Monday and Sunday belong to their own week.
    EXPECT_EQ(periodFor(Choice::DenneUken, d(2011, 3, 20), 2011, typed).from, d(2011, 3, 14));
    EXPECT_EQ(periodFor(Choice::DenneUken, d(2011, 3, 14), 2011, typed).to, d(2011, 3, 20));
}

TEST_F(WorkingPeriodTest, ArrowsMoveWeeksByDaysAndYearsToWholeYears)
{
    struct ShiftCase
    {
        Choice choice;
        Period from;
        int steps;
        Period expected;
    };
    // Weeks move by seven days, so 3 January 2011 becomes 27 December 2010. Months, quarters and
    // half-years land on whole ones, which is why March's 31st becomes February's 28th. The year
    // choices give one whole calendar year counted from the start date: SisteToAar from 2010 and
    // 2011 goes back to 2009 alone, and the odd dates 5 May to 6 June 2010 go forward to all of
    // 2011.
    const ShiftCase cases[] = {
        {Choice::DenneUken, {d(2011, 1, 3), d(2011, 1, 9)}, -1, {d(2010, 12, 27), d(2011, 1, 2)}},
        {Choice::ForrigeUke, {d(2011, 1, 3), d(2011, 1, 9)}, 1, {d(2011, 1, 10), d(2011, 1, 16)}},
        {Choice::DetteAar, {d(2011, 1, 1), d(2011, 12, 31)}, -1, {d(2010, 1, 1), d(2010, 12, 31)}},
        {Choice::SisteToAar, {d(2010, 1, 1), d(2011, 12, 31)}, -1, {d(2009, 1, 1), d(2009, 12, 31)}},
        {Choice::ForrigeAar, {d(2010, 5, 5), d(2010, 6, 6)}, 1, {d(2011, 1, 1), d(2011, 12, 31)}},
        {Choice::DenneMaaned, {d(2011, 3, 1), d(2011, 3, 31)}, -1, {d(2011, 2, 1), d(2011, 2, 28)}},
        {Choice::Kvartal1, {d(2011, 1, 1), d(2011, 3, 31)}, -1, {d(2010, 10, 1), d(2010, 12, 31)}},
        {Choice::AndreHalvaar, {d(2011, 7, 1), d(2011, 12, 31)}, 1, {d(2012, 1, 1), d(2012, 6, 30)}},
        {Choice::IDag, {d(2011, 3, 1), d(2011, 3, 1)}, -1, {d(2011, 2, 28), d(2011, 2, 28)}},
    };
    for (const ShiftCase& c : cases) {
        const Period p = shift(c.choice, c.from, c.steps);
        EXPECT_EQ(p.from, c.expected.from) << int(c.choice);
        EXPECT_EQ(p.to, c.expected.to) << int(c.choice);
    }
}

TEST_F(WorkingPeriodTest, PeriodDialogFillsChoosesAndSetsThePeriodWhenItCloses)
{
    appState().workingYear = QStringLiteral("2010");
    appState().periodStart = QStringLiteral("01.01.2010");
    appState().periodEnd = QStringLiteral("31.12.2010");
    TTidsForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Velg tidsrom:"));
    EXPECT_EQ(child<QListWidget>(form, "TidListe")->currentItem()->text(), QStringLiteral("Dette år"));
    // Shows that the runner was really called; otherwise the checks inside it could be skipped
    // without a failure.
    bool ran = false;
    // The runner stands in for the user while choosePeriod() has the dialog open, and what it
    // returns is the dialog's result.
    setDialogRunner([&](QDialog& dialog) {
        ran = true;
        EXPECT_EQ(&dialog, &form);
        EXPECT_EQ(child<QLineEdit>(form, "fradato")->text(), QStringLiteral("01.01.2010"));
        EXPECT_EQ(child<QLineEdit>(form, "tildato")->text(), QStringLiteral("31.12.2010"));
        EXPECT_EQ(form.yearButton()->text(), QStringLiteral("2010"));
        form.choiceList()->setCurrentRow(int(Choice::Kvartal2));
        form.TidListeClick();
        EXPECT_EQ(form.fromEdit()->text(), QStringLiteral("01.04.2010"));
        // One step back from the second quarter gives the first, 01.01.2010 to 31.03.2010.
        form.TilbakeKnappClick();
        EXPECT_EQ(form.fromEdit()->text(), QStringLiteral("01.01.2010"));
        EXPECT_EQ(form.toEdit()->text(), QStringLiteral("31.03.2010"));
        // The row is still Kvartal2, so the double click works the dates out afresh and drops the
        // step back; the stored period is therefore April to June.
        form.TidListeDblClick(); // a double click chooses and closes with OK
        return form.result();
    });
    EXPECT_TRUE(form.choosePeriod());
    EXPECT_TRUE(ran);
    EXPECT_EQ(appState().periodStart, QStringLiteral("01.04.2010"));
    EXPECT_EQ(appState().periodEnd, QStringLiteral("30.06.2010"));
    EXPECT_EQ(appState().periodFilter, QStringLiteral("DATO>='01.04.2010' AND DATO<='30.06.2010'"));
}

TEST_F(WorkingPeriodTest, PeriodDialogKeepsThePeriodWhenTheDatesAreNoDates)
{
    const AppState before = appState();
    TTidsForm form;
    script.ok();
    setDialogRunner([&](QDialog&) {
        form.fromEdit()->setText(QStringLiteral("01'01.2011"));
        form.OkKnappClick(); // refused with a message: the dialog stays
        EXPECT_EQ(script.asked().size(), 1);
        // The refused OK leaves the dialog open, so it has to be closed here with a result that
        // makes choosePeriod() return false.
        form.reject();
        return form.result();
    });
    EXPECT_FALSE(form.choosePeriod());
    EXPECT_EQ(appState().periodFilter, before.periodFilter);
    EXPECT_EQ(script.asked().size(), 1);
    // Typed quotes never leave the value they belong to.
    setPeriod(QStringLiteral("0'1"), QStringLiteral("02"));
    EXPECT_EQ(appState().periodFilter, QStringLiteral("DATO>='0''1' AND DATO<='02'"));
}
