#pragma once

#include <QString>
#include <QStringList>

namespace fw::grid {

// Which of a grid's fields holds the article code, the quantity and the customer, recognised by
// name. The names are those of the fields shown, in column order; the first that a rule
// matches gives the answer, empty when none does.
class GridFieldRecognition {
public:
    static QString ArticleFieldName(const QStringList& fieldNames);
    static QString QuantityFieldName(const QStringList& fieldNames);
    static QString CustomerFieldName(const QStringList& fieldNames);
};

}  // namespace fw::grid
