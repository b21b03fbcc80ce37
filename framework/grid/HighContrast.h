#pragma once

#include <optional>

namespace fw::grid {

// Whether the desktop asks for high-contrast colours. The grids ask for every cell they paint,
// so a change of the setting shows at the next repaint.
class HighContrast {
public:
    static bool IsOn();
    // Replaces what the desktop says, for the whole process; none goes back to the desktop.
    static void SetOverride(std::optional<bool> on);
};

}  // namespace fw::grid
