/*
 * Holds one process-wide TListHooks, created on first use and returned by reference.
 */
#include "framework/grid/GridListHooks.h"

namespace fw::grid {

TListHooks& ListHooks() {
    static TListHooks hooks;
    return hooks;
}

}  // namespace fw::grid
