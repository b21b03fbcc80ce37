#include "framework/grid/GridFieldRecognition.h"

#include <initializer_list>

using namespace Qt::StringLiterals;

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
    return recognised(
        fieldNames,
        {u"IdArticu"_s, u"XArt_IdArticu"_s, u"XArti_IdArticu"_s, u"XItem_IdArticu"_s, u"Codigo"_s},
        u"ARTICU"_s);
}

QString GridFieldRecognition::QuantityFieldName(const QStringList& fieldNames) {
    return recognised(fieldNames, {u"Cantidad"_s, u"Unidades"_s}, QString());
}

QString GridFieldRecognition::CustomerFieldName(const QStringList& fieldNames) {
    return recognised(fieldNames, {u"IdCliente"_s, u"XClie_IdCliente"_s}, u"CLIENTE"_s);
}

}  // namespace fw::grid
