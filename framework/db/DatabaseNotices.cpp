/*
 * Shows warnings through a presenter that the windowed layer may install, and otherwise writes
 * them as one line to standard error. WaitCursor shows the busy cursor for its own lifetime, but
 * only inside a GUI application.
 */
#include "framework/db/DatabaseNotices.h"

#include <QCursor>
#include <QGuiApplication>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace fw::db {

namespace {

WarningPresenter& presenter() {
    static WarningPresenter instance;
    return instance;
}

}  // namespace

void SetWarningPresenter(WarningPresenter newPresenter) {
    presenter() = std::move(newPresenter);
}

void PresentWarning(const QString& title, const QString& text) {
    if (presenter()) {
        presenter()(title, text);
        return;
    }
    QString line = title + u": "_s + text;
    // Each line break becomes one line feed: CR LF pairs are replaced first, then any lone CR, so
    // "a\r\nb" gives "a\nb" rather than two breaks.
    line.replace(u"\r\n"_s, u"\n"_s).replace(QChar(13), QChar(10));
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

WaitCursor::WaitCursor() {
    // Only a GUI application has a cursor, and m_shown keeps the destructor from restoring an
    // override it never set.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        m_shown = true;
    }
}

WaitCursor::~WaitCursor() {
    if (m_shown)
        QGuiApplication::restoreOverrideCursor();
}

}  // namespace fw::db
