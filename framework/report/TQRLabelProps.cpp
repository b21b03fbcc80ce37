#include "framework/report/TQRLabelProps.h"

#include <QStringList>
#include <QtMath>

using namespace Qt::StringLiterals;

namespace fw::report {

QFont ReportFont(double pointSize, bool bold) {
    // Liberation Sans has Arial's metrics and is asked for by name, so that every machine lays a
    // report out alike; Arial itself serves where it is installed instead.
    QFont font;
    font.setFamilies(QStringList{u"Liberation Sans"_s, u"Arial"_s});
    font.setPixelSize(qRound(pointSize * 96.0 / 72.0));
    font.setBold(bold);
    // Unhinted metrics are the same on the screen, a printer and a PDF.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

}  // namespace fw::report
