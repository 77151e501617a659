/*
 * Asks questions without showing any window: unscripted ones give their default answer, and a
 * script supplies answers and keeps a record.
 */
#include "platform/Prompts.h"

#include <gtest/gtest.h>

namespace quiv {
namespace {

TEST(Prompts, UnscriptedQuestionsTakeTheirDefaultButton)
{
    EXPECT_EQ(ask("c", "t", PromptIcon::Question, PromptButtons::YesNo, PromptAnswer::No), PromptAnswer::No);
}

TEST(Prompts, ScriptAnswersInOrderAndRecordsEveryQuestion)
{
    ScopedScriptedPrompts scripted;
    scripted.script().queue(PromptAnswer::Yes);
    EXPECT_EQ(ask("first", "a", PromptIcon::Question, PromptButtons::YesNo, PromptAnswer::No), PromptAnswer::Yes);
    // The one queued answer was used up by the first question, so this one falls back to its
    // default, yet it is still recorded.
    EXPECT_EQ(ask("second", "b", PromptIcon::Warning, PromptButtons::OkCancel, PromptAnswer::Cancel),
              PromptAnswer::Cancel);
    ASSERT_EQ(scripted.script().asked().size(), 2u);
    EXPECT_EQ(scripted.script().asked()[1].caption, "second");
}

} // namespace
} // namespace quiv
