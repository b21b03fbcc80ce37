#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace quorvial {

class DeclarationColumns;
class WorkTableWriter;

// Loads ESVAC list files into the session's work table, one transaction per file, checking each
// product's national code against the pharmacy's articles.
class ListImporter {
public:
    using CaptionHandler = std::function<void(const QString& caption)>;

    // The declaration years a list may announce.
    static constexpr int kFirstYear = 2014;
    static constexpr int kLastYear = 9999;

    // caption: the window's caption before any year line is read.
    ListImporter(DeclarationColumns& columns, QString caption, CaptionHandler onCaption);
    ~ListImporter();

    void setWorkTable(const QString& table) { m_workTable = table; }
    // The declaration year of the last year line read, 0 until one is read.
    int year() const { return m_year; }
    void resetYear() { m_year = 0; }
    static bool isValidYear(int year) { return year >= kFirstYear && year <= kLastYear; }
    // The titles of the last title line read; they carry over to the next file.
    const QStringList& columnTitles() const { return m_columnTitles; }
    const QString& caption() const { return m_caption; }

    // Drops a table of the same name and creates the work table empty. A failure is shown and
    // the start goes on. ImportListFile calls it before the first file that can be read, unless
    // it was called already.
    void CreateWorkTable();
    // Imports one file whole or not at all; a failure is shown and does not raise. A file that
    // fails leaves no trace: the year, the titles, the caption and the columns are again what
    // they were before it. True when the file was imported.
    bool ImportListFile(const QString& path);
    void ImportListLine(const QString& line);

    static QString captionForYear(const QString& yearText);

private:
    void readYearLine(const QString& line);
    void readTitleLine(const QString& line, qsizetype marker);
    void importDataLine(const QString& line);
    void setCaption(const QString& caption);
    void importLines(const QString& path, const QString& fileName);
    void setColumnTitles(const QStringList& titles);

    DeclarationColumns& m_columns;
    QString m_caption;
    CaptionHandler m_onCaption;
    QString m_workTable;
    QStringList m_columnTitles;
    // For each title that names a product column, in title order: its position and the column's
    // index.
    std::vector<std::pair<qsizetype, int>> m_titleColumns;
    // The writer of the file being imported.
    std::unique_ptr<WorkTableWriter> m_writer;
    int m_year = 0;
    bool m_workTableCreated = false;
};

}  // namespace quorvial
