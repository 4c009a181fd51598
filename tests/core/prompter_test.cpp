/*
 * Checks that queued answers come back in order through prompter(), and that the default one
 * confirms nothing.
 */
#include "support/scriptedprompter.h"

#include <gtest/gtest.h>

using namespace tav;

TEST(Prompter, ScriptedAnswersInOrderAndRecords)
{
    // Takes over prompter() while it lives, so it must stay in scope.
    test::ScriptedPrompter script;
    script.yes().answer(2, QStringLiteral("typed"));
    PromptRequest r;
    r.caption = QStringLiteral("Melding...");
    EXPECT_TRUE(prompter().ask(r).confirmed());
    const PromptAnswer second = prompter().ask(r);
    EXPECT_EQ(second.button, 2);
    EXPECT_EQ(second.input, QStringLiteral("typed"));
    EXPECT_EQ(script.asked().size(), 2);
}

TEST(Prompter, DefaultRefusesEverything)
{
    PromptRequest r;
    EXPECT_FALSE(prompter().ask(r).confirmed());
}
