/*
 * Reads and writes the destination suffix and format part of layout descriptions. Each Has test
 * looks for its single-destination suffix or the combined one, because the combined text does not
 * contain the single one: " ( Word + Excel )" holds no " ( Word )". The suffixes are appended
 * once, typed cuts them off again, and listed cuts off the format part.
 */
#include "framework/report/layouts/LayoutDescription.h"

using namespace Qt::StringLiterals;

namespace fw::report {

namespace {

const QString WordAndExcel = u" ( Word + Excel )"_s;
const QString WordOnly = u" ( Word )"_s;
const QString ExcelOnly = u" ( Excel )"_s;
const QString WriterAndCalc = u" ( OOWriter + OOCalc )"_s;
const QString WriterOnly = u" ( OOWriter )"_s;
const QString CalcOnly = u" ( OOCalc )"_s;

QString withSuffix(const QString& description, bool first, bool second, const QString& both,
                   const QString& firstOnly, const QString& secondOnly) {
    QString suffix;
    if (first && second)
        suffix = both;
    else if (first)
        suffix = firstOnly;
    else if (second)
        suffix = secondOnly;
    // Example: "Ventas" with both chosen becomes "Ventas ( Word + Excel )". Run again on that
    // result, it is returned as it is. With neither chosen the suffix is empty and nothing is
    // added.
    if (suffix.isEmpty() || description.contains(suffix))
        return description;
    return description + suffix;
}

}  // namespace

bool LayoutDescription::HasWord(const QString& description) {
    return description.contains(WordOnly) || description.contains(WordAndExcel);
}

bool LayoutDescription::HasExcel(const QString& description) {
    return description.contains(ExcelOnly) || description.contains(WordAndExcel);
}

bool LayoutDescription::HasOOWriter(const QString& description) {
    return description.contains(WriterOnly) || description.contains(WriterAndCalc);
}

bool LayoutDescription::HasOOCalc(const QString& description) {
    return description.contains(CalcOnly) || description.contains(WriterAndCalc);
}

QString LayoutDescription::listed(const QString& description) {
    // Only the first backslash counts: "Ventas ( Word )\2" lists as "Ventas ( Word )".
    const qsizetype backslash = description.indexOf(u'\\');
    return backslash < 0 ? description : description.left(backslash);
}

QString LayoutDescription::typed(const QString& listed) {
    for (const QString& suffix :
         {WordAndExcel, WordOnly, ExcelOnly, WriterAndCalc, WriterOnly, CalcOnly}) {
        // Only a suffix at the very end is removed, and only once: "Ventas ( Word )" gives
        // "Ventas".
        if (listed.endsWith(suffix))
            return listed.chopped(suffix.size());
    }
    return listed;
}

QString LayoutDescription::withWordExcelSuffix(const QString& description, bool word, bool excel) {
    return withSuffix(description, word, excel, WordAndExcel, WordOnly, ExcelOnly);
}

QString LayoutDescription::withOpenOfficeSuffix(const QString& description, bool writer,
                                                bool calc) {
    return withSuffix(description, writer, calc, WriterAndCalc, WriterOnly, CalcOnly);
}

}  // namespace fw::report
