/*
 * Paints a push button with its icon pinned at the left margin and its caption centred in the
 * space to the icon's right.
 */
#include "framework/controls/TBitButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace fw::controls {

TBitButton::TBitButton(const QIcon& icon, const QString& caption, QWidget* parent)
    : QPushButton(icon, caption, parent) {}

void TBitButton::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style draws only the frame and background; the icon and text are cleared so that they
    // are not drawn twice.
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);

    const QSize image = iconSize();
    const QRect imageRect(Margin, (height() - image.height()) / 2, image.width(), image.height());
    // Normal or Disabled is chosen here, since the style no longer draws the icon.
    icon().paint(&painter, imageRect, Qt::AlignCenter,
                 isEnabled() ? QIcon::Normal : QIcon::Disabled);
    const QRect textRect = rect().adjusted(imageRect.right() + 1, 0, 0, 0);
    painter.drawItemText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(),
                         text(), QPalette::ButtonText);
}

}  // namespace fw::controls
