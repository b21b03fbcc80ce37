#pragma once

#include <QString>

#include "framework/report/ReportTotals.h"
#include "framework/report/TQRLabelProps.h"

namespace fw::report {

// One report column: its heading in the title band, its cell in the detail band, and how it
// takes part in group breaks and totals.
struct TSQRLabel {
    TQRLabelProps Header;
    TQRLabelProps Detail;
    // The number of characters each label must hold; 0 leaves the width to the caption.
    int HeaderMaxLength = 0;
    int DetailMaxLength = 0;
    // The column holds numbers; exports write its cells as numbers.
    bool Numeric = false;
    // Group break, total kind, subtotal caption and compared range.
    TotalsColumn Totals;
};

}  // namespace fw::report
