#pragma once

#include <QString>
#include <QStringList>

namespace test {

// A private fontconfig file that offers only the named families' own files, the first family
// answering for every family asked: a test lays text out alike on every machine, and can stand
// for a machine whose "Liberation Sans" resolves to another face. Written into `folder`;
// answers the file's path, or an empty text when a family is not installed.
QString PinnedFontConfig(const QStringList& families, const QString& folder);
// The installed font files of a family, by the file names Debian's font packages give them.
QStringList FontFiles(const QString& family);

}  // namespace test
