/*
 * Runs the mileage and travel claim windows as a user would and checks the tables behind them. A
 * test puts a function in steps before it opens a window; the function then works on the open
 * dialog and its return value ends it, after which open() returns to the test. Answers to message
 * boxes are queued in script ahead of the action that asks. Windows and tests share the same
 * tables, so a change in one is seen at once through the other.
 */
#include "mileage/kilometerdata.h"
#include "mileage/kilometerform.h"
#include "mileage/kmutskrift.h"
#include "mileage/reisedataform.h"
#include "mileage/reiseform.h"

#include "../time/payfixture.h"

#include "data/rules/lastentry.h"
#include "support/windowtest.h"
#include "widgets/recordbinder.h"
#include "widgets/tablegrid.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>

using namespace tav;
using namespace tav::test;
using table::Table;

namespace {

class MileageWindowTest : public WindowTest<PayDataTest>
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        if (IsSkipped())
            return;
        // Set after the base SetUp and before a window is opened, since the year filter and the
        // department buttons take their values from here.
        appState().workingYear = u"2011"_s;
        settings().writeString(u"Avdeling1"_s, u"Elektro"_s);
        settings().writeString(u"Avdeling2"_s, u"Automasjon"_s);
        employee(u"OLA"_s, u"Ola Nordmann"_s, u"3"_s, 200, false, 0, u"AB 12345"_s);
        // The table is read again and put on its first record, so that Ola is the current employee
        // when a window opens.
        dm->PersonTable.refresh();
        dm->PersonTable.first();
    }
    void company(double number, const QString& name)
    {
        ASSERT_TRUE(tableops::openTable(dm->FirmaTable));
        auto view = rules::openOwnView(dm->FirmaTable, QString(), {}, true);
        ASSERT_TRUE(view->append());
        view->setValue(u"Nr"_s, number);
        view->setValue(u"Navn"_s, name);
        ASSERT_TRUE(view->post());
    }
    // Selecting all first makes the keys replace the old text. No focus change or Enter follows,
    // so editingFinished is emitted by hand to start the handling that normally runs when the
    // field is left.
    void typeInto(QLineEdit* e, const QString& text)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        Q_EMIT e->editingFinished();
    }
};

TEST_P(MileageWindowTest, ListMarksReadAndFiltersCombineWithTheProjectsCondition)
{
    // Four trips here, one from 2010 and one for project 12 make the six records the window must
    // show.
    for (int d = 1; d <= 4; ++d)
        trip(day(2011, 3, d), {.total = 10.0 * d});
    trip(day(2010, 3, 5), {.total = 7});
    add(dm->KmTable, [](Table& t) {
        t.setValue(u"DATO"_s, day(2011, 3, 5));
        t.setValue(u"PROSJEKTNR"_s, 12.0);
        t.setValue(u"KMTOTAL"_s, 99.0);
    });
    add(dm->ProsjektTable, [](Table& t) {
        t.setValue(u"PROSJEKTNR"_s, 12.0);
        t.setValue(u"PROSNAVN"_s, u"Kraftstasjon"_s);
    });
    ASSERT_TRUE(tableops::filterTable(dm->KmTable, u"KMTOTAL>1000"_s)); // another window's filter
    Table& km = dm->KmTable;

    steps.push_back([&](QDialog& d) {
        auto& w = static_cast<TKilometerForm&>(d);
        EXPECT_EQ(w.windowTitle(), u"Kilometerliste"_s);
        EXPECT_EQ(km.recordCount(), 6); // filtering was switched off
        km.first();
        w.AvlesKnappClick();
        EXPECT_TRUE(km.field(u"AVLEST"_s).asBoolean());
        w.showUnread();
        // Both counts are five but of different trips: first the six less the one just marked,
        // then the six less the one from 2010.
        EXPECT_EQ(km.recordCount(), 5);
        w.showYear();
        EXPECT_EQ(km.recordCount(), 5);
        w.showRead();
        EXPECT_EQ(km.recordCount(), 1);
        w.showUnread();
        // The question comes up inside markAllClick, so its answer must be queued before the call.
        script.yes();
        w.markAllClick();
        EXPECT_EQ(km.recordCount(), 0);
        w.showAll();
        // All six are marked, the one from 2010 too, because the unread list is not limited to the
        // working year.
        EXPECT_EQ(km.count(u"AVLEST=TRUE"_s), 6);
        screenshot(w, u"kilometerlist"_s, ScreenFit::Fill);
        return int(QDialog::Accepted);
    });
    TKilometerForm::open(*dm);
    EXPECT_EQ(script.asked().last().texts.join(u' '), u"Vil du sette alle som avlest"_s);

    // The window takes its project from the current record of this table, so the record has to be
    // chosen first.
    dm->ProsjektTable.first();
    steps.push_back([&](QDialog& d) {
        auto& w = static_cast<TKilometerForm&>(d);
        EXPECT_EQ(w.windowTitle(), u"Kilometerliste for prosjekt 12 Kraftstasjon"_s);
        EXPECT_EQ(km.recordCount(), 1);
        EXPECT_TRUE(w.grid()->isColumnHidden(w.grid()->tableModel()->columnOf(u"PROSJEKTNR"_s)));
        w.showAll();
        EXPECT_EQ(km.recordCount(), 1); // still the project's trips only
        w.showRead();
        // The project's trip was marked as read in the first window, so it shows among the read
        // ones and the unread list is empty.
        EXPECT_EQ(km.recordCount(), 1);
        w.showUnread();
        EXPECT_EQ(km.recordCount(), 0);
        return int(QDialog::Accepted);
    });
    TKilometerForm::openForProject(*dm);
    EXPECT_DOUBLE_EQ(rules::lastEntry().project, 12);
    // Unlike the first window, this one starts with a filter of its own, and that is still on
    // after it has closed.
    EXPECT_TRUE(km.isFiltered());
}

TEST_P(MileageWindowTest, EntryDialogComputesTheTotalAndStoresTheChosenCustomersNumber)
{
    // Two companies share a name, so a lookup by name could store 5 where 7 was chosen. The test
    // picks the entry by its number.
    company(5, u"Bygg AS"_s);
    company(7, u"Bygg AS"_s); // names may repeat
    trip(day(2011, 3, 1), {.total = 10});
    Table& km = dm->KmTable;
    steps.push_back([&](QDialog& d) {
        auto& w = static_cast<TKilometerForm&>(d);
        TKilometerData* entry = w.entryDialog();
        entry->show();
        EXPECT_EQ(entry->departments()->button(1)->text(), u"Automasjon"_s);
        EXPECT_TRUE(km.append());
        // The record was added behind the dialog's back, so the fields must be loaded from it
        // before anything is typed.
        entry->binder()->load();
        typeInto(entry->edit(u"KMSTART"_s), u"12345"_s);
        typeInto(entry->edit(u"KMSLUTT"_s), u"12400"_s);
        EXPECT_DOUBLE_EQ(km.field(u"KMTOTAL"_s).asFloat(), 55);
        EXPECT_EQ(entry->edit(u"KMTOTAL"_s)->text(), u"55"_s);

        // The warning appears while the next field is being left, so the OK is queued before
        // typing. Equal readings give 12345 - 12345 = 0, which sets it off.
        script.ok();
        typeInto(entry->edit(u"KMSLUTT"_s), u"12345"_s);
        EXPECT_DOUBLE_EQ(km.field(u"KMTOTAL"_s).asFloat(), 0);
        EXPECT_EQ(script.asked().last().caption, u"Feil inntastet"_s);
        EXPECT_EQ(script.asked().last().texts, QStringList{u"Du må ha rygget hele strekningen."_s});

        QComboBox* names = entry->customerList();
        // Set by hand so that the choice of a customer can be seen to clear it again.
        km.setValue(u"AVLEST"_s, true);
        const int second = names->findData(7.0);
        EXPECT_GT(second, 0);
        entry->customerChosen(second);
        EXPECT_DOUBLE_EQ(km.field(u"NR"_s).asFloat(), 7);
        EXPECT_TRUE(km.field(u"BELASTKUND"_s).asBoolean());
        EXPECT_FALSE(km.field(u"AVLEST"_s).asBoolean());
        // The blank entry undoes the choice: the number goes back to 0 and the trip is no longer
        // charged to a customer.
        entry->customerChosen(names->findText(QString()));
        EXPECT_DOUBLE_EQ(km.field(u"NR"_s).asFloat(), 0);
        EXPECT_FALSE(km.field(u"BELASTKUND"_s).asBoolean());

        // Part of the name in small letters is enough to find "Bygg AS".
        names->setEditText(u"bygg"_s);
        entry->findCustomer();
        EXPECT_EQ(km.field(u"NAVN"_s).asString(), u"Bygg AS"_s);
        // Puts back the end reading changed above, so the trip is saved with 55 km and not 0.
        typeInto(entry->edit(u"KMSLUTT"_s), u"12400"_s);
        typeInto(entry->edit(u"DATO"_s), u"02.03.2011"_s);
        km.setValue(u"INITIALER"_s, u"OLA"_s);
        EXPECT_TRUE(tableops::saveRecord(km));
        EXPECT_DOUBLE_EQ(km.field(u"KMTOTAL"_s).asFloat(), 55);
        screenshot(*entry, u"kilometerdata"_s, ScreenFit::Fit);

        // Queued from within a running step, for the print window that opens on top of the list.
        // The month list counts from 0, so index 2 is March, the month of the trip.
        steps.push_back([&](QDialog& p) {
            static_cast<TKmUtskrift&>(p).monthList()->setCurrentIndex(2);
            static_cast<TKmUtskrift&>(p).PrintEnClick();
            return int(QDialog::Accepted);
        });
        TKmUtskrift::open(*dm, &w);
        return int(QDialog::Accepted);
    });
    TKilometerForm::open(*dm);
    const QString text = pdfText();
    EXPECT_TRUE(text.contains(u"Ansatt : 3, Ola Nordmann"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Bygg AS"_s));
}

TEST_P(MileageWindowTest, ClaimDialogAddsLinesByKindAndTotalsOnUpdateAndClose)
{
    Table& claims = dm->ReiseTable;
    Table& lines = dm->UtleggTable;
    add(claims, [](Table& t) {
        t.setValue(u"INITIALER"_s, u"OLA"_s);
        t.setValue(u"FORSKUDD"_s, 100.0);
        t.setValue(u"FORMAAL"_s, u"Service Hamar"_s);
    });
    steps.push_back([&](QDialog& d) {
        auto& list = static_cast<TReiseForm&>(d);
        TReiseDataForm* claim = list.DataKnappClick();
        const QList<QAction*> actions = claim->kindsMenu()->actions();
        if (actions.size() != 13)
            return int(QDialog::Rejected);
        EXPECT_TRUE(actions[3]->isSeparator());
        actions[5]->trigger(); // "Drosjer"
        EXPECT_EQ(lines.recordCount(), 1);
        // The entry at index 5 makes a line of kind 5 and saves it at once with a sum of 0, so the
        // amount is filled in by a later edit.
        EXPECT_EQ(lines.field(u"TYPEUTLEGG"_s).asInteger(), 5);
        EXPECT_EQ(lines.field(u"TEKST"_s).asString(), u"Drosje"_s);
        EXPECT_DOUBLE_EQ(lines.field(u"SUM"_s).asFloat(), 0);
        EXPECT_EQ(lines.state(), table::TableState::Browse);
        lines.edit();
        lines.setValue(u"SUM"_s, 250.0);
        // The line is still being edited when this is called, so the update has to save it first:
        // 250 less the advance of 100 gives 150.
        claim->OppdaterClick();
        EXPECT_DOUBLE_EQ(claims.field(u"SUMUTGIFT"_s).asFloat(), 250);
        EXPECT_DOUBLE_EQ(claims.field(u"TILGODE"_s).asFloat(), 150);

        // A point is accepted between hours and minutes, and the stored time gets a colon and two
        // digits for the hour: "8.30" becomes "08:30".
        typeInto(claim->edit(u"FRATID"_s), u"8.30"_s);
        EXPECT_EQ(claims.field(u"FRATID"_s).asString(), u"08:30"_s);
        typeInto(claim->edit(u"TILTID"_s), u"15:30"_s);
        EXPECT_EQ(claims.field(u"TILTID"_s).asString(), u"15:30"_s);

        // F4 in the lines grid makes a line, not a claim.
        claim->linesGrid()->setFocus();
        QTest::keyClick(claim->linesGrid(), Qt::Key_F4);
        EXPECT_EQ(lines.state(), table::TableState::Insert);
        EXPECT_EQ(claims.recordCount(), 1);
        // The unfinished line is dropped, so it takes no part in the removal and the totals that
        // follow.
        lines.cancel();
        screenshot(*claim, u"reisedataform"_s, ScreenFit::Fit);
        screenshot(list, u"reiseformlist"_s, ScreenFit::Fill);

        while (!lines.isEmpty()) {
            lines.first();
            lines.remove();
        }
        claim->close(); // closing computes the totals again
        EXPECT_DOUBLE_EQ(claims.field(u"SUMUTGIFT"_s).asFloat(), 0);
        // Nothing is left to cover the advance: 0 - 100 = -100.
        EXPECT_DOUBLE_EQ(claims.field(u"TILGODE"_s).asFloat(), -100);
        return int(QDialog::Accepted);
    });
    TReiseForm::open(*dm);
}

TAV_RULES_BACKENDS(MileageWindowTest);

} // namespace
