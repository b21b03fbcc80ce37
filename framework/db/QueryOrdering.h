#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace fw::db {

// The order a list puts on its query: the statement it was given, the ORDER BY expression it
// applied last and its direction. A plain value, so that a grid only asks it for the next
// statement and reopens.
class QueryOrdering {
public:
    // The statement that restoring the order goes back to.
    void setBase(const QStringList& lines) { m_base = lines; }
    const QStringList& base() const { return m_base; }

    // The direction of an order by `expression`: the forced one, else the opposite of the
    // current direction when the expression is ordered already, else `firstAscending`.
    bool nextAscending(const QString& expression, std::optional<bool> forced,
                       bool firstAscending) const;
    // `lines` with their ORDER BY set to the expression in that direction.
    static QStringList ordered(QStringList lines, const QString& expression, bool ascending);

    // Records an order that the query was reopened with.
    void applied(const QString& expression, bool ascending);
    // Records that the query went back to its base statement.
    void restored();

    const QString& expression() const { return m_expression; }
    bool ascending() const { return m_ascending; }
    bool isApplied() const { return m_applied; }

private:
    QStringList m_base;
    QString m_expression;
    bool m_ascending = true;
    bool m_applied = false;
};

}  // namespace fw::db
