#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace fw::office {

// A zip archive composed in memory, as office documents are packaged: parts are added by name
// and the archive comes out whole, ready to be written in one step.
class ZipPackage {
public:
    void add(const QString& name, const QByteArray& content);
    // The archive with every part added, compressed; raises fw::Error naming `path` (the file
    // it is meant for) when the archive cannot be composed.
    QByteArray compose(const QString& path) const;

private:
    struct Part {
        QString name;
        QByteArray content;
    };
    QList<Part> m_parts;
};

}  // namespace fw::office
