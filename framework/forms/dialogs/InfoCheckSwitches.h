#pragma once

namespace fw::forms {

// The switches whose sum selects the information-check window's icon and buttons.
namespace InfoCheckSwitch {
inline constexpr int SingleButton = 1;
inline constexpr int NoPreselected = 2;
inline constexpr int WithCancel = 4;
inline constexpr int Warning = 8;
}  // namespace InfoCheckSwitch

enum class InfoCheckIcon { Information, Warning, Error, Question };

// What a switch sum shows. A single button reads "Aceptar"; two are Yes and No, three add
// Cancel. `preselected` counts the visible buttons from the left.
struct InfoCheckLook {
    InfoCheckIcon icon = InfoCheckIcon::Question;
    int buttons = 2;
    int preselected = 0;
};

// Only the four switch bits of `sum` count. All four set shows the error icon.
InfoCheckLook LookOfSwitches(int sum);

}  // namespace fw::forms
