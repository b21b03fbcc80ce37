/*
 * Prints a window by grabbing it as a pixmap and drawing it, scaled, onto one page. The page comes
 * from a printer made by a replaceable factory. Failures inside Print are thrown as fw::Error, and
 * PrintWindow turns them into a warning message.
 */
#include "framework/forms/window/WindowPrinter.h"

#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QWidget>

#include "framework/forms/messages/MessageHelpers.h"
#include "framework/util/Errors.h"

using namespace Qt::StringLiterals;

namespace fw::forms {

namespace {

// A function-local static, built on first use. It stays empty until SetPrinterFactory stores a
// factory.
WindowPrinter::PrinterFactory& Factory() {
    static WindowPrinter::PrinterFactory factory;
    return factory;
}

std::unique_ptr<QPrinter> MakePrinter() {
    // An empty factory falls back to a high-resolution default printer.
    if (Factory()) {
        return Factory()();
    }
    return std::make_unique<QPrinter>(QPrinter::HighResolution);
}

void Print(QWidget* window) {
    const QPixmap image = window->grab();
    std::unique_ptr<QPrinter> printer = MakePrinter();
    QPainter painter;
    // Printing stops here if the grab gave no image, the factory gave no printer, or the painter
    // could not start on the printer.
    if (image.isNull() || printer == nullptr || !painter.begin(printer.get())) {
        throw fw::Error(u"No se puede imprimir la ventana."_s);
    }
    const QRect page = painter.viewport();
    // The image is scaled to fit the page and keeps its aspect ratio. For example, 800x600 on a
    // 4000x5000 page becomes 4000x3000, drawn from the page's top-left corner.
    const QSize fitted = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRect(page.topLeft(), fitted), image);
    // The printer's error state is checked as well as the result of ending the paint job.
    if (!painter.end() || printer->printerState() == QPrinter::Error) {
        throw fw::Error(u"No se puede imprimir la ventana."_s);
    }
}

}  // namespace

void WindowPrinter::SetPrinterFactory(PrinterFactory factory) {
    Factory() = std::move(factory);
}

void WindowPrinter::PrintWindow(QWidget* window) {
    try {
        Print(window);
    } catch (const fw::Error&) {
        ShowWarning(u"Atención"_s, u"Impresión en proceso..."_s);
    }
}

}  // namespace fw::forms
