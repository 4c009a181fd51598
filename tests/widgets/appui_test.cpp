/*
 * Checks the message boxes, the window placement functions and the progress window by calling them
 * directly and reading the result from their child widgets. A box test builds a form, hands it its
 * texts or a request, finds controls by object name, and compares texts, visibility and pixel
 * positions, so a renamed control or a changed margin shows up here. Clicks and signals are raised
 * in code, and the reply is then read from the form. The geometry tests store a record through the
 * settings and restore it into a window. The closing flag in the application state outlives a
 * single test, so the fixture resets it.
 */
#include "support/appfixture.h"

#include "core/appstate.h"
#include "widgets/errorform.h"
#include "widgets/msgform.h"
#include "widgets/windowgeometry.h"
#include "widgets/windowprogress.h"
#include "widgets/yesnodialog.h"

#include <QAction>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

using namespace tav;
using tav::test::AppTest;

namespace {
template <typename T> T* child(QWidget& w, const char* name)
{
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    // EXPECT_NE reports the missing name and lets the function go on to its return; ASSERT_NE
    // would not compile in a function that returns a value.
    EXPECT_NE(c, nullptr) << name;
    return c;
}

PromptRequest request(PromptKind kind, QStringList texts, QStringList buttons, QString input = {})
{
    // The details stay empty, so a test that wants check boxes fills them in itself.
    PromptRequest r;
    r.kind = kind;
    r.caption = QStringLiteral("Melding...");
    r.texts = std::move(texts);
    r.buttons = std::move(buttons);
    r.input = std::move(input);
    return r;
}
} // namespace

class AppUiTest : public AppTest
{
protected:
    // Triggering the quit action sets this flag. The destructor runs even when an assertion ends a
    // test early, so the next test starts with the flag down.
    ~AppUiTest() override { appState().closing = false; }
};

TEST_F(AppUiTest, ErrorFormShowsTextsPanelsAndMenu)
{
    // The code 4098 picks the heading in Label1 and is itself shown in Panel1; the second argument
    // goes to Label2 and the third to Panel2.
    TErrorForm form(errorWindowTexts(4098, QStringLiteral("ff"), QStringLiteral("srv")));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("FEIL"));
    EXPECT_EQ(child<QLabel>(form, "Label1")->text(), QStringLiteral("Finner ikke server"));
    EXPECT_EQ(child<QLabel>(form, "Label2")->text(), QStringLiteral("ff"));
    QLabel* p0 = child<QLabel>(form, "Panel0");
    QLabel* p1 = child<QLabel>(form, "Panel1");
    QLabel* p2 = child<QLabel>(form, "Panel2");
    EXPECT_EQ(p0->text(), QStringLiteral("FlashFiler"));
    EXPECT_EQ(p1->text(), QStringLiteral("4098"));
    EXPECT_EQ(p2->text(), QStringLiteral("srv"));
    EXPECT_EQ(p0->width(), 75);
    EXPECT_EQ(p1->width(), 50);
    // Only a lower bound here, unlike the two fixed widths above, so this panel may be wider.
    EXPECT_GE(p2->minimumWidth(), 50);
    EXPECT_EQ(p0->alignment(), Qt::AlignCenter);
    // Alignment is a set of flags; testing the one bit leaves the vertical alignment open.
    EXPECT_TRUE(p1->alignment() & Qt::AlignRight);
    EXPECT_EQ(child<QPushButton>(form, "OkKnapp")->text(), QStringLiteral("O&k"));

    QMenu* menu = child<QMenu>(form, "Handling");
    EXPECT_EQ(menu->title(), QStringLiteral("&Handling"));
    QStringList items;
    // A separator is written as a dash so that its place among the items is compared too.
    for (QAction* a : menu->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(items, (QStringList{QStringLiteral("Avslutt program"), QStringLiteral("Avbryt program"),
                                  QStringLiteral("-"), QStringLiteral("Vis loggfil")}));

    form.findChild<QAction*>(QStringLiteral("AvsluttProgram"))->trigger();
    EXPECT_TRUE(appState().closing);
}

TEST_F(AppUiTest, MessageFormErrorWidthFollowsTheWidestLabel)
{
    TMsgForm form;
    const QString wide(60, QLatin1Char('W'));
    // Text width depends on the font in use, so it is measured with the form's own metrics.
    const int w = form.fontMetrics().horizontalAdvance(wide);
    // Makes sure the text is wide enough to matter: a width of 170 plus 30 would not exceed the
    // base width of 202, and the check below could not show that the form grew.
    ASSERT_GT(w, 182);
    form.setUp(
        request(PromptKind::Error, {wide, QStringLiteral("b"), QStringLiteral("c")}, {QStringLiteral("Ok")}));
    EXPECT_EQ(form.width(), w + 30);
    QPushButton* ok = child<QPushButton>(form, "OkKnapp");
    // The form is never shown, so isVisible() would be false for every control; isHidden() tells
    // the control's own state.
    EXPECT_FALSE(ok->isHidden());
    EXPECT_TRUE(child<QPushButton>(form, "JaKnapp")->isHidden());
    EXPECT_TRUE(child<QLineEdit>(form, "Edit1")->isHidden());
    // Both halves are integer divisions, so an odd width can put the centres one pixel apart.
    EXPECT_NEAR(ok->x() + ok->width() / 2, form.width() / 2, 1);
    EXPECT_EQ(child<QLabel>(form, "Label1")->alignment(), Qt::AlignCenter);
    EXPECT_TRUE(child<QCheckBox>(form, "Hurtigsok")->isHidden());
}

TEST_F(AppUiTest, MessageFormSmallTextsKeepTheBaseWidthAndQuestionButtons)
{
    TMsgForm form;
    form.setUp(request(PromptKind::Question, {QStringLiteral("Slette?")},
                       {QStringLiteral("Ja"), QStringLiteral("Nei")}));
    EXPECT_EQ(form.width(), 202);
    QPushButton* yes = child<QPushButton>(form, "JaKnapp");
    QPushButton* no = child<QPushButton>(form, "NeiKnapp");
    // The middle of a form 202 wide is 101, and each button keeps 15 pixels from it, which leaves
    // a gap of 30 between them.
    EXPECT_EQ(yes->x() + yes->width(), 101 - 15);
    EXPECT_EQ(no->x(), 101 + 15);
    EXPECT_TRUE(child<QPushButton>(form, "OkKnapp")->isHidden());
    no->click();
    // The answer is the position in the request's button list, counted from 0: Ja is 0 and Nei is
    // 1.
    EXPECT_EQ(form.answer().button, 1);
    EXPECT_FALSE(form.answer().confirmed());
}

TEST_F(AppUiTest, MessageFormInputKeepsCaseAndConfirmsOnEnter)
{
    TMsgForm form;
    // The second text is empty and there is no third, so Label3 has nothing to show.
    form.setUp(request(PromptKind::Input, {QStringLiteral("Navn:"), QString()},
                       {QStringLiteral("Ja"), QStringLiteral("Nei")}, QStringLiteral("forslag")));
    QLineEdit* edit = child<QLineEdit>(form, "Edit1");
    EXPECT_FALSE(edit->isHidden());
    EXPECT_TRUE(child<QLabel>(form, "Label3")->isHidden());
    EXPECT_EQ(edit->text(), QStringLiteral("forslag"));
    EXPECT_EQ(edit->y(), 50);
    EXPECT_EQ(edit->width(), form.width() - 21);
    edit->setText(QStringLiteral("Blåbær AS"));
    // Raising the signal stands for pressing Enter, which needs no focus or visible window this
    // way.
    Q_EMIT edit->returnPressed();
    EXPECT_TRUE(form.answer().confirmed());
    EXPECT_EQ(form.answer().input, QStringLiteral("Blåbær AS"));
}

TEST_F(AppUiTest, SearchBoxSetUp)
{
    TMsgForm form;
    PromptRequest r = request(PromptKind::Search, {QStringLiteral("Søkekriterie")},
                              {QStringLiteral("Søk"), QStringLiteral("Avbryt")}, QStringLiteral("abc"));
    r.caption = QStringLiteral("Søk etter....");
    // Each pair gives a check box its label and its starting state; the answer uses the same label
    // as the key.
    r.details = {{QStringLiteral("Hurtigsøk"), true}, {QStringLiteral("Søk fra start"), false}};
    form.setUp(r);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Søk etter...."));
    EXPECT_EQ(form.width(), 202);
    QLineEdit* edit = child<QLineEdit>(form, "Edit1");
    EXPECT_EQ(edit->width(), 177);
    EXPECT_EQ(edit->y(), 24);
    // The suggested text is turned to capitals as well, not just what is entered later.
    EXPECT_EQ(edit->text(), QStringLiteral("ABC"));
    EXPECT_EQ(child<QPushButton>(form, "JaKnapp")->text(), QStringLiteral("Søk"));
    EXPECT_EQ(child<QPushButton>(form, "NeiKnapp")->text(), QStringLiteral("Avbryt"));
    for (const char* l : {"Label1", "Label2", "Label3"})
        EXPECT_TRUE(child<QLabel>(form, l)->isHidden()) << l;
    QCheckBox* quick = child<QCheckBox>(form, "Hurtigsok");
    QCheckBox* fromStart = child<QCheckBox>(form, "SokFraStart");
    EXPECT_FALSE(quick->isHidden());
    EXPECT_TRUE(quick->isChecked());
    edit->clear();
    // insert() validates its result as typing does, so this covers text entered by the user.
    edit->insert(QStringLiteral("kabel"));
    EXPECT_EQ(edit->text(), QStringLiteral("KABEL"));
    fromStart->setChecked(true);
    child<QPushButton>(form, "JaKnapp")->click();
    const PromptAnswer a = form.answer();
    EXPECT_TRUE(a.confirmed());
    EXPECT_EQ(a.input, QStringLiteral("KABEL"));
    EXPECT_TRUE(a.details.value(QStringLiteral("Søk fra start")).toBool());

    // The same instance set up for a message again shows no search controls.
    form.setUp(request(PromptKind::Information, {QStringLiteral("x")}, {QStringLiteral("Ok")}));
    EXPECT_TRUE(quick->isHidden());
    // A validator left behind would go on acting on the text of a later input request.
    EXPECT_EQ(edit->validator(), nullptr);
}

TEST_F(AppUiTest, YesNoDialogDefaultsToYes)
{
    YesNoDialog d(QStringLiteral("Prosjekt"), QStringLiteral("Avbryte?"));
    EXPECT_EQ(d.defaultButton()->text(), QStringLiteral("Ja"));
    // Ja is only the default for Enter; until a button is pressed nothing counts as chosen.
    EXPECT_FALSE(d.yesChosen());
}

TEST_F(AppUiTest, WindowGeometryRoundTripAndScreenRules)
{
    startWith("x=1\n");
    QWidget w;
    w.resize(300, 200);
    const QSize screen = w.screen()->geometry().size();
    // With no record under the name, the window goes to the corner, keeps its size and gets no
    // extra text.
    EXPECT_EQ(restoreWindow(&w, QStringLiteral("PROSJEKTREGISTER")), QString());
    EXPECT_EQ(w.pos(), QPoint(0, 0));
    EXPECT_EQ(w.size(), QSize(300, 200));

    // The record lies past the right edge and has no width. The window keeps its own width of 300
    // and moves in to fit: on a screen 1920 wide, a stored x of 1970 becomes 1620. The stored
    // height of 250 is used as it is.
    settings().storeWindowRecord(QStringLiteral("PROSJEKTREGISTER"), QRect(screen.width() + 50, 10, 0, 250),
                                 QStringLiteral("ekstra"));
    // The last argument limits the extra text to three characters.
    EXPECT_EQ(restoreWindow(&w, QStringLiteral("PROSJEKTREGISTER"), 3), QStringLiteral("eks"));
    EXPECT_EQ(w.pos(), QPoint(screen.width() - 300, 10));
    EXPECT_EQ(w.size(), QSize(300, 250));

    w.move(12, 34);
    w.resize(400, 300);
    storeWindow(&w, QStringLiteral("ANNET"), QStringLiteral("d"));
    // A fresh widget, so that the place and size can come only from the record.
    QWidget again;
    EXPECT_EQ(restoreWindow(&again, QStringLiteral("ANNET")), QStringLiteral("d"));
    EXPECT_EQ(again.pos(), QPoint(12, 34));
    EXPECT_EQ(again.size(), QSize(400, 300));

    placeWindow(&w, 5);
    EXPECT_EQ(QRect(w.pos(), w.size()), Settings::placement(5, screen));
}

TEST_F(AppUiTest, AWindowStoredOffTheScreenComesBackOntoIt)
{
    // Places kept from a larger screen or a second one since unplugged.
    startWith("x=1\n");
    QWidget w;
    const QRect free = w.screen()->availableGeometry();
    // In order: past the left edge, above the top, hanging over the bottom right corner, and
    // larger than the free area in both directions.
    const QRect stored[] = {{-400, 20, 300, 200},
                            {20, -300, 300, 200},
                            {free.right() - 100, free.bottom() - 50, 300, 200},
                            {-50, -50, free.width() + 600, free.height() + 400}};
    for (const QRect& place : stored) {
        settings().storeWindowRecord(QStringLiteral("TimeVindu"), place, QString());
        restoreWindow(&w, QStringLiteral("TimeVindu"));
        const QRect shown(w.pos(), w.size());
        EXPECT_TRUE(free.contains(shown)) << place.x() << "," << place.y();
        // The size is cut only where it does not fit. With a free area of 1920 by 1040, the last
        // place is stored as 2520 by 1440 and comes back as 1920 by 1040, while 300 by 200 stays
        // as it was.
        EXPECT_EQ(shown.size(), place.size().boundedTo(free.size())) << place.x() << "," << place.y();
    }
}

TEST_F(AppUiTest, ProgressWindow)
{
    WindowProgress p;
    p.begin(QStringLiteral("Kobler til server, vent ......"), QStringLiteral("Kobler fra srv"));
    QWidget* w = p.window();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Kobler til server, vent ......"));
    QLabel* label = child<QLabel>(*w, "ProgressLabel");
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(label->alignment(), Qt::AlignCenter);
    p.setValue(30);
    p.setLabel(QStringLiteral("setter servernavn til: srv"));
    EXPECT_EQ(child<QProgressBar>(*w, "ProgressBar")->value(), 30);
    EXPECT_EQ(label->text(), QStringLiteral("setter servernavn til: srv"));
    p.end();
    // The pointer is used after end(), so end() must hide the window and not delete it.
    EXPECT_FALSE(w->isVisible());
}
