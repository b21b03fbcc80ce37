/*
 * Holds the declaration's column list, starting from a fixed design in display order. Callers can
 * drop columns by caption, or keep only those whose field a given list names. cellText turns a
 * dataset value into the text its field displays, finding the field by the column's field name.
 */
#include "declaration/DeclarationColumns.h"

#include "framework/db/Dataset.h"

using namespace Qt::StringLiterals;

namespace quorvial {

namespace {

// Upper-cased so the match ignores letter case; removeColumnsNotIn keeps these four fields even
// when the titles lack them.
bool isComputedField(const QString& fieldName) {
    const QString upper = fieldName.toUpper();
    return upper == u"DESCKORVELLA"_s || upper == u"ENTRADAS"_s || upper == u"SALIDAS"_s ||
           upper == u"ENALMACEN"_s;
}

}  // namespace

QList<DeclarationColumn> DeclarationColumns::designColumns() {
    // The last two flags default to plain, left-aligned text.
    auto column = [](const char* field, const QString& title, int width, bool bold = false,
                     bool right = false) {
        return DeclarationColumn{QString::fromLatin1(field), title, width, bold, right};
    };
    return {
        column("Cod", u"Código"_s, 0),
        column("Fec", u"Periodo"_s, 0),
        column("Declar", u"Declaración"_s, 0),
        column("NumDef", u"Num. Def."_s, 0),
        column("DescKorvella", u"Desc. Korvella"_s, 120),
        column("Nombre", u"Descripción"_s, 260, true),
        column("CodNal", u"Cod. Nacional"_s, 70, true),
        column("Forfar", u"Forma Farmac."_s, 90, true),
        column("Entradas", QString(), 0, true, true),
        column("Salidas", QString(), 0, true, true),
        column("EnAlmacen", u"En Almacén"_s, 0),
        column("AForFar", u"A. Forma Farmac."_s, 0),
        column("Laboratorio", QString(), 100),
        column("Dispositivo", QString(), 37),
        column("Contenido", QString(), 80),
        column("Material", QString(), 40),
        column("Dosis", QString(), 0, false, true),
        column("Unidad", QString(), 60),
        column("ATC", QString(), 0),
    };
}

DeclarationColumns::DeclarationColumns() : m_columns(designColumns()) {}

void DeclarationColumns::removeColumn(const QString& caption) {
    // Every column with that caption goes, not only the first.
    m_columns.removeIf([&](const DeclarationColumn& c) { return c.caption() == caption; });
}

void DeclarationColumns::removeColumnsNotIn(const QStringList& titles) {
    // Walks from the end so that a removal does not shift columns not yet visited.
    for (int i = count() - 1; i >= 0; --i) {
        // removeColumn drops every column sharing a caption, so one call can shrink the list below
        // i.
        if (i >= count())
            continue;
        // Copied, since removeColumn changes m_columns.
        const DeclarationColumn column = m_columns[i];
        // Field names compare ignoring case, so titles holding "codnal" keep the CodNal column.
        if (titles.contains(column.fieldName, Qt::CaseInsensitive) ||
            isComputedField(column.fieldName))
            continue;
        removeColumn(column.caption());
    }
}

QString DeclarationColumns::cellText(const fw::db::Dataset& dataset, qsizetype row,
                                     int column) const {
    // column must be a valid index into m_columns.
    const int field = dataset.fieldIndex(m_columns[column].fieldName);
    // A field the dataset lacks gives an empty cell.
    if (field < 0)
        return {};
    return dataset.fields()[field].displayText(dataset.valueAt(row, field));
}

}  // namespace quorvial
