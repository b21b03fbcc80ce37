#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <utility>

#include "framework/forms/messages/MessageResponder.h"
#include "tests/support/RecordingResponder.h"

namespace test {

// Answers the process's message boxes with a responder of its own for as long as it lives, and
// puts back the responder it replaced when it goes. Made with the responder's own arguments:
// `ScopedResponder<> messages;` records and answers as Enter would; made with nullptr it shows
// the real windows meanwhile. Scopes nest: the innermost one's responder answers.
template <class Responder = fw::forms::RecordingResponder>
class ScopedResponder {
public:
    template <class... Arguments>
    requires std::constructible_from<Responder, Arguments...>
    explicit ScopedResponder(Arguments&&... arguments)
        : ScopedResponder(Installing{},
                          std::make_unique<Responder>(std::forward<Arguments>(arguments)...)) {}
    explicit ScopedResponder(std::nullptr_t)
        : ScopedResponder(Installing{}, std::unique_ptr<Responder>()) {}
    ~ScopedResponder() { fw::forms::SetMessageResponder(std::move(m_previous)); }

    ScopedResponder(const ScopedResponder&) = delete;
    ScopedResponder& operator=(const ScopedResponder&) = delete;

    Responder& operator*() const { return *m_responder; }
    Responder* operator->() const { return m_responder; }

private:
    struct Installing {};
    ScopedResponder(Installing, std::unique_ptr<Responder> responder)
        : m_responder(responder.get()),
          m_previous(fw::forms::SetMessageResponder(std::move(responder))) {}

    Responder* m_responder;
    std::unique_ptr<fw::forms::MessageResponder> m_previous;
};

}  // namespace test
