/*
 * Maps a switch sum to the window's icon, button count and preselected button.
 */
#include "framework/forms/dialogs/InfoCheckSwitches.h"

namespace fw::forms {

InfoCheckLook LookOfSwitches(int sum) {
    using namespace InfoCheckSwitch;
    constexpr int All = SingleButton | NoPreselected | WithCancel | Warning;
    // Bits above the four switches are dropped, so for example 16 + 1 reads as 1.
    sum &= All;
    const bool single = (sum & SingleButton) != 0;
    const bool warning = (sum & Warning) != 0;

    InfoCheckLook look;
    if (sum == All) {
        look.icon = InfoCheckIcon::Error;
    } else if (warning) {
        look.icon = InfoCheckIcon::Warning;
    } else if (single) {
        look.icon = InfoCheckIcon::Information;
    } else {
        look.icon = InfoCheckIcon::Question;
    }

    if (single) {
        look.buttons = 1;
        look.preselected = 0;
    } else if ((sum & WithCancel) != 0) {
        // With Cancel shown, Cancel (the third button) is always preselected, whatever
        // NoPreselected or Warning say.
        look.buttons = 3;
        look.preselected = 2;
    } else {
        look.buttons = 2;
        // A warning asks for the safe answer first.
        look.preselected = (sum & NoPreselected) != 0 || warning ? 1 : 0;
    }
    return look;
}

}  // namespace fw::forms
