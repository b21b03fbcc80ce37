/*
 * Checks the two shipped schema scripts, one for SQLite and one for SQL Server, against each other
 * and against the objects the program needs. The files are read from the schema folder and parsed
 * with SchemaScript.
 */
#include <gtest/gtest.h>

#include <set>

#include "tests/demo/DemoRun.h"
#include "tests/demo/PharmacyObjects.h"
#include "tests/demo/SchemaScript.h"

using namespace Qt::StringLiterals;

namespace test {
namespace {

SchemaScript embeddedScript() {
    return SchemaScript(schemaScript(u"pharmacy.sqlite.sql"_s));
}
SchemaScript serverScript() {
    return SchemaScript(schemaScript(u"pharmacy.mssql.sql"_s));
}

TEST(SchemaScripts, NameTheSameTablesColumnsAndIndexes) {
    const SchemaScript embedded = embeddedScript();
    const SchemaScript server = serverScript();
    ASSERT_FALSE(embedded.tables().empty());

    // The union of both scripts' table names, so a table missing from either side fails instead of
    // being skipped.
    std::set<QString> names;
    for (const auto& [name, columns] : embedded.tables())
        names.insert(name);
    for (const auto& [name, columns] : server.tables())
        names.insert(name);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(embedded.tables().contains(name));
        ASSERT_TRUE(server.tables().contains(name));
        // Columns are compared joined in order, so a reordered column fails too.
        EXPECT_EQ(embedded.tables().at(name).join(u',').toStdString(),
                  server.tables().at(name).join(u',').toStdString());
    }

    // Indexes are paired by position, so both scripts must create them in the same order.
    ASSERT_EQ(embedded.indexes().size(), server.indexes().size());
    for (size_t i = 0; i < embedded.indexes().size(); ++i) {
        SCOPED_TRACE(embedded.indexes()[i].name.toStdString());
        EXPECT_TRUE(embedded.indexes()[i] == server.indexes()[i]);
    }
}

TEST(SchemaScripts, HoldWhatTheProgramReliesOn) {
    const SchemaScript script = embeddedScript();
    for (const RequiredTable& required : kRequiredTables) {
        SCOPED_TRACE(required.table);
        const QString table = QString::fromLatin1(required.table);
        ASSERT_TRUE(script.tables().contains(table));
        for (const char* column : required.columns)
            EXPECT_TRUE(script.tables().at(table).contains(QString::fromLatin1(column))) << column;
    }
    // An index counts when it is on the required table and its first column is the required one.
    for (const RequiredIndex& required : kRequiredIndexes) {
        const bool found = std::any_of(
            script.indexes().begin(), script.indexes().end(), [&](const IndexDefinition& index) {
                return index.table == QLatin1String(required.table) &&
                       index.columns.value(0) == QLatin1String(required.column);
            });
        EXPECT_TRUE(found) << required.table << "." << required.column;
    }
}

}  // namespace
}  // namespace test
