#include "framework/util/SpanishQtCorrections.h"

#include <cstring>

namespace fw::util {

namespace {

struct Correction {
    const char* context;
    const char* source;
    const char16_t* spanish;
};

const Correction Corrections[] = {
    // The file dialog's type column: the catalogue knows these under an older context.
    {"QAbstractFileIconProvider", "Folder", u"Carpeta"},
    {"QAbstractFileIconProvider", "File", u"Archivo"},
    {"QAbstractFileIconProvider", "Drive", u"Unidad"},
    {"QAbstractFileIconProvider", "%1 File", u"Archivo %1"},
    {"QAbstractFileIconProvider", "Shortcut", u"Acceso directo"},
    {"QAbstractFileIconProvider", "Alias", u"Alias"},
    {"QAbstractFileIconProvider", "Unknown", u"Desconocido"},
    // Menus show their shortcuts as the system of the design writes them.
    {"QShortcut", "Ctrl", u"Ctrl"},
    {"QShortcut", "Shift", u"Mayús"},
    {"QShortcut", "Del", u"Supr"},
    {"QShortcut", "Ins", u"Insert"},
    {"QShortcut", "Return", u"Intro"},
};

}  // namespace

QString SpanishQtCorrections::translate(const char* context, const char* sourceText,
                                        const char* /*disambiguation*/, int /*n*/) const {
    if (context == nullptr || sourceText == nullptr)
        return {};
    for (const Correction& correction : Corrections) {
        if (std::strcmp(correction.context, context) == 0 &&
            std::strcmp(correction.source, sourceText) == 0)
            return QString::fromUtf16(correction.spanish);
    }
    return {};
}

}  // namespace fw::util
