#pragma once

#include <QPixmap>
#include <QString>

namespace fw::grid {

// The 7 x 12 transparent images of a grid's title row, by their resource names: "FLECHAA"
// (ascending), "FLECHAB" (descending), "INDORD" (can be ordered), "DESHACER" (order changed,
// click to restore) and "HOTLOOK" (base order in force).
class SortIndicatorImages {
public:
    static constexpr int kWidth = 7;
    static constexpr int kHeight = 12;

    // A null pixmap for an unknown name.
    static QPixmap image(const QString& name);
};

}  // namespace fw::grid
