/*
 * Installs Qt's Spanish catalogue with the corrections on top of it, and turns font style names
 * into Spanish word by word. Both translators are children of the application object, so they live
 * as long as it does.
 */
#include "framework/util/SpanishQtTexts.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

#include "framework/util/SpanishQtCorrections.h"

using namespace Qt::StringLiterals;

namespace fw::util {

void InstallSpanishQtTexts() {
    // qtbase holds the texts of every Qt module the program's dialogs come from (widgets,
    // printing, the file system model).
    auto* catalogue = new QTranslator(QCoreApplication::instance());
    // When the catalogue cannot be loaded it is deleted, and only the corrections are installed.
    if (catalogue->load(u"qtbase_es"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(catalogue);
    else
        delete catalogue;
    // Qt searches translators in reverse order of installation, so the corrections, installed
    // last, are asked before the catalogue.
    QCoreApplication::installTranslator(new SpanishQtCorrections(QCoreApplication::instance()));
}

QString SpanishFontStyleName(const QString& styleName) {
    static const QHash<QString, QString> words = {
        {u"regular"_s, u"normal"_s},
        {u"book"_s, u"normal"_s},
        {u"normal"_s, u"normal"_s},
        {u"roman"_s, u"normal"_s},
        {u"medium"_s, u"media"_s},
        {u"bold"_s, u"negrita"_s},
        {u"semibold"_s, u"seminegrita"_s},
        {u"demibold"_s, u"seminegrita"_s},
        {u"extrabold"_s, u"extranegrita"_s},
        {u"black"_s, u"negra"_s},
        {u"heavy"_s, u"gruesa"_s},
        {u"italic"_s, u"cursiva"_s},
        {u"oblique"_s, u"oblicua"_s},
        {u"light"_s, u"fina"_s},
        {u"extralight"_s, u"extrafina"_s},
        {u"thin"_s, u"delgada"_s},
        {u"condensed"_s, u"condensada"_s},
        {u"semicondensed"_s, u"semicondensada"_s},
        {u"expanded"_s, u"expandida"_s},
        {u"narrow"_s, u"estrecha"_s},
        {u"wide"_s, u"ancha"_s},
    };
    // Words are matched in lower case, and unknown words keep their own case.
    QStringList spanish;
    for (const QString& word : styleName.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        spanish << words.value(word.toLower(), word);
    // "Normal" before another word says nothing: "Book Oblique" is "Oblicua".
    if (spanish.size() > 1 && spanish.first() == u"normal"_s)
        spanish.removeFirst();
    // Example: "Book Oblique" gives "normal oblicua". The leading "normal" is dropped and the rest
    // is capitalised to "Oblicua". An empty name stays empty.
    QString text = spanish.join(QLatin1Char(' '));
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

}  // namespace fw::util
