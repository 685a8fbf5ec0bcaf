/*
 * Tests the Messages front end against test::ScriptedMessages. That sink serves as the Messages
 * sink while it is in scope, records each message and input request, and answers from queues
 * filled by answer() and type(). Once a queue is used up, Ask answers Yes and Input gives nothing.
 */
#include "TestSupport.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>

using namespace velmora;

TEST(Messages, SinkRecordsAndAnswersFromItsScript)
{
    test::ScriptedMessages sink;
    sink.answer(MessageAnswer::No);
    sink.type(QStringLiteral("Route 1"));

    Messages::Show(QStringLiteral("Saved"));
    EXPECT_EQ(Messages::Ask(QStringLiteral("Continue?"), MessageButtons::YesNo), MessageAnswer::No);
    // The script held one answer; with it used up, Ask falls back to Yes.
    EXPECT_EQ(Messages::Ask(QStringLiteral("Again?"), MessageButtons::YesNo), MessageAnswer::Yes); // script used up
    EXPECT_EQ(Messages::Input(QStringLiteral("Name"), QStringLiteral("Save"), QStringLiteral("x")),
              std::optional<QString>(QStringLiteral("Route 1")));
    // The typed-text queue is empty too, so Input gives nullopt, as if cancelled.
    EXPECT_EQ(Messages::Input(QStringLiteral("Name")), std::nullopt);

    // Ask is recorded as a message just as Show is, while Input calls are recorded separately in
    // inputs().
    ASSERT_EQ(sink.messages().size(), 3);
    EXPECT_EQ(sink.messages()[0].title, QStringLiteral("Velmora"));
    EXPECT_EQ(sink.texts(), (QStringList{QStringLiteral("Saved"), QStringLiteral("Continue?"), QStringLiteral("Again?")}));
    ASSERT_EQ(sink.inputs().size(), 2);
    EXPECT_EQ(sink.inputs()[0].defaultText, QStringLiteral("x"));
}

TEST(Messages, ScopesRestoreThePreviousSink)
{
    test::ScriptedMessages outer;
    {
        // inner takes over as the sink; leaving the block restores outer, so "outer" is recorded
        // only by outer.
        test::ScriptedMessages inner;
        Messages::Show(QStringLiteral("inner"), QStringLiteral("Other title"));
        EXPECT_EQ(inner.messages().size(), 1);
        EXPECT_EQ(inner.messages()[0].title, QStringLiteral("Other title"));
    }
    Messages::Show(QStringLiteral("outer"));
    EXPECT_EQ(outer.texts(), QStringList{QStringLiteral("outer")});
}

TEST(Messages, WithoutASinkNothingBlocks)
{
    // A sink is already installed when the test starts.
    ASSERT_EQ(Messages::Sink() != nullptr, true);
    // With a null sink nothing is shown: Ask answers Yes and Input gives nothing.
    ScopedMessageSink none(nullptr);
    EXPECT_EQ(Messages::Ask(QStringLiteral("Fallback"), MessageButtons::YesNo), MessageAnswer::Yes);
    EXPECT_EQ(Messages::Input(QStringLiteral("Fallback")), std::nullopt);
}
