/*
 * Checks that ScopedResponder installs its responder for its lifetime and puts back the one it
 * replaced. The tests cover answering through the current responder, nesting with a nullptr scope
 * that shows real windows, and a responder set inside a scope. NamedResponder tells the nested
 * scopes' responders apart.
 */
#include <gtest/gtest.h>

#include "framework/forms/messages/MessageResponder.h"
#include "tests/support/ScopedResponder.h"

using fw::forms::CurrentMessageResponder;
using fw::forms::MessageRequest;
using fw::forms::MessageResponder;
using fw::forms::RecordingResponder;
using namespace Qt::StringLiterals;

namespace {

// Tells apart the responders of the scopes it was made for.
class NamedResponder : public RecordingResponder {
public:
    explicit NamedResponder(QString name) : name(std::move(name)) {}
    QString name;
};

TEST(ScopedResponder, AnswersWhileItLivesAndPutsBackTheRealWindows) {
    // Each test needs to start with no responder installed.
    ASSERT_EQ(CurrentMessageResponder(), nullptr);
    {
        test::ScopedResponder<> messages;
        EXPECT_EQ(CurrentMessageResponder(), &*messages);
        messages->queueBoxAnswer(7);
        // The queued 7 comes back through the process's current responder, and the request is
        // recorded on the scope's own.
        EXPECT_EQ(CurrentMessageResponder()->answerBox(MessageRequest{}), 7);
        EXPECT_EQ(messages->requests.size(), 1u);
    }
    EXPECT_EQ(CurrentMessageResponder(), nullptr);
}

TEST(ScopedResponder, NestedScopesPutBackTheResponderEachOneReplaced) {
    test::ScopedResponder<NamedResponder> outer(u"fuera"_s);
    {
        test::ScopedResponder<NamedResponder> inner(u"dentro"_s);
        EXPECT_EQ(CurrentMessageResponder(), &*inner);
        {
            // A nullptr scope installs no responder, so real windows would show while it lives.
            test::ScopedResponder<> realWindows(nullptr);
            EXPECT_EQ(CurrentMessageResponder(), nullptr);
        }
        EXPECT_EQ(CurrentMessageResponder(), &*inner);
    }
    MessageResponder* current = CurrentMessageResponder();
    ASSERT_EQ(current, &*outer);
    // The cast holds because the current responder is outer's NamedResponder, just checked above.
    EXPECT_EQ(static_cast<NamedResponder*>(current)->name, u"fuera"_s);
}

TEST(ScopedResponder, AResponderInstalledInsideTheScopeGoesWithIt) {
    {
        test::ScopedResponder<> messages;
        // As a headless run installs its console responder for the rest of the process.
        fw::forms::SetMessageResponder(std::make_unique<RecordingResponder>());
    }
    EXPECT_EQ(CurrentMessageResponder(), nullptr);
}

}  // namespace
