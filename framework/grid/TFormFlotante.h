#pragma once

#include <QWidget>

namespace fw::grid {

// The small box over a grid column's title that shows what was typed for the search, with a
// caret after it.
class TFormFlotante : public QWidget {
    Q_OBJECT

public:
    explicit TFormFlotante(QWidget* grid);

    const QString& text() const { return m_text; }
    void setText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};

}  // namespace fw::grid
