/*
 * Keeps the title in a function-local static; while it is empty, each read falls back to
 * QCoreApplication's application name.
 */
#include "framework/util/ApplicationTitle.h"

#include <QCoreApplication>

namespace fw::util {

namespace {

QString& Title() {
    static QString title;
    return title;
}

}  // namespace

void SetApplicationTitle(const QString& title) {
    Title() = title;
}

QString ApplicationTitle() {
    return Title().isEmpty() ? QCoreApplication::applicationName() : Title();
}

}  // namespace fw::util
