/*
 * Emulates the desktop shell's open call: the path is resolved against the folder, executables are
 * started detached with their parameters, and other files go to QDesktopServices. Every failure is
 * shown as a warning before its code is returned, keeping the convention that codes of 32 or less
 * are errors.
 */
#include "framework/forms/platform/ShellHelpers.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include "framework/forms/messages/MessageHelpers.h"
#include "framework/util/CarriageReturn.h"

using namespace Qt::StringLiterals;

namespace fw::forms {

namespace {

using fw::util::CR;

// Any code but FileNotFound is described as a missing association.
QString ErrorText(int code) {
    if (code == ShellAnswer::FileNotFound) {
        return u"No se encuentra el archivo especificado."_s;
    }
    return u"No hay ninguna aplicación asociada a este tipo de archivo."_s;
}

int OpenFile(const QFileInfo& info, const QString& folder, const QString& parameters) {
    if (!info.exists()) {
        return ShellAnswer::FileNotFound;
    }
    if (info.isFile() && info.isExecutable()) {
        const bool started =
            QProcess::startDetached(info.absoluteFilePath(), QProcess::splitCommand(parameters),
                                    folder.isEmpty() ? QDir::currentPath() : folder);
        return started ? ShellAnswer::Opened : ShellAnswer::NoAssociation;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()))
               ? ShellAnswer::Opened
               : ShellAnswer::NoAssociation;
}

}  // namespace

int ShellOpen(QWidget* /*owner*/, const QString& verb, const QString& file, int /*show*/,
              const QString& folder, const QString& parameters) {
    // When file is already absolute, QDir::filePath returns it unchanged, so the folder only
    // qualifies relative names.
    const QFileInfo info(folder.isEmpty() ? file : QDir(folder).filePath(file));
    const bool knownVerb = verb.isEmpty() || verb.compare(u"open"_s, Qt::CaseInsensitive) == 0;
    const int answer = knownVerb ? OpenFile(info, folder, parameters) : ShellAnswer::NoAssociation;
    // A missing file answers 2 and the warning reads "(2):No se encuentra…" followed by the path;
    // an unknown verb answers 31 without touching the file.
    if (answer <= 32) {
        ShowWarning(QString(), u"El sistema retornó el siguiente error: "_s + CR + CR +
                                   QLatin1Char('(') + QString::number(answer) + u"):"_s +
                                   ErrorText(answer) + CR + file);
    }
    return answer;
}

}  // namespace fw::forms
