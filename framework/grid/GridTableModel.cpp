/*
 * Exposes a grid content's columns and records to a Qt view. Rows come from the content's record
 * count and columns from its column list; cell and title text, font and alignment come from each
 * column. The grid calls reset, columnsMoved or columnChanged after it changes the content, so the
 * view fetches it again. Once the content is gone and the QPointer is cleared, every count is zero
 * and every lookup returns an empty value.
 */
#include "framework/grid/GridTableModel.h"

#include "framework/grid/GridContent.h"

namespace fw::grid {

GridTableModel::GridTableModel(const GridContent& content, QObject* parent)
    : QAbstractTableModel(parent), m_content(&content) {}

void GridTableModel::reset() {
    beginResetModel();
    endResetModel();
}

// The signals span the lower to the higher position, since every column between them shifted. For
// example, a move from 5 to 2 refreshes sections 2 through 5.
void GridTableModel::columnsMoved(int from, int to) {
    emit headerDataChanged(Qt::Horizontal, std::min(from, to), std::max(from, to));
    // With no records, index(rowCount() - 1, …) would be invalid, so dataChanged is only sent when
    // there are rows.
    if (rowCount() > 0)
        emit dataChanged(index(0, std::min(from, to)), index(rowCount() - 1, std::max(from, to)));
}

void GridTableModel::columnChanged(int column) {
    emit headerDataChanged(Qt::Horizontal, column, column);
    if (rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

int GridTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_content ? 0 : int(m_content->recordCount());
}

int GridTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_content ? 0 : int(m_content->columns().size());
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
    // The column is also checked against the current column list, so a stale index yields an empty
    // value instead of reaching past the columns.
    if (!index.isValid() || !m_content || index.column() >= m_content->columns().size())
        return {};
    const TGridColumn& column = m_content->column(index.column());
    switch (role) {
        case Qt::DisplayRole:
            return m_content->cellText(index.row(), index.column());
        case Qt::FontRole:
            return column.font;
        case Qt::TextAlignmentRole:
            // Only the horizontal alignment comes from the column; vertical centring is always
            // added.
            return QVariant::fromValue(column.alignment | Qt::AlignVCenter);
        default:
            return {};
    }
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal sections have titles. Negative or excess sections yield an empty value, like
    // a missing content.
    if (orientation == Qt::Vertical || !m_content || section < 0 ||
        section >= m_content->columns().size())
        return {};
    const TGridColumn& column = m_content->column(section);
    switch (role) {
        case Qt::DisplayRole:
            return column.caption;
        case Qt::FontRole:
            return column.titleFont;
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(column.titleAlignment | Qt::AlignVCenter);
        default:
            return {};
    }
}

}  // namespace fw::grid
