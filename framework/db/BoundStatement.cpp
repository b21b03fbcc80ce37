#include "framework/db/BoundStatement.h"

#include <sqlite3.h>

#include <new>

#include "framework/db/EmbeddedEngineErrors.h"
#include "framework/util/Errors.h"

using namespace Qt::StringLiterals;

namespace fw::db {

BoundStatement::BoundStatement(sqlite3* handle, const QString& sql) : m_handle(handle) {
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    if (sqlite3_prepare_v3(m_handle, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT,
                           &m_statement, &tail) != SQLITE_OK)
        raise();
    if (!m_statement)
        throw DatabaseError(u"La sentencia está vacía."_s);
    if (tail && !QByteArrayView(tail, text.constData() + text.size() - tail).trimmed().isEmpty()) {
        sqlite3_finalize(m_statement);
        throw DatabaseError(u"No se pueden ejecutar varias sentencias a la vez."_s);
    }
}

BoundStatement::~BoundStatement() {
    sqlite3_finalize(m_statement);
}

int BoundStatement::parameterCount() const {
    return sqlite3_bind_parameter_count(m_statement);
}

void BoundStatement::raise() const {
    // Out of memory is the program's, wherever it runs out.
    if ((sqlite3_extended_errcode(m_handle) & 0xFF) == SQLITE_NOMEM)
        throw std::bad_alloc();
    throw EmbeddedEngineErrors::plainError(sqlite3_extended_errcode(m_handle),
                                           QString::fromUtf8(sqlite3_errmsg(m_handle)));
}

void BoundStatement::bindText(int position, QStringView text) {
    // A null pointer would bind NULL; the system's empty literals are empty texts.
    static const char16_t empty = 0;
    const void* data =
        text.isEmpty() ? static_cast<const void*>(&empty) : static_cast<const void*>(text.utf16());
    if (sqlite3_bind_text16(m_statement, position, data, int(text.size() * sizeof(char16_t)),
                            SQLITE_STATIC) != SQLITE_OK)
        raise();
}

void BoundStatement::step(bool wantRow) {
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_DONE || (wantRow && result == SQLITE_ROW))
        return;
    // The reset answers the error of the failed step, which the handle then reports.
    sqlite3_reset(m_statement);
    raise();
}

void BoundStatement::execute() {
    step(false);
    sqlite3_reset(m_statement);
}

QString BoundStatement::firstText() {
    step(true);
    QString text;
    if (sqlite3_data_count(m_statement) > 0) {
        const auto* value = static_cast<const char16_t*>(sqlite3_column_text16(m_statement, 0));
        if (value)
            text = QString::fromUtf16(value, sqlite3_column_bytes16(m_statement, 0) / 2);
    }
    // Reset at once, so that the statement keeps no table locked.
    sqlite3_reset(m_statement);
    return text;
}

}  // namespace fw::db
