#pragma once

#include <QString>
#include <array>
#include <memory>

#include "framework/grid/TWhere.h"

namespace fw::grid {

// The criteria of a grid's columns: a "from" and a "to" criterion per column position, for the
// first kMaxColumns columns, composed into one condition for the query's WHERE clause.
class FilterCriteria {
public:
    static constexpr int kMaxColumns = 100;

    struct Slots {
        TWhere* from = nullptr;
        TWhere* to = nullptr;
        explicit operator bool() const { return from && to; }
    };

    // Empties both criteria of the column when it has them, else creates them on the
    // expression. Null slots for a column beyond the held ones.
    Slots prepare(int column, const QString& fieldExpression);
    Slots at(int column) const;
    void clearColumn(int column);
    // Empties the conditions of every column; the criteria stay.
    void clearConditions();
    // Releases every criterion.
    void ResetAcotaciones();
    // The criteria travel with a moved column.
    void move(int from, int to);

    // "( " + the columns' parts joined by " AND " + " )", or empty when no column has "from"
    // conditions. A part is "(" or " NOT (", "( from )", " AND ( to )" when there are "to"
    // conditions, and ")".
    QString Compose() const;

private:
    struct Pair {
        std::unique_ptr<TWhere> from;
        std::unique_ptr<TWhere> to;
    };
    std::array<Pair, kMaxColumns> m_pairs;
};

}  // namespace fw::grid
