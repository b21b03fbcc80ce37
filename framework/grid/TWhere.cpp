/*
 * Builds the text of one column's criterion. Each value becomes the expression, the operator text,
 * the written value and a space, and conditions are joined with " OR ", skipping any already in
 * the text. Text pieces are quoted; numbers are written with "." as their decimal point.
 */
#include "framework/grid/TWhere.h"

#include <array>

#include "framework/util/TextHelpers.h"

using namespace Qt::StringLiterals;

namespace fw::grid {

// Codes follow the Operator enum. A code outside 0 to 6 gives an empty text, so the value then
// follows the expression directly.
QString TWhere::operatorText(int code) {
    static const std::array<QString, 7> texts{u"="_s, u"<>"_s, u">"_s,     u">="_s,
                                              u"<"_s, u"<="_s, u" LIKE "_s};
    return code >= 0 && code < int(texts.size()) ? texts[size_t(code)] : QString();
}

void TWhere::AddCondition(const QString& value, int code, bool quoted) {
    const QString written = quoted ? fw::util::QuotedSQL(value) : fw::util::DecimalPointText(value);
    const QString condition = m_fieldExpression + operatorText(code) + written + QLatin1Char(' ');
    if (m_conditions.contains(condition))
        return;
    if (!m_conditions.isEmpty())
        m_conditions += u" OR "_s;
    m_conditions += condition;
}

void TWhere::AddTextConditions(const QString& text, int code) {
    for (const QString& piece : fw::util::SplitSemicolons(text))
        AddCondition(piece, code, true);
}

void TWhere::AddNumberCondition(const QString& text, int code) {
    AddCondition(text, code, false);
}

}  // namespace fw::grid
