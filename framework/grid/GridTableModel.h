#pragma once

#include <QAbstractTableModel>
#include <QList>

#include "framework/grid/TGridColumn.h"

namespace fw::db {
class Dataset;
struct Field;
}  // namespace fw::db

namespace fw::grid {

// The grid's columns over the records of a dataset, for the view.
class GridTableModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit GridTableModel(QObject* parent = nullptr);

    // The dataset is not owned; null shows no records.
    void setDataset(const fw::db::Dataset* dataset);
    const fw::db::Dataset* dataset() const { return m_dataset; }

    QList<TGridColumn>& columns() { return m_columns; }
    const QList<TGridColumn>& columns() const { return m_columns; }
    // Call after the columns or the dataset's fields changed.
    void reset();
    void columnsMoved(int from, int to);
    // The column at that position was replaced.
    void columnChanged(int column);

    // The field a column shows, or null when the dataset has none of that name.
    const fw::db::Field* field(int column) const;
    int fieldIndex(int column) const;
    // The text a cell shows: the field's display text, empty for dates not after 1 January
    // 1900 and for a column without field.
    QString cellText(qsizetype row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void mapFields();

    const fw::db::Dataset* m_dataset = nullptr;
    QList<TGridColumn> m_columns;
    QList<int> m_fieldIndexes;
};

}  // namespace fw::grid
