#pragma once

#include <QList>

namespace fw::grid {

// The arithmetic that widens a grid's columns to its client width. Widths are measured once
// and reused as the base of every adjustment until the measurement is reset; columns are never
// made narrower than measured.
class WidthAdjustment {
public:
    struct Column {
        int width = 0;  // 0: hidden
        bool fixed = false;
    };

    void measure(const QList<Column>& columns);
    void reset() { m_measured = false; }
    bool measured() const { return m_measured; }
    const QList<Column>& measuredColumns() const { return m_columns; }

    // The widths the columns get for that client width; the measured ones when nothing grows.
    QList<int> adjusted(int clientWidth) const;

private:
    QList<Column> m_columns;
    int m_total = 0;
    bool m_measured = false;
};

}  // namespace fw::grid
