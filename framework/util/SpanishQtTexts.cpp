#include "framework/util/SpanishQtTexts.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

#include "framework/util/SpanishQtCorrections.h"

namespace fw::util {

void InstallSpanishQtTexts() {
    // qtbase holds the texts of every Qt module the program's dialogs come from (widgets,
    // printing, the file system model).
    auto* catalogue = new QTranslator(QCoreApplication::instance());
    if (catalogue->load(QStringLiteral("qtbase_es"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(catalogue);
    else
        delete catalogue;
    QCoreApplication::installTranslator(new SpanishQtCorrections(QCoreApplication::instance()));
}

QString SpanishFontStyleName(const QString& styleName) {
    static const QHash<QString, QString> words = {
        {QStringLiteral("regular"), QStringLiteral("normal")},
        {QStringLiteral("book"), QStringLiteral("normal")},
        {QStringLiteral("normal"), QStringLiteral("normal")},
        {QStringLiteral("roman"), QStringLiteral("normal")},
        {QStringLiteral("medium"), QStringLiteral("media")},
        {QStringLiteral("bold"), QStringLiteral("negrita")},
        {QStringLiteral("semibold"), QStringLiteral("seminegrita")},
        {QStringLiteral("demibold"), QStringLiteral("seminegrita")},
        {QStringLiteral("extrabold"), QStringLiteral("extranegrita")},
        {QStringLiteral("black"), QStringLiteral("negra")},
        {QStringLiteral("heavy"), QStringLiteral("gruesa")},
        {QStringLiteral("italic"), QStringLiteral("cursiva")},
        {QStringLiteral("oblique"), QStringLiteral("oblicua")},
        {QStringLiteral("light"), QStringLiteral("fina")},
        {QStringLiteral("extralight"), QStringLiteral("extrafina")},
        {QStringLiteral("thin"), QStringLiteral("delgada")},
        {QStringLiteral("condensed"), QStringLiteral("condensada")},
        {QStringLiteral("semicondensed"), QStringLiteral("semicondensada")},
        {QStringLiteral("expanded"), QStringLiteral("expandida")},
        {QStringLiteral("narrow"), QStringLiteral("estrecha")},
        {QStringLiteral("wide"), QStringLiteral("ancha")},
    };
    QStringList spanish;
    for (const QString& word : styleName.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        spanish << words.value(word.toLower(), word);
    // "Normal" before another word says nothing: "Book Oblique" is "Oblicua".
    if (spanish.size() > 1 && spanish.first() == QStringLiteral("normal"))
        spanish.removeFirst();
    QString text = spanish.join(QLatin1Char(' '));
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

}  // namespace fw::util
