#pragma once

#include <QString>
#include <QStringView>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace fw::db {

// A statement of the embedded engine compiled once and run many times, its values bound by
// position. Loops that send thousands of statements of one shape use it instead of writing each
// value into a text that the engine would parse again. Failures raise fw::EngineError with the
// engine's text, as the statement's text would; running out of memory raises std::bad_alloc.
class BoundStatement {
public:
    // Raises when the text does not compile or holds more than one statement.
    BoundStatement(sqlite3* handle, const QString& sql);
    ~BoundStatement();
    BoundStatement(const BoundStatement&) = delete;
    BoundStatement& operator=(const BoundStatement&) = delete;

    int parameterCount() const;
    // Positions count from 1. The text must stay valid until the statement has run; an empty
    // text is bound as an empty text, never as NULL.
    void bindText(int position, QStringView text);
    // Runs a statement that answers no rows.
    void execute();
    // Runs a query and answers the first column of its first row as text: empty when there is
    // no row or the value is NULL.
    QString firstText();

private:
    [[noreturn]] void raise() const;
    void step(bool wantRow);

    sqlite3* m_handle;
    sqlite3_stmt* m_statement = nullptr;
};

}  // namespace fw::db
