/*
 * Loads the library once with dlopen into a function-local static and resolves exports with dlsym.
 * A failure of either records a test failure instead of aborting, and the caller gets nullptr.
 * CallerBuffer fills Size plus Guard bytes with one fill byte, then writes the text in
 * Windows-1252 with a terminating NUL. guardIntact later checks that the bytes past Size still
 * hold that fill.
 */
#include "tests/installer/LoadedLibrary.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "framework/util/Windows1252.h"

namespace test {

LoadedLibrary& LoadedLibrary::instance() {
    static LoadedLibrary library;
    return library;
}

// RTLD_NOW resolves every symbol at load time, so an unresolved dependency fails here and not at
// the first call.
LoadedLibrary::LoadedLibrary() : m_handle(dlopen(PENDRAKO_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL)) {
    if (m_handle == nullptr)
        ADD_FAILURE() << "dlopen: " << dlerror();
}

void* LoadedLibrary::symbol(const char* name) const {
    void* found = m_handle ? dlsym(m_handle, name) : nullptr;
    if (found == nullptr)
        ADD_FAILURE() << "the library does not export " << name;
    return found;
}

CallerBuffer::CallerBuffer(const QString& text) : m_bytes(Size + Guard, '\x5A') {
    const QByteArray encoded = fw::util::Windows1252::encode(text);
    m_bytes.replace(0, encoded.size(), encoded);
    m_bytes[encoded.size()] = '\0';
}

QString CallerBuffer::text() const {
    // Decoding stops at the first NUL, wherever the export left it.
    return fw::util::Windows1252::decode(QByteArrayView(m_bytes.constData()));
}

bool CallerBuffer::guardIntact() const {
    return m_bytes.mid(Size) == QByteArray(Guard, '\x5A');
}

}  // namespace test
