#include "framework/forms/dialogs/WindowDimmer.h"

#include <QApplication>
#include <QMdiSubWindow>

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

WindowDimmer::WindowDimmer(const QWidget* spared) {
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
    // A tool window of its own keeps the overlay above the window it covers. It takes no focus
    // and lets every click through: the message window's modality is what blocks the others.
    auto* overlay =
        new QWidget(window, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                                Qt::WindowTransparentForInput);
    overlay->setObjectName(QString::fromUtf16(OverlayName));
    overlay->setAttribute(Qt::WA_ShowWithoutActivating);
    overlay->setEnabled(false);
    QPalette palette = overlay->palette();
    palette.setColor(QPalette::Window, Qt::black);
    overlay->setPalette(palette);
    overlay->setAutoFillBackground(true);
    overlay->setWindowOpacity(Opacity / 255.0);
    overlay->setGeometry(window->frameGeometry().adjusted(Inset, 0, -Inset, -Inset));
    overlay->show();
    overlay->raise();
    m_overlays.emplace_back(overlay);
}

}  // namespace fw::forms
