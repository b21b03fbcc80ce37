#pragma once

#include <QStyledItemDelegate>

namespace fw::grid {

class TOrderDBGrid;

// Paints the grid's data cells: the owner's cell hook first, then the colours of the current
// record and the focused cell, then the text, cut with "..." when it does not fit.
class GridCellPainter final : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit GridCellPainter(TOrderDBGrid& grid);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    TOrderDBGrid& m_grid;
};

}  // namespace fw::grid
