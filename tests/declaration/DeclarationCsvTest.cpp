/*
 * Checks the CSV text built for a declaration, with semicolons between fields and CRLF line ends,
 * and the columns that a title line keeps. Fields are quoted only when they hold a semicolon, a
 * double quote, LF or CR, and quotes inside are doubled. Values are taken from the dataset by
 * field name, in the column order, using each field's display format.
 */
#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

#include "declaration/DeclarationColumns.h"
#include "declaration/DeclarationCsv.h"
#include "framework/db/Dataset.h"

using namespace Qt::StringLiterals;

using namespace quorvial;

// A comma or an apostrophe needs no quotes because the separator is the semicolon; only the
// semicolon, the quote and the two line-break characters force quoting.
TEST(DeclarationCsv, QuotesOnlyWhatRfc4180Asks) {
    struct Case {
        const char* value;
        const char* field;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"a;b", "\"a;b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\rhere", "\"cr\rhere\""},
        {"L'OVULO, 5 mg", "L'OVULO, 5 mg"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeclarationCsv::field(QString::fromUtf8(c.value)), QString::fromUtf8(c.field))
            << c.value;
}

TEST(DeclarationCsv, WritesTheShownColumnsWithTheirDisplayTexts) {
    DeclarationColumns columns;
    // Names match whatever their case, and the expected title line shows that DescKorvella,
    // Entradas, Salidas and EnAlmacen stay besides the two named columns.
    columns.removeColumnsNotIn({u"NOMBRE"_s, u"codnal"_s});
    QList<fw::db::Field> fields;
    for (const char* name :
         {"Nombre", "CodNal", "Entradas", "Salidas", "EnAlmacen", "DescKorvella"}) {
        fw::db::Field field;
        field.name = QString::fromLatin1(name);
        field.type = QMetaType(QMetaType::QString);
        fields << field;
    }
    // Entradas is 1234567 with grouping format, written as 1.234.567; Salidas is a null QVariant,
    // which becomes an empty field between two semicolons.
    fields[2].type = fields[3].type = QMetaType(QMetaType::LongLong);
    fields[2].displayFormat = fields[3].displayFormat = u"###,###,##0"_s;
    std::vector<fw::db::Dataset::Row> rows{{u"AMOXI; 500"_s, u"012345"_s,
                                            QVariant(qlonglong(1234567)), QVariant(), u"Sí"_s,
                                            u"AMOXICILINA"_s}};
    const fw::db::Dataset dataset(fields, rows);
    EXPECT_EQ(DeclarationCsv::text(columns, dataset),
              u"Desc. Korvella;Descripción;Cod. Nacional;Entradas;Salidas;En Almacén\r\n"
              "AMOXICILINA;\"AMOXI; 500\";012345;1.234.567;;Sí\r\n"_s);
}

TEST(DeclarationColumns, ATitleLineRemovesTheProductColumnsItLacks) {
    DeclarationColumns all;
    // A fresh set holds 19 columns; the next one keeps only those named by the title codes.
    EXPECT_EQ(all.count(), 19);
    DeclarationColumns columns;
    // Cod and Forfar match their codes case-insensitively and XYZ matches nothing, while
    // DescKorvella and the three movement columns stay whatever the title line holds.
    columns.removeColumnsNotIn({u"cod"_s, u"FORFAR"_s, u"XYZ"_s});
    QStringList fields;
    for (const DeclarationColumn& column : columns.columns())
        fields << column.fieldName;
    EXPECT_EQ(fields, (QStringList{u"Cod"_s, u"DescKorvella"_s, u"Forfar"_s, u"Entradas"_s,
                                   u"Salidas"_s, u"EnAlmacen"_s}));
}
