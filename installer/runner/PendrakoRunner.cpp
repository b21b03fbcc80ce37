// pendrako FUNCTION [ARG...]: calls one export of the installer library, loading it with dlopen
// as an installer does, and prints the answer, then the buffer for the functions that fill one.
// Arguments and the printed buffer are in the terminal's UTF-8; the library speaks
// Windows-1252, so both are converted at the door.
#include <dlfcn.h>
#include <iconv.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kBufferSize = 4096;  // PENDRAKO_BUFFER_SIZE of the library's header

// How an export is called from the command line.
enum class Shape {
    FiveIgnored,     // int f(int, int, int, int, int)
    Text,            // int f(const char*)
    Window,          // int f(int window), optional WINDOW (0)
    Ignored,         // int f(int)
    Buffer,          // int f(int, char* buffer), optional BUFFER-TEXT
    WindowAndText,   // int f(int window, const char*): TEXT [WINDOW]
    IgnoredAndText,  // int f(int, const char*)
    FolderFourth,    // int f(int, int, int, const char*, int)
    None,            // int f(void)
};

struct Export {
    const char* name;
    Shape shape;
    const char* arguments;
};

constexpr std::array<Export, 17> kExports = {{
    {"EliminarRegistroKorvella", Shape::FiveIgnored, ""},
    {"IsItLocked", Shape::Text, "PATH"},
    {"CheckInstalledKorvella", Shape::Ignored, ""},
    {"CheckUseKorvella", Shape::Window, "[WINDOW]"},
    {"CheckUseKorvellaAviso", Shape::Window, "[WINDOW]"},
    {"CheckUseOrvanta", Shape::Window, "[WINDOW]"},
    {"CheckUseBDE", Shape::Window, "[WINDOW]"},
    {"ReadInstallPath", Shape::Buffer, ""},
    {"ExistsFile", Shape::Buffer, "FILE"},
    {"ExistsIMS", Shape::Buffer, ""},
    {"ExistsNIELSEN", Shape::Buffer, ""},
    {"RegistraNET", Shape::WindowAndText, "FLAG [WINDOW]"},
    {"RenameFilesVista", Shape::Buffer, ""},
    {"RenameFilesVistaDac", Shape::FolderFourth, "INSTALL-FOLDER"},
    {"DeleteHklmUninstall", Shape::IgnoredAndText, "NAME"},
    {"EsServidor", Shape::None, ""},
    {"IsProcessRunning", Shape::Text, "EXECUTABLE"},
}};

std::string convert(const std::string& text, const char* to, const char* from) {
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1))
        return text;
    std::string input = text;
    std::vector<char> output(text.size() * 4 + 4);
    char* in = input.data();
    size_t inLeft = input.size();
    char* out = output.data();
    size_t outLeft = output.size();
    while (inLeft > 0) {
        if (iconv(converter, &in, &inLeft, &out, &outLeft) != size_t(-1))
            break;
        // A character the code page lacks becomes "?", as the library itself writes it.
        if (outLeft == 0)
            break;
        *out++ = '?';
        --outLeft;
        ++in;
        --inLeft;
    }
    iconv_close(converter);
    return std::string(output.data(), size_t(out - output.data()));
}

std::string toLibrary(const char* text) {
    return convert(text, "WINDOWS-1252//TRANSLIT", "UTF-8");
}

std::string fromLibrary(const char* text) {
    return convert(text, "UTF-8", "WINDOWS-1252");
}

void usage() {
    std::fprintf(stderr, "Uso: pendrako FUNCIÓN [ARGUMENTO...]\n\nFunciones:\n");
    for (const Export& entry : kExports)
        std::fprintf(stderr, "  %s %s\n", entry.name, entry.arguments);
}

// The library beside this program unless PENDRAKO_LIBRARY names another; then the loader's
// own search.
void* loadLibrary() {
    if (const char* named = std::getenv("PENDRAKO_LIBRARY"))
        return dlopen(named, RTLD_NOW | RTLD_LOCAL);
    std::array<char, 4096> self{};
    const ssize_t length = readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (length > 0) {
        std::string beside(self.data(), size_t(length));
        beside = beside.substr(0, beside.rfind('/') + 1) + "libpendrako.so";
        if (void* library = dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL))
            return library;
    }
    return dlopen("libpendrako.so", RTLD_NOW | RTLD_LOCAL);
}

int number(const char* text) {
    return text == nullptr ? 0 : static_cast<int>(std::strtol(text, nullptr, 0));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        usage();
        return 2;
    }
    const Export* chosen = nullptr;
    for (const Export& entry : kExports) {
        if (std::strcmp(entry.name, argv[1]) == 0)
            chosen = &entry;
    }
    const char* first = argc > 2 ? argv[2] : nullptr;
    const char* second = argc > 3 ? argv[3] : nullptr;
    const bool needsText =
        chosen != nullptr &&
        (chosen->shape == Shape::Text || chosen->shape == Shape::WindowAndText ||
         chosen->shape == Shape::IgnoredAndText || chosen->shape == Shape::FolderFourth);
    if (chosen == nullptr || (needsText && first == nullptr)) {
        usage();
        return 2;
    }
    void* library = loadLibrary();
    if (library == nullptr) {
        std::fprintf(stderr, "No se puede cargar la biblioteca: %s\n", dlerror());
        return 1;
    }
    void* symbol = dlsym(library, chosen->name);
    if (symbol == nullptr) {
        std::fprintf(stderr, "La biblioteca no exporta %s.\n", chosen->name);
        return 1;
    }

    const std::string text = first != nullptr ? toLibrary(first) : std::string();
    std::vector<char> buffer(kBufferSize, '\0');
    std::memcpy(buffer.data(), text.data(), std::min(text.size(), size_t(kBufferSize - 1)));
    int result = 0;
    switch (chosen->shape) {
        case Shape::FiveIgnored:
            result = reinterpret_cast<int (*)(int, int, int, int, int)>(symbol)(0, 0, 0, 0, 0);
            break;
        case Shape::Text:
            result = reinterpret_cast<int (*)(const char*)>(symbol)(text.c_str());
            break;
        case Shape::Window:
            result = reinterpret_cast<int (*)(int)>(symbol)(number(first));
            break;
        case Shape::Ignored:
            result = reinterpret_cast<int (*)(int)>(symbol)(0);
            break;
        case Shape::Buffer:
            result = reinterpret_cast<int (*)(int, char*)>(symbol)(0, buffer.data());
            break;
        case Shape::WindowAndText:
            result =
                reinterpret_cast<int (*)(int, const char*)>(symbol)(number(second), text.c_str());
            break;
        case Shape::IgnoredAndText:
            result = reinterpret_cast<int (*)(int, const char*)>(symbol)(0, text.c_str());
            break;
        case Shape::FolderFourth:
            result = reinterpret_cast<int (*)(int, int, int, const char*, int)>(symbol)(
                0, 0, 0, text.c_str(), 0);
            break;
        case Shape::None:
            result = reinterpret_cast<int (*)()>(symbol)();
            break;
    }
    std::printf("%d\n", result);
    if (chosen->shape == Shape::Buffer)
        std::printf("%s\n", fromLibrary(buffer.data()).c_str());
    std::fflush(stdout);
    // The library stays loaded until the process ends, right after: unloaded, the memory its
    // Qt still holds in globals would read as lost to the leak checker.
    return 0;
}
