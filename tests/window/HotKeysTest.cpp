/*
 * Checks window-wide hot keys. Print sends the active window to a printer as one image scaled to
 * the page, and Ctrl+F3 switches the currency of the active window's grids and euro edits.
 * Printing goes to a PDF through a replaced printer factory, and pdfinfo and pdfimages read the
 * result back. A recording responder catches any message the window would show.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <memory>

#include "framework/controls/TCEdit.h"
#include "framework/forms/messages/MessageResponder.h"
#include "framework/forms/window/TFrNewResizableForm.h"
#include "framework/forms/window/WindowPrinter.h"
#include "tests/support/ScopedResponder.h"
#include "tests/support/TestEnvironment.h"
#include "tests/window/TestGrid.h"

using fw::forms::TFrNewResizableForm;
using fw::forms::WindowPrinter;
using test::TestGrid;
using namespace Qt::StringLiterals;

namespace {

// Every printer WindowPrinter makes afterwards writes a high-resolution PDF to path instead of a
// device.
void PrintTo(const QString& path) {
    WindowPrinter::SetPrinterFactory([path] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        return printer;
    });
}

// Returns the tool's standard output, or an empty string if it has not finished within 30 seconds,
// so checks fail instead of hanging.
QString RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000)) {
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(PrintScreen, PrintsTheActiveWindowScaledToFitThePage) {
    const QString path =
        test::TestEnvironment::instance().makeFolder(u"impresion"_s) + u"/ventana.pdf"_s;
    PrintTo(path);
    test::ScopedResponder<> recorder;
    TFrNewResizableForm window(u"FrQuorvial"_s, QSize(700, 300));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::keyClick(&window, Qt::Key_Print);

    EXPECT_TRUE(recorder->requests.empty());
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(RunTool(u"pdfinfo"_s, {path}).contains(QRegularExpression(u"Pages:\\s+1\\n"_s)));
    // One image, the window's pixels; drawn as wide as the printable width of the page.
    const QStringList images =
        RunTool(u"pdfimages"_s, {u"-list"_s, path}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    // After the two header lines, each pdfimages -list row holds the width in field 3, the height
    // in field 4 and the horizontal dots per inch in field 12.
    ASSERT_EQ(images.size(), 1);
    const QStringList fields = images[0].simplified().split(u' ');
    EXPECT_EQ(fields[3].toInt(), window.width());
    EXPECT_EQ(fields[4].toInt(), window.height());
    // Pixels over dots per inch give inches; times 72 gives points, the unit of the printable
    // width below.
    const double drawnPoints = window.width() / fields[12].toDouble() * 72.0;
    QPrinter page(QPrinter::HighResolution);
    page.setOutputFormat(QPrinter::PdfFormat);
    const double printable = page.pageLayout().paintRect(QPageLayout::Point).width();
    // pdfimages rounds the resolution to whole dots per inch.
    EXPECT_NEAR(drawnPoints, printable, printable * 0.01);
}

TEST(PrintScreen, APrinterThatFailsIsReportedAsPrintingInProgress) {
    // A folder that does not exist makes the PDF unwritable, which the window reports with exactly
    // one message.
    PrintTo(test::TestEnvironment::instance().root() + u"/no/existe/ventana.pdf"_s);
    test::ScopedResponder<> recorder;
    TFrNewResizableForm window(u"FrQuorvial"_s, QSize(700, 300));
    window.show();
    QTest::keyClick(&window, Qt::Key_Print);
    ASSERT_EQ(recorder->requests.size(), 1u);
    EXPECT_EQ(recorder->requests[0].title, u"Atención"_s);
    EXPECT_EQ(recorder->requests[0].text, u"Impresión en proceso..."_s);
}

// Ctrl+F3 toggles each grid of the active window once, even one two widgets deep and even after a
// failing grid, and leaves the other window's grid alone. The euro edit switches to the inverse
// currency, while plain F3 and Ctrl+Shift+F3 change nothing.
TEST(CurrencyKey, SwitchesEveryGridOfTheActiveWindowOnceAndSurvivesAFailingOne) {
    TFrNewResizableForm other(u"FrOtra"_s, QSize(400, 300));
    auto* otherGrid = new TestGrid(other.PnGeneral(), u"ODBGOtra"_s, {u"A"_s});
    TFrNewResizableForm window(u"FrQuorvial"_s, QSize(700, 300));
    auto* failing = new TestGrid(window.PnGeneral(), u"ODBGFalla"_s, {u"A"_s});
    failing->failToggle = true;
    auto* nested = new QWidget(window.PnGeneral());
    auto* deep = new TestGrid(new QWidget(nested), u"ODBGDetalle"_s, {u"A"_s});
    auto* amount = new fw::controls::TCEdit(nested);
    amount->SetInEuros(true);
    amount->setValue(10);
    other.show();
    window.show();

    QTest::keyClick(deep, Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(deep->currencyToggles, 1);
    EXPECT_TRUE(amount->MonedaInversa());
    EXPECT_EQ(amount->text(), u"1.664"_s);
    EXPECT_EQ(otherGrid->currencyToggles, 0);
    QTest::keyClick(&window, Qt::Key_F3);
    QTest::keyClick(&window, Qt::Key_F3, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(deep->currencyToggles, 1);
}

}  // namespace
