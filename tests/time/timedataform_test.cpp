/*
 * Drives the hours dialog and the hours list window with simulated keys and clicks, then compares
 * what the widgets show with what the record in dm->TidTable holds. A test posts its records first
 * and opens the window afterwards, since the dialog edits the record that is current in the table.
 * Questions and modal dialogs run inside the call that raises them, so their answers go into
 * script or dialogs before that call. The working day settings and the year 2011 come from the
 * base fixture, and the expected hours and date limits rest on them.
 */
#include "timefixture.h"

#include "data/rules/hoursexplanation.h"
#include "time/timedataform.h"
#include "time/timelistevindu.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>

using namespace tav;
using namespace tav::test;
using table::Table;

namespace {

// Works with the single dialog that TTimeDataForm::instance() gives back. The helpers open it,
// type into it and post one known record; TearDown removes it if a test has left it open.
class TimeDataFormTest : public TimeWindowTest
{
protected:
    // Waits for the window to become active, because focus changes and QApplication::focusWidget()
    // depend on that and most field rules here run when the focus leaves. EXPECT is used since an
    // ASSERT cannot stand in a function that returns a value.
    TTimeDataForm* openForm()
    {
        TTimeDataForm* form = TTimeDataForm::open(*dm);
        QApplication::setActiveWindow(form);
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        return form;
    }
    void TearDown() override
    {
        // A test that closed the dialog itself gets null here and skips the block. Otherwise an
        // edit in progress is cancelled first, so that the table is out of its edit state before
        // the dialog goes.
        if (TTimeDataForm* form = TTimeDataForm::instance()) {
            if (dm && dm->TidTable.isEditing())
                tableops::cancelRecord(dm->TidTable);
            // Deleted ahead of the base TearDown, while the tables the dialog was opened on still
            // exist.
            delete form;
        }
        TimeWindowTest::TearDown();
    }
    // Replaces the whole text of a field the way a user does it. Selecting everything first makes
    // the typed keys overwrite the old value instead of adding to it, and the Tab moves the focus
    // away, which is what sets off the field's rules. Calling setText() would not leave the field.
    static void leave(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    void oneRecord()
    {
        // From 07:00 to 15:30 is 8.5 hours, of which the tests expect 8.0 to count: 7.50 normal
        // and 0.50 at 50 %. The apostrophe in the initials is there for the filter test, which
        // must see it doubled, and EKSTERN starts as true so that the absence test can see it
        // cleared.
        hours(QDate(2011, 5, 2), [](Table& t) {
            t.setValue(u"FRA"_s, u"07:00"_s);
            t.setValue(u"TIL"_s, u"15:30"_s);
            t.setValue(u"TEKST"_s, u"Montasje"_s);
            t.setValue(u"INITIALER"_s, u"O'K"_s);
            t.setValue(u"EKSTERN"_s, true);
        });
    }
};

TEST_P(TimeDataFormTest, ClockTimesAreNormalisedOnLeaving)
{
    oneRecord();
    TTimeDataForm* form = openForm();
    auto* fra = form->findChild<QLineEdit*>(u"dbFra"_s);
    // One or two digits are whole hours, so "14" becomes 14:00; in "730" the last two digits are
    // the minutes. A dot turns into a colon. A text that already has its colon is kept without a
    // leading zero, and one that is no time is emptied. The cases run one after the other in the
    // same field.
    const std::pair<QString, QString> cases[] = {
        {u"7"_s, u"07:00"_s},   {u"730"_s, u"07:30"_s}, {u"07.30"_s, u"07:30"_s},
        {u"7:30"_s, u"7:30"_s}, {u"x"_s, u""_s},        {u"14"_s, u"14:00"_s},
    };
    for (const auto& [typed, expected] : cases) {
        leave(fra, typed);
        EXPECT_EQ(fra->text(), expected) << typed.toStdString();
        // The record holds the same text as soon as the field is left, before anything is saved.
        EXPECT_EQ(dm->TidTable.value(u"FRA"_s).toString(), expected) << typed.toStdString();
    }
    // Five characters is just enough for a time such as 07:30.
    EXPECT_EQ(fra->maxLength(), 5);
    EXPECT_EQ(form->findChild<QComboBox*>(u"dbTekst"_s)->lineEdit()->maxLength(), 40);
    EXPECT_EQ(form->findChild<QComboBox*>(u"DBLookupInitialer"_s)->lineEdit()->maxLength(), 4);
}

// The explanation line shows only while switched on, and reads what the hours rule gives for the values in
// the dialog, also before they are saved.
TEST_P(TimeDataFormTest, TheExplanationLineFollowsTheTypedValues)
{
    oneRecord();
    TTimeDataForm* form = openForm();
    auto* line = form->findChild<QLabel*>(u"TimerForklaring"_s);
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->isVisible());

    settings().writeBool(rules::hoursExplanationKey(), true);
    // The setting was written after the dialog had opened, so the activation handler is called by
    // hand to make the line appear.
    form->FormActivate();
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->text(), rules::hoursExplanation(dm->TidTable));
    // 7.50 + 0.50 is the 8.0 counted hours between 07:00 and 15:30.
    EXPECT_TRUE(line->text().startsWith(u"7,50 normal, 0,50 50 %, 0,00 100 %: hverdag; over 8 timer: 50 %"_s))
        << line->text().toStdString();

    // A later end on a saved entry: its hours stay as stored unless recalculated, and the line says so.
    form->findChild<QLineEdit*>(u"dbTil"_s)->setText(u"1700"_s);
    EXPECT_TRUE(
        line->text().startsWith(u"Timene er skrevet inn for hånd; regelen gir 7,50 normal, 2,00 50 %"_s))
        << line->text().toStdString();
    settings().writeBool(rules::hoursExplanationKey(), false);
}

TEST_P(TimeDataFormTest, AbsencePresetsAWorkingDay)
{
    oneRecord();
    // The setting is numbered from 1 and the buttons from 0, so Avdeling1 names the button
    // Avdeling0. A department without a name gives a button with no text.
    settings().writeString(u"Avdeling1"_s, u"Egne timer"_s);
    TTimeDataForm* form = openForm();
    EXPECT_EQ(form->findChild<QRadioButton*>(u"Avdeling0"_s)->text(), u"Egne timer"_s);
    EXPECT_EQ(form->findChild<QRadioButton*>(u"Avdeling2"_s)->text(), QString());
    QTabWidget* pages = form->pages();
    // Index of the absence page, which stays hidden until the absence button is chosen.
    const int fraverTab = 2;
    EXPECT_FALSE(pages->isTabVisible(fraverTab));

    form->findChild<QRadioButton*>(u"AvdelingFravaer"_s)->click();
    EXPECT_TRUE(pages->isTabVisible(fraverTab));
    EXPECT_EQ(pages->currentIndex(), fraverTab);
    // Choosing absence is already a change to the record, before any kind of absence is picked.
    EXPECT_TRUE(dm->TidTable.isEditing());

    form->findChild<QRadioButton*>(u"Fraver16"_s)->click(); // "Egenmelding" leaves the times
    EXPECT_EQ(dm->TidTable.value(u"TEKST"_s).toString(), u"Egenmelding"_s);
    EXPECT_EQ(dm->TidTable.value(u"FRA"_s).toString(), u"07:00"_s);
    // oneRecord() stored true, so false here shows that the preset cleared the flag.
    EXPECT_FALSE(dm->TidTable.field(u"EKSTERN"_s).asBoolean());

    form->findChild<QRadioButton*>(u"Fraver23"_s)->click(); // "Lønnet ferie" is a whole day
    EXPECT_EQ(dm->TidTable.value(u"TEKST"_s).toString(), u"Lønnet ferie"_s);
    // The field shows a decimal comma, while the stored value further down is compared as a
    // number. The span from 08:00 to 16:00 is 8 hours, or 7.5 without the break.
    EXPECT_EQ(form->findChild<QLineEdit*>(u"dbTimer"_s)->text(), u"7,5"_s);
    EXPECT_EQ(form->findChild<QLineEdit*>(u"dbFra"_s)->text(), u"08:00"_s);
    EXPECT_EQ(form->findChild<QLineEdit*>(u"dbTil"_s)->text(), u"16:00"_s);
    // TYPE takes the number in the button's name, 23. TIMETYPE2 gets 16, the value that the
    // absence filter of the time window looks for.
    EXPECT_EQ(dm->TidTable.field(u"TYPE"_s).asInteger(), 23);
    EXPECT_EQ(dm->TidTable.field(u"TIMETYPE2"_s).asInteger(), 16);
    // Saving runs after the preset and must leave its 7.5 hours as they are.
    ASSERT_TRUE(tableops::saveRecord(dm->TidTable));
    EXPECT_DOUBLE_EQ(dm->TidTable.field(u"TIMER"_s).asFloat(), 7.5);

    // Going back to a department hides the absence page again.
    form->findChild<QRadioButton*>(u"Avdeling0"_s)->click();
    EXPECT_FALSE(pages->isTabVisible(fraverTab));
}

TEST_P(TimeDataFormTest, DeleteInTheEmployeeLookupStoresZero)
{
    oneRecord();
    TTimeDataForm* form = openForm();
    auto* initialer = form->findChild<QComboBox*>(u"DBLookupInitialer"_s);
    initialer->lineEdit()->setFocus();
    // The key is sent to the line edit inside the combo box, which is the part that holds the
    // focus. What gets stored is the text "0" and not an empty value, and the combo box shows the
    // same.
    QTest::keyClick(initialer->lineEdit(), Qt::Key_Delete);
    EXPECT_EQ(dm->TidTable.value(u"INITIALER"_s).toString(), u"0"_s);
    EXPECT_EQ(initialer->currentText(), u"0"_s);
}

TEST_P(TimeDataFormTest, ClosingWithoutSavingRestoresTheRecord)
{
    oneRecord();
    TTimeDataForm* form = openForm();
    auto* tekst = form->findChild<QComboBox*>(u"dbTekst"_s);
    leave(tekst->lineEdit(), u"Endret"_s);
    EXPECT_TRUE(dm->TidTable.isEditing());
    // Queued before close(), because the question is asked and answered inside that call.
    script.no();
    form->close();
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_EQ(script.asked().first().texts.join(QString()), u"Data er endret, vil du lagre endringer"_s);
    EXPECT_FALSE(dm->TidTable.isEditing());
    EXPECT_EQ(dm->TidTable.value(u"TEKST"_s).toString(), u"Montasje"_s);
    // A closed dialog is no longer the current instance, so a later open() starts with a new one.
    EXPECT_FALSE(TTimeDataForm::instance());
}

TEST_P(TimeDataFormTest, ThePartLookupOffersTheEntrysProjectOnly)
{
    // Both projects have a part 1 and a part 2 with different texts, departments and types. A part
    // number alone therefore does not identify a part, and a lookup that left out the project
    // would give the wrong values.
    struct Part
    {
        double project, part;
        const char* text;
        int department, type;
    };
    for (const Part& p : {Part{101, 1, "Grunnarbeid", 1, 1}, Part{101, 2, "Tavler", 2, 3},
                          Part{102, 1, "Programmering", 3, 0}, Part{102, 2, "Montasje", 4, 2}}) {
        add(dm->SystemTable, [&](Table& t) {
            t.setValue(u"PROSJEKTNR"_s, p.project);
            t.setValue(u"SYSTEMNR"_s, p.part);
            t.setValue(u"TEKST"_s, QString::fromLatin1(p.text));
            t.setValue(u"TIMETYPE2"_s, p.department);
            t.setValue(u"TYPE"_s, p.type);
        });
    }
    // The project list is filled from this table, so 101 must exist here before it can be picked.
    for (double number : {101.0, 102.0})
        add(dm->ProsjektTable, [&](Table& t) { t.setValue(u"PROSJEKTNR"_s, number); });
    // The entry starts on project 102, which makes that project's two parts the first list to
    // expect.
    hours(QDate(2011, 5, 2), [](Table& t) { t.setValue(u"PROSJEKTNR"_s, 102.0); });
    TTimeDataForm* form = openForm();
    auto* prosjekt = form->findChild<QComboBox*>(u"DBLookupProsjekt"_s);
    auto* parts = form->findChild<QComboBox*>(u"SystemCombo"_s);
    // Reads the part texts from column 1 of the model. The combo box itself is searched by part
    // number further down.
    auto listed = [parts] {
        QStringList texts;
        for (int i = 0; i < parts->count(); ++i)
            texts << parts->model()->index(i, 1).data().toString();
        return texts;
    };
    EXPECT_EQ(listed(), (QStringList{u"Programmering"_s, u"Montasje"_s}));

    // Project 101 picked from its list: the parts follow without leaving the field.
    const int row = prosjekt->findText(u"101"_s);
    ASSERT_GE(row, 0);
    // Setting the index in code does not send activated(), which Qt keeps for a choice made by the
    // user. The signal is sent by hand so that the dialog's handler runs.
    prosjekt->setCurrentIndex(row);
    Q_EMIT prosjekt->activated(row);
    EXPECT_DOUBLE_EQ(dm->TidTable.field(u"PROSJEKTNR"_s).asFloat(), 101);
    EXPECT_EQ(listed(), (QStringList{u"Grunnarbeid"_s, u"Tavler"_s}));

    // Choosing part 2 copies project 101's part, not another project's part 2.
    const int tavler = parts->findText(u"2"_s);
    ASSERT_GE(tavler, 0);
    parts->setCurrentIndex(tavler);
    Q_EMIT parts->activated(tavler);
    // Part 2 of project 101 is Tavler with department 2 and type 3. Taking part 2 of project 102
    // instead would give Montasje, 4 and 2.
    EXPECT_DOUBLE_EQ(dm->TidTable.field(u"SYSTEMNR"_s).asFloat(), 2);
    EXPECT_EQ(dm->TidTable.value(u"TEKST"_s).toString(), u"Tavler"_s);
    EXPECT_EQ(dm->TidTable.field(u"TIMETYPE2"_s).asInteger(), 2);
    EXPECT_EQ(dm->TidTable.field(u"TYPE"_s).asInteger(), 3);
}

TEST_P(TimeDataFormTest, EscapeWithAChangeAsksAsClosingDoes)
{
    oneRecord();
    // stored is the TEKST the record must hold once the question has been answered.
    struct Case
    {
        bool save;
        const char* stored;
    };
    // Declining comes first: the record is still "Montasje" afterwards, and the second round can
    // then show the change to "Endret". In the other order the declined round would start from a
    // text that is already "Endret".
    for (const Case& c : {Case{false, "Montasje"}, Case{true, "Endret"}}) {
        SCOPED_TRACE(c.stored);
        TTimeDataForm* form = openForm();
        auto* tekst = form->findChild<QComboBox*>(u"dbTekst"_s);
        leave(tekst->lineEdit(), u"Endret"_s);
        ASSERT_TRUE(dm->TidTable.isEditing());
        // script keeps its questions across both rounds, so the new one is counted from here.
        const qsizetype before = script.asked().size();
        // Answer 0 saves the change and answer 1 drops it.
        script.answer(c.save ? 0 : 1);
        QTest::keyClick(tekst->lineEdit(), Qt::Key_Escape);
        ASSERT_EQ(script.asked().size(), before + 1);
        EXPECT_EQ(script.asked().last().texts.join(QString()), u"Data er endret, vil du lagre endringer"_s);
        EXPECT_FALSE(dm->TidTable.isEditing()); // nothing left to be posted later without a question
        EXPECT_EQ(dm->TidTable.value(u"TEKST"_s).toString(), QString::fromLatin1(c.stored));
        EXPECT_FALSE(TTimeDataForm::instance());
    }
}

// A message box takes the focus from the field it speaks of, as a real one does.
class FocusTakingPrompter : public Prompter
{
public:
    // Holds on to both arguments without owning them; they must outlive this object.
    FocusTakingPrompter(Prompter& answers, QWidget* elsewhere) : m_answers(answers), m_elsewhere(elsewhere) {}
    PromptAnswer ask(const PromptRequest& request) override
    {
        // Moves the focus before passing the request on, so a field that has the focus is left
        // while its own message is being handled. Were the check to run again at that moment, it
        // would show up as an extra question in the counts below.
        m_elsewhere->setFocus();
        return m_answers.ask(request);
    }

private:
    Prompter& m_answers;
    QWidget* m_elsewhere;
};

TEST_P(TimeDataFormTest, ARefusedValueIsReportedOnceAndNeverSaved)
{
    oneRecord();
    TTimeDataForm* form = openForm();
    auto* dato = form->findChild<QLineEdit*>(u"dbDato"_s);
    auto* fra = form->findChild<QLineEdit*>(u"dbFra"_s);
    auto* timer = form->findChild<QLineEdit*>(u"dbTimer"_s);
    auto* tekst = form->findChild<QComboBox*>(u"dbTekst"_s);
    FocusTakingPrompter boxes(script, tekst->lineEdit());
    // Installed before the first refused value, so that each message in this test goes through the
    // focus change.
    setPrompter(&boxes);

    // A text that is no number: one message, the focus back in the field, the text kept.
    script.ok();
    leave(timer, u"abc"_s);
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_EQ(script.asked().last().texts.join(u' '), u"\"abc\" er ikke et tall."_s);
    EXPECT_EQ(QApplication::focusWidget(), timer);
    EXPECT_EQ(timer->text(), u"abc"_s);
    // A valid number ends the first refusal, so the messages that follow can concern the date
    // alone. The 4 is looked for again after the save.
    leave(timer, u"4"_s);

    // An impossible date: the record is not saved with the old date, whatever saves it.
    leave(tekst->lineEdit(), u"Service"_s);
    // Text and start time are changed before the bad date, to show later that a refused save does
    // not lose them.
    leave(fra, u"0800"_s);
    script.ok();
    leave(dato, u"31.02.2026"_s);
    ASSERT_EQ(script.asked().size(), 2);
    EXPECT_EQ(script.asked().last().texts.join(u' '), u"\"31.02.2026\" er ikke en gyldig dato."_s);
    EXPECT_EQ(QApplication::focusWidget(), dato);
    QTest::keyClick(dato, Qt::Key_A, Qt::ControlModifier); // editing the text says nothing more
    EXPECT_EQ(script.asked().size(), 2);
    script.ok();
    // F3 is the first way to save and the Lagre button the second. Both must repeat the message
    // once and leave the record in its edit state.
    QTest::keyClick(dato, Qt::Key_F3);
    EXPECT_EQ(script.asked().size(), 3);
    EXPECT_EQ(dm->TidTable.state(), table::TableState::Edit);
    script.ok();
    form->findChild<QToolButton*>(u"Lagre"_s)->click();
    EXPECT_EQ(script.asked().size(), 4);
    EXPECT_EQ(dm->TidTable.state(), table::TableState::Edit);
    EXPECT_EQ(dato->text(), u"31.02.2026"_s);
    EXPECT_EQ(tekst->currentText(), u"Service"_s);

    // Put right, the record is saved with everything typed.
    leave(dato, u"03.05.2011"_s);
    QTest::keyClick(dato, Qt::Key_F3);
    EXPECT_EQ(script.asked().size(), 4);
    ASSERT_EQ(dm->TidTable.state(), table::TableState::Browse);
    EXPECT_EQ(dm->TidTable.field(u"DATO"_s).asDateTime().date(), QDate(2011, 5, 3));
    EXPECT_EQ(dm->TidTable.value(u"TEKST"_s).toString(), u"Service"_s);
    EXPECT_EQ(dm->TidTable.value(u"FRA"_s).toString(), u"08:00"_s);
    // The hours typed by hand stay at 4, although the start time was changed after them.
    EXPECT_DOUBLE_EQ(dm->TidTable.field(u"TIMER"_s).asFloat(), 4);
    // boxes ends with this function, so script takes over as the prompter again.
    setPrompter(&script);
}

TEST_P(TimeDataFormTest, FutureDateOnADoneRecordIsQuestioned)
{
    oneRecord();
    TTimeDataForm* form = openForm();
    // The first click ticks the box and the second one, below, clears it. The date check depends
    // on this state.
    form->findChild<QCheckBox*>(u"dbUtfort"_s)->click();
    script.ok();
    // Counted from today's date, because the dialog compares with the clock; a fixed date would
    // stop being in the future.
    leave(form->findChild<QLineEdit*>(u"dbDato"_s),
          QDate::currentDate().addDays(7).toString(u"dd.MM.yyyy"_s));
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_EQ(script.asked().first().caption, u"Feil inntastet"_s);
    EXPECT_EQ(script.asked().first().texts.first(),
              u"Du spår i fremtiden, utført skal være av, eller dato på PC er feil."_s);
    form->findChild<QCheckBox*>(u"dbUtfort"_s)->click();
    leave(form->findChild<QLineEdit*>(u"dbDato"_s),
          QDate::currentDate().addDays(8).toString(u"dd.MM.yyyy"_s));
    EXPECT_EQ(script.asked().size(), 1); // not done: no warning
}

TEST_P(TimeDataFormTest, EmployeeListOpensWithTheQuotedInitials)
{
    oneRecord();
    // The person's name is needed for the window title, which joins initials and name.
    ASSERT_TRUE(tableops::openTableInMode(dm->PersonTable, tableops::ReadWriteMode));
    add(dm->PersonTable, [](Table& t) {
        t.setValue(u"INITIALER"_s, u"O'K"_s);
        t.setValue(u"NAVN"_s, u"Ola O'Kane"_s);
    });
    TTimeDataForm* form = openForm();
    QString title;
    QString filter;
    // Runs while openHoursList() is still busy with the modal window. The title and the filter are
    // copied out here because the table gets its former filter back before the call returns.
    dialogs.push_back([&](QDialog& d) {
        d.show();
        title = d.windowTitle();
        filter = dm->TidTable.filter();
        EXPECT_EQ(dm->TidTable.recordCount(), 1);
        return int(QDialog::Accepted);
    });
    form->openHoursList(u"BitBtn5"_s);
    EXPECT_EQ(title, u"timer til O'K, Ola O'Kane    fra: 01.01.2011  til:31.12.2011"_s);
    // O'K is written 'O''K', with the quote doubled so that it does not end the value. The dates
    // are the limits of the working year 2011.
    EXPECT_EQ(filter, u"INITIALER='O''K' AND DATO>='01.01.2011' AND DATO<='31.12.2011'"_s);
    EXPECT_FALSE(dm->TidTable.isFiltered()); // given back as it was

    script.ok();
    // With no project number the list must not open. No dialog is queued, so opening one would
    // fail the test.
    form->findChild<QComboBox*>(u"DBLookupProsjekt"_s)->setEditText(QString());
    form->openHoursList(u"ProsjektSQLKnapp"_s);
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_EQ(script.asked().first().caption, u"FEIL"_s);
    EXPECT_EQ(script.asked().first().texts.first(), u"Prosjektnummer mangler"_s);
}

INSTANTIATE_TEST_SUITE_P(Sqlite, TimeDataFormTest, ::testing::Values(Backend::Sqlite), backendName);

// Gives the list window a suite of its own. The window is modal, so its checks stand inside the
// queued dialog steps.
class TimeListeVinduTest : public TimeWindowTest
{
};

TEST_P(TimeListeVinduTest, PeriodFilterSumsAndPrintout)
{
    // Five days of 7.5 hours make 37.5, and the 2.0 overtime hours of day 5 bring the total to
    // 39.5. EKSTERN is set on day 1 alone, which gives 7.5 in the last printed column.
    for (int d = 1; d <= 5; ++d) {
        hours(QDate(2011, 3, d), [d](Table& t) {
            t.setValue(u"PROSJEKTNR"_s, 7.0);
            t.setValue(u"TIMER"_s, 7.5);
            t.setValue(u"OVERTID_50"_s, d == 5 ? 2.0 : 0.0);
            t.setValue(u"EKSTERN"_s, d == 1);
            t.setValue(u"INITIALER"_s, u"KL"_s);
        });
    }
    // This record lies outside the working year and the next one belongs to project 8; neither may
    // count in the sums.
    hours(QDate(2012, 3, 1), [](Table& t) { t.setValue(u"TIMER"_s, 1.0); });
    hours(QDate(2011, 3, 1), [](Table& t) {
        t.setValue(u"PROSJEKTNR"_s, 8.0);
        t.setValue(u"TIMER"_s, 1.0);
    });
    // A filter that is in place beforehand, to see that the window replaces it while open and puts
    // it back afterwards.
    ASSERT_TRUE(tableops::filterTable(dm->TidTable, u"TIMER>0"_s));

    dialogs.push_back([&](QDialog& d) {
        auto& list = static_cast<TTimeListeVindu&>(d);
        list.show();
        EXPECT_EQ(dm->TidTable.filter(), u"PROSJEKTNR=7 AND DATO>='01.01.2011' AND DATO<='31.12.2011'"_s);
        EXPECT_EQ(d.windowTitle(), u"Prosjekt 7    fra: 01.01.2011  til:31.12.2011"_s);
        // The sums are padded on the left to eight characters.
        EXPECT_EQ(d.findChild<QLineEdit*>(u"TimeEdit"_s)->text(), u"   37.50"_s);
        EXPECT_EQ(d.findChild<QLineEdit*>(u"TimeEdit50"_s)->text(), u"    2.00"_s);
        EXPECT_EQ(d.findChild<QLineEdit*>(u"TotalEdit"_s)->text(), u"   39.50"_s);
        // Printed while the window's filter holds, so the printout covers the same five records.
        // The PDF is read after the window has closed.
        list.PrintKnappClick();
        // A mistyped date is refused with a message and changes nothing.
        script.ok();
        list.fraEdit()->setText(u"31.02.2011"_s);
        EXPECT_FALSE(list.SqlKnappClick());
        return int(QDialog::Accepted);
    });
    TTimeListeVindu::open(*dm, u"Prosjekt 7"_s, u"PROSJEKTNR=7"_s);
    EXPECT_EQ(dm->TidTable.filter(), u"TIMER>0"_s);
    EXPECT_TRUE(dm->TidTable.isFiltered());
    EXPECT_TRUE(pdf->landscape());

    const QString text = pdfText();
    EXPECT_TRUE(text.contains(QRegularExpression(u"Dato +Navn +timer +50% +100% +borte"_s)))
        << text.toStdString();
    // Normal hours, 50 %, 100 % and the hours of the EKSTERN record, in the order of the heading
    // above.
    EXPECT_TRUE(text.contains(QRegularExpression(u"37\\.5 +2\\.0 +0\\.0 +7\\.5"_s))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(u"39\\.5 timer totalt"_s))) << text.toStdString();
}

TEST_P(TimeListeVinduTest, WithoutABaseTheFilterStartsWithTheDate)
{
    hours(QDate(2011, 3, 1), [](Table& t) { t.setValue(u"TIMER"_s, 1.0); });
    dialogs.push_back([&](QDialog& d) {
        static_cast<TTimeListeVindu&>(d).show();
        // With an empty base condition the date limits stand alone, without a leading AND.
        EXPECT_EQ(dm->TidTable.filter(), u"DATO>='01.01.2011' AND DATO<='31.12.2011'"_s);
        return int(QDialog::Accepted);
    });
    TTimeListeVindu::open(*dm, u"Alle timer"_s, QString());
    EXPECT_FALSE(dm->TidTable.isFiltered());
}

INSTANTIATE_TEST_SUITE_P(Sqlite, TimeListeVinduTest, ::testing::Values(Backend::Sqlite), backendName);

} // namespace
