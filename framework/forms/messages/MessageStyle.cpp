/*
 * Turns the packed style bits into a box's buttons and its preselected answer, and normalises line
 * breaks; the button set sits in the low nibble, the default index in bits 8 to 11.
 */
#include "framework/forms/messages/MessageStyle.h"

using namespace Qt::StringLiterals;

namespace fw::forms {

QList<int> MessageButtons(unsigned style) {
    using namespace MessageAnswer;
    switch (style & MessageStyle::ButtonsMask) {
        case MessageStyle::Ok:
            return {Ok};
        case MessageStyle::OkCancel:
            return {Ok, Cancel};
        case MessageStyle::AbortRetryIgnore:
            return {Abort, Retry, Ignore};
        case MessageStyle::YesNoCancel:
            return {Yes, No, Cancel};
        case MessageStyle::YesNo:
            return {Yes, No};
        case MessageStyle::RetryCancel:
            return {Retry, Cancel};
        default:
            return {};
    }
}

int DefaultAnswer(unsigned style) {
    const QList<int> buttons = MessageButtons(style);
    if (buttons.isEmpty()) {
        return MessageAnswer::None;
    }
    // DefaultSecond is 0x100, giving index 1: YesNo then answers No; DefaultThird on a two-button
    // box is out of range and falls back to the first.
    const auto index = static_cast<qsizetype>((style & MessageStyle::DefaultMask) >> 8);
    return index < buttons.size() ? buttons.at(index) : buttons.first();
}

QString MessageDisplayText(const QString& text) {
    QString display = text;
    // CR LF goes first; left until after the lone-CR pass, it would become two line breaks.
    display.replace(u"\r\n"_s, u"\n"_s);
    display.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return display;
}

}  // namespace fw::forms
