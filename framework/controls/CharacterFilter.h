#pragma once

#include <QString>
#include <optional>

#include "framework/controls/AmountInput.h"
#include "framework/controls/TCharType.h"

namespace fw::controls {

// What an edit box lets one typed character do: the characters of its type (or of a national
// code), then its text limit, the signs and the decimal separator of number boxes and the
// digits of amounts.
class CharacterFilter {
public:
    struct Box {
        TCharType type = TCharType::ctAll;  // in force: amounts go by the shown currency
        bool nationalCode = false;
        int textLimit = 0;  // 0 for none
        std::optional<AmountInput> amount{};
    };
    struct Edit {
        QString text;
        int position = 0;  // of the cursor, or where the selection starts
        int selectionLength = 0;
    };

    explicit CharacterFilter(Box box) : m_box(std::move(box)) {}

    // Whether the character belongs to the box's set at that position; a box refuses others
    // with a beep.
    bool accepts(QChar c, int position) const;
    // Whether the character may go into the text where the edit puts it; refused silently
    // otherwise. "," and "." typed into a decimal box become `decimalSeparator`.
    bool allows(QChar& c, const Edit& edit, QChar decimalSeparator) const;

private:
    Box m_box;
};

}  // namespace fw::controls
