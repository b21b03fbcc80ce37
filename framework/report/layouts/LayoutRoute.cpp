/*
 * Decides between the preview and an export list for a layout, from its four destination flags and
 * the installed office applications. Example: a Word-only layout goes to Writer when Word is
 * missing and OpenOffice is installed. When neither OpenOffice nor Word is installed, it still
 * goes to Word.
 */
#include "framework/report/layouts/LayoutRoute.h"

#include "framework/report/layouts/TxConfiguracion.h"

namespace fw::report {

LayoutRoute LayoutRoute::of(const TxConfiguracion& layout, const InstalledOffice& installed) {
    return of(layout.HasWord(), layout.HasExcel(), layout.HasOOWriter(), layout.HasOOCalc(),
              installed);
}

LayoutRoute LayoutRoute::of(bool word, bool excel, bool writer, bool calc,
                            const InstalledOffice& installed) {
    LayoutRoute route;
    if (!word && !excel && !writer && !calc) {
        route.preview = true;
        return route;
    }
    // A document destination goes to the document application of the route taken, a sheet
    // destination to its spreadsheet.
    const bool document = word || writer;
    const bool sheet = excel || calc;
    // A Writer-only layout takes the Microsoft route only when OpenOffice is missing, since its
    // word and excel flags are false.
    if ((word && installed.word) || (excel && installed.excel) || !installed.openOffice) {
        if (document)
            route.exports.push_back(Export::Word);
        if (sheet)
            route.exports.push_back(Export::Excel);
    } else {
        if (document)
            route.exports.push_back(Export::Writer);
        if (sheet)
            route.exports.push_back(Export::Calc);
    }
    return route;
}

}  // namespace fw::report
