#include "framework/forms/messages/ForeignOwner.h"

#include <QWindow>
#include <memory>

namespace fw::forms {

namespace {

WId foreignOwner = 0;

// The foreign window as Qt knows it, made once per window id.
QWindow* foreignWindow() {
    static std::unique_ptr<QWindow> window;
    static WId windowId = 0;
    if (windowId != foreignOwner) {
        window.reset(QWindow::fromWinId(foreignOwner));
        windowId = foreignOwner;
    }
    return window.get();
}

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
    QWindow* owner = foreignWindow();
    if (owner == nullptr)
        return;
    window->winId();
    if (QWindow* handle = window->windowHandle())
        handle->setTransientParent(owner);
}

ScopedForeignOwner::ScopedForeignOwner(WId window) : m_previous(foreignOwner) {
    foreignOwner = window;
}

ScopedForeignOwner::~ScopedForeignOwner() {
    foreignOwner = m_previous;
}

}  // namespace fw::forms
