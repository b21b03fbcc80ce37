/*
 * Renders a dataset as ";"-separated text: one title line of column captions, then one line per
 * record with each cell as its field displays it. Every line ends in CR LF, and write stores the
 * text in UTF-8.
 */
#include "declaration/DeclarationCsv.h"

#include "declaration/DeclarationColumns.h"
#include "framework/db/Dataset.h"
#include "framework/util/WholeFileWriter.h"

using namespace Qt::StringLiterals;

namespace quorvial {

namespace {

const QString kLineEnd = u"\r\n"_s;

}  // namespace

QString DeclarationCsv::field(const QString& value) {
    // Quoted only when the value holds the separator, a quote or a line break: "a;b" becomes
    // "\"a;b\"" and x"y becomes "x""y" inside quotes.
    const bool quoted = value.contains(QLatin1Char(';')) || value.contains(QLatin1Char('"')) ||
                        value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n'));
    if (!quoted)
        return value;
    return QLatin1Char('"') + QString(value).replace(QLatin1Char('"'), u"\"\""_s) +
           QLatin1Char('"');
}

QString DeclarationCsv::text(const DeclarationColumns& columns, const fw::db::Dataset& dataset) {
    QString out;
    QStringList cells;
    for (const DeclarationColumn& column : columns.columns())
        cells << field(column.caption());
    out += cells.join(QLatin1Char(';')) + kLineEnd;
    // Each column's field is found once, not once per cell.
    QList<int> fields;
    for (const DeclarationColumn& column : columns.columns())
        fields << dataset.fieldIndex(column.fieldName);
    for (qsizetype row = 0; row < dataset.recordCount(); ++row) {
        cells.clear();
        // A field the dataset lacks gives an empty cell, so every line has as many cells as the
        // title line.
        for (const int at : std::as_const(fields))
            cells << (at < 0 ? QString()
                             : field(dataset.fields()[at].displayText(dataset.valueAt(row, at))));
        out += cells.join(QLatin1Char(';')) + kLineEnd;
    }
    return out;
}

void DeclarationCsv::write(const QString& path, const QString& text) {
    // Converted to UTF-8 bytes here, with no byte-order mark added.
    fw::util::WholeFileWriter::write(path, text.toUtf8());
}

}  // namespace quorvial
