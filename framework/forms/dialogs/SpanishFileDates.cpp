/*
 * An identity proxy that rewrites only the display text of the file dialog's date column, as
 * day/month/year with 24-hour time, taken from the file system model. Every other role and column
 * passes through unchanged.
 */
#include "framework/forms/dialogs/SpanishFileDates.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace fw::forms {

namespace {

// The column of QFileSystemModel that holds the modification date.
constexpr int DateColumn = 3;

}  // namespace

void SpanishFileDates::Attach(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The proxy is parented to the dialog, which deletes it.
    dialog.setProxyModel(new SpanishFileDates(&dialog));
}

QVariant SpanishFileDates::data(const QModelIndex& index, int role) const {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    // When the source is not a QFileSystemModel, the proxy changes nothing.
    if (files == nullptr || role != Qt::DisplayRole || index.column() != DateColumn)
        return QIdentityProxyModel::data(index, role);
    return QLocale().toString(files->lastModified(mapToSource(index)), u"dd/MM/yyyy HH:mm"_s);
}

}  // namespace fw::forms
