/*
 * Stands in for the user when no window can be shown: each question is printed as one line on
 * standard error and answered as the keyboard default would answer it, except that Retry/Cancel
 * answers Cancel.
 */
#include "framework/forms/messages/HeadlessResponder.h"

#include <cstdio>

#include "framework/forms/messages/MessageStyle.h"

using namespace Qt::StringLiterals;

namespace fw::forms {

namespace {

void WriteLine(const QString& head, const QString& body) {
    const QString line = head + u": "_s + MessageDisplayText(body) + QLatin1Char('\n');
    std::fputs(line.toUtf8().constData(), stderr);
    // Flushed at once so the line is out before the answer lets the program go on.
    std::fflush(stderr);
}

}  // namespace

int HeadlessResponder::answerBox(const MessageRequest& request) {
    WriteLine(request.title, request.text);
    // Nobody is there to mend what a retry waits for: trying again would only loop.
    if ((request.style & MessageStyle::ButtonsMask) == MessageStyle::RetryCancel)
        return MessageAnswer::Cancel;
    return DefaultAnswer(request.style);
}

bool HeadlessResponder::answerInput(const MessageRequest& request, QString& text) {
    WriteLine(request.caption, request.prompt);
    if (request.inputText.isEmpty()) {
        return false;
    }
    text = request.inputText;
    return true;
}

}  // namespace fw::forms
