/*
 * Decides whether an edit box takes each typed character. accepts() checks the character set.
 * allows() applies, in order, the text limit, the sign rules, the separator rule and the amount's
 * digit limits.
 */
#include "framework/controls/CharacterFilter.h"

#include "framework/controls/NationalCodeInput.h"

namespace fw::controls {

bool CharacterFilter::accepts(QChar c, int position) const {
    return m_box.nationalCode ? NationalCodeInput::accepts(c, position)
                              : CharTypeAccepts(m_box.type, c);
}

bool CharacterFilter::allows(QChar& c, const Edit& edit, QChar decimalSeparator) const {
    const int limit = m_box.textLimit;
    // With a selection, the character replaces it, so only the selection's start must lie inside
    // the limit.
    if (limit > 0 &&
        (edit.selectionLength > 0 ? edit.position >= limit : edit.text.size() >= limit))
        return false;
    if (m_box.nationalCode)
        return true;
    if (IsNumericType(m_box.type) && (c == u'+' || (c == u'-' && edit.position > 0)))
        return false;
    if (!IsFloatType(m_box.type))
        return true;
    // The checks see the text with the selection removed, so a typed separator may replace a
    // selected one.
    QString rest = edit.text;
    rest.remove(edit.position, edit.selectionLength);
    if (c == u',' || c == u'.') {
        c = decimalSeparator;
        if (rest.contains(c))
            return false;
    }
    return !m_box.amount || !IsAsciiDigit(c) ||
           m_box.amount->digitFits(rest, edit.position, c, decimalSeparator);
}

}  // namespace fw::controls
