/*
 * Writes list-file products into a work table in one of two ways, chosen on first use. bound()
 * compiles a statement once and keeps it in its slot, after which description() and insert() only
 * bind values. When compiling gives nullptr, m_bindsValues turns false for good, and both methods
 * build and send a full SQL text on every call.
 */
#include "declaration/WorkTableWriter.h"

#include "declaration/DeclarationStatements.h"
#include "framework/db/BoundStatement.h"
#include "framework/db/SqlHelpers.h"

namespace quorvial {

using namespace fw::db;

WorkTableWriter::WorkTableWriter(QString table) : m_table(std::move(table)) {}

WorkTableWriter::~WorkTableWriter() = default;

BoundStatement* WorkTableWriter::bound(std::unique_ptr<BoundStatement>& slot,
                                       const std::function<QString()>& text) {
    // After one compile gives nullptr no slot is compiled again, so the lookup and the insert both
    // go by texts for the rest of this writer's life.
    if (!slot && m_bindsValues) {
        slot = PrepareMainStatement(text());
        m_bindsValues = slot != nullptr;
    }
    return slot.get();
}

QString WorkTableWriter::description(QStringView nationalCode) {
    if (BoundStatement* lookup = bound(m_lookup, [] {
            return DeclarationStatements(MainDialect()).boundArticleDescription();
        })) {
        lookup->bindText(1, nationalCode);
        return lookup->firstText();
    }
    const DeclarationStatements sql(MainDialect());
    const auto query = OpenSQLText(sql.articleDescription(nationalCode.toString()));
    return query->dataset().isEmpty() ? QString() : query->dataset().value(0).toString();
}

void WorkTableWriter::insert(const Values& values, const QString& matchKorvella) {
    if (BoundStatement* insert = bound(m_insert, [this] {
            return DeclarationStatements(MainDialect()).boundInsertProduct(m_table);
        })) {
        for (size_t i = 0; i < values.size(); ++i)
            insert->bindText(int(i + 1), values[i]);
        // The match key follows the fifteen values, as parameter 16.
        insert->bindText(int(values.size() + 1), matchKorvella);
        insert->execute();
        return;
    }
    // The values are views, so each is copied into an owned text before the statement text is
    // built from them.
    std::array<QString, 15> texts;
    for (size_t i = 0; i < values.size(); ++i)
        texts[i] = values[i].toString();
    ExecSQLText(DeclarationStatements(MainDialect()).insertProduct(m_table, texts, matchKorvella));
}

}  // namespace quorvial
