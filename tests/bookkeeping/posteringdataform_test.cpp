/*
 * Tests the posting entry window and the list that opens it: the accounts filled in for a type or
 * a company, voucher numbers, the split of an amount over departments, look-ups, and how the
 * windows open and close. The window edits the current record of dm->PosteringTable, so the tests
 * act on the widgets and read the outcome from the table's fields. A posting under edit is saved
 * or cancelled before the next one is begun.
 */
#include "bookkeepingfixture.h"

#include "bookkeeping/posteringdataform.h"
#include "bookkeeping/posteringliste.h"
#include "data/rules/ownview.h"
#include "widgets/recordbinder.h"
#include "widgets/windowopeners.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

using namespace tav;
using namespace tav::test;

namespace {

class PostingEntryTest : public BookkeepingWindowTest
{
protected:
    // Companies 12 and 20 start without accounts, so the defaults for a customer and a supplier
    // show; company 30 brings its own 1500 and 3100.
    void SetUp() override
    {
        BookkeepingWindowTest::SetUp();
        if (IsSkipped())
            return;
        open({&TDataFiler::ProsjektTable, &TDataFiler::SystemTable, &TDataFiler::Utstyrtable});
        company(12, u"Kunde AS"_s, true, false, 0, 0);
        company(20, u"Leverandør AS"_s, false, true, 0, 0);
        company(30, u"Kontofirma AS"_s, false, false, 1500, 3100);
    }
    // TPosteringListe::install fills windowOpeners for this test's dm, so they are emptied before
    // the next test. The fallback answer is set before the delete, since a window in mid-edit can
    // raise a prompt.
    void TearDown() override
    {
        windowOpeners() = WindowOpeners();
        script.setFallback(1); // a window left editing is cancelled
        if (TPosteringDataForm* w = TPosteringDataForm::shown())
            delete w;
        BookkeepingWindowTest::TearDown();
    }
    // Written past the register's rules (they ask for the kind of a new company).
    void company(double nr, const QString& name, bool customer, bool supplier, int in, int out)
    {
        auto view = rules::openOwnView(dm->FirmaTable, QString(), {}, true);
        ASSERT_TRUE(view->append());
        view->setValue(u"Nr"_s, nr);
        view->setValue(u"Navn"_s, name);
        view->setValue(u"Kunde"_s, customer);
        view->setValue(u"Leverandor"_s, supplier);
        view->setValue(u"KontoInn"_s, in);
        view->setValue(u"KontoUt"_s, out);
        ASSERT_TRUE(view->post());
        // The record went in through a separate view, so the shared table has to read it anew.
        dm->FirmaTable.refresh();
    }
    // Called repeatedly within a test while widget pointers from earlier calls stay in use, so
    // open must hand back the window already there.
    TPosteringDataForm& window() { return *TPosteringDataForm::open(*dm, nullptr); }
    table::Table& postings() { return dm->PosteringTable; }
    double value(const char16_t* field) { return postings().field(QString::fromUtf16(field)).asFloat(); }
    void newPosting()
    {
        // The window is open before the insert, so it takes part from the start of the new record.
        window();
        ASSERT_TRUE(tableops::insertRecord(postings()));
    }
    // Types key by key over the old text, as a user would; setText would not raise textEdited.
    // editingFinished is emitted by hand because neither Enter nor a loss of focus follows.
    void typeInto(QLineEdit* e, const QString& text)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        Q_EMIT e->editingFinished();
    }
    void clickType(int type) { window().typeGroup()->button(type)->click(); }
    void chooseCompany(const QString& name)
    {
        QComboBox* list = window().nameList();
        const int at = list->findText(name);
        ASSERT_GE(at, 0) << name.toStdString();
        list->setCurrentIndex(at);
        // Setting the index in code does not raise activated, the signal Qt keeps for a user's
        // choice.
        Q_EMIT list->activated(at);
    }
    QToolButton* button(const char* name)
    {
        return window().findChild<QToolButton*>(QString::fromLatin1(name));
    }
};

TEST_P(PostingEntryTest, TypeDefaultsOnANewPostingOnlyWhetherSavedAtOnceOrNot)
{
    for (const QString& atOnce : {u"Nei"_s, u"Ja"_s}) {
        SCOPED_TRACE(atOnce.toStdString());
        settings().writeString(u"LagreNyPost"_s, atOnce);
        newPosting();
        // The steps run on one and the same new posting, so accounts given by an earlier type must
        // not stick: type 6 gives 2180 and 1210, then type 1 turns them into 1210 and 3010. Types
        // 12 and 5 are typed instead of clicked and expect the same pair.
        const struct
        {
            bool byEdit;
            int type;
            double in, out;
            bool secondFindInvoice;
        } steps[] = {
            {false, 6, 2180, 1210, true}, {false, 1, 1210, 3010, false}, {true, 12, 6510, 2010, false},
            {true, 5, 6510, 2010, false}, {false, 3, 2010, 2180, false},
        };
        for (const auto& s : steps) {
            if (s.byEdit)
                typeInto(window().edit(u"POSTTYPE"_s), QString::number(s.type));
            else
                clickType(s.type);
            EXPECT_EQ(value(u"POSTTYPE"), s.type);
            EXPECT_EQ(value(u"KONTOINN"), s.in) << s.type;
            EXPECT_EQ(value(u"KONTOUT"), s.out) << s.type;
            EXPECT_EQ(value(u"MVAPROSENT"), 25) << s.type;
            EXPECT_EQ(window().combo(u"KONTOINN"_s)->currentText(), QString::number(s.in))
                << "the list shows it";
            // isVisibleTo asks whether the button would show if the window did, so the check holds
            // even when the window is not on screen.
            EXPECT_EQ(button("FinnFaktura2")->isVisibleTo(&window()), s.secondFindInvoice) << s.type;
            EXPECT_EQ(button("FinnFaktura1")->isVisibleTo(&window()), s.type == 3) << s.type;
        }
        ASSERT_TRUE(tableops::saveRecord(postings()));

        // A saved posting being edited keeps its accounts when its type changes.
        clickType(6);
        EXPECT_EQ(value(u"POSTTYPE"), 6);
        EXPECT_EQ(value(u"KONTOINN"), 2010);
        EXPECT_EQ(value(u"KONTOUT"), 2180);
        ASSERT_TRUE(tableops::saveRecord(postings()));
    }
}

TEST_P(PostingEntryTest, ChoosingACompany)
{
    newPosting();
    chooseCompany(u"Kunde AS"_s);
    EXPECT_EQ(value(u"NR"), 12);
    EXPECT_EQ(postings().field(u"NAVN"_s).asString(), u"Kunde AS"_s);
    EXPECT_EQ(value(u"POSTTYPE"), 1);
    EXPECT_EQ(value(u"KONTOINN"), 1210);
    EXPECT_EQ(value(u"KONTOUT"), 3010);
    EXPECT_EQ(value(u"MVAPROSENT"), 25);
    EXPECT_EQ(dm->FirmaTable.field(u"Nr"_s).asFloat(), 12) << "the chosen company is the current one";
    ASSERT_TRUE(tableops::saveRecord(postings()));
    EXPECT_EQ(dm->FirmaTable.field(u"KontoInn"_s).asInteger(), 1210) << "it learnt its accounts";

    newPosting();
    chooseCompany(u"Leverandør AS"_s);
    EXPECT_EQ(value(u"POSTTYPE"), 2);
    EXPECT_EQ(value(u"KONTOINN"), 6010);
    EXPECT_EQ(value(u"KONTOUT"), 2010);
    ASSERT_TRUE(tableops::saveRecord(postings()));

    // Editing a saved posting: a company without accounts leaves the posting's, one with accounts gives
    // them; the type stays.
    auto view = rules::openOwnView(dm->FirmaTable, u"Nr=20"_s, {}, true);
    view->first();
    view->edit();
    view->setValue(u"KontoInn"_s, 0);
    view->setValue(u"KontoUt"_s, 0);
    ASSERT_TRUE(view->post());
    view.reset();
    dm->FirmaTable.refresh();
    ASSERT_TRUE(tableops::editRecord(postings()));
    postings().setValue(u"KONTOINN"_s, 1920.0);
    postings().setValue(u"KONTOUT"_s, 2400.0);
    chooseCompany(u"Leverandør AS"_s);
    EXPECT_EQ(value(u"KONTOINN"), 1920);
    EXPECT_EQ(value(u"KONTOUT"), 2400);
    chooseCompany(u"Kontofirma AS"_s);
    EXPECT_EQ(value(u"NR"), 30);
    EXPECT_EQ(value(u"KONTOINN"), 1500);
    EXPECT_EQ(value(u"KONTOUT"), 3100);
    EXPECT_EQ(value(u"POSTTYPE"), 2);
    ASSERT_TRUE(tableops::saveRecord(postings()));

    // F9 finds a company by a piece of its name and leaves accounts and type alone.
    ASSERT_TRUE(tableops::editRecord(postings()));
    // "unde" occurs in Kunde AS alone. Company 12 has learnt 1210 by now, so a KONTOINN still at
    // 1500 shows that F9 did not take its accounts.
    QComboBox* list = window().nameList();
    list->setEditText(u"unde"_s);
    QTest::keyClick(list->lineEdit(), Qt::Key_F9);
    EXPECT_EQ(value(u"NR"), 12);
    EXPECT_EQ(postings().field(u"NAVN"_s).asString(), u"Kunde AS"_s);
    EXPECT_EQ(value(u"KONTOINN"), 1500);
    EXPECT_EQ(value(u"POSTTYPE"), 2);
    ASSERT_TRUE(tableops::saveRecord(postings()));
}

TEST_P(PostingEntryTest, VoucherNumberButtons)
{
    settings().writeString(u"LagreNyPost"_s, u"Nei"_s);
    addPosting({QDate(2011, 1, 3), 0, QString(), 3010, 1210, 10, u"første"_s});
    ASSERT_EQ(value(u"REGNR"), 1);

    // The spinner's cancel changes nothing; its OK gives the next new posting the number.
    button("NummerKnapp")->click();
    QSpinBox* spinner = window().numberSpinner();
    EXPECT_TRUE(spinner->isVisibleTo(&window()));
    EXPECT_EQ(spinner->value(), 2);
    spinner->setValue(40);
    button("SpinAvbryt")->click();
    EXPECT_FALSE(spinner->isVisibleTo(&window()));
    newPosting();
    EXPECT_EQ(value(u"REGNR"), 2) << "cancel took no number";
    ASSERT_TRUE(tableops::cancelRecord(postings()));
    button("NummerKnapp")->click();
    spinner->setValue(40);
    button("SpinOk")->click();
    newPosting();
    EXPECT_EQ(value(u"REGNR"), 40);
    ASSERT_TRUE(tableops::saveRecord(postings()));

    // "-": a typed text that is no number is refused before anything counts; a number shares the
    // previous voucher, and the next posting takes the number after the highest.
    newPosting();
    EXPECT_EQ(value(u"REGNR"), 41);
    QLineEdit* number = window().edit(u"REGNR"_s);
    // setText without editingFinished leaves the text in the edit while the record stays at 41;
    // the button has to read and refuse the text itself.
    number->setText(u"4x"_s);
    script.ok();
    button("MinusKnapp")->click();
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_EQ(script.asked().last().kind, PromptKind::Error);
    EXPECT_EQ(number->text(), u"4x"_s) << "the edit keeps its text";
    EXPECT_EQ(value(u"REGNR"), 41);
    typeInto(number, u"41"_s);
    button("MinusKnapp")->click();
    EXPECT_EQ(value(u"REGNR"), 40);
    EXPECT_EQ(number->text(), u"40"_s);
    ASSERT_TRUE(tableops::saveRecord(postings()));
    newPosting();
    // 41 was given up for 40 and never saved, so the highest saved number is 40 and 41 is free
    // again.
    EXPECT_EQ(value(u"REGNR"), 41) << "no number is handed out twice";
    ASSERT_TRUE(tableops::cancelRecord(postings()));
}

TEST_P(PostingEntryTest, DoubleClicksShareTheAmountToTheØre)
{
    settings().writeString(u"Avdeling1"_s, u"Elektro"_s);
    newPosting();
    typeInto(window().edit(u"POSTSUM"_s), u"100"_s);
    // 100 over three departments is 33.33 each, 99.99 in all; the missing 0.01 goes to department
    // 1, the lowest number, although 3 was clicked first.
    for (int i : {3, 1, 6}) {
        QLineEdit* share = window().edit(u"FORDELING"_s + QString::number(i));
        QTest::mouseDClick(share, Qt::LeftButton);
    }
    EXPECT_EQ(value(u"FORDELING1"), 33.34);
    EXPECT_EQ(value(u"FORDELING3"), 33.33);
    EXPECT_EQ(value(u"FORDELING6"), 33.33);
    EXPECT_EQ(window().edit(u"FORDELING1"_s)->text(), u"33,34"_s);
    // F9 takes department 1 out, and the 100 is shared anew between 3 and 6, 50 to each.
    QTest::keyClick(window().edit(u"FORDELING1"_s), Qt::Key_F9);
    EXPECT_EQ(value(u"FORDELING1"), 0);
    EXPECT_EQ(value(u"FORDELING3"), 50);
    // The label index counts from 0, the setting Avdeling1 from 1.
    EXPECT_EQ(window().departmentLabel(0)->text(), u"Elektro"_s);
    button("SKnapp")->click();
    EXPECT_EQ(value(u"POSTSUM"), 100);
    ASSERT_TRUE(tableops::saveRecord(postings()));
}

TEST_P(PostingEntryTest, ThePartListIsALookUpOfItsOwn)
{
    // Gives parts 71 and 72 to project 7 and parts 81 and 82 to project 8, so a part's number
    // tells its project.
    for (double project : {7.0, 8.0}) {
        add(dm->ProsjektTable, [&](table::Table& t) { t.setValue(u"PROSJEKTNR"_s, project); });
        for (double part : {1.0, 2.0})
            add(dm->SystemTable, [&](table::Table& t) {
                t.setValue(u"PROSJEKTNR"_s, project);
                t.setValue(u"SYSTEMNR"_s, part + project * 10);
            });
    }
    // The shared table shows project 8 while the posting is for 7; a look-up that borrowed this
    // table would disturb its filter or its current record.
    ASSERT_TRUE(tableops::filterTable(dm->SystemTable, u"PROSJEKTNR=8"_s));
    newPosting();
    window().combo(u"PROSJEKTNR"_s)->setFocus();
    window().combo(u"PROSJEKTNR"_s)->setEditText(u"7"_s);
    Q_EMIT window().combo(u"PROSJEKTNR"_s)->lineEdit()->editingFinished();
    QComboBox* parts = window().combo(u"SYSTEMNR"_s);
    ASSERT_EQ(parts->count(), 2);
    EXPECT_EQ(parts->itemText(0), u"71"_s);
    EXPECT_EQ(dm->SystemTable.filter(), u"PROSJEKTNR=8"_s) << "the shared parts keep their filter";
    EXPECT_EQ(dm->SystemTable.recordCount(), 2);
    EXPECT_EQ(dm->SystemTable.field(u"PROSJEKTNR"_s).asFloat(), 8);
    ASSERT_TRUE(tableops::cancelRecord(postings()));
}

TEST_P(PostingEntryTest, TheListOpensArrangesAndClosesTheEntryWindow)
{
    addPosting({QDate(2011, 1, 3), 0, QString(), 3010, 1210, 10, u"a"_s});
    TPosteringListe list(*dm);
    list.show();
    list.findChild<QToolButton*>(u"DataKnapp"_s)->click();
    TPosteringDataForm* entry = TPosteringDataForm::shown();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->parentWidget(), &list) << "a child of the list, so the modal list does not block it";
    EXPECT_TRUE(entry->isVisible());
    EXPECT_EQ(entry->windowTitle(), u"Postering data"_s);
    EXPECT_EQ(entry->edit(u"POSTTEKST"_s)->text(), u"a"_s);
    // QRect::bottom is the last row inside the rectangle, so + 1 is where a window placed directly
    // below begins.
    EXPECT_EQ(list.frameGeometry().bottom() + 1, entry->frameGeometry().top());
    list.reject();
    // No event loop runs here, so a deleteLater would stay pending; this carries it out at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(TPosteringDataForm::shown()) << "released and forgotten";
}

TEST_P(PostingEntryTest, NewPostingForTheCurrentProjectOrEquipment)
{
    // Adding leaves the new project and the new equipment as current records, which the two
    // openers take their numbers from.
    add(dm->ProsjektTable, [](table::Table& t) { t.setValue(u"PROSJEKTNR"_s, 77.0); });
    add(dm->Utstyrtable, [](table::Table& t) { t.setValue(u"UTSTYRNR"_s, 5.0); });
    TPosteringListe::install(*dm);
    openWindow(windowOpeners().newPostingForProject, static_cast<QWidget*>(nullptr));
    ASSERT_TRUE(TPosteringDataForm::shown());
    EXPECT_TRUE(postings().isEditing());
    EXPECT_EQ(value(u"PROSJEKTNR"), 77);
    ASSERT_TRUE(tableops::saveRecord(postings()));
    openWindow(windowOpeners().newPostingForEquipment, static_cast<QWidget*>(nullptr));
    EXPECT_TRUE(postings().isEditing());
    EXPECT_EQ(value(u"UTSTYRNR"), 5);
    EXPECT_EQ(value(u"PROSJEKTNR"), 0) << "an equipment posting has no project";
    ASSERT_TRUE(tableops::saveRecord(postings()));
}

TAV_BOOKKEEPING_STORES(PostingEntryTest);

} // namespace
