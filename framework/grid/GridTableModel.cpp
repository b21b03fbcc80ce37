#include "framework/grid/GridTableModel.h"

#include <QDateTime>

#include "framework/db/Dataset.h"

namespace fw::grid {

GridTableModel::GridTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void GridTableModel::setDataset(const fw::db::Dataset* dataset) {
    m_dataset = dataset;
    reset();
}

void GridTableModel::reset() {
    beginResetModel();
    mapFields();
    endResetModel();
}

void GridTableModel::columnsMoved(int from, int to) {
    m_columns.move(from, to);
    m_fieldIndexes.move(from, to);
    emit headerDataChanged(Qt::Horizontal, std::min(from, to), std::max(from, to));
    if (rowCount() > 0)
        emit dataChanged(index(0, std::min(from, to)), index(rowCount() - 1, std::max(from, to)));
}

void GridTableModel::columnChanged(int column) {
    m_fieldIndexes[column] = m_dataset ? m_dataset->fieldIndex(m_columns[column].fieldName) : -1;
    emit headerDataChanged(Qt::Horizontal, column, column);
    if (rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

void GridTableModel::mapFields() {
    m_fieldIndexes.clear();
    for (const TGridColumn& column : m_columns)
        m_fieldIndexes.append(m_dataset ? m_dataset->fieldIndex(column.fieldName) : -1);
}

int GridTableModel::fieldIndex(int column) const {
    return column >= 0 && column < m_fieldIndexes.size() ? m_fieldIndexes[column] : -1;
}

const fw::db::Field* GridTableModel::field(int column) const {
    // Long work paints its windows while it runs, so a closed or reshaped dataset may be asked
    // before the grid hears of it.
    const int index = fieldIndex(column);
    if (index < 0 || !m_dataset || index >= m_dataset->fieldCount())
        return nullptr;
    return &m_dataset->fields()[index];
}

QString GridTableModel::cellText(qsizetype row, int column) const {
    const fw::db::Field* shown = field(column);
    if (!shown || row < 0 || row >= m_dataset->recordCount())
        return {};
    const QVariant value = m_dataset->valueAt(row, fieldIndex(column));
    if (shown->isDateTime() && shown->type.id() != QMetaType::QTime && !value.isNull()) {
        static const QDateTime firstDay(QDate(1900, 1, 1), QTime(0, 0));
        if (value.toDateTime() <= firstDay)
            return {};
    }
    return shown->displayText(value);
}

int GridTableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !m_dataset)
        return 0;
    return int(m_dataset->recordCount());
}

int GridTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const TGridColumn& column = m_columns[index.column()];
    switch (role) {
        case Qt::DisplayRole:
            return cellText(index.row(), index.column());
        case Qt::FontRole:
            return column.font;
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(column.alignment | Qt::AlignVCenter);
        default:
            return {};
    }
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical || section < 0 || section >= m_columns.size())
        return {};
    const TGridColumn& column = m_columns[section];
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
