#pragma once

class QXmlStreamWriter;
class QString;

namespace fw::office {

// A line of a table's border: its kind as the word-processing format names it ("nil" for no
// line), its width in eighths of a point and its colour as RRGGBB.
struct BorderLine {
    const char* kind = "nil";
    int size = 0;
    const char* color = "auto";
};

// How one of the Word table formats looks. Empty colours leave the part unshaded, or its text
// in the automatic colour.
struct WordTableFormat {
    BorderLine outer;
    BorderLine insideH;
    BorderLine insideV;
    const char* headerFill = "";
    const char* headerText = "";
    bool headerBold = false;
    bool headerItalic = false;
    // The line under the title row.
    BorderLine headerRule;
    const char* bodyFill = "";
    // Every second body row, every second column.
    const char* bandRowFill = "";
    const char* bandColumnFill = "";
    bool firstColumnBold = false;
    const char* firstColumnFill = "";
};

// The forty table formats, in the order and under the names of
// fw::report::OfficeApplications::TableFormatNames, each written as a table style of its own.
class WordTableFormats {
public:
    static int Count();
    static bool IsValid(int index);
    // `index` must be valid.
    static const WordTableFormat& Format(int index);
    static QString StyleId(int index);
    // The table style for styles.xml, named as the format is listed to the user.
    static void WriteStyle(QXmlStreamWriter& xml, int index);
    // The table's w:tblLook: which of the style's conditional parts the table shows.
    static void WriteLook(QXmlStreamWriter& xml, int index);
};

}  // namespace fw::office
