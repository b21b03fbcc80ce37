#pragma once

#include <QAbstractTableModel>
#include <QPointer>

namespace fw::grid {

class GridContent;

// A grid content's columns over its records, for the view; nothing once the content is gone.
class GridTableModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    GridTableModel(const GridContent& content, QObject* parent = nullptr);

    // Call after the columns or the dataset's fields changed.
    void reset();
    // The content moved a column.
    void columnsMoved(int from, int to);
    // The column at that position was replaced.
    void columnChanged(int column);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // The grid owns both; its content goes with its members, before the model (a child object)
    // is taken down with the widget.
    QPointer<const GridContent> m_content;
};

}  // namespace fw::grid
