#pragma once

#include <QHeaderView>

namespace fw::grid {

class TOrderDBGrid;

// The narrow column left of the cells that marks the current record.
class RowIndicator final : public QHeaderView {
    Q_OBJECT

public:
    static constexpr int kWidth = 12;

    explicit RowIndicator(TOrderDBGrid& grid);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sizeHint() const override;

private:
    TOrderDBGrid& m_grid;
};

}  // namespace fw::grid
