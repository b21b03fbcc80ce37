#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace quorvial {

// A declaration report written without windows, with what the report configuration would give.
struct ReportRequest {
    // The declaration grid as the short or complete report shapes it, or as the window shows
    // it (a stored layout alone).
    enum class Shape { Grid, Short, Complete };
    Shape shape = Shape::Grid;
    // A stored layout of the declaration grid, run before the options below.
    QString layout;
    // The options stored as a new layout under this description.
    QString saveLayoutAs;
    // Where the new layout sends its report: "word", "excel", "word+excel", "writer", "calc"
    // or "writer+calc"; empty for none.
    QString destination;
    std::optional<QString> title;
    // The manual date; "*" prints none.
    std::optional<QString> date;
    bool landscape = false;
    // Columns by heading or field name, letter case ignored.
    QStringList sum;
    QStringList count;
    QStringList minimum;
    QStringList maximum;
    QString orderBy;
    QString groupBy;
    QString pdfPath;
    QString htmlPath;
    QString rtfPath;
    QString xlsxPath;
    // The office exports: a Word document, and a Writer document and a Calc sheet through
    // LibreOffice; the table format of the Word or Writer one by its name.
    QString docxPath;
    QString odtPath;
    QString odsPath;
    QString tableFormat;

    // The printed report's own outputs.
    bool hasPageOutput() const {
        return !pdfPath.isEmpty() || !htmlPath.isEmpty() || !rtfPath.isEmpty() ||
               !xlsxPath.isEmpty();
    }
    bool hasOutput() const {
        return hasPageOutput() || !docxPath.isEmpty() || !odtPath.isEmpty() || !odsPath.isEmpty();
    }
};

// A criterion on a declaration column, as typing into the grid or its range dialogs give it.
struct ColumnCriterion {
    enum class Kind { Search, Range, ExcludedRange };
    Kind kind = Kind::Search;
    // The heading or field name, letter case ignored.
    QString column;
    // What is typed, for a search; the range's ends as written, for a range.
    QString text;
    QString from;
    QString to;
};

// The program's own options. They begin with "-", so the login flow's server and database
// arguments never take them for names.
struct CommandLine {
    bool headless = false;
    QStringList listFiles;
    QString csvPath;
    bool withMovement = false;
    bool inStock = false;
    bool inStockSimilar = false;
    bool createList = false;
    QString listName;  // empty: the proposed name
    // Applied in this order before anything is written.
    QList<ColumnCriterion> criteria;
    std::optional<ReportRequest> report;
    QString screenshotPath;  // windowed: a picture of the ready window, then it closes
    QString error;           // a Spanish text when the options cannot be used

    static CommandLine parse(const QStringList& arguments);
    static QString usage();
};

}  // namespace quorvial
