/*
 * Opens the tool windows through windowOpeners(), the way the rest of the program reaches them,
 * and drives them by their child widgets, keys and scripted answers. Dialogs are checked by a step
 * queued in steps before the opener is called; the other windows stay open as children of the
 * owner widget and are fetched from there. The tests share the data module dm, the settings and
 * the scripted printer of the fixture, so table filters and queued answers carry over from one
 * part of a test to the next.
 */
#include "../time/payfixture.h"

#include "core/applicationidentity.h"
#include "data/rules/lastentry.h"
#include "print/utskrift.h"
#include "support/testfiles.h"
#include "support/windowtest.h"
#include "tools/aboutbox.h"
#include "tools/kalkulatorform.h"
#include "tools/letterfiles.h"
#include "tools/remainform.h"
#include "tools/systeminfoform.h"
#include "tools/toolwindows.h"
#include "widgets/tablegrid.h"
#include "widgets/windowopeners.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

namespace tav::test {
namespace {

// Puts the window test support on top of the payroll data, and installs the real openers for the
// length of each test.
class ToolWindowsTest : public WindowTest<PayDataTest>
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // A skip in the base SetUp only leaves that function, so it has to be looked for here
        // before dm is used.
        if (IsSkipped())
            return;
        installToolWindows(*dm);
    }
    void TearDown() override
    {
        // The openers are global while dm belongs to the test; emptying them first keeps the next
        // test from calling openers installed for this one.
        windowOpeners() = WindowOpeners();
        WindowTest::TearDown();
    }

    // Hours of a project, part and work type through the hours rules.
    void projectHours(double project, double part, const QString& initials, int type, double normal,
                      double half = 0)
    {
        // Whatever is not set here, such as REG_NR, is left to the rules that run for a new entry.
        add(dm->TidTable, [&](table::Table& t) {
            t.setValue(u"DATO"_s, day(2026, 3, 2));
            t.setValue(u"PROSJEKTNR"_s, project);
            t.setValue(u"SYSTEMNR"_s, part);
            t.setValue(u"INITIALER"_s, initials);
            t.setValue(u"TYPE"_s, type);
            t.setValue(u"TIMER"_s, normal);
            t.setValue(u"OVERTID_50"_s, half);
        });
    }
    // Reads the cells from top to bottom, sum row included. Each cell in the column must have an
    // item, since item() gives null where none was set.
    static QStringList column(const QTableWidget* t, int c)
    {
        QStringList cells;
        for (int r = 0; r < t->rowCount(); ++r)
            cells << t->item(r, c)->text();
        return cells;
    }
    template <class W> static W* find(const QString& name)
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (W* found = qobject_cast<W*>(w); found && found->objectName() == name)
                return found;
        return nullptr;
    }

    // Parent of the opened windows: findChild on it reaches them, and those still attached are
    // deleted with it.
    QWidget owner;
};

// Follows one company through the customer hours window: while it is open the table is narrowed to
// the company and new entries get its number; once it closes both effects must be gone.
TEST_P(ToolWindowsTest, CustomerHoursBookNewEntriesToTheCompanyWhileOpen)
{
    script.answer(0, QString(), {{u"choice"_s, 0}}); // "Registrer nytt firma": a customer
    add(dm->FirmaTable, [](table::Table& t) { t.setValue(u"Navn"_s, u"Bygg & Rør AS"_s); });
    const double company = dm->FirmaTable.field(u"Nr"_s).asFloat();
    ASSERT_GT(company, 0);
    add(dm->TidTable, [&](table::Table& t) {
        t.setValue(u"DATO"_s, day(2026, 3, 2));
        t.setValue(u"TIMER"_s, 3.0);
        t.setValue(u"REG_NR"_s, company);
    });
    projectHours(1, 0, u"OLA"_s, 0, 5); // another customer's
    // Starts from an unfiltered table, so that the isFiltered check after the window closes shows
    // that this state came back.
    dm->TidTable.setFiltered(false);

    steps.push_back([&](QDialog& d) {
        EXPECT_TRUE(rules::timeSwitches().customerHours);
        EXPECT_EQ(d.windowTitle(), u"Timer for Bygg & Rør AS"_s);
        table::Table& t = dm->TidTable;
        EXPECT_EQ(t.recordCount(), 1);
        // A new entry made while the window is open is booked to the company.
        EXPECT_TRUE(t.append());
        // The number is there straight after append, before post, so it comes with the new row and
        // is not added on saving.
        EXPECT_EQ(t.field(u"REG_NR"_s).asFloat(), company);
        t.setValue(u"TIMER"_s, 2.0);
        EXPECT_TRUE(t.post());
        EXPECT_EQ(t.recordCount(), 2);
        // 3 hours entered before the window opened and 2 entered in it; the total has to follow
        // the post without reopening.
        EXPECT_EQ(d.findChild<QLineEdit*>(u"TotalEdit"_s)->text().trimmed(), u"5.00"_s);
        screenshot(d, u"kundetimer"_s, ScreenFit::Cut);
        d.accept();
        return int(QDialog::Accepted);
    });
    openWindow(windowOpeners().customerHours, &owner);
    EXPECT_FALSE(rules::timeSwitches().customerHours);
    // Back to the whole table, and new entries belong to nobody again.
    EXPECT_FALSE(dm->TidTable.isFiltered());
    // The unposted row is there only to read its starting REG_NR; cancel drops it again.
    ASSERT_TRUE(dm->TidTable.append());
    EXPECT_EQ(dm->TidTable.field(u"REG_NR"_s).asFloat(), 0);
    dm->TidTable.cancel();
}

// The four entries are chosen so that each wrong selection changes a sum: two supplements of
// project 5 (type 2), ordinary hours of the same project (type 0), and a supplement of project 6.
TEST_P(ToolWindowsTest, SupplementsAndDistributionOfAProject)
{
    projectHours(5, 1, u"OLA"_s, 2, 3, 1);
    projectHours(5, 2, u"KARI"_s, 2, 2);
    projectHours(5, 1, u"OLA"_s, 0, 7.5);
    projectHours(6, 1, u"OLA"_s, 2, 4);
    // A filter that hides KARI. Both windows must still count her hours, so they cannot simply add
    // their own condition to the caller's filter.
    ASSERT_TRUE(tableops::filterTable(dm->TidTable, u"INITIALER='OLA'"_s));

    steps.push_back([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), u"Tilleggs-timer"_s);
        EXPECT_EQ(dm->TidTable.recordCount(), 2); // the supplements of project 5 only
        // OLA's 3 normal and 1 overtime hours plus KARI's 2. The 7.5 hours of type 0 and the 4
        // hours of project 6 stay out.
        EXPECT_EQ(d.findChild<QLineEdit*>(u"TotalEdit"_s)->text().trimmed(), u"6.00"_s);
        screenshot(d, u"tillegg"_s, ScreenFit::Cut);
        d.accept();
        return int(QDialog::Accepted);
    });
    openWindow(windowOpeners().projectSupplements, 5.0, &owner);
    EXPECT_EQ(dm->TidTable.filter(), u"INITIALER='OLA'"_s); // the caller's filter comes back

    steps.push_back([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), u"Timefordeling"_s);
        const auto* parts = d.findChild<QTableWidget*>(u"DelFordeling"_s);
        const auto* staff = d.findChild<QTableWidget*>(u"AnsattFordeling"_s);
        EXPECT_EQ(column(parts, 0), (QStringList{u"1"_s, u"2"_s, u"Sum"_s}));
        // The distribution takes in all types of work: part 1 has 3 + 1 + 7.5 = 11.50 and part 2
        // has 2.00, which makes 13.50 in the sum row.
        EXPECT_EQ(column(parts, 4), (QStringList{u"11.50"_s, u"2.00"_s, u"13.50"_s}));
        EXPECT_EQ(column(parts, 2), (QStringList{u"1.00"_s, u"0.00"_s, u"1.00"_s}));
        // In order of initials, not of entry: OLA's hours were added first.
        EXPECT_EQ(column(staff, 0), (QStringList{u"KARI"_s, u"OLA"_s, u"Sum"_s}));
        EXPECT_EQ(column(staff, 4), (QStringList{u"2.00"_s, u"11.50"_s, u"13.50"_s}));
        screenshot(d, u"timefordeling"_s, ScreenFit::Cut);
        d.accept();
        return int(QDialog::Accepted);
    });
    openWindow(windowOpeners().projectHoursDistribution, 5.0, &owner);
}

// Checks the information tables against the running program and database, prints the test page,
// and then reaches the same window by way of the about box.
TEST_P(ToolWindowsTest, SystemInformationPrintsTheTestPageAndHidesNoTable)
{
    appState().programPart = u"Prosjekt"_s; // as the main window names it
    openWindow(windowOpeners().systemInformation, &owner);
    auto* info = owner.findChild<TSystemInfoForm*>();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(info->windowTitle(), u"System informasjon"_s);
    const QStringList program = column(info->programTable(), 1);
    EXPECT_TRUE(program.contains(versionLine()));
    // Finds the row by its label and reads the value beside it. Should the label be missing,
    // indexOf gives -1 and value() an empty string, so the check fails without reading out of
    // range.
    EXPECT_EQ(program.value(int(column(info->programTable(), 0).indexOf(u"Programdel"_s))), u"Prosjekt"_s);
    const QStringList database = column(info->databaseTable(), 0);
    EXPECT_TRUE(database.contains(u"Protokoll"_s));
    EXPECT_TRUE(database.contains(u"Databasemotor"_s));
    const QStringList engine = column(info->databaseTable(), 1);
    // Exactly one row may name the engine, and it must be the one this run was started with.
    EXPECT_EQ(engine.filter(GetParam() == Backend::Sqlite ? u"SQLite "_s : u"PostgreSQL "_s).size(), 1);
    EXPECT_EQ(info->tablesTable()->rowCount(), int(dm->tables().size()));
    const int timer = int(column(info->tablesTable(), 0).indexOf(u"TIMER"_s));
    // Stops here if the table is not listed, since the row number is used for item() below.
    ASSERT_GE(timer, 0);
    EXPECT_EQ(info->tablesTable()->item(timer, 2)->text(), u"0"_s);
    projectHours(1, 0, u"OLA"_s, 0, 1);
    // The record counts are read again on request; the row number found earlier still holds, as
    // the same tables are listed.
    info->findChild<QPushButton*>(u"OppdaterKnapp"_s)->click();
    EXPECT_EQ(info->tablesTable()->item(timer, 2)->text(), u"1"_s);

    // The print engine's test page goes to the printer chosen (here a PDF file) from this window.
    const QString pdf = home.file(u"test.pdf"_s);
    printer.setPath(pdf);
    info->findChild<QPushButton*>(u"SkrivTestsideKnapp"_s)->click();
    EXPECT_EQ(printer.asked, 1);
    ASSERT_TRUE(QFileInfo::exists(pdf));
    EXPECT_TRUE(readAll(pdf).startsWith("%PDF"));
    EXPECT_TRUE(printer.last.dump().contains(u"Test utskrift"_s));
    screenshot(*info, u"systeminformasjon"_s, ScreenFit::Cut);

    // The about box leads on to the same window.
    steps.push_back([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), u"Program informasjon"_s);
        EXPECT_EQ(d.findChild<QLabel*>(u"VersjonLabel"_s)->text(), versionLine());
        screenshot(d, u"programinformasjon"_s, ScreenFit::Cut);
        d.findChild<QPushButton*>(u"SystemInfoKnapp"_s)->click();
        return d.result();
    });
    // Hidden first, so that being visible afterwards can only come from the button in the about
    // box.
    info->hide();
    openWindow(windowOpeners().aboutBox, &owner);
    EXPECT_TRUE(info->isVisible());
    info->close();
}

// Takes one letter through writing, saving, reopening, printing and export, then covers the two
// ways of leaving unsaved text: answering a question, and the editor being deleted. The answers
// are queued just before the call that asks for them, so moving a call moves its answer too.
TEST_P(ToolWindowsTest, LetterEditorWritesToTheCompanySavesReopensAndPrints)
{
    settings().writeString(u"Firma_PostSted"_s, u"Trondheim"_s);
    // The lines go by position: name, postal address, street address, post code and place,
    // contact. The last one is what turns up after "Att.:".
    openWindow(
        windowOpeners().letterEditor,
        QStringList{u"Bygg & Rør AS"_s, u"Postboks 12"_s, u"Øvre gate 3"_s, u"5003 Bergen"_s, u"Åse Øyen"_s},
        &owner);
    auto* editor = owner.findChild<TReMainForm*>();
    ASSERT_NE(editor, nullptr);
    const QString text = editor->editor()->toPlainText();
    EXPECT_TRUE(text.contains(u"Att.: Åse Øyen"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Elektro Test AS"_s));
    // What is seen breaks where the printout breaks: the editor's column is the printed one.
    EXPECT_EQ(editor->editor()->lineWrapMode(), QTextEdit::FixedPixelWidth);
    // The head already fills the document, so the cursor is moved behind it before typing.
    editor->editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor->editor(), u"Takk for sist, vi sender tilbud "_s);
    editor->editor()->insertPlainText(u"på æøå."_s);
    screenshot(*editor, u"brev"_s, ScreenFit::Cut);

    // Given without an extension; saveLetter adds ".html", as the check of filePath shows.
    const QString path = home.file(u"brev-bergen"_s);
    script.answer(0, path); // "Lagre brev"
    ASSERT_TRUE(editor->saveLetter());
    // The file name proposed in the question starts with the letter folder, even though the answer
    // puts the file elsewhere.
    EXPECT_EQ(script.asked().last().input.left(tools::letterFolder().size()), tools::letterFolder());
    EXPECT_EQ(editor->filePath(), path + u".html"_s);
    // Saving clears the modified mark, so newLetter can go on below without asking about changes.
    EXPECT_FALSE(editor->editor()->document()->isModified());

    // A new letter, then the saved one again.
    ASSERT_TRUE(editor->newLetter(tools::LetterRecipient()));
    // An empty recipient gives an empty document, not a head with blank lines.
    EXPECT_TRUE(editor->editor()->toPlainText().isEmpty());
    script.answer(0, path + u".html"_s);
    ASSERT_TRUE(editor->openLetter());
    EXPECT_TRUE(editor->editor()->toPlainText().contains(u"vi sender tilbud på æøå."_s));

    // Print goes through the print engine's printer (a PDF file here); ODF and PDF to chosen files.
    const QString printed = home.file(u"utskrift.pdf"_s);
    printer.setPath(printed);
    ASSERT_TRUE(editor->printLetter());
    EXPECT_TRUE(readAll(printed).startsWith("%PDF"));
    script.answer(0, home.file(u"brev.odt"_s));
    ASSERT_TRUE(editor->exportOdf());
    EXPECT_TRUE(readAll(home.file(u"brev.odt"_s)).startsWith("PK"));

    // Unsaved changes are asked about before the letter is left; "Nei" leaves them.
    editor->editor()->insertPlainText(u"mer"_s);
    // Answers the question newLetter asks because of the text just inserted; the new letter then
    // takes the place of the changed one.
    script.no();
    ASSERT_TRUE(editor->newLetter(tools::LetterRecipient::fromLines({u"Ny kunde"_s})));
    EXPECT_TRUE(editor->editor()->toPlainText().contains(u"Ny kunde"_s));

    steps.push_back([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), u"Om Rich Editor"_s);
        return int(QDialog::Accepted);
    });
    editor->showAbout();
    // Marks the letter as unchanged so that close has nothing to ask about.
    editor->editor()->document()->setModified(false);
    editor->close();

    // A letter left unsaved when the program ends is kept in the document folder.
    editor->editor()->insertPlainText(u"Uferdig tilbud"_s);
    // Closing only hid the editor, so it could still take text. Deleting it is what writes the
    // unsaved letter to a file of its own, without a question.
    delete editor;
    const QStringList kept = QDir(tools::letterFolder()).entryList({u"Ulagret brev *.html"_s}, QDir::Files);
    // Must stop the test on failure, as first() below needs an entry in the list.
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(
        QString::fromUtf8(readAll(tools::letterFolder() + kept.first())).contains(u"Uferdig tilbud"_s));
}

// Sends the keys to the window itself, not to a field in it, so the form has to pass them on to
// the calculation.
TEST_P(ToolWindowsTest, CalculatorTakesTheKeyboardAndCopiesItsResult)
{
    openWindow(windowOpeners().calculator, &owner);
    auto* calc = owner.findChild<TKalkulatorForm*>();
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(calc->windowTitle(), u"Kalkulator"_s);
    QTest::keyClicks(calc, u"1250,5*3"_s);
    QTest::keyClick(calc, Qt::Key_Return);
    EXPECT_EQ(calc->displayText(), u"3 751,5"_s);
    // A digit after a total starts a new number: "99" replaces 3 751,5, and Backspace leaves a
    // single 9.
    QTest::keyClicks(calc, u"99"_s);
    QTest::keyClick(calc, Qt::Key_Backspace);
    EXPECT_EQ(calc->displayText(), u"9"_s);
    QTest::keyClick(calc, Qt::Key_Escape);
    EXPECT_EQ(calc->displayText(), u"0"_s);
    QTest::keyClicks(calc, u"7+8"_s);
    // Enter on the number pad has to total just like Return, which was used above.
    QTest::keyClick(calc, Qt::Key_Enter);
    QTest::keyClick(calc, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), u"15"_s);
    EXPECT_EQ(calc->stripLines().last(), u"15 *"_s);
    screenshot(*calc, u"kalkulator"_s, ScreenFit::Cut);

    // The strip goes to the list printer.
    const QString pdf = home.file(u"strimmel.pdf"_s);
    printer.setPath(pdf);
    calc->findChild<QPushButton*>(u"SkrivUt"_s)->click();
    // The first total is still on the strip although Escape came after it: Escape clears the
    // calculation only, and the whole strip is printed.
    EXPECT_TRUE(printer.last.dump().contains(u"3 751,5 *"_s));
    // The same window comes back, beside whichever window asks.
    QWidget other;
    // The existing window is moved to the new parent instead of a second one being made, so its
    // strip is kept. From here on it belongs to other and is deleted with it at the end of the
    // test.
    openWindow(windowOpeners().calculator, &other);
    EXPECT_EQ(other.findChild<TKalkulatorForm*>(), calc);
    EXPECT_EQ(calc->stripLines().last(), u"15 *"_s);
    calc->close();
}

// Supplies the Backend values that GetParam() returns; without an instantiation the TEST_P bodies
// above would not run.
TAV_RULES_BACKENDS(ToolWindowsTest);

} // namespace
} // namespace tav::test
