#include "framework/report/DisplayNumber.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace fw::report {

namespace {

// A double keeps this many digits exactly; longer numbers stay text so no digit changes.
constexpr qsizetype MaximumDigits = 15;

}  // namespace

std::optional<DisplayNumber> DisplayNumber::parse(const QString& text) {
    static const QRegularExpression pattern(
        u"^-?(0|[1-9]\\d{0,2}(?:\\.\\d{3})+|[1-9]\\d*)(?:,(\\d+))?$"_s);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QString integer = match.captured(1);
    const QString decimals = match.captured(2);
    QString digits = integer;
    digits.remove(u'.');
    if (digits.size() + decimals.size() > MaximumDigits)
        return std::nullopt;

    DisplayNumber number;
    QString plain = text;
    plain.remove(u'.').replace(u',', u'.');
    number.value = plain.toDouble();
    // "-0" and "-0,00" are zero; a spreadsheet would show a negative zero as "-0".
    if (number.value == 0)
        number.value = 0;
    // Below a thousand a text cannot show whether the grid groups; grouping is the usual form.
    const bool grouped = integer.contains(u'.') || digits.size() <= 3;
    number.format = grouped ? "#,##0" : "0";
    if (!decimals.isEmpty())
        number.format += '.' + QByteArray(decimals.size(), '0');
    return number;
}

}  // namespace fw::report
