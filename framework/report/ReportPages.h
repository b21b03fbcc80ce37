#pragma once

#include <QSizeF>

#include "framework/report/ReportTable.h"

class QPainter;

namespace fw::report {

// The pages of a finished report. Coordinates are screen pixels at 96 dpi from the paper's
// top-left corner; whoever paints scales the painter to its device.
class ReportPages {
public:
    // A4 at 96 dpi.
    static constexpr double A4ShortSide = 793.7;
    static constexpr double A4LongSide = 1122.5;

    virtual ~ReportPages() = default;

    virtual int pageCount() const = 0;
    // The paper in 96-dpi pixels: A4, portrait or landscape.
    virtual QSizeF pageSize() const = 0;
    bool isLandscape() const { return pageSize().width() > pageSize().height(); }
    // Paints page index (0-based).
    virtual void paintPage(QPainter& painter, int index) const = 0;
    // The report as the export filters write it.
    virtual const ReportTable& table() const = 0;
};

}  // namespace fw::report
