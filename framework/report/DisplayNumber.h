#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace fw::report {

// A number as the grid shows it: an optional minus, dots between groups of exactly three digits,
// a comma before the decimals ("1.234,50", "-5", "0,25"). Anything else is not a number.
struct DisplayNumber {
    double value = 0;
    // The spreadsheet number format that shows the same grouping and decimals.
    QByteArray format;

    static std::optional<DisplayNumber> parse(const QString& text);
};

}  // namespace fw::report
