/*
 * Builds one HTML string from a ReportTable and encodes it as UTF-8 at the end. The string holds a
 * fixed head and style sheet, the optional title and date, and a heading row made from the
 * columns. After that comes one row per report line: the line's kind is the row class, and each
 * cell takes its column's alignment class.
 */
#include "framework/report/HtmlReportWriter.h"

using namespace Qt::StringLiterals;

namespace fw::report {

namespace {

// Left is also the result for any value outside the listed ones, since the switch then reaches the
// final return.
QString alignmentClass(CellAlignment alignment) {
    switch (alignment) {
        case CellAlignment::Right:
            return u"right"_s;
        case CellAlignment::Center:
            return u"center"_s;
        case CellAlignment::Left:
            break;
    }
    return u"left"_s;
}

QString lineClass(ReportLine::Kind kind) {
    switch (kind) {
        case ReportLine::Kind::Subtotal:
            return u"subtotal"_s;
        case ReportLine::Kind::Total:
            return u"total"_s;
        case ReportLine::Kind::Detail:
            break;
    }
    return u"detail"_s;
}

// Cell texts come from the data: every markup character is escaped, quotes too, so no text can
// open a tag or end an attribute.
QString escaped(const QString& text) {
    // toHtmlEscaped covers <, >, & and double quotes; the single quote is replaced here as well.
    QString result = text.toHtmlEscaped();
    result.replace(u'\'', u"&#39;"_s);
    return result;
}

}  // namespace

QByteArray HtmlReportWriter::write(const ReportTable& table) {
    QString html;
    html += u"<!DOCTYPE html>\n<html lang=\"es\">\n<head>\n<meta charset=\"utf-8\">\n"_s;
    html += u"<title>"_s + escaped(table.title) + u"</title>\n"_s;
    html +=
        u"<style>\n"
        u"table { border-collapse: collapse; }\n"
        u"th, td { border: 1px solid #000; padding: 2px 6px; }\n"
        u".left { text-align: left; }\n"
        u".right { text-align: right; }\n"
        u".center { text-align: center; }\n"
        u"</style>\n</head>\n<body>\n"_s;
    // An empty title or date adds no element, though the <title> above is written even when empty.
    if (!table.title.isEmpty())
        html += u"<h1>"_s + escaped(table.title) + u"</h1>\n"_s;
    if (!table.date.isEmpty())
        html += u"<p class=\"date\">"_s + escaped(table.date) + u"</p>\n"_s;

    html += u"<table>\n<thead>\n<tr>"_s;
    for (const ReportTableColumn& column : table.columns) {
        html += u"<th class=\""_s + alignmentClass(column.alignment) + u"\">"_s +
                escaped(column.heading) + u"</th>"_s;
    }
    html += u"</tr>\n</thead>\n<tbody>\n"_s;
    for (const ReportLine& line : table.lines) {
        html += u"<tr class=\""_s + lineClass(line.kind) + u"\">"_s;
        // Each row gets exactly columnCount() cells, so every row lines up with the heading row.
        for (int c = 0; c < table.columnCount(); ++c) {
            const QString text = escaped(ReportTable::cellText(line, c));
            html += u"<td class=\""_s + alignmentClass(table.columns.at(c).alignment) + u"\">"_s;
            // An empty emphasised cell stays empty rather than holding empty bold and underline
            // tags.
            if (ReportTable::isEmphasised(line, c) && !text.isEmpty())
                html += u"<b><u>"_s + text + u"</u></b>"_s;
            else
                html += text;
            html += u"</td>"_s;
        }
        html += u"</tr>\n"_s;
    }
    html += u"</tbody>\n</table>\n</body>\n</html>\n"_s;
    return html.toUtf8();
}

}  // namespace fw::report
