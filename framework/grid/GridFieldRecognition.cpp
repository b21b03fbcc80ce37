#include "framework/grid/GridFieldRecognition.h"

#include <initializer_list>

namespace fw::grid {

namespace {

// The name's known spellings, and what any other name holding `part` answers: the name
// upper-cased. An empty part means no other name counts.
QString recognised(const QStringList& fieldNames, std::initializer_list<QString> known,
                   const QString& part) {
    for (const QString& name : fieldNames) {
        const QString upper = name.toUpper();
        for (const QString& spelling : known) {
            if (upper == spelling.toUpper())
                return spelling;
        }
        if (!part.isEmpty() && upper.contains(part))
            return upper;
    }
    return {};
}

}  // namespace

QString GridFieldRecognition::ArticleFieldName(const QStringList& fieldNames) {
    return recognised(fieldNames,
                      {QStringLiteral("IdArticu"), QStringLiteral("XArt_IdArticu"),
                       QStringLiteral("XArti_IdArticu"), QStringLiteral("XItem_IdArticu"),
                       QStringLiteral("Codigo")},
                      QStringLiteral("ARTICU"));
}

QString GridFieldRecognition::QuantityFieldName(const QStringList& fieldNames) {
    return recognised(fieldNames, {QStringLiteral("Cantidad"), QStringLiteral("Unidades")},
                      QString());
}

QString GridFieldRecognition::CustomerFieldName(const QStringList& fieldNames) {
    return recognised(fieldNames, {QStringLiteral("IdCliente"), QStringLiteral("XClie_IdCliente")},
                      QStringLiteral("CLIENTE"));
}

}  // namespace fw::grid
