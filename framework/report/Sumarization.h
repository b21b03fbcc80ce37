#pragma once

namespace fw::report {

// The total a report column prints under its cells. The ordinals are stored, keep the order.
enum class TSumarization { tsNone, tsSum, tsCount, tsMin, tsMax };

}  // namespace fw::report
