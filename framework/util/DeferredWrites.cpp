/*
 * A file-scope pointer marks the instance that Keep appends to; each constructor claims it, so a
 * newer instance replaces an older one. WriteAll releases it first, so Keep answers false during
 * and after the writing.
 */
#include "framework/util/DeferredWrites.h"

#include "framework/util/Errors.h"
#include "framework/util/Termination.h"
#include "framework/util/WholeFileWriter.h"

namespace fw::util {

namespace {

DeferredWrites* active = nullptr;

}  // namespace

DeferredWrites::DeferredWrites() {
    active = this;
}

// Clears the pointer only while it is still this instance, so destroying an older instance leaves
// a newer one active.
DeferredWrites::~DeferredWrites() {
    if (active == this)
        active = nullptr;
}

bool DeferredWrites::Keep(const QString& path, const QByteArray& content) {
    if (active == nullptr)
        return false;
    active->m_files.append({path, content});
    return true;
}

QStringList DeferredWrites::WriteAll() {
    if (active == this)
        active = nullptr;
    QStringList failures;
    while (!m_files.isEmpty()) {
        // Each file leaves the list before it is written, so an interruption leaves only unwritten
        // files behind.
        const auto [path, content] = m_files.takeFirst();
        Termination::Check();
        try {
            WholeFileWriter::write(path, content);
        } catch (const InterruptedError&) {
            throw;
        } catch (const Error& error) {
            failures << error.message();
        }
    }
    return failures;
}

}  // namespace fw::util
