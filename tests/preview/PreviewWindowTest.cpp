/*
 * Drives the report preview window through its buttons, keys and mouse, using NumberedPages
 * reports with a given page count. ShowReport opens the window, or reuses the one
 * TCQRPreview::Current returns, and the helpers find its children by object name, so these names
 * must match the window's. TearDown closes any window still open and flushes deferred deletes, so
 * each test starts with no preview. m_recorder records the message requests the window makes, and
 * the printer tests read those requests instead of real dialogs.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <memory>

#include "framework/report/preview/TCQRPreview.h"
#include "tests/preview/NumberedPages.h"
#include "tests/preview/PreviewTesting.h"
#include "tests/support/ScopedResponder.h"

using fw::report::TCQRPreview;
using test::NumberedPages;
using namespace Qt::StringLiterals;

namespace {

class PreviewWindowTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Current is null once no window is open, so tests that closed their window skip the close
        // here.
        if (TCQRPreview* preview = TCQRPreview::Current()) {
            preview->close();
        }
        test::DeleteClosedWindows();
    }

    static TCQRPreview* ShowReport(int pageCount, const QString& title) {
        TCQRPreview* preview =
            TCQRPreview::Show(std::make_unique<NumberedPages>(pageCount, title), title);
        // Waiting for activation lets key and mouse events reach the window; a timeout is recorded
        // as a failure, but the pointer is still returned.
        EXPECT_TRUE(QTest::qWaitForWindowActive(preview));
        return preview;
    }

    static void Click(TCQRPreview* preview, const QString& button) {
        auto* found = preview->findChild<QAbstractButton*>(button);
        // ASSERT in a void helper returns only from the helper, so the calling test carries on
        // after the failure is recorded.
        ASSERT_NE(found, nullptr) << button.toStdString();
        found->click();
    }

    static QString Counter(TCQRPreview* preview) {
        return preview->findChild<QLabel*>(u"PageCounter"_s)->text();
    }

    static QWidget* View(TCQRPreview* preview) {
        return preview->findChild<QScrollArea*>(u"QRPreview"_s);
    }

    // It lives for the whole test, so every message requested while the window is open lands in
    // its requests.
    test::ScopedResponder<> m_recorder;
};

TEST_F(PreviewWindowTest, ShowsTheFirstPageUnderTheTitleAndCountsThePages) {
    TCQRPreview* preview = ShowReport(3, u"Declaración anual"_s);
    EXPECT_EQ(preview->objectName(), u"CQRPreview"_s);
    EXPECT_EQ(preview->windowTitle(), u"Declaración anual"_s);
    EXPECT_EQ(preview->pageCount(), 3);
    EXPECT_EQ(preview->page(), 1);
    EXPECT_EQ(Counter(preview), u"Página 1 de 3"_s);
    EXPECT_EQ(TCQRPreview::Current(), preview);

    Click(preview, u"NextPage"_s);
    EXPECT_EQ(Counter(preview), u"Página 2 de 3"_s);
    Click(preview, u"LastPage"_s);
    EXPECT_EQ(preview->page(), 3);
    // NextPage on the last page does not move, so the counter still reads 3 of 3.
    Click(preview, u"NextPage"_s);
    EXPECT_EQ(Counter(preview), u"Página 3 de 3"_s);
    Click(preview, u"PrevPage"_s);
    EXPECT_EQ(preview->page(), 2);
    Click(preview, u"FirstPage"_s);
    EXPECT_EQ(Counter(preview), u"Página 1 de 3"_s);
}

TEST_F(PreviewWindowTest, AnUntitledReportKeepsTheWindowsOwnCaption) {
    // With an empty title the window keeps its default caption instead of going blank.
    TCQRPreview* preview = ShowReport(1, QString());
    EXPECT_EQ(preview->windowTitle(), u"Vista Preliminar"_s);
}

TEST_F(PreviewWindowTest, EveryButtonHasItsHintAndImage) {
    TCQRPreview* preview = ShowReport(1, u"Informe"_s);
    const std::pair<const char16_t*, const char16_t*> hints[] = {
        {u"ZoomToFit", u"Zoom para encuadre"},
        {u"ZoomTo100", u"Zoom al 100%"},
        {u"ZoomToWidth", u"Zoom a página completa"},
        {u"BtAmpliar", u"Ampliar"},
        {u"BtReducir", u"Reducir"},
        {u"FirstPage", u"Primera página"},
        {u"PrevPage", u"Página anterior"},
        {u"NextPage", u"Página siguiente"},
        {u"LastPage", u"Última página"},
        {u"PrintSetup", u"Configurar impresora"},
        {u"Print", u"Imprimir"},
        {u"Save", u"Guardar como ..."},
        {u"Load", u"Abrir fichero QuickReport (QR)"},
        {u"Exit", u"Cerrar la vista preliminar"},
    };
    for (const auto& [name, hint] : hints) {
        auto* button = preview->findChild<QAbstractButton*>(QString::fromUtf16(name));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip(), QString::fromUtf16(hint));
        // Every button except Exit must carry an icon; Exit is checked by its text after the loop
        // instead.
        EXPECT_TRUE(button->objectName() == u"Exit"_s || !button->icon().isNull());
    }
    EXPECT_EQ(preview->findChild<QAbstractButton*>(u"Exit"_s)->text(), u"&Cerrar"_s);
}

// One key press: the page to start on, the key and modifiers sent to the scroll view, and the page
// it must end on.
struct PageKeyCase {
    int startPage;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int expectedPage;
};

class PageKeyTest : public PreviewWindowTest, public ::testing::WithParamInterface<PageKeyCase> {};

TEST_P(PageKeyTest, MovesThroughThePages) {
    TCQRPreview* preview = ShowReport(5, u"Informe"_s);
    // Starting from FirstPage, startPage - 1 clicks of NextPage reach the start page; for
    // startPage 3 that is two clicks.
    Click(preview, u"FirstPage"_s);
    for (int page = 1; page < GetParam().startPage; ++page) {
        Click(preview, u"NextPage"_s);
    }
    // Keys are sent to the scroll area named QRPreview, so that widget must handle the page keys.
    QTest::keyClick(View(preview), GetParam().key, GetParam().modifiers);
    EXPECT_EQ(preview->page(), GetParam().expectedPage);
    EXPECT_EQ(Counter(preview), u"Página %1 de 5"_s.arg(GetParam().expectedPage));
}

// The last two rows check the ends: PageUp on page 1 and PageDown on page 5 leave the page where
// it is.
INSTANTIATE_TEST_SUITE_P(Keys, PageKeyTest,
                         ::testing::Values(PageKeyCase{3, Qt::Key_PageUp, Qt::NoModifier, 2},
                                           PageKeyCase{3, Qt::Key_PageUp, Qt::ControlModifier, 1},
                                           PageKeyCase{3, Qt::Key_PageDown, Qt::NoModifier, 4},
                                           PageKeyCase{3, Qt::Key_PageDown, Qt::ControlModifier, 5},
                                           PageKeyCase{3, Qt::Key_Home, Qt::NoModifier, 1},
                                           PageKeyCase{3, Qt::Key_End, Qt::NoModifier, 5},
                                           // Only Ctrl changes what a key does.
                                           PageKeyCase{3, Qt::Key_PageDown, Qt::ShiftModifier, 4},
                                           PageKeyCase{1, Qt::Key_PageUp, Qt::NoModifier, 1},
                                           PageKeyCase{5, Qt::Key_PageDown, Qt::NoModifier, 5}));

TEST_F(PreviewWindowTest, ZoomsToTheWidthOnShowAndByTheButtons) {
    TCQRPreview* preview = ShowReport(2, u"Informe"_s);
    QWidget* view = View(preview);
    const QSizeF page = preview->pages()->pageSize();
    // It is read right after the window is shown, so it holds the zoom the window chose by itself.
    const int widthZoom = preview->zoom();
    // The page is as wide as the view, give or take the border.
    EXPECT_GT(page.width() * widthZoom / 100.0, view->width() - 60);
    EXPECT_LE(page.width() * widthZoom / 100.0, view->width());

    Click(preview, u"ZoomTo100"_s);
    EXPECT_EQ(preview->zoom(), 100);
    // Each BtAmpliar or BtReducir click moves the zoom by 15: from 100 up to 115, then two clicks
    // down to 85.
    Click(preview, u"BtAmpliar"_s);
    EXPECT_EQ(preview->zoom(), 115);
    Click(preview, u"BtReducir"_s);
    Click(preview, u"BtReducir"_s);
    EXPECT_EQ(preview->zoom(), 85);

    Click(preview, u"ZoomToFit"_s);
    // ZoomToFit must keep the whole page height inside the view, and 5 percent more must come
    // within 60 pixels of the view's height, so fit is the largest zoom that fits, to about one
    // step.
    const int fitZoom = preview->zoom();
    EXPECT_LE(page.height() * fitZoom / 100.0, view->height());
    EXPECT_GT(page.height() * (fitZoom + 5) / 100.0, view->height() - 60);
    EXPECT_LT(fitZoom, widthZoom);

    Click(preview, u"ZoomToWidth"_s);
    // ZoomToWidth returns exactly to the zoom chosen on show.
    EXPECT_EQ(preview->zoom(), widthZoom);
}

TEST_F(PreviewWindowTest, AMouseReleaseZoomsInWithTheLeftButtonAndOutWithAnyOther) {
    TCQRPreview* preview = ShowReport(1, u"Informe"_s);
    Click(preview, u"ZoomTo100"_s);
    // Clicks are sent to the scroll area's viewport, the widget under the page.
    QWidget* viewport = static_cast<QScrollArea*>(View(preview))->viewport();
    const QPoint centre = viewport->rect().center();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, centre);
    EXPECT_EQ(preview->zoom(), 115);
    // The right and middle buttons both zoom out, so two releases from 115 end at 85.
    QTest::mouseClick(viewport, Qt::RightButton, Qt::NoModifier, centre);
    QTest::mouseClick(viewport, Qt::MiddleButton, Qt::NoModifier, centre);
    EXPECT_EQ(preview->zoom(), 85);
}

TEST_F(PreviewWindowTest, ASecondPreviewReusesTheOpenWindow) {
    TCQRPreview* first = ShowReport(3, u"Primero"_s);
    Click(first, u"LastPage"_s);
    Click(first, u"ZoomTo100"_s);
    // QPointer turns null if the window is deleted, so it shows whether the second Show reused the
    // window or replaced it.
    const QPointer<TCQRPreview> kept = first;

    TCQRPreview* second = ShowReport(7, u"Segundo"_s);
    EXPECT_EQ(second, first);
    EXPECT_FALSE(kept.isNull());
    EXPECT_EQ(second->windowTitle(), u"Segundo"_s);
    EXPECT_EQ(second->pageCount(), 7);
    EXPECT_EQ(Counter(second), u"Página 1 de 7"_s);
    // The reused window starts the new report on page 1 and does not keep the 100 zoom set for the
    // first report.
    EXPECT_NE(second->zoom(), 100);
}

TEST_F(PreviewWindowTest, EscapeClosesAndFreesTheWindow) {
    const QPointer<TCQRPreview> preview = ShowReport(2, u"Informe"_s);
    QTest::keyClick(View(preview), Qt::Key_Escape);
    // Escape clears Current at once, but the object survives until the deferred delete is flushed.
    EXPECT_EQ(TCQRPreview::Current(), nullptr);
    test::DeleteClosedWindows();
    EXPECT_TRUE(preview.isNull());
}

TEST_F(PreviewWindowTest, CerrarClosesAndTheNextPreviewOpensANewWindow) {
    const QPointer<TCQRPreview> preview = ShowReport(2, u"Informe"_s);
    Click(preview, u"Exit"_s);
    test::DeleteClosedWindows();
    EXPECT_TRUE(preview.isNull());
    EXPECT_EQ(TCQRPreview::Current(), nullptr);
    TCQRPreview* next = ShowReport(1, u"Otro"_s);
    EXPECT_EQ(Counter(next), u"Página 1 de 1"_s);
}

TEST_F(PreviewWindowTest, ShowModalReturnsOnceTheWindowIsClosed) {
    // Late enough for the window to be waiting in its own loop.
    QTimer::singleShot(100, [] {
        ASSERT_NE(TCQRPreview::Current(), nullptr);
        EXPECT_EQ(TCQRPreview::Current()->pageCount(), 4);
        EXPECT_EQ(TCQRPreview::Current()->windowModality(), Qt::ApplicationModal);
        TCQRPreview::Current()->close();
    });
    // ShowModal returns only after the timer's close, which is why the timer is started before the
    // call.
    TCQRPreview::ShowModal(std::make_unique<NumberedPages>(4, u"Modal"_s), u"Modal"_s);
    EXPECT_EQ(TCQRPreview::Current(), nullptr);
}

TEST_F(PreviewWindowTest, TheProgressBarShowsOneMoreThanTheProgressAndEmptiesAtTheEnd) {
    TCQRPreview* preview = ShowReport(1, u"Informe"_s);
    auto* bar = preview->findChild<QProgressBar*>(u"ProgressBar"_s);
    ASSERT_NE(bar, nullptr);
    // The bar shows the progress plus one, so 0 shows 1 and 57 shows 58, while 100 empties it to
    // 0.
    preview->setProgress(0);
    EXPECT_EQ(bar->value(), 1);
    preview->setProgress(57);
    EXPECT_EQ(bar->value(), 58);
    preview->setProgress(100);
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(PreviewWindowTest, PrintingWithoutPrintersWarnsAndLeavesPrintEnabled) {
    // This test runs only on a machine with no printers, where Print has nowhere to go.
    if (!QPrinterInfo::availablePrinters().isEmpty()) {
        GTEST_SKIP() << "this machine has a printer installed";
    }
    TCQRPreview* preview = ShowReport(2, u"Informe"_s);
    Click(preview, u"Print"_s);
    // Exactly one message is requested, and afterwards the window stays open and current, with
    // Print still enabled.
    ASSERT_EQ(m_recorder->requests.size(), 1u);
    EXPECT_EQ(m_recorder->requests[0].title, u"Atención"_s);
    EXPECT_EQ(m_recorder->requests[0].text, u"No hay impresoras instaladas."_s);
    EXPECT_TRUE(preview->findChild<QAbstractButton*>(u"Print"_s)->isEnabled());
    EXPECT_EQ(TCQRPreview::Current(), preview);
}

TEST_F(PreviewWindowTest, PrinterSetUpWithoutPrintersReportsThePrintingFailure) {
    if (!QPrinterInfo::availablePrinters().isEmpty()) {
        GTEST_SKIP() << "this machine has a printer installed";
    }
    TCQRPreview* preview = ShowReport(2, u"Informe"_s);
    Click(preview, u"PrintSetup"_s);
    ASSERT_EQ(m_recorder->requests.size(), 1u);
    // Only the text up to the carriage return is checked.
    EXPECT_TRUE(m_recorder->requests[0].text.startsWith(
        u"No hay impresoras instaladas o la impresora no existe\r"_s));
}

}  // namespace
