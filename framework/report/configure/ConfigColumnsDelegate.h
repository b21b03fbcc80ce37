#pragma once

#include <QStyledItemDelegate>

namespace fw::report {

// Edits the cells of the column list: a title of limited length, or a pick list of the texts
// the cell offers. Paints the group cell of each row by whether the column may break groups.
class ConfigColumnsDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

signals:
    // A title cell was left empty; the title it had is kept.
    void titleRequired(const QModelIndex& index);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

}  // namespace fw::report
