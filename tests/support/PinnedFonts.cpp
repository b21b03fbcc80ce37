/*
 * Finds a family's installed font files by file name under /usr/share/fonts. It then builds a
 * private fontconfig setup in a folder: links to those files in a "fonts" subfolder, and a
 * fonts.conf that reads only that subfolder, caches in the folder's own "cache" and puts the first
 * family strongly ahead of every requested family. Each linked file is recorded as a need of the
 * test.
 */
#include "tests/support/PinnedFonts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "tests/support/TestNeeds.h"

using namespace Qt::StringLiterals;

namespace test {

QStringList FontFiles(const QString& family) {
    // "Liberation Sans" is LiberationSans-Regular.ttf, ...; "DejaVu Sans" is DejaVuSans.ttf and
    // DejaVuSans-Bold.ttf, not DejaVuSansMono.ttf.
    const QString stem = QString(family).remove(u' ');
    QStringList files;
    QDirIterator found(u"/usr/share/fonts"_s, {u"*.ttf"_s, u"*.otf"_s}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (found.hasNext()) {
        const QFileInfo file = found.nextFileInfo();
        const QString name = file.completeBaseName();
        // The "-" after the stem keeps e.g. "LiberationSansNarrow-Regular" out of "Liberation
        // Sans".
        if (name == stem || name.startsWith(stem + u'-'))
            files << file.absoluteFilePath();
    }
    // Sorted so the answer does not depend on the order the directories are walked in.
    files.sort();
    return files;
}

QString PinnedFontConfig(const QStringList& families, const QString& folder) {
    const QString fonts = QDir(folder).filePath(u"fonts"_s);
    QDir().mkpath(fonts);
    for (const QString& family : families) {
        const QStringList files = FontFiles(family);
        // One family without files gives an empty answer, though links already made for earlier
        // families stay in the folder.
        if (files.isEmpty())
            return {};
        for (const QString& file : files) {
            QFile::link(file, QDir(fonts).filePath(QFileInfo(file).fileName()));
            RecordNeed(u"font"_s, file);
        }
    }
    const QString config = QDir(folder).filePath(u"fonts.conf"_s);
    QFile out(config);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    // %1 is the links folder, %2 the cache and %3 the first family. The strong prepend makes it
    // answer whatever family a pattern asks for.
    out.write(
        uR"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>%1</dir>
  <cachedir>%2</cachedir>
  <match target="pattern">
    <edit name="family" mode="prepend" binding="strong"><string>%3</string></edit>
  </match>
</fontconfig>
)"_s.arg(fonts, QDir(folder).filePath(u"cache"_s), families.first())
            .toUtf8());
    return config;
}

}  // namespace test
