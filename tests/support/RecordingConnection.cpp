/*
 * A fake database connection. Every execute and select goes through check, which appends the text
 * to a log shared with the test and may throw. Transaction calls log markers in the same list, so
 * one list shows statements and transaction bounds in order. Selects consume scripted results
 * front to back.
 */
#include "tests/support/RecordingConnection.h"

#include "framework/db/DatabaseSession.h"
#include "framework/util/Errors.h"

using namespace Qt::StringLiterals;

namespace test {

RecordingConnection& RecordingConnection::Serve(const QString& alias,
                                                std::shared_ptr<QStringList> log) {
    auto connection = std::make_unique<RecordingConnection>(std::move(log));
    // The reference is taken before ownership moves to the session; it stays valid while the
    // session holds the connection.
    RecordingConnection& served = *connection;
    fw::db::DatabaseSession::instance().addDatabase(alias, std::move(connection));
    served.open();
    return served;
}

void RecordingConnection::check(const QString& sql) {
    *sent << sql;
    // The text is logged before the simulated error, so a failing statement still shows in the
    // log.
    if (failWhen && failWhen(sql))
        throw fw::DatabaseError(u"Error simulado del servidor"_s);
}

void RecordingConnection::execute(const QString& sql, const QVariantMap&) {
    check(sql);
}

fw::db::Dataset RecordingConnection::select(const QString& sql, const QVariantMap&) {
    check(sql);
    if (results.empty())
        return column(u"x"_s, {});
    fw::db::Dataset result = std::move(results.front());
    results.pop_front();
    return result;
}

void RecordingConnection::beginTransaction() {
    *sent << u"<begin>"_s;
    m_inTransaction = true;
}

void RecordingConnection::commit() {
    *sent << u"<commit>"_s;
    m_inTransaction = false;
}

void RecordingConnection::rollback() {
    *sent << u"<rollback>"_s;
    m_inTransaction = false;
}

fw::db::Dataset RecordingConnection::column(const QString& name, const QVariantList& values) {
    fw::db::Field field;
    field.name = name;
    // The field takes the first value's type, or QString with no values. column("n", {1, 2}) gives
    // an int field and two rows.
    field.type = values.isEmpty() ? QMetaType(QMetaType::QString) : values.first().metaType();
    std::vector<fw::db::Dataset::Row> rows;
    for (const QVariant& value : values)
        rows.push_back({value});
    return fw::db::Dataset({field}, std::move(rows));
}

}  // namespace test
