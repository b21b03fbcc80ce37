#include "framework/report/TQRLabelProps.h"

#include <QtMath>

namespace fw::report {

QFont ReportFont(double pointSize, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(qRound(pointSize * 96.0 / 72.0));
    font.setBold(bold);
    // Unhinted metrics are the same on the screen, a printer and a PDF.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

}  // namespace fw::report
