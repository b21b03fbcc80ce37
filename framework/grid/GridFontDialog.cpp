/*
 * A font dialog built around a QFontDialog embedded as a plain child widget, with a colour row and
 * accept/cancel buttons below it. The font is read live from the embedded dialog. The colour is
 * held in m_colour, changed through QColorDialog and shown as an icon swatch on a button.
 */
#include "framework/grid/GridFontDialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/forms/dialogs/SpanishFontStyles.h"

using namespace Qt::StringLiterals;

namespace fw::grid {

GridFontDialog::GridFontDialog(const QFont& font, const QColor& colour, QWidget* parent)
    : QDialog(parent), m_fonts(new QFontDialog(font, this)), m_colour(colour) {
    setWindowTitle(u"Fuente"_s);
    // The font choice is a part of this dialog, not a window of its own.
    m_fonts->setWindowFlags(Qt::Widget);
    // The embedded dialog has no buttons, so only the outer button box accepts or rejects.
    m_fonts->setOptions(QFontDialog::NoButtons);
    new fw::forms::SpanishFontStyles(*m_fonts);

    m_colourButton = new QPushButton(this);
    connect(m_colourButton, &QPushButton::clicked, this, [this] {
        const QColor chosen = QColorDialog::getColor(m_colour, this, u"Color"_s);
        // QColorDialog returns an invalid colour on cancel, and in that case the old colour and
        // swatch are kept.
        if (chosen.isValid()) {
            m_colour = chosen;
            showColour();
        }
    });
    // Draws the swatch for the starting colour before the user chooses any colour.
    showColour();
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(new QLabel(u"Color:"_s, this));
    colourRow->addWidget(m_colourButton);
    colourRow->addStretch();

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(u"Aceptar"_s, QDialogButtonBox::AcceptRole);
    buttons->addButton(u"Cancelar"_s, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_fonts);
    layout->addLayout(colourRow);
    layout->addWidget(buttons);
}

QFont GridFontDialog::selectedFont() const {
    return m_fonts->currentFont();
}

void GridFontDialog::showColour() {
    // A 32×14 pixmap is filled with the colour and set as the icon at its own size, so the swatch
    // is not scaled.
    QPixmap swatch(32, 14);
    swatch.fill(m_colour);
    m_colourButton->setIcon(QIcon(swatch));
    m_colourButton->setIconSize(swatch.size());
}

}  // namespace fw::grid
