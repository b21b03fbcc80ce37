#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>

class QFontDialog;
class QPushButton;

namespace fw::grid {

// The font dialog of the grids' "Fuente" commands: the font with its colour, which grid fonts
// keep together.
class GridFontDialog final : public QDialog {
    Q_OBJECT

public:
    GridFontDialog(const QFont& font, const QColor& colour, QWidget* parent = nullptr);

    QFont selectedFont() const;
    QColor selectedColour() const { return m_colour; }

private:
    void showColour();

    QFontDialog* m_fonts;
    QPushButton* m_colourButton;
    QColor m_colour;
};

}  // namespace fw::grid
