#pragma once

#include <QFont>
#include <QString>

namespace fw::report {

using namespace Qt::StringLiterals;

enum class LabelAlignment { Left, Right, Center };

// One printed label of a report: its caption, font, alignment and box on its band. Lengths are
// screen pixels at 96 dpi; fonts are sized in those pixels so that they scale with the page.
struct TQRLabelProps {
    // A caption of a single "|" prints as an empty label.
    static inline const QString EmptyMark = u"|"_s;

    QString Caption;
    LabelAlignment Alignment = LabelAlignment::Left;
    // Aligned over the whole band instead of within its own box.
    bool AlignToBand = false;
    QFont Font;
    bool Underline = false;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    QString printedCaption() const { return Caption == EmptyMark ? QString() : Caption; }
};

// The report's fonts: Liberation Sans (Arial's metrics), sized in 96-dpi pixels
// from the point size so that every device prints the same layout.
QFont ReportFont(double pointSize, bool bold);

}  // namespace fw::report
