#pragma once

#include <QPushButton>

namespace fw::controls {

// A push button with its image at a fixed margin from the left edge and its caption centred in
// the space that remains.
class TBitButton : public QPushButton {
    Q_OBJECT

public:
    static constexpr int Margin = 5;

    TBitButton(const QIcon& icon, const QString& caption, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace fw::controls
