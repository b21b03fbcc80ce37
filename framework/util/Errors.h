#pragma once

#include <QList>
#include <QString>
#include <stdexcept>

namespace fw {

// The framework's exception family: every error the system raises on purpose derives from it,
// and windows catch it to show its text.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// Ends the current operation without a message of its own; the message was shown already.
class AbortError : public Error {
public:
    explicit AbortError(const QString& message) : Error(message) {}
};

// A termination signal ended the operation; the program ends without a message of its own.
class InterruptedError : public AbortError {
public:
    using AbortError::AbortError;
};

// A text that cannot be read as the date, number or time it should hold.
class ConversionError : public Error {
public:
    using Error::Error;
};

// The settings store could not be read or written.
class RegistryError : public Error {
public:
    using Error::Error;
};

// An error of the database engine, carrying the engine's own text.
class DatabaseError : public Error {
public:
    using Error::Error;
};

// One diagnostic of the engine: its code, category and subcode, the server's native error
// number (0 when it has none) and the server's text.
struct EngineErrorEntry {
    int code = 0;
    int category = 0;
    int subcode = 0;
    int nativeError = 0;
    QString message;
};

// An error the database engine reported with its diagnostics: the first entry is the driver's
// own, the following ones carry the server's messages.
class EngineError : public DatabaseError {
public:
    EngineError(const QString& message, QList<EngineErrorEntry> entries)
        : DatabaseError(message), m_entries(std::move(entries)) {}
    const QList<EngineErrorEntry>& entries() const { return m_entries; }

private:
    QList<EngineErrorEntry> m_entries;
};

}  // namespace fw
