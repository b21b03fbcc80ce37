#include "framework/forms/dialogs/WindowDimmer.h"

#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>

#include "framework/forms/dialogs/Compositor.h"

#include "framework/forms/messages/WindowPlacement.h"

namespace fw::forms {

namespace {

// Windows drawn see-through (another dimmer's overlays among them) stay as they are.
bool DrawnTranslucent(const QWidget& window) {
    return window.testAttribute(Qt::WA_TranslucentBackground) || window.windowOpacity() < 1.0;
}

bool WantsDimming(const QWidget* window, const QWidget* spared) {
    return window != nullptr && window != spared && window->isWindow() && window->isVisible() &&
           qobject_cast<const QMdiSubWindow*>(window) == nullptr && !DrawnTranslucent(*window);
}

}  // namespace

WindowDimmer::WindowDimmer(const QWidget* spared)
    : WindowDimmer(spared,
                   Compositor::Runs() ? Drawing::TranslucentWindows : Drawing::DimmedImages) {}

WindowDimmer::WindowDimmer(const QWidget* spared, Drawing drawing) : m_drawing(drawing) {
    QWidget* main = MainWindow();
    if (WantsDimming(main, spared)) {
        dim(main);
    }
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window != main && WantsDimming(window, spared)) {
            dim(window);
        }
    }
}

WindowDimmer::~WindowDimmer() {
    for (const QPointer<QWidget>& overlay : m_overlays) {
        delete overlay.data();
    }
}

std::vector<const QWidget*> WindowDimmer::overlays() const {
    std::vector<const QWidget*> shown;
    for (const QPointer<QWidget>& overlay : m_overlays) {
        if (overlay) {
            shown.push_back(overlay.data());
        }
    }
    return shown;
}

void WindowDimmer::dim(QWidget* window) {
    QWidget* overlay = m_drawing == Drawing::TranslucentWindows ? translucentOverlay(window)
                                                                : imageOverlay(window);
    overlay->setObjectName(QString::fromUtf16(OverlayName));
    overlay->show();
    overlay->raise();
    m_overlays.emplace_back(overlay);
}

QWidget* WindowDimmer::translucentOverlay(QWidget* window) const {
    // A tool window of its own keeps the overlay above the window it covers. It takes no focus
    // and lets every click through: the message window's modality is what blocks the others.
    auto* overlay =
        new QWidget(window, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                                Qt::WindowTransparentForInput);
    overlay->setAttribute(Qt::WA_ShowWithoutActivating);
    overlay->setEnabled(false);
    QPalette palette = overlay->palette();
    palette.setColor(QPalette::Window, Qt::black);
    overlay->setPalette(palette);
    overlay->setAutoFillBackground(true);
    overlay->setWindowOpacity(Opacity / 255.0);
    overlay->setGeometry(window->frameGeometry().adjusted(Inset, 0, -Inset, -Inset));
    return overlay;
}

QWidget* WindowDimmer::imageOverlay(QWidget* window) const {
    // The same part of the window as a see-through overlay would cover, in its own coordinates.
    const QRect frame = window->frameGeometry().adjusted(Inset, 0, -Inset, -Inset);
    const QRect covered =
        QRect(window->mapFromGlobal(frame.topLeft()), frame.size()) & window->rect();
    QPixmap image = window->grab(covered);
    {
        QPainter painter(&image);
        painter.fillRect(QRect(QPoint(0, 0), image.deviceIndependentSize().toSize()),
                         QColor(0, 0, 0, Opacity));
    }
    // Enabled, as a disabled label greys its image; clicks go through to the window, which
    // the message window's modality blocks.
    auto* overlay = new QLabel(window);
    overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    overlay->setScaledContents(true);
    overlay->setPixmap(image);
    overlay->setGeometry(covered);
    return overlay;
}

}  // namespace fw::forms
