/*
 * Records every request before answering it. Boxes and inputs have separate answer queues, each
 * consumed front to back, so a queued input answer is never used for a box.
 */
#include "tests/support/RecordingResponder.h"

#include "framework/forms/messages/MessageStyle.h"

namespace fw::forms {

void RecordingResponder::queueBoxAnswer(int answer) {
    m_boxAnswers.push_back(answer);
}

void RecordingResponder::queueInputAnswer(std::optional<QString> text) {
    m_inputAnswers.push_back(std::move(text));
}

int RecordingResponder::answerBox(const MessageRequest& request) {
    requests.push_back(request);
    if (m_boxAnswers.empty()) {
        // With no queued answer a box gets DefaultAnswer for its style.
        return DefaultAnswer(request.style);
    }
    const int answer = m_boxAnswers.front();
    m_boxAnswers.pop_front();
    return answer;
}

bool RecordingResponder::answerInput(const MessageRequest& request, QString& text) {
    requests.push_back(request);
    // With no queued answer, the input keeps the text the request came with, as if accepted
    // unchanged.
    std::optional<QString> typed = request.inputText;
    if (!m_inputAnswers.empty()) {
        typed = std::move(m_inputAnswers.front());
        m_inputAnswers.pop_front();
    }
    // A cancel or an empty text answers false and leaves `text` untouched.
    if (!typed || typed->isEmpty()) {
        return false;
    }
    text = *typed;
    return true;
}

}  // namespace fw::forms
