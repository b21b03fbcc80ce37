#pragma once

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace fw::forms {

// Prints a window as it looks on the screen, scaled to fit the page.
class WindowPrinter {
public:
    using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;

    // The printer every later print goes to; nullptr brings back the default printer. Tests
    // print to a PDF file through it.
    static void SetPrinterFactory(PrinterFactory factory);
    // On a failure shows "Impresión en proceso...".
    static void PrintWindow(QWidget* window);
};

}  // namespace fw::forms
