#pragma once

#include <functional>

#include "framework/report/ReportTable.h"

namespace fw::report {
class TFrConfigurar;
}

namespace test {

// Stands in for the user of the report configuration dialog that `action` opens: `adjust` may
// change the dialog's settings, then "&Preliminar" previews the report, whose table is kept,
// and both windows are closed. An empty table when no dialog or preview opened.
fw::report::ReportTable PreviewThroughDialog(
    const std::function<void()>& action,
    const std::function<void(fw::report::TFrConfigurar&)>& adjust = {});

}  // namespace test
