#pragma once

#include <QByteArray>
#include <QString>

namespace test {

// The installer library as an installer loads it: dlopen, then each export by name.
class LoadedLibrary {
public:
    static LoadedLibrary& instance();

    // The export of that name, cast to its C signature; the test fails when it is missing.
    template <typename Function>
    Function* get(const char* name) const {
        return reinterpret_cast<Function*>(symbol(name));
    }

private:
    LoadedLibrary();
    void* symbol(const char* name) const;
    void* m_handle;
};

// A caller's buffer of the library's size, holding `text` in Windows-1252, with guard bytes
// behind it that nothing may touch.
class CallerBuffer {
public:
    static constexpr int Size = 4096;
    static constexpr int Guard = 64;

    explicit CallerBuffer(const QString& text = QString());
    char* data() { return m_bytes.data(); }
    QString text() const;
    bool guardIntact() const;

private:
    QByteArray m_bytes;
};

}  // namespace test
