/*
 * Checks what the entry dialog, the time window and the project dialog ask for when the user opens
 * an hours overview or a statistic. SetUp replaces the shared window openers with hooks that note
 * the caption and condition in a list, so no real window opens. The overview hook also returns the
 * totals a test has set, which is how the project dialog gets its sum. TearDown puts empty openers
 * back, because the hooks point into the test object.
 */
#include "../projects/projectsfixture.h"

#include "projects/prosjektdata.h"
#include "projects/prosjektform.h"
#include "time/timedataform.h"
#include "time/timevindu.h"
#include "widgets/windowopeners.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>

using namespace tav;
using namespace tav::test;
using table::Table;

namespace {

// The windows that open the hours overview, with a hook that records what they ask for.
class OverviewOpenersTest : public ProjectsTest
{
protected:
    void SetUp() override
    {
        ProjectsTest::SetUp();
        if (IsSkipped())
            return;
        // Takes the place of the real overview: the request is noted and the prepared totals go
        // back to the caller, so a test must set them before it clicks.
        windowOpeners().hoursOverview = [this](const QString& caption, const QString& condition, QWidget*) {
            opened << std::pair{caption, condition};
            return totals;
        };
        windowOpeners().absenceStatistics = [this](QWidget*) { opened << std::pair{u"fravær"_s, QString()}; };
        windowOpeners().overtimeStatistics = [this](QWidget*) {
            opened << std::pair{u"overtid"_s, QString()};
        };
    }
    void TearDown() override
    {
        // The dialogs are reached through a static instance and are not owned by the test, so they
        // are removed here. TearDown also runs when SetUp was skipped, and deleting a null pointer
        // does nothing.
        delete TTimeDataForm::instance();
        delete TProsjektData::instance();
        windowOpeners() = WindowOpeners();
        ProjectsTest::TearDown();
    }
    // Caption and condition in the order asked for. The two statistics pass neither, so their
    // hooks enter a name of their own with an empty condition.
    QList<std::pair<QString, QString>> opened;
    HoursTotals totals;
};

TEST_P(OverviewOpenersTest, EntryDialogButtonsAskForTheirValuesOverview)
{
    // Names the department of the record below: TIMETYPE2 1 takes its caption from Avdeling2, one
    // number higher.
    settings().writeString(u"Avdeling2"_s, u"Produksjon"_s);
    add(dm->TidTable, [](Table& t) {
        t.setValue(u"DATO"_s, day(2026, 3, 2));
        // The apostrophe has to be doubled inside the condition but stay single in the caption.
        t.setValue(u"INITIALER"_s, u"O'K"_s);
        t.setValue(u"PROSJEKTNR"_s, 12);
        t.setValue(u"TIMETYPE2"_s, 1);
        t.setValue(u"TIMER"_s, 7.5);
    });
    TTimeDataForm* form = TTimeDataForm::open(*dm);
    ASSERT_TRUE(form);
    form->findChild<QComboBox*>(u"DBLookupProsjekt"_s)->setEditText(u"12"_s);
    // Button name, then the caption and condition expected. BitBtn1 shows the case without a
    // value: the record sets no REG_NR, so the caption ends after "timer for " and the condition
    // asks for 0.
    const std::pair<QString, std::pair<QString, QString>> cases[] = {
        {u"SpeedButton3"_s, {u"timer for O'K"_s, u"INITIALER='O''K'"_s}},
        {u"AvdSumKnapp"_s, {u"Timeforbruk Produksjon"_s, u"TIMETYPE2=1"_s}},
        {u"Prosedyreknapp"_s, {u"timer til prosjekt 12"_s, u"PROSJEKTNR=12"_s}},
        {u"TilleggKnapp"_s, {u"Tilleggs-timer til prosjekt 12"_s, u"PROSJEKTNR=12 AND TYPE=2"_s}},
        {u"BitBtn1"_s, {u"timer for "_s, u"REG_NR=0"_s}},
    };
    for (const auto& [button, expected] : cases) {
        // Emptied for each button, so a size of 1 means that this click asked exactly once.
        opened.clear();
        QToolButton* b = form->findChild<QToolButton*>(button);
        ASSERT_TRUE(b && b->isEnabled()) << button.toStdString();
        b->click();
        ASSERT_EQ(opened.size(), 1) << button.toStdString();
        EXPECT_EQ(opened[0], expected) << button.toStdString();
    }
    // Missing numbers are said, and nothing opens.
    opened.clear();
    // Two answers are laid ready before the clicks, one for each message about a missing number.
    script.ok().ok();
    form->findChild<QComboBox*>(u"DBLookupUtstyr"_s)->setEditText(QString());
    form->findChild<QLineEdit*>(u"dbSystem"_s)->setText(QString());
    form->findChild<QToolButton*>(u"UtstyrKnapp"_s)->click();
    form->findChild<QToolButton*>(u"OrdreKnapp"_s)->click();
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(script.asked().size(), 2);
    EXPECT_EQ(script.asked()[0].texts.first(), u"Utstyrnummer mangler"_s);
    EXPECT_EQ(script.asked()[1].texts.first(), u"Ordrenummer mangler"_s);
}

TEST_P(OverviewOpenersTest, TimeWindowOpensTheOverviewAndBothStatistics)
{
    TTimeVindu w(*dm);
    QToolButton* total = w.findChild<QToolButton*>(u"TotalKnapp"_s);
    ASSERT_TRUE(total && total->isEnabled());
    total->click();
    // The outer loop fixes the order, overtime before absence, whatever order the actions are
    // found in. An item that is missing leaves a gap that the comparison of the whole list
    // catches.
    for (const QString& item : {u"&Overtid statistikk"_s, u"&Fravær statistikk"_s})
        for (QAction* a : w.findChildren<QAction*>())
            if (a->text() == item) {
                EXPECT_TRUE(a->isEnabled());
                a->trigger();
            }
    const QList<std::pair<QString, QString>> expected = {
        {u"Totalt timeforbruk"_s, QString()}, {u"overtid"_s, QString()}, {u"fravær"_s, QString()}};
    EXPECT_EQ(opened, expected);
}

TEST_P(OverviewOpenersTest, ForbrukPutsTheYearsHoursIntoTheProjectUnsaved)
{
    project(7, {.name = u"Skole"_s});
    TProsjektForm form;
    form.setDataFiler(dm.get());
    form.show();
    form.FormShow();
    TProsjektData* dialog = form.showProjectDialog();
    ASSERT_TRUE(dialog);
    // The project gets the sum of all three: 100 + 20.5 + 4 = 124.5.
    totals = {100, 20.5, 4};
    QAction* forbruk = dialog->findChild<QAction*>(u"Forbruk"_s);
    ASSERT_TRUE(forbruk && forbruk->isEnabled());
    forbruk->trigger();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], (std::pair{u"timer til prosjekt 7"_s, u"PROSJEKTNR=7"_s}));
    Table& p = dm->ProsjektTable;
    // The sum is put into the record while it is being edited and is not posted.
    EXPECT_TRUE(p.isEditing());
    EXPECT_DOUBLE_EQ(p.field(u"SUMTIMER"_s).asFloat(), 124.5);
    // The field shows a decimal comma; blanks are removed so that padding does not matter.
    EXPECT_EQ(dialog->findChild<QLineEdit*>(u"SUMTIMER"_s)->text().remove(u' '), u"124,5"_s);
    // Cancelling brings back 0, which proves that nothing had been stored.
    ASSERT_TRUE(tableops::cancelRecord(p));
    EXPECT_DOUBLE_EQ(p.field(u"SUMTIMER"_s).asFloat(), 0);
}

TAV_RULES_BACKENDS(OverviewOpenersTest);

} // namespace
