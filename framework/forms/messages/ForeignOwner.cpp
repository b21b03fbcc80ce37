#include "framework/forms/messages/ForeignOwner.h"

#include <QWindow>

namespace fw::forms {

namespace {

WId foreignOwner = 0;

}  // namespace

void SetForeignOwner(WId window) {
    foreignOwner = window;
}

WId ForeignOwner() {
    return foreignOwner;
}

void AttachToForeignOwner(QWidget* window) {
    if (foreignOwner == 0 || window == nullptr || window->parentWidget() != nullptr)
        return;
    window->winId();
    QWindow* handle = window->windowHandle();
    if (handle == nullptr || handle->transientParent() != nullptr)
        return;
    // The foreign window as Qt knows it lives exactly as long as the window above it, on its
    // thread: one kept longer would outlive the application it was made in.
    QWindow* owner = QWindow::fromWinId(foreignOwner);
    if (owner == nullptr)
        return;
    QObject::connect(window, &QObject::destroyed, [owner] { delete owner; });
    handle->setTransientParent(owner);
}

ScopedForeignOwner::ScopedForeignOwner(WId window) : m_previous(foreignOwner) {
    foreignOwner = window;
}

ScopedForeignOwner::~ScopedForeignOwner() {
    foreignOwner = m_previous;
}

}  // namespace fw::forms
