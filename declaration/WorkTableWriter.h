#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <functional>
#include <memory>

namespace fw::db {
class BoundStatement;
}

namespace quorvial {

// Writes the products of one list file into the session's work table and finds their pharmacy
// descriptions. Where the engine compiles statements for bound values (the embedded one), the
// insert and the lookup are compiled once per file and every line only binds its values: the
// same rows as the texts would give, in the same transaction. Elsewhere each line sends the
// lookup and insert texts as they are specified.
class WorkTableWriter {
public:
    // Values in kProductColumns order.
    using Values = std::array<QStringView, 15>;

    explicit WorkTableWriter(QString table);
    ~WorkTableWriter();
    WorkTableWriter(const WorkTableWriter&) = delete;
    WorkTableWriter& operator=(const WorkTableWriter&) = delete;

    // The article's description, or an empty text when the code is not an article's.
    QString description(QStringView nationalCode);
    void insert(const Values& values, const QString& matchKorvella);

private:
    // The compiled statement in that slot, compiled on first use so that a file without data
    // lines touches no table; nullptr where the engine takes texts.
    // The text is made only when the statement is compiled.
    fw::db::BoundStatement* bound(std::unique_ptr<fw::db::BoundStatement>& slot,
                                  const std::function<QString()>& text);

    QString m_table;
    bool m_bindsValues = true;
    std::unique_ptr<fw::db::BoundStatement> m_lookup;
    std::unique_ptr<fw::db::BoundStatement> m_insert;
};

}  // namespace quorvial
