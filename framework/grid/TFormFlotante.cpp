/*
 * Draws a search box that never takes the mouse or focus, so the grid keeps both while the box
 * shows the typed text followed by a solid caret. The box starts hidden, and each setText repaints
 * it.
 */
#include "framework/grid/TFormFlotante.h"

#include <QPainter>

namespace fw::grid {

namespace {

constexpr int kTextLeft = 3;
constexpr int kTextTop = 2;
constexpr int kCaretWidth = 3;

}  // namespace

TFormFlotante::TFormFlotante(QWidget* grid) : QWidget(grid) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void TFormFlotante::setText(const QString& text) {
    m_text = text;
    update();
}

void TFormFlotante::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor ink = palette().color(QPalette::Text);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    painter.setPen(ink);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const QFontMetrics metrics(font());
    painter.setFont(font());
    painter.drawText(kTextLeft, kTextTop + metrics.ascent(), m_text);
    // The caret is a filled bar placed right after the text's measured advance, as tall as one
    // line of the font.
    painter.fillRect(kTextLeft + metrics.horizontalAdvance(m_text), kTextTop, kCaretWidth,
                     metrics.height(), ink);
}

}  // namespace fw::grid
