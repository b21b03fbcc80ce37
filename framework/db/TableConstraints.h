#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace fw::db {

// The named constraints of one table of the embedded engine, read from its CREATE TABLE text:
// the engine keeps their names there and nowhere else.
class TableConstraints {
public:
    enum class Kind { PrimaryKey, Unique, ForeignKey };
    struct Constraint {
        QString name;
        Kind kind = Kind::PrimaryKey;
        QStringList columns;
        QString parentTable;  // foreign keys only
    };

    TableConstraints(const QString& table, const QString& createText);

    // The constraint over exactly these columns (letter case aside); for a foreign key also
    // pointing at that parent. A constraint without a name gets the one the pharmacy's scripts
    // give: "PK_" and the table, "FK_", the table and the parent, in capitals.
    QString nameOf(Kind kind, const QStringList& columns, const QString& parentTable = {}) const;

    const QList<Constraint>& constraints() const { return m_constraints; }

private:
    QString m_table;
    QList<Constraint> m_constraints;
};

}  // namespace fw::db
