/*
 * Keeps one process-wide provider in a function-local static and calls it, on each request, only
 * while no QCoreApplication instance exists.
 */
#include "framework/util/ApplicationProvider.h"

#include <QCoreApplication>

namespace fw::util {

namespace {

ApplicationProvider& Provider() {
    static ApplicationProvider provider;
    return provider;
}

}  // namespace

void SetApplicationProvider(ApplicationProvider provider) {
    Provider() = std::move(provider);
}

QCoreApplication* RequireApplication() {
    if (QCoreApplication* running = QCoreApplication::instance())
        return running;
    return Provider() ? Provider()() : nullptr;
}

}  // namespace fw::util
