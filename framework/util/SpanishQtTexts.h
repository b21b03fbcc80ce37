#pragma once

namespace fw::util {

// Qt's own dialogs (fonts, colours, files) and its standard buttons speak Spanish, as every
// window of ours does; without the translation files installed they stay as Qt wrote them.
void InstallSpanishQtTexts();

}  // namespace fw::util
