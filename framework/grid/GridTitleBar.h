#pragma once

#include <QHeaderView>

namespace fw::grid {

class TOrderDBGrid;

// The grid's title row: captions over the title colour (the hot-title colour under the mouse),
// cut with "..." when too wide, and the sort indicator of each column.
class GridTitleBar final : public QHeaderView {
    Q_OBJECT

public:
    explicit GridTitleBar(TOrderDBGrid& grid);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    TOrderDBGrid& m_grid;
};

}  // namespace fw::grid
