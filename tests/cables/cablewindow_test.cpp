/*
 * Drives the cable window and its dialogs from inside, against real tables. A test stores rows,
 * queues functions in steps and opens the window; the open call returns once the window is closed,
 * so the queued function does its checks while the window is up. A dialog opened from within takes
 * the next queued step, which must therefore be pushed before the click that opens it. Message
 * boxes are answered from script, and what they asked is checked after the window has closed. One
 * further test draws a wiring picture straight into an image.
 */
#include "cables/cablecells.h"
#include "cables/connectionpanel.h"
#include "cables/connectionword.h"
#include "cables/kabelform.h"
#include "cables/kompform.h"
#include "cables/terminalprint.h"

#include "cablefixture.h"

#include "core/searchtext.h"
#include "data/rules/demofirm.h"
#include "support/testfiles.h"
#include "support/windowtest.h"
#include "widgets/letform.h"
#include "widgets/tablegrid.h"
#include "widgets/windowopeners.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace tav;
using namespace tav::test;
using table::Table;

namespace {

// Adds the window helpers to the cable fixture, which already has KABEL open and the terminal
// order reset.
class CableWindowTest : public WindowTest<CableTest>
{
protected:
    // Six rows that the tests count on: a cabinet, its component K1 with two terminals, a terminal
    // in S2 wired back to K1.A1, and a lower-case cabinet. S2 and s3 have no cabinet row of their
    // own, so cabinet lists show S1 alone. A row added here changes the expected counts below.
    void relay()
    {
        row(u"S1"_s, u"#"_s, QString());
        row(u"S1"_s, u"K1"_s, u"#"_s, {.text = u"Rele"_s, .equipment = 7});
        row(u"S1"_s, u"K1"_s, u"A1"_s,
            {.to_cabinet = u"S2"_s,
             .to_component = u"X1"_s,
             .to_terminal = u"1"_s,
             .text = u"Spole"_s,
             .cable = u"W1"_s});
        row(u"S1"_s, u"K1"_s, u"A2"_s, {.cable = u"-W2"_s});
        row(u"S2"_s, u"X1"_s, u"1"_s,
            {.to_cabinet = u"S1"_s, .to_component = u"K1"_s, .to_terminal = u"A1"_s});
        row(u"s3"_s, u"k9"_s, u"1"_s, {.cable = u"Å9"_s});
    }
    // Field names of the first n columns as seen on screen. The header can show columns in another
    // order than the model, so each visual position is translated to its logical index first.
    QStringList visibleOrder(TableGrid* grid, int n)
    {
        QStringList names;
        for (int v = 0; v < n; ++v)
            names << grid->fieldNameAt(grid->horizontalHeader()->logicalIndex(v));
        return names;
    }
};

TEST_P(CableWindowTest, SortsRangesFiltersAndTheStatusLine)
{
    relay();
    Table& kabel = dm->KabelTable;
    // Capturing by reference is fine because the function runs during the open call at the end of
    // this test, while the locals still exist.
    steps.push_back([&](QDialog& d) {
        auto& w = static_cast<TKabelForm&>(d);
        EXPECT_EQ(w.windowTitle(), u"Kabel-forbindelse"_s);
        EXPECT_EQ(kabel.indexName(), u"SORTERING"_s);
        EXPECT_EQ(visibleOrder(w.grid(), 6), (QStringList{u"TYPENR"_s, u"SORTERING"_s, u"KLEMTYPE"_s,
                                                          u"SKAPNR"_s, u"KOMPNR"_s, u"KLEMME"_s}));
        kabel.first();
        // The line is cabinet, component and terminal joined by dots, then two spaces and the
        // text. A cabinet row has neither terminal nor text, so it ends in the last dot and the
        // spaces.
        EXPECT_EQ(w.statusLine()->text(), u"S1.#.  "_s);
        kabel.next();
        kabel.next();
        EXPECT_EQ(w.statusLine()->text(), u"S1.K1.A1  Spole"_s);

        w.button(u"KabelSorter"_s)->click();
        EXPECT_EQ(kabel.indexName(), u"KABELNR"_s);
        EXPECT_EQ(visibleOrder(w.grid(), 4),
                  (QStringList{u"KABELNR"_s, u"BANDNR"_s, u"PARNR"_s, u"SKAPNR"_s}));
        // The range from the first row of W1 to the last row of Å9 via "Første"/"Siste", then lifted.
        EXPECT_TRUE(kabel.locate({u"KABELNR"_s}, {u"W1"_s}));
        // Takes the current row as the lower bound; the upper one is taken the same way below.
        // Neither filters until SortKnapp switches the range on.
        w.StartKnappClick();
        EXPECT_TRUE(kabel.locate({u"KABELNR"_s}, {u"Å9"_s}));
        w.SluttKnappClick();
        w.button(u"SortKnapp"_s)->click();
        // "-W2" and the empty cable numbers sort before "W1" and fall outside, while "Å9" sorts
        // after the plain letters and is the upper bound itself.
        EXPECT_EQ(column(u"KABELNR"_s), (QStringList{u"W1"_s, u"Å9"_s}));
        w.button(u"FulltFilterKnapp"_s)->click();
        EXPECT_EQ(kabel.recordCount(), 6); // "-W2", the empty ones and "Å9" included
        w.button(u"PLSKNAPP"_s)->click();
        EXPECT_EQ(kabel.recordCount(), 0); // no row has an address
        w.button(u"KlemmeSorter"_s)->click();
        EXPECT_EQ(kabel.recordCount(), 6);

        // "0..9" on a terminal of K1: the rows of K1 and the row leading to it.
        EXPECT_TRUE(kabel.locate({u"KLEMME"_s}, {u"A2"_s}));
        w.button(u"SpeedButton4"_s)->click();
        // K1 has three rows, its own and two terminals; the fourth is S2.X1.1, whose far end is
        // K1.
        EXPECT_EQ(kabel.recordCount(), 4);
        // Lifts the filter, so that the next one starts from the whole table with A2 as its
        // current row.
        w.button(u"SpeedButton3"_s)->click();
        EXPECT_TRUE(kabel.locate({u"KLEMME"_s}, {u"A2"_s}));
        w.button(u"SpeedButton2"_s)->click();
        // Components of the current row's cabinet, one row each: the cabinet's own row and the
        // terminals are left out.
        EXPECT_EQ(column(u"KOMPNR"_s), (QStringList{u"K1"_s}));
        w.button(u"SpeedButton1"_s)->click();
        EXPECT_EQ(column(u"SKAPNR"_s), (QStringList{u"S1"_s}));
        w.button(u"SpeedButton3"_s)->click();
        EXPECT_FALSE(kabel.isFiltered());
        return int(QDialog::Accepted);
    });
    TKabelForm::open(*dm);
}

// The panel's flags go into TYPENR only while the row is edited, and come back from the stored word.
TEST_P(CableWindowTest, ConnectionPanelFlagsRoundTrip)
{
    relay();
    Table& kabel = dm->KabelTable;
    steps.push_back([&](QDialog& d) {
        auto& w = static_cast<TKabelForm&>(d);
        w.button(u"TilKnytKnapp"_s)->click();
        ConnectionPanel* panel = w.connectionPanel();
        EXPECT_TRUE(panel->isVisible());
        EXPECT_TRUE(kabel.locate({u"KLEMME"_s}, {u"A1"_s}));
        // A simulated mouse click is used because click() sends no press event. Once the row is
        // being edited, the plain click() calls below are enough.
        QTest::mouseClick(panel->busBox(1), Qt::LeftButton); // the press puts the row into edit state first
        EXPECT_TRUE(kabel.isEditing());
        panel->busBox(3)->click();
        panel->connectedGroup()->button(3)->click();
        panel->contactGroup()->button(2)->click();
        panel->busBox(1)->click(); // and off again
        EXPECT_TRUE(tableops::saveRecord(kabel));
        const qint64 word = cables::wordOf(kabel.field(u"TYPENR"_s).asFloat());
        // Crossing bus 3 sets bit 3 (8), connected bus 3 sets bit 8 + 3 (2048) and contact kind 2
        // is stored from bit 16 up (131072), together 133128. Bus 1 was switched on and off again
        // and leaves no bit.
        EXPECT_EQ(word, (qint64(1) << 3) | (qint64(1) << 11) | (qint64(2) << 16));

        // Moving to another row reloads the panel from that row's word, so the boxes must clear
        // here and return when A1 is found again.
        kabel.first();
        EXPECT_FALSE(panel->busBox(3)->isChecked());
        EXPECT_TRUE(kabel.locate({u"KLEMME"_s}, {u"A1"_s}));
        EXPECT_TRUE(panel->busBox(3)->isChecked());
        EXPECT_FALSE(panel->busBox(1)->isChecked());
        EXPECT_TRUE(panel->connectedGroup()->button(3)->isChecked());
        EXPECT_TRUE(panel->contactGroup()->button(2)->isChecked());
        // An odd value in bits 8..15 leaves "Tilknytning" as it stood.
        EXPECT_TRUE(tableops::editRecord(kabel));
        // 3 << 8 sets bits 8 and 9, two connected buses at once, which no single button can show.
        // The crossing bits are zero, so the box for bus 3 does clear.
        kabel.setValue(u"TYPENR"_s, double(3 << 8));
        EXPECT_TRUE(tableops::saveRecord(kabel));
        EXPECT_TRUE(panel->connectedGroup()->button(3)->isChecked());
        EXPECT_FALSE(panel->busBox(3)->isChecked());
        return int(QDialog::Accepted);
    });
    TKabelForm::open(*dm);
}

// A component from the library: the cabinet list holds every cabinet; a bad "Start IR" is refused with
// the dialog coming back as typed, and nothing is written until the numbers are right.
TEST_P(CableWindowTest, AddingAComponentFromTheLibrary)
{
    relay();
    const QString library = settings().folder(u"data"_s) + u"KOMPONEN.TXT"_s;
    QDir().mkpath(settings().folder(u"data"_s));
    // A line with # starts a component and the lines after it are its terminals. Those marked >
    // are given controller addresses, counted up from "Start IR".
    test::writeFile(library, "#DI4\n>I0\n>I1\n>I2\n>I3\n#KLEMMER\n1\n2\n");
    Table& kabel = dm->KabelTable;
    // Answers the message that refuses the first "Start IR".
    script.ok();
    steps.push_back([&](QDialog& d) {
        auto& w = static_cast<TKabelForm&>(d);
        kabel.last(); // the cabinets come from the whole table, not from here on
        // Two steps are queued for one button press, because the refused dialog opens a second
        // time.
        steps.push_back([&](QDialog& k) {
            auto& komp = static_cast<TKompForm&>(k);
            EXPECT_EQ(komp.windowTitle(), u"Komponent"_s);
            QStringList types, cabinets;
            for (int i = 0; i < komp.KompListe->count(); ++i)
                types << komp.KompListe->itemText(i);
            for (int i = 0; i < komp.SkapEdit->count(); ++i)
                cabinets << komp.SkapEdit->itemText(i);
            EXPECT_EQ(types, (QStringList{u"DI4"_s, u"KLEMMER"_s}));
            EXPECT_EQ(cabinets, (QStringList{u"S1"_s}));
            EXPECT_EQ(komp.KompEdit->maxLength(), 8);
            EXPECT_EQ(komp.Tekst->maxLength(), 40);
            komp.SkapEdit->setCurrentText(u"S1"_s);
            komp.KompEdit->setText(u"KF2"_s);
            komp.IROk->setChecked(true);
            // Not a number, so accepting the dialog must lead to the refusal.
            komp.IREdit->setText(u"1x0"_s);
            return int(QDialog::Accepted);
        });
        steps.push_back([&](QDialog& k) {
            auto& komp = static_cast<TKompForm&>(k);
            // Still the six rows of relay(): the refused attempt has stored nothing, not even the
            // component row.
            EXPECT_EQ(kabel.storedCount(), 6);
            EXPECT_EQ(komp.KompEdit->text(), u"KF2"_s);
            komp.IREdit->setText(u"100"_s);
            return int(QDialog::Accepted);
        });
        // Returns only after both rounds of the dialog. The window then stands on the new
        // component's own row.
        w.button(u"ReleKnapp"_s)->click();
        EXPECT_EQ(kabel.field(u"KOMPNR"_s).asString(), u"KF2"_s);
        EXPECT_EQ(kabel.field(u"KLEMME"_s).asString(), u"#"_s);
        EXPECT_TRUE(tableops::filterTable(kabel, u"KOMPNR='KF2'"_s));
        // The component row has no address; the four inputs follow with 100 + 0 to 100 + 3.
        EXPECT_EQ(column(u"IR_NR"_s), (QStringList{QString(), u"100"_s, u"101"_s, u"102"_s, u"103"_s}));

        // Without a library nothing is asked beyond the error.
        QFile::remove(library);
        // Only the error message is answered. No step is queued, since the component dialog must
        // not open this time.
        script.ok();
        w.button(u"ReleKnapp"_s)->click();
        return int(QDialog::Accepted);
    });
    TKabelForm::open(*dm);
    EXPECT_TRUE(script.asked().at(0).texts.join(u' ').contains(u"Start IR"_s));
    EXPECT_TRUE(script.asked().at(1).texts.join(u' ').contains(u"KOMPONEN.TXT"_s));
}

TEST_P(CableWindowTest, SearchByEndAddressReKeyingAndTheTerminalOrder)
{
    relay();
    // Its far end names a component but no terminal, so it equals the search text S1.K1 exactly.
    // The other rows around K1 have a longer address.
    row(u"S4"_s, u"X4"_s, u"1"_s, {.to_cabinet = u"S1"_s, .to_component = u"K1"_s});
    Table& kabel = dm->KabelTable;
    steps.push_back([&](QDialog& d) {
        auto& w = static_cast<TKabelForm&>(d);
        EXPECT_FALSE(w.findNextAction()->isEnabled());
        steps.push_back([](QDialog& l) {
            static_cast<TLetForm&>(l).letEdit()->setText(u"S1.K1"_s);
            return int(TLetForm::FinnForste);
        });
        w.LetClick();
        EXPECT_EQ(kabel.field(u"SKAPNR"_s).asString(), u"S4"_s); // its far end is exactly S1.K1
        EXPECT_TRUE(w.findNextAction()->isEnabled());
        w.findNext(); // S2.X1.1's far end is S1.K1.A1, the component row's own end S1.K1.#: none further
        // A search without a further match stops on the last row, here counted from zero.
        EXPECT_EQ(kabel.currentRow(), kabel.recordCount() - 1);
        // Replaces the remembered text without going through the dialog, so findNext can be tested
        // on its own.
        setLastSearchText(u"S3"_s); // lower-case stored names are found
        kabel.first();
        w.findNext();
        EXPECT_EQ(kabel.field(u"SKAPNR"_s).asString(), u"s3"_s);

        // Switches the order for the whole program but leaves the stored keys as they are;
        // ResortKnapp rewrites them. The fixture sets the order back in TearDown.
        w.button(u"IndexKknapp"_s)->click();
        EXPECT_EQ(rules::cableTerminalOrder(), rules::TerminalOrder::TerminalNumber);
        w.button(u"ResortKnapp"_s)->click();
        EXPECT_TRUE(kabel.locate({u"KLEMME"_s}, {u"A2"_s}));
        // Under terminal number order the terminal is padded with zeros to three characters, so
        // "A2" becomes "0A2".
        EXPECT_EQ(kabel.field(u"SORTERING"_s).asString(), u"S1.K1.0A2"_s);
        return int(QDialog::Accepted);
    });
    TKabelForm::open(*dm);
}

TEST_P(CableWindowTest, PrintAndTheEquipmentOpener)
{
    relay();
    // Registers the window in the global openers, which is how it is reached further down.
    TKabelForm::install(*dm);
    Table& kabel = dm->KabelTable;
    steps.push_back([&](QDialog& d) {
        auto& w = static_cast<TKabelForm&>(d);
        EXPECT_EQ(w.windowTitle(), u"Kabel-forbindelse på utstyr 7, Pumpe"_s);
        // Only the component row carries equipment number 7.
        EXPECT_EQ(kabel.recordCount(), 1);
        steps.push_back([](QDialog& p) {
            EXPECT_FALSE(p.findChild<QRadioButton*>(u"UtvalgValg"_s)->isEnabled()); // no range on
            return int(QDialog::Accepted);
        });
        w.button(u"PrintKnapp"_s)->click();
        return int(QDialog::Accepted);
    });
    windowOpeners().cableRegisterForEquipment(7, u"Pumpe"_s, nullptr);
    // The equipment filter belongs to that window and must be gone from the shared table once it
    // has closed.
    EXPECT_FALSE(kabel.isFiltered());
    const QString text = pdfText();
    // The view held only the item's row: the component, not its terminals.
    EXPECT_TRUE(text.contains(u"S1.K1"_s) && text.contains(u"Rele"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"Spole"_s));
    // The openers are global and were installed with this test's data module, so they are emptied
    // before it goes.
    windowOpeners() = WindowOpeners();
}

// "Frisk opp" and "Koble til database" close the table: an unsaved edit is asked about first.
TEST_P(CableWindowTest, RefreshAsksAboutAnUnsavedEditFirst)
{
    relay();
    Table& kabel = dm->KabelTable;
    // Yes for the first round of the loop below, no for the second.
    script.yes().no();
    steps.push_back([&](QDialog& d) {
        QAction* refresh = nullptr;
        for (QAction* a : d.findChildren<QAction*>())
            if (a->text() == u"&Frisk opp"_s)
                refresh = a;
        EXPECT_NE(refresh, nullptr);
        // Both rounds edit the same row. Refreshing must end the edit and leave the table open
        // again, whichever answer was given.
        for (const QString& text : {u"Lagret"_s, u"Forkastet"_s}) {
            EXPECT_TRUE(kabel.locate({u"KLEMME"_s}, {u"A2"_s}));
            EXPECT_TRUE(tableops::editRecord(kabel));
            kabel.setValue(u"TEKST"_s, text);
            refresh->trigger();
            EXPECT_TRUE(kabel.isOpen());
            EXPECT_FALSE(kabel.isEditing());
        }
        return int(QDialog::Accepted);
    });
    TKabelForm::open(*dm);
    // One question per round and none when the window closes, as no edit is left by then.
    ASSERT_EQ(script.asked().size(), 2);
    EXPECT_EQ(script.asked().at(0).texts.join(u' '), u"Data er endret, vil du lagre endringer"_s);
    // The discarded round falls back to the text saved in the first one, which is why "Lagret" is
    // still there.
    EXPECT_EQ(column(u"TEKST"_s).count(u"Lagret"_s), 1);
    EXPECT_EQ(column(u"TEKST"_s).count(u"Forkastet"_s), 0);
}

TEST(CableCells, WiringPictureDrawsTheBusesAndTheConnectedBus)
{
    QImage image(100, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Buses 0 and 2 cross, bus 1 is connected and the contact is direct. Each call returns a new
    // word with the earlier flags kept.
    qint64 word = cables::withBusCrossing(0, 0, true);
    word = cables::withBusCrossing(word, 2, true);
    word = cables::withConnectedBus(word, 1);
    word = cables::withContactKind(word, int(cables::ContactKind::Direct));
    {
        // The inner block ends the painter before the pixels are read.
        QPainter p(&image);
        drawWiring(p, image.rect(), word);
    }
    // Buses are drawn 8 pixels apart starting at x = 8, so bus 0 is at 8, bus 1 would be at 16 and
    // bus 2 is at 24.
    EXPECT_EQ(image.pixelColor(8, 3), cables::busColour(0));
    EXPECT_EQ(image.pixelColor(24, 3), cables::busColour(2));
    EXPECT_EQ(image.pixelColor(16, 3), QColor(Qt::white)); // bus 1 connects, it does not cross
    // The connection runs along the middle of the cell, at half of its 20 pixels, in the colour of
    // bus 1. The same column is still blank at y = 3.
    EXPECT_EQ(image.pixelColor(50, 10), cables::busColour(1));
    EXPECT_EQ(image.pixelColor(80, 10), cables::busColour(1)); // the direct contact closes the gap
    EXPECT_EQ(image.pixelColor(50, 3), QColor(Qt::white));
}

// The demo firm's cabinet in both window sizes, with the connection panel open.
TEST_P(CableWindowTest, ScreenshotsWithTheDemoFirm)
{
    for (Table* t : {&dm->PersonTable, &dm->VareRegister})
        EXPECT_TRUE(tableops::openTable(*t));
    EXPECT_TRUE(rules::fillDemoFirm(*dm, QDate(2024, 5, 15)));
    EXPECT_GE(dm->KabelTable.storedCount(), 10);
    steps.push_back([&](QDialog& d) {
        auto& w = static_cast<TKabelForm&>(d);
        w.button(u"TilKnytKnapp"_s)->click();
        EXPECT_TRUE(dm->KabelTable.locate({u"KLEMME"_s}, {u"14"_s}));
        screenshot(w, u"kabelform"_s, ScreenFit::Fill);
        // Fills the dialog's lists without running it, so the picture can be taken with no further
        // step. Its size is adjusted after that, once the contents are known.
        w.componentDialog()->prepare({u"DI16"_s, u"RELE"_s}, {u"A1"_s});
        w.componentDialog()->adjustSize();
        screenshot(*w.componentDialog(), u"kompform"_s, ScreenFit::Fit);
        return int(QDialog::Accepted);
    });
    TKabelForm::open(*dm);
    // The terminal list of the relay beside the screenshots, to be looked at with them.
    TestPrinter sheet(QStringLiteral(TAV_SCREENSHOT_DIR "/klemmeliste.pdf"));
    // Takes the place of the fixture's printer for this one list. The printer is put back below,
    // because sheet is a local and ends with the test.
    setPrintDestination(&sheet);
    EXPECT_TRUE(cables::printTerminalList(dm->KabelTable, {u"A1"_s, u"K1"_s, false, false}));
    setPrintDestination(&printer);
}

// Supplies the parameters without which the TEST_P bodies above would not run. The drawing test is
// a plain TEST and does not depend on it.
TAV_RULES_BACKENDS(CableWindowTest);

} // namespace
