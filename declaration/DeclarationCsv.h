#pragma once

#include <QString>

namespace fw::db {
class Dataset;
}

namespace quorvial {

class DeclarationColumns;

// Writes the declaration rows as the window shows them: ";"-separated UTF-8 with a title line,
// fields quoted as RFC 4180 asks.
class DeclarationCsv {
public:
    static QString field(const QString& value);
    static QString text(const DeclarationColumns& columns, const fw::db::Dataset& dataset);
    // Writes the text in UTF-8, the whole of it or nothing (fw::util::WholeFileWriter). Raises
    // fw::Error with its Spanish message when the file cannot be written.
    static void write(const QString& path, const QString& text);
};

}  // namespace quorvial
