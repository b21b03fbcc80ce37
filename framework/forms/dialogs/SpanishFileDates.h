#pragma once

#include <QIdentityProxyModel>

class QFileDialog;

namespace fw::forms {

// The file dialog's modification dates in the program's Spanish format: the file system model
// writes them in the system's locale, which may be any.
class SpanishFileDates final : public QIdentityProxyModel {
    Q_OBJECT

public:
    // The dialog becomes Qt's own (a native one takes no proxy) and shows its dates so.
    static void Attach(QFileDialog& dialog);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    using QIdentityProxyModel::QIdentityProxyModel;
};

}  // namespace fw::forms
