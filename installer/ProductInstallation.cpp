/*
 * Reads and edits the product's records in the machine and user settings through the framework's
 * Registry, and checks for files below the recorded install folder. ReadInstallPath writes back
 * the folder it answers. The file checks go through RecordedInstallFolder and answer nothing when
 * the product key is missing. ProgramFolder builds on WithTrailingSlash, so a recorded folder with
 * or without a final "/" gives the same program folder.
 */
#include "installer/ProductInstallation.h"

#include <QFileInfo>

#include "framework/settings/Registry.h"

using namespace Qt::StringLiterals;
using fw::util::Registry;
using fw::util::RootKey;

namespace pendrako {

namespace {

const QString kInstallPathValue = u"InstallPath"_s;

bool fileExists(const QString& path) {
    return QFileInfo(path).isFile();
}

}  // namespace

const QString ProductInstallation::kProductKey = u"\\Software\\Delmaro\\Korvella"_s;
const QString ProductInstallation::kVersionKey = u"\\Software\\Delmaro\\Korvella\\1.0"_s;
const QString ProductInstallation::kDefaultFolder = u"/opt/Korvella"_s;
const ProductModule ProductInstallation::kImsModule = {
    u"Tarvik.dll"_s,
    u"/opt/Delmaro/Korvella - Módulo de Comunicaciones I.M.S. Ibérica (V6.01)/Bin/"_s};
const ProductModule ProductInstallation::kNielsenModule = {
    u"Moskaro.dll"_s,
    u"/opt/Delmaro/Korvella - Módulo de Comunicaciones A.C.Nielsen ( V6.01)/Bin/"_s};

// Example: "/opt/X" becomes "/opt/X/" and "/opt/X/" is kept. An empty folder stays empty, so
// ProgramFolder("") gives the relative "Bin/".
QString ProductInstallation::WithTrailingSlash(const QString& folder) {
    if (folder.isEmpty() || folder.endsWith(u'/'))
        return folder;
    return folder + u'/';
}

QString ProductInstallation::ProgramFolder(const QString& installFolder) {
    return WithTrailingSlash(installFolder) + u"Bin/"_s;
}

bool ProductInstallation::IsInstalled() {
    return Registry(RootKey::LocalMachine).openKeyReadOnly(kVersionKey);
}

void ProductInstallation::Forget() {
    // A missing key is no error: there is nothing to forget.
    Registry(RootKey::LocalMachine).deleteKey(kProductKey);
    Registry(RootKey::CurrentUser).deleteKey(kProductKey);
}

std::optional<QString> ProductInstallation::ReadInstallPath() {
    Registry registry(RootKey::LocalMachine);
    // The writable open (true) is what lets the folder be written back below; a key that cannot be
    // opened this way gives nothing, and nothing is written.
    if (!registry.openKey(kProductKey, true))
        return std::nullopt;
    QString folder = registry.readString(kInstallPathValue);
    // A missing or empty value falls back to the default folder, which is normalised and stored
    // like a recorded one.
    if (folder.isEmpty())
        folder = kDefaultFolder;
    folder = WithTrailingSlash(folder);
    registry.writeString(kInstallPathValue, folder);
    return folder;
}

std::optional<QString> ProductInstallation::RecordedInstallFolder() {
    Registry registry(RootKey::LocalMachine);
    if (!registry.openKeyReadOnly(kProductKey))
        return std::nullopt;
    // Answered as stored, possibly empty or without a final "/"; ProgramFolder accepts either.
    return registry.readString(kInstallPathValue);
}

std::optional<bool> ProductInstallation::ProgramFileExists(const QString& fileName) {
    const std::optional<QString> folder = RecordedInstallFolder();
    if (!folder)
        return std::nullopt;
    return fileExists(ProgramFolder(*folder) + fileName);
}

std::optional<bool> ProductInstallation::ModuleExists(const ProductModule& module) {
    const std::optional<QString> folder = RecordedInstallFolder();
    if (!folder)
        return std::nullopt;
    // The program folder is checked first, and the module's own folder only when the file is not
    // there.
    return fileExists(ProgramFolder(*folder) + module.fileName) ||
           fileExists(module.ownFolder + module.fileName);
}

}  // namespace pendrako
