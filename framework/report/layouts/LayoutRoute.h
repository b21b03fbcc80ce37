#pragma once

#include <vector>

#include "framework/report/OfficeApplications.h"

namespace fw::report {

class TxConfiguracion;

// Where a stored layout sends its report when it is run from the grid's menu: the preview when
// it has no destination, otherwise its exports, by the Microsoft route when the layout's
// Microsoft application is installed or OpenOffice is not, else by the OpenOffice route.
struct LayoutRoute {
    enum class Export { Word, Excel, Writer, Calc };

    bool preview = false;
    std::vector<Export> exports;

    static LayoutRoute of(const TxConfiguracion& layout, const InstalledOffice& installed);
    static LayoutRoute of(bool word, bool excel, bool writer, bool calc,
                          const InstalledOffice& installed);
};

}  // namespace fw::report
