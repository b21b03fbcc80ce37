#pragma once

#include <QString>

namespace pendrako {

// A caller's text buffer: single-byte Windows-1252, NUL-terminated, of a size the caller does
// not tell. Reading stops at the NUL or at the bound, writing never goes beyond the bound
// (terminating NUL included): the library's promise to its callers.
class ExportBuffer {
public:
    static constexpr int Bound = 4096;

    // A null pointer reads as empty.
    static QString Read(const char* buffer);
    // A longer text is cut at the bound; nothing is written through a null pointer.
    static void Write(char* buffer, const QString& text);
};

}  // namespace pendrako
