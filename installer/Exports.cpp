// The library's exported functions. Each one answers its question on the caller's thread and
// keeps every error to itself: the user sees it in the library's message window and the
// installer gets the function's in-use or failure answer.
#include "installer/ExportBuffer.h"
#include "installer/ExportGuard.h"
#include "installer/FileLock.h"
#include "installer/InUseChecks.h"
#include "installer/IsDatabaseServer.h"
#include "installer/IsWow64.h"
#include "installer/NetRegistration.h"
#include "installer/ProcessRunning.h"
#include "installer/ProductInstallation.h"
#include "installer/RuntimePackages.h"
#include "installer/UninstallEntries.h"
#include "installer/pendrako.h"

using namespace Qt::StringLiterals;

namespace {

using pendrako::ExportBuffer;
using pendrako::Guarded;
using pendrako::ProductInstallation;

QString existence(bool exists) {
    return exists ? u"EXISTS"_s : u"NOT EXISTS"_s;
}

// Writes the module's file name, then the existence answer when ModuleExists gives one; with no
// answer, only the file name is written. It always answers 0.
int moduleExists(char* buffer, const pendrako::ProductModule& module) {
    ExportBuffer::Write(buffer, module.fileName);
    if (const std::optional<bool> exists = ProductInstallation::ModuleExists(module))
        ExportBuffer::Write(buffer, existence(*exists));
    return 0;
}

}  // namespace

extern "C" {

// The five arguments are ignored. The answer is 0 whether forgetting succeeds or fails, since
// Guarded's failure value is also 0.
PENDRAKO_API int EliminarRegistroKorvella(int, int, int, int, int) {
    return Guarded(0, 0, [] {
        ProductInstallation::Forget();
        return 0;
    });
}

// An error answers 1, the same as a locked file, so a check that could not be made reads as
// locked.
PENDRAKO_API int IsItLocked(const char* path) {
    return Guarded(1, 0,
                   [path] { return pendrako::IsFileLocked(ExportBuffer::Read(path)) ? 1 : 0; });
}

// The answer is inverted: 0 means installed, 1 means not installed, and an error also gives 1.
PENDRAKO_API int CheckInstalledKorvella(int) {
    return Guarded(1, 0, [] { return ProductInstallation::IsInstalled() ? 0 : 1; });
}

// The installer's window is passed as owner so the questions appear above it; an error answers 1,
// in use.
PENDRAKO_API int CheckUseKorvella(int window) {
    return Guarded(1, window, [] { return pendrako::InUseChecks::CheckUseKorvella(); });
}

// An error answers 0, the same answer the reminder itself always gives.
PENDRAKO_API int CheckUseKorvellaAviso(int window) {
    return Guarded(0, window, [] { return pendrako::InUseChecks::CheckUseKorvellaAviso(); });
}

PENDRAKO_API int CheckUseOrvanta(int window) {
    return Guarded(1, window, [] { return pendrako::InUseChecks::CheckUseOrvanta(); });
}

PENDRAKO_API int CheckUseBDE(int window) {
    return Guarded(1, window, [] { return pendrako::InUseChecks::CheckUseBDE(); });
}

// When no folder is recorded the buffer is left unwritten; the answer is always 0.
PENDRAKO_API int ReadInstallPath(int, char* buffer) {
    return Guarded(0, 0, [buffer] {
        if (const std::optional<QString> folder = ProductInstallation::ReadInstallPath())
            ExportBuffer::Write(buffer, *folder);
        return 0;
    });
}

// The buffer carries the file name in and the answer out; it is written only when
// ProgramFileExists knows whether the file exists.
PENDRAKO_API int ExistsFile(int, char* buffer) {
    return Guarded(0, 0, [buffer] {
        const std::optional<bool> exists =
            ProductInstallation::ProgramFileExists(ExportBuffer::Read(buffer));
        if (exists)
            ExportBuffer::Write(buffer, existence(*exists));
        return 0;
    });
}

PENDRAKO_API int ExistsIMS(int, char* buffer) {
    return Guarded(0, 0,
                   [buffer] { return moduleExists(buffer, ProductInstallation::kImsModule); });
}

PENDRAKO_API int ExistsNIELSEN(int, char* buffer) {
    return Guarded(0, 0,
                   [buffer] { return moduleExists(buffer, ProductInstallation::kNielsenModule); });
}

// A skipped registration and an error both answer 0, so the installer cannot tell them apart.
PENDRAKO_API int RegistraNET(int window, const char* flag) {
    return Guarded(0, window, [flag] {
        pendrako::NetRegistration::Run(ExportBuffer::Read(flag));
        return 0;
    });
}

// This function is not guarded itself: ReadInstallPath makes its own guarded call, and the folder
// it leaves in the buffer is then read back for the swap. Only a 32-bit process on a 64-bit kernel
// does anything.
PENDRAKO_API int RenameFilesVista(int argument, char* buffer) {
    if (!pendrako::IsWow64())
        return 0;
    // Every failure is left silent: the installation goes on with the standard package.
    try {
        // Must come before the swap, which reads this folder from the buffer; if no folder is
        // recorded, the buffer keeps whatever it held.
        ReadInstallPath(argument, buffer);
        pendrako::SwapRuntimePackage(ExportBuffer::Read(buffer));
    } catch (...) {
    }
    return 0;
}

// Answers 1 on every path, whether the swap was done or not.
PENDRAKO_API int RenameFilesVistaDac(int, int, int, const char* installFolder, int) {
    if (!pendrako::IsWow64())
        return 1;
    try {
        pendrako::SwapRuntimePackage(ExportBuffer::Read(installFolder));
    } catch (...) {
    }
    return 1;
}

PENDRAKO_API int DeleteHklmUninstall(int, const char* name) {
    return Guarded(0, 0, [name] {
        pendrako::UninstallEntries::Delete(ExportBuffer::Read(name));
        return 0;
    });
}

// 1 when this machine is the main alias's server; an error answers 0.
PENDRAKO_API int EsServidor(void) {
    return Guarded(0, 0, [] { return pendrako::IsDatabaseServer() ? 1 : 0; });
}

// An error answers 0, as if the process were not running.
PENDRAKO_API int IsProcessRunning(const char* name) {
    return Guarded(0, 0,
                   [name] { return pendrako::ProcessRunning(ExportBuffer::Read(name)) ? 1 : 0; });
}

}  // extern "C"
