#pragma once

#include <QObject>

class QFontDialog;
class QLineEdit;

namespace fw::forms {

// Shows the style names of a font dialog in Spanish ("Negrita", "Cursiva"). The names come from
// the font files, so Qt's catalogue cannot translate them; the dialog goes on working with the
// original names, which it needs to find the fonts, in its own style box, hidden behind a box
// that shows them in Spanish.
class SpanishFontStyles final : public QObject {
    Q_OBJECT

public:
    // Attaches to the dialog's style list and style box; owned by the dialog.
    explicit SpanishFontStyles(QFontDialog& dialog);

private:
    void showSpanish();

    QLineEdit* m_styleEdit = nullptr;
    QLineEdit* m_shown = nullptr;
};

}  // namespace fw::forms
