#pragma once

#include <QString>
#include <optional>

namespace pendrako {

// A module of the product checked for by file name, with the folder it may also be installed to.
struct ProductModule {
    QString fileName;
    QString ownFolder;
};

// The product's installation as the machine settings record it.
class ProductInstallation {
public:
    static const QString kProductKey;
    static const QString kVersionKey;
    static const QString kDefaultFolder;
    static const ProductModule kImsModule;
    static const ProductModule kNielsenModule;

    // A folder with "/" appended unless it is empty or ends in one already.
    static QString WithTrailingSlash(const QString& folder);
    // The program folder below an install folder.
    static QString ProgramFolder(const QString& installFolder);

    // True when the version key is recorded.
    static bool IsInstalled();
    // Deletes the product key with its sub-keys from the machine and the user settings.
    static void Forget();
    // The recorded install folder ending in "/", the default one when none is recorded; the
    // answer is written back, which creates the key on first use. Nothing when the key cannot
    // be opened for writing.
    static std::optional<QString> ReadInstallPath();
    // Whether the file is in the program folder; nothing when the product key is missing.
    static std::optional<bool> ProgramFileExists(const QString& fileName);
    // Whether the module is in the program folder or in its own; nothing when the product key
    // is missing.
    static std::optional<bool> ModuleExists(const ProductModule& module);
    // The install folder as recorded, without adding anything; nothing when the product key is
    // missing.
    static std::optional<QString> RecordedInstallFolder();
};

}  // namespace pendrako
