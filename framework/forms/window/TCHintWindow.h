#pragma once

#include <QLabel>
#include <QList>
#include <QRect>

namespace fw::forms {

// The application's tool-tip window: 4 pixels taller than the usual one and always kept inside
// the screen it opens on, shown on top without taking the focus.
class TCHintWindow : public QLabel {
    Q_OBJECT

public:
    explicit TCHintWindow(QWidget* parent = nullptr);

    // Makes it the presentation of every tool tip of the application. The caller owns the
    // filter answered, and deleting it removes it.
    static QObject* InstallAsApplicationHint();
    // The hint window in use, nullptr before the first tool tip.
    static TCHintWindow* Current();

    // Shows `text` with its top-left corner at `position` (global), moved in from the bottom
    // and right edges of the nearest screen.
    void ActivateHint(const QPoint& position, const QString& text);

    // The rectangle at `hint` moved in so that it crosses neither the bottom nor the right edge
    // of `screen`.
    static QRect KeptOnScreen(const QRect& hint, const QRect& screen);
    // What the usual tool tip adds to the text's own height.
    static constexpr int ExtraHeight = 4;
};

}  // namespace fw::forms
