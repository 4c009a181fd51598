/*
 * Checks how error codes turn into a category and a text, and how messages, error windows, search
 * prompts and yes/no questions turn into prompt requests. The dialog tests queue answers in the
 * script, call the function and then inspect the recorded request, the result and the log. Some
 * state outlives a call and is tested as such: the last input, the search text with its check
 * boxes, and the flag that silences errors while tables open. The code tables and the layout
 * arithmetic need no fixture.
 */
#include "support/appfixture.h"

#include "core/errorcodes.h"
#include "core/messagelayout.h"
#include "core/messages.h"

#include <QDir>

using namespace tav;
using tav::test::AppTest;

class MessagesTest : public AppTest
{
protected:
    // These tests do not go through startWith, so logging is switched on here. Without it there
    // would be no log lines to compare.
    MessagesTest()
    {
        QDir().mkpath(home.file(QStringLiteral("log")));
        Log::instance().configure(true, home.file(QStringLiteral("log/tav.log")));
    }
};

TEST(ErrorCodes, TablesAndEmptyCodes)
{
    struct Case
    {
        int code;
        const char* category;
        const char* text;
    };
    // Many rows sit at the edge of a range: 216 still has a category and 217 has none, and the
    // same goes for 4101 and 4102 and for 9740 and 9741. Codes 107, 120 and 163 show that a
    // category can come without a text, so callers must cope with an empty one.
    const Case cases[] = {
        {0, "", ""},
        {1, "WIN/DOS", "Feil funksjonsnummer"},
        {40, "WIN/DOS", "UDOKUMENTERT DOS FEIL, 28h"},
        {49, "WIN/DOS", "UDOKUMENTERT DOS FEIL, 31h"},
        {73, "WIN/DOS", "UDOKUMENTERT DOSFEIL, 49h"},
        {79, "WIN/DOS", "UDOKUMENTERT DOSFEIL, 4Fh"},
        {89, "WIN/DOS", "UDOKUMENTERT DOS FEIL, 59h"},
        {91, "WIN/DOS", "UDOKUMENTERT DOSFEIL, 61h"},
        {99, "WIN/DOS", "UDOKUMENTERT DOSFEIL, 69h"},
        {107, "WIN/DOS", ""},
        {120, "WIN/DOS", ""},
        {150, "WIN/DOS", "DISKETTEN ER SKRIVEBESKYTTET"},
        {163, "WIN/DOS", ""},
        {211, "WIN/DOS", "FORSØK PÅ Å KALLE OPP EN ABSTRAKT VIRITUELL METODE"},
        {216, "WIN/DOS", "GENERELL BESKYTTELSE FEIL"},
        {217, "", ""},
        {4097, "FlashFiler", "Server kan ikke lukkes"},
        {4101, "FlashFiler", "Databasen finnes ikke"},
        {4102, "", ""},
        {9729, "BDE", "Key violation"},
        {9740, "BDE", "Field is blank"},
        {9741, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(errorCategory(c.code), QString::fromUtf8(c.category)) << c.code;
        EXPECT_EQ(errorCodeText(c.code), QString::fromUtf8(c.text)) << c.code;
    }
}

TEST_F(MessagesTest, ShowErrorForTheDatabaseServer)
{
    script.ok();
    showError(4098, QStringLiteral("ff"), QStringLiteral("srv"));
    ASSERT_EQ(script.asked().size(), 1);
    const PromptRequest& r = script.asked()[0];
    EXPECT_EQ(r.kind, PromptKind::FatalError);
    EXPECT_EQ(r.caption, QStringLiteral("FEIL"));
    // For a FlashFiler code the text from the table takes the first label, the caller's first text
    // moves to the second, and the caller's second text ends up in panel2.
    EXPECT_EQ(r.texts, (QStringList{QStringLiteral("Finner ikke server"), QStringLiteral("ff")}));
    EXPECT_EQ(r.buttons, QStringList{QStringLiteral("O&k")});
    EXPECT_EQ(r.details.value(QStringLiteral("panel0")).toString(), QStringLiteral("FlashFiler"));
    EXPECT_EQ(r.details.value(QStringLiteral("panel1")).toString(), QStringLiteral("4098"));
    EXPECT_EQ(r.details.value(QStringLiteral("panel2")).toString(), QStringLiteral("srv"));
    // One call logs two lines, first with the category and then with the caller's text. Neither
    // raises the error count, because FEIL NR. is not the counted prefix FEIL:.
    EXPECT_EQ(logLines(), (QStringList{QStringLiteral("FEIL NR.4098: FlashFiler srv"),
                                       QStringLiteral("FEIL NR.4098: ff srv")}));
    EXPECT_EQ(Log::instance().errorCount(), 0);
}

TEST_F(MessagesTest, ShowErrorPanelsForOtherRanges)
{
    // Outside the FlashFiler range both labels keep the caller's texts and panel2 carries the text
    // of the code. Code 120 leaves panel2 empty, and code 0 also loses the category but still
    // shows its number.
    const ErrorWindowTexts dos = errorWindowTexts(150, QStringLiteral("t"), QStringLiteral("d"));
    EXPECT_EQ(dos.label1, QStringLiteral("t"));
    EXPECT_EQ(dos.label2, QStringLiteral("d"));
    EXPECT_EQ(dos.panel2, QStringLiteral("DISKETTEN ER SKRIVEBESKYTTET"));
    const ErrorWindowTexts empty = errorWindowTexts(120, QStringLiteral("t"), QStringLiteral("d"));
    EXPECT_EQ(empty.panel0, QStringLiteral("WIN/DOS"));
    EXPECT_EQ(empty.panel2, QString());
    const ErrorWindowTexts none = errorWindowTexts(0, QStringLiteral("t"), QStringLiteral("d"));
    EXPECT_EQ(none.panel0, QString());
    EXPECT_EQ(none.panel1, QStringLiteral("0"));
    EXPECT_EQ(none.panel2, QString());
}

TEST_F(MessagesTest, ShowErrorIsSilentWhileAllTablesOpen)
{
    // The flag is not tied to the fixture, so it has to be set back, or later errors in the same
    // process would stay silent. While it is on, both the box and the log lines are dropped.
    setOpeningAllTables(true);
    showError(4100, QStringLiteral("x"), QStringLiteral("y"));
    setOpeningAllTables(false);
    EXPECT_TRUE(script.asked().isEmpty());
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(MessagesTest, MessageKindsCaptionsButtonsAndTheErrorLogLine)
{
    settings().writeString(QStringLiteral("Brukernavn"), QStringLiteral("Ola"));
    // One answer for each of the four calls below, used up in this order.
    script.yes().no().ok().ok();
    EXPECT_TRUE(message(QStringLiteral("Slette?"), QString(), QString(), MessageKind::Question));
    EXPECT_FALSE(message(QStringLiteral("Slette?"), QString(), QString(), MessageKind::Question));
    EXPECT_TRUE(message(QStringLiteral("Info")));
    EXPECT_TRUE(message(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), MessageKind::Error));
    const auto& asked = script.asked();
    EXPECT_EQ(asked[0].caption, QStringLiteral("Melding..."));
    EXPECT_EQ(asked[0].buttons, (QStringList{QStringLiteral("Ja"), QStringLiteral("Nei")}));
    EXPECT_EQ(asked[2].buttons, QStringList{QStringLiteral("Ok")});
    EXPECT_EQ(asked[3].caption, QStringLiteral("Feilmelding..."));
    EXPECT_EQ(asked[3].kind, PromptKind::Error);
    // Of the four messages just the Error kind is logged. Its three texts are joined with single
    // blanks, and the name comes from the Brukernavn setting with its case kept.
    EXPECT_EQ(logLines(), QStringList{QStringLiteral("FEILMELDING (Ola): a b c")});
}

TEST_F(MessagesTest, InputKindKeepsCaseAndCutsTo255)
{
    script.answer(0, QStringLiteral("Blåbær")).answer(0, QString(300, QLatin1Char('x')));
    EXPECT_TRUE(message(QStringLiteral("Navn:"), QString(), QStringLiteral("forslag"), MessageKind::Input));
    // For the Input kind the third argument is the proposed value of the field and not a label,
    // which is why two texts remain.
    EXPECT_EQ(script.asked()[0].input, QStringLiteral("forslag"));
    EXPECT_EQ(script.asked()[0].texts.size(), 2);
    EXPECT_EQ(lastInput(), QStringLiteral("Blåbær"));
    message(QStringLiteral("Navn:"), QString(), QString(), MessageKind::Input);
    // The script hands back 300 characters, so the cut to 255 happens after the answer has
    // arrived.
    EXPECT_EQ(lastInput().size(), 255);
}

TEST(MessageLayout, WidthRules)
{
    struct Case
    {
        MessageKind kind;
        std::array<int, 3> widths;
        int width;
        int inputTop;
    };
    // The width is the wider of the first two labels plus 30, but at least 202: 183 gives 213,
    // while 150 gives 180 and so 202. For Input the third label may take up to width - 60. With
    // 500 the width is 530 and the limit 470, so 460 changes nothing, but 480 widens the box to
    // 480 + 80 = 560.
    const Case cases[] = {
        {MessageKind::Error, {600, 0, 0}, 630, 24},
        {MessageKind::Information, {100, 150, 50}, 202, 24},
        {MessageKind::Information, {183, 0, 0}, 213, 24},
        {MessageKind::Question, {300, 400, 350}, 430, 24}, // 350 fits into 430 - 20
        {MessageKind::Input, {0, 0, 150}, 230, 50},        // third label against width - 60
        {MessageKind::Input, {500, 0, 460}, 530, 50},
        {MessageKind::Input, {500, 0, 480}, 560, 50},
    };
    for (const Case& c : cases) {
        const MessageLayout m = messageLayout(c.kind, c.widths);
        EXPECT_EQ(m.width, c.width) << c.widths[0] << "," << c.widths[1] << "," << c.widths[2];
        EXPECT_EQ(m.inputWidth, c.width - 21);
        EXPECT_EQ(m.inputTop, c.inputTop);
    }
    // OK is centred: (202 - 75) / 2 is 63 in whole numbers. Yes ends at 11 + 75 = 86 and No starts
    // at 116, each 15 away from the middle at 101.
    EXPECT_EQ(okButtonLeft(202, 75), 63);
    EXPECT_EQ(yesButtonLeft(202, 75), 11);
    EXPECT_EQ(noButtonLeft(202), 116);
}

TEST_F(MessagesTest, SearchPromptPrepareOnlyAsksNothing)
{
    // Preparing shows no box but stores the text, which turns up in upper case as the proposal of
    // the next real prompt.
    SearchResult r = searchPrompt(true, QStringLiteral("abc"));
    EXPECT_TRUE(r.search);
    EXPECT_FALSE(r.fromStart);
    EXPECT_TRUE(script.asked().isEmpty());

    script.answer(0, QStringLiteral("kabel"),
                  {{QStringLiteral("Hurtigsøk"), true}, {QStringLiteral("Søk fra start"), true}});
    r = searchPrompt(false);
    const PromptRequest& q = script.asked()[0];
    EXPECT_EQ(q.caption, QStringLiteral("Søk etter...."));
    EXPECT_EQ(q.buttons, (QStringList{QStringLiteral("Søk"), QStringLiteral("Avbryt")}));
    EXPECT_EQ(q.input, QStringLiteral("ABC"));
    EXPECT_EQ(q.details.value(QStringLiteral("inputWidth")).toInt(), 177);
    EXPECT_TRUE(r.search);
    EXPECT_EQ(r.text, QStringLiteral("KABEL"));
    EXPECT_TRUE(r.quickSearch);
    EXPECT_TRUE(r.fromStart);

    // The text and the quick search choice of the previous prompt are kept between calls, unlike
    // the start position.
    r = searchPrompt(true);
    EXPECT_FALSE(r.fromStart) << "prepare clears \"Søk fra start\"";
    EXPECT_TRUE(r.quickSearch);
    EXPECT_EQ(r.text, QStringLiteral("KABEL"));
}

TEST_F(MessagesTest, YesNoDialog)
{
    script.no();
    EXPECT_FALSE(askYesNo(QStringLiteral("Filter i tabellen er på, vil du slå det av ?")));
    EXPECT_EQ(script.asked()[0].kind, PromptKind::Question);
    // The kind only says that this is a question; the dialog entry tells which window is meant.
    EXPECT_EQ(script.asked()[0].details.value(QStringLiteral("dialog")).toString(), QStringLiteral("yesno"));
}
