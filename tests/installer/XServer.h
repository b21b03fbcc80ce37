#pragma once

#include <QProcess>
#include <QString>
#include <memory>

namespace test {

// A private X server (Xvfb) with a window manager and no compositing manager, for the tests
// that need real windows. Under CI the tools are installed, so a missing one fails the test
// instead of skipping it.
class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Empty when the server runs; else why it does not, for the test to skip or fail with.
    QString failure() const { return m_failure; }
    // ":N"
    QString display() const { return m_display; }

    // True under CI, where missing tools are a failure.
    static bool RequiredByCi();
    // A display number nobody serves.
    static QString UnusedDisplay();

private:
    bool start(int number);

    std::unique_ptr<QProcess> m_server;
    std::unique_ptr<QProcess> m_windowManager;
    QString m_display;
    QString m_failure;
};

}  // namespace test
