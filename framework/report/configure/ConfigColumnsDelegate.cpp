/*
 * Gives the cells of ConfigColumnsModel their editors and paints its group column. A cell that
 * offers choices gets a combo box that commits and closes as soon as the user picks an entry.
 * Other cells get Qt's default editor, capped at the model's title length when it is a line edit.
 * A title the model refuses is reported through titleRequired. initStyleOption paints group cells
 * by whether the row may group rather than by selection.
 */
#include "framework/report/configure/ConfigColumnsDelegate.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

#include "framework/report/configure/ConfigColumnsModel.h"

namespace fw::report {

QWidget* ConfigColumnsDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const {
    // No choices means a free-text cell.
    const QStringList choices = index.data(ConfigColumnsModel::ChoicesRole).toStringList();
    if (choices.isEmpty()) {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setMaxLength(ConfigColumnsModel::MaxTitleLength);
        return editor;
    }
    auto* list = new QComboBox(parent);
    list->addItems(choices);
    // A choice made is a choice kept, as in a pick list. Qt's editing hooks are const while
    // the signals that end an edit are not.
    auto* self = const_cast<ConfigColumnsDelegate*>(this);
    // activated fires only on a user's pick, so setEditorData's setCurrentIndex does not commit
    // anything.
    connect(list, &QComboBox::activated, self, [self, list] {
        emit self->commitData(list);
        emit self->closeEditor(list);
    });
    return list;
}

void ConfigColumnsDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        // findText gives -1 when the model's text is not among the choices, so nothing is
        // selected.
        list->setCurrentIndex(list->findText(index.data(Qt::EditRole).toString()));
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void ConfigColumnsDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                         const QModelIndex& index) const {
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        // With nothing selected, the model is left untouched.
        if (list->currentIndex() >= 0)
            model->setData(index, list->currentText());
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        // The model refuses a blank title such as "   ". The old title stays, and the signal lets
        // the dialog react.
        if (!model->setData(index, line->text()))
            emit const_cast<ConfigColumnsDelegate*>(this)->titleRequired(index);
        return;
    }
    // Any other editor is handled as Qt does by default.
    QStyledItemDelegate::setModelData(editor, model, index);
}

void ConfigColumnsDelegate::initStyleOption(QStyleOptionViewItem* option,
                                            const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // Every column except the group column keeps Qt's own styling.
    if (index.column() != ConfigColumnsModel::GroupColumn)
        return;
    // Only the column the rows are ordered by can break groups: its cell reads as a field, the
    // others as a face, whatever is selected.
    const auto* view = qobject_cast<const QAbstractItemView*>(option->widget);
    // The current row is taken from the view's current index, not from the selection.
    const bool current = view != nullptr && view->currentIndex().row() == index.row();
    const bool canGroup = index.data(ConfigColumnsModel::CanGroupRole).toBool();
    // Selection is cleared so the style paints only the brushes chosen here.
    option->state &= ~QStyle::State_Selected;
    const bool highlighted = canGroup && current;
    // A row that cannot group shows a button face. A row that can group shows the highlight when
    // it is current and the base colour otherwise.
    option->backgroundBrush = option->palette.brush(!canGroup     ? QPalette::Button
                                                    : highlighted ? QPalette::Highlight
                                                                  : QPalette::Base);
    // The text colour follows the highlight so it stays readable.
    option->palette.setBrush(
        QPalette::Text,
        option->palette.brush(highlighted ? QPalette::HighlightedText : QPalette::Text));
}

}  // namespace fw::report
