/*
 * Runs an application-wide event filter that answers two keys. Print Screen prints the window
 * holding the focused widget, and Ctrl+F3 switches the currency view of that window's grids and
 * coded edit boxes. Install creates the single filter object and installs it. When the filter acts
 * on a key, it consumes the key so it goes no further.
 */
#include "framework/forms/window/WindowHotKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <exception>

#include "framework/controls/TCEdit.h"
#include "framework/forms/window/GridColumnSettings.h"
#include "framework/forms/window/WindowPrinter.h"

namespace fw::forms {

QObject* WindowHotKeys::Install() {
    // Without an application object there is nothing to filter on, so the caller gets nullptr.
    if (qApp == nullptr) {
        return nullptr;
    }
    // The filter has no parent, so it lives until the caller deletes it.
    auto* installed = new WindowHotKeys;
    qApp->installEventFilter(installed);
    return installed;
}

void WindowHotKeys::ToggleCurrencyView(QWidget* control) {
    // findChildren searches recursively by default, so nested controls are reached at any depth.
    const QList<QWidget*> children = control->findChildren<QWidget*>();
    for (QWidget* child : children) {
        try {
            // A widget that is a grid is switched as a grid only and is not tried as an edit box
            // as well.
            if (auto* grid = dynamic_cast<GridColumnSettings*>(child))
                grid->toggleCurrencyView();
            else if (auto* edit = qobject_cast<fw::controls::TCEdit*>(child))
                edit->SetMonedaInversa(!edit->MonedaInversa());
        } catch (const std::exception&) {
            // One control that cannot switch leaves the others switched.
        }
    }
}

bool WindowHotKeys::eventFilter(QObject* watched, QEvent* event) {
    // An application filter sees every event of every object. Anything that is not a key press on
    // a widget passes on untouched.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad flag is dropped so that a key reported as coming from the keypad still matches.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    // Print Screen counts only with no modifier, so Shift+Print Screen passes on to the widget.
    const bool print = key->key() == Qt::Key_Print && modifiers == Qt::NoModifier;
    const bool currency = key->key() == Qt::Key_F3 && modifiers == Qt::ControlModifier;
    if (!print && !currency) {
        return false;
    }
    // Keys reach only the active window, so the widget's window is the one meant.
    QWidget* window = static_cast<QWidget*>(watched)->window();
    if (print) {
        WindowPrinter::PrintWindow(window);
    } else {
        ToggleCurrencyView(window);
    }
    // Returning true stops the event here, so the widget never receives it.
    return true;
}

}  // namespace fw::forms
