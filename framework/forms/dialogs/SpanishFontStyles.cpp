/*
 * Shows a QFontDialog's style names translated while the dialog keeps working with its own. A
 * delegate shows the style list's entries through SpanishFontStyleName. A read-only line edit
 * takes the grid cell of the dialog's style edit, which is hidden but stays in use. Each change of
 * the hidden edit's text is copied, translated, into the visible box.
 */
#include "framework/forms/dialogs/SpanishFontStyles.h"

#include <QFontDialog>
#include <QGridLayout>
#include <QLineEdit>
#include <QListView>
#include <QStyledItemDelegate>

#include "framework/util/SpanishQtTexts.h"

namespace fw::forms {

namespace {

class SpanishStyleDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant& value, const QLocale& locale) const override {
        return fw::util::SpanishFontStyleName(QStyledItemDelegate::displayText(value, locale));
    }
};

}  // namespace

SpanishFontStyles::SpanishFontStyles(QFontDialog& dialog) : QObject(&dialog) {
    // The dialog makes its family, style and size boxes and lists in this order, in one grid.
    const auto edits = dialog.findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    const auto lists = dialog.findChildren<QListView*>(QString(), Qt::FindDirectChildrenOnly);
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    // If the dialog's children do not match this layout, nothing is changed and the original names
    // stay on show.
    if (edits.size() < 2 || lists.size() < 2 || grid == nullptr || grid->indexOf(edits.at(1)) < 0)
        return;
    m_styleEdit = edits.at(1);
    QListView* styles = lists.at(1);
    styles->setItemDelegate(new SpanishStyleDelegate(styles));

    int row = 0;
    int column = 0;
    int rows = 0;
    int columns = 0;
    grid->getItemPosition(grid->indexOf(m_styleEdit), &row, &column, &rows, &columns);
    m_shown = new QLineEdit(&dialog);
    m_shown->setReadOnly(true);
    // Focus given to the read-only box passes on to the style list, where a style is chosen.
    m_shown->setFocusProxy(styles);
    grid->addWidget(m_shown, row, column, rows, columns);
    m_styleEdit->hide();
    connect(m_styleEdit, &QLineEdit::textChanged, this, &SpanishFontStyles::showSpanish);
    // Filled once now, since the hidden edit may already hold a style.
    showSpanish();
}

void SpanishFontStyles::showSpanish() {
    m_shown->setText(fw::util::SpanishFontStyleName(m_styleEdit->text()));
}

}  // namespace fw::forms
