#pragma once

#include <QObject>

class QWidget;

namespace fw::forms {

// The two keys every window of the application answers: Print Screen prints the active window,
// Ctrl+F3 switches the currency view of its grids. One filter for the application, so a key is
// never taken twice.
class WindowHotKeys : public QObject {
    Q_OBJECT

public:
    // Installs the application's filter; the caller owns it, and deleting it removes it.
    static QObject* Install();
    // Every grid and coded edit box inside `control`, at any depth, shows amounts in the other
    // currency; a control that fails does not stop the others.
    static void ToggleCurrencyView(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

}  // namespace fw::forms
