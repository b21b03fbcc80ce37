/*
 * Holds the single process-wide responder in a function-local static. SetMessageResponder swaps
 * ownership in and out, CurrentMessageResponder only lends the pointer, and nullptr there means
 * real windows.
 */
#include "framework/forms/messages/MessageResponder.h"

#include <utility>

namespace fw::forms {

namespace {

std::unique_ptr<MessageResponder>& Responder() {
    static std::unique_ptr<MessageResponder> responder;
    return responder;
}

}  // namespace

MessageResponder::~MessageResponder() = default;

std::unique_ptr<MessageResponder> SetMessageResponder(std::unique_ptr<MessageResponder> responder) {
    return std::exchange(Responder(), std::move(responder));
}

MessageResponder* CurrentMessageResponder() {
    return Responder().get();
}

}  // namespace fw::forms
