/*
 * Runs a Spanish-labelled QFileDialog for the preview's save and open requests. Saving accepts any
 * name, while opening accepts only an existing file. The selected filter's extension becomes the
 * default suffix and follows the user when another filter is picked. The answer is the first
 * selected file and the index of the filter in use.
 */
#include "framework/report/preview/PreviewFileDialog.h"

#include <QFileDialog>
#include <QRegularExpression>

#include "framework/forms/dialogs/SpanishFileDates.h"

using namespace Qt::StringLiterals;

namespace fw::report {

namespace {

// "Página WEB (*.html)" gives "html".
QString ExtensionOfFilter(const QString& filter) {
    // The extension is the text after "(*." up to the first ")", space or ";"; a filter without
    // that part gives an empty suffix.
    static const QRegularExpression pattern(u"\\(\\*\\.([^)\\s;]+)\\)"_s);
    return pattern.match(filter).captured(1);
}

}  // namespace

std::optional<FileChoice> ChooseFileWithDialog(QWidget* parent, const FileDialogRequest& request) {
    const bool saving = request.mode == FileDialogRequest::Mode::Save;
    QFileDialog dialog(parent, request.caption, request.folder);
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The preview asks before replacing a file, in its own words.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    fw::forms::SpanishFileDates::Attach(dialog);
    dialog.setLabelText(QFileDialog::LookIn, u"Buscar en:"_s);
    dialog.setLabelText(QFileDialog::FileName, u"Nombre:"_s);
    dialog.setLabelText(QFileDialog::FileType, u"Tipo:"_s);
    dialog.setLabelText(QFileDialog::Accept, saving ? u"Guardar"_s : u"Abrir"_s);
    dialog.setLabelText(QFileDialog::Reject, u"Cancelar"_s);
    dialog.setNameFilters(request.filters);
    // An out-of-range index keeps the dialog's own filter choice and sets no default suffix.
    if (request.selectedFilter >= 0 && request.selectedFilter < request.filters.size()) {
        const QString filter = request.filters.at(request.selectedFilter);
        dialog.selectNameFilter(filter);
        dialog.setDefaultSuffix(ExtensionOfFilter(filter));
    }
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog](const QString& filter) { dialog.setDefaultSuffix(ExtensionOfFilter(filter)); });
    if (!request.fileName.isEmpty()) {
        dialog.selectFile(request.fileName);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    // indexOf gives -1 when the selected filter is not among the request's filters.
    return FileChoice{dialog.selectedFiles().constFirst(),
                      static_cast<int>(request.filters.indexOf(dialog.selectedNameFilter()))};
}

}  // namespace fw::report
