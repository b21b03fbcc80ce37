#pragma once

#include <QString>

namespace fw::report {

// The text conventions packed into a stored layout's description: the user's text, a
// destination suffix (" ( Word + Excel )" and the like) and, for Word and Writer, a format part
// after a backslash.
class LayoutDescription {
public:
    static bool HasWord(const QString& description);
    static bool HasExcel(const QString& description);
    static bool HasOOWriter(const QString& description);
    static bool HasOOCalc(const QString& description);

    // The description shown in lists: cut before its first backslash.
    static QString listed(const QString& description);
    // A listed description without its destination suffix: the text the user typed.
    static QString typed(const QString& listed);
    // The description with the suffix of the chosen destinations, unless it carries that
    // suffix already; nothing is added when neither is chosen.
    static QString withWordExcelSuffix(const QString& description, bool word, bool excel);
    static QString withOpenOfficeSuffix(const QString& description, bool writer, bool calc);
};

}  // namespace fw::report
