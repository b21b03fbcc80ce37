#pragma once

#include <QString>

namespace fw::util {

// Qt's own dialogs (fonts, colours, files, printing) and its standard buttons speak Spanish, as
// every window of ours does: Qt's catalogue for the language, and on top of it the few texts
// that catalogue misses or writes unlike the system of the design ("Ctrl+Z", not
// "Control+Z"). Without the catalogue installed only our own texts are Spanish.
void InstallSpanishQtTexts();

// A font's style name as the font dialog shows it: "Bold Oblique" reads "Negrita oblicua".
// Words it does not know stay as they are.
QString SpanishFontStyleName(const QString& styleName);

}  // namespace fw::util
