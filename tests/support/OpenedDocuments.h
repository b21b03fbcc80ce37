#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace test {

// Receives what a test's code asks the desktop to open, in place of the desktop's
// applications: QDesktopServices::setUrlHandler("file", &opened, "open").
class OpenedDocuments : public QObject {
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls.append(url); }
};

}  // namespace test
