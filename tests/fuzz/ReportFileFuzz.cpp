#include <sys/mman.h>
#include <unistd.h>

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <memory>

#include "framework/report/ReportFile.h"
#include "framework/report/ReportPages.h"
#include "framework/util/Errors.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace Qt::StringLiterals;
using fw::report::ReportFile;
using fw::report::ReportPages;

namespace {

// Texts need the font database of a GUI application; no display is needed.
void startApplication() {
    static int argc = 1;
    static char name[] = "fuzz_report_file";
    static char* argv[] = {name, nullptr};
    static const std::unique_ptr<QGuiApplication> application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }();
}

// The file the reader opens, rewritten for every input, in memory.
QString scratchFile(const QByteArray& bytes) {
    static const int fd = memfd_create("informe.QR", 0);
    fuzz::require(fd >= 0 && ftruncate(fd, 0) == 0 &&
                      pwrite(fd, bytes.constData(), size_t(bytes.size()), 0) == bytes.size(),
                  "the scratch file is written");
    return u"/proc/self/fd/%1"_s.arg(fd);
}

std::unique_ptr<ReportPages> load(const QByteArray& bytes) {
    const QString path = scratchFile(bytes);
    try {
        return ReportFile::load(path);
    } catch (const fw::Error& error) {
        fuzz::require(error.message().startsWith(u"El fichero \""_s + path + u'"'),
                      "a refused file is named in a message of its own");
        return nullptr;
    }
}

quint32 crc32(QByteArrayView bytes) {
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? 0xedb88320u ^ (crc >> 1) : crc >> 1;
    }
    return crc ^ 0xffffffffu;
}

void appendBigEndian(QByteArray& out, quint64 value, int size) {
    for (int i = size - 1; i >= 0; --i)
        out.append(char(quint8(value >> (8 * i))));
}

// `content` as the content of a file of the present version, its checksums right: anyone can
// write one, so the content's reader is fuzzed past them.
QByteArray inEnvelope(const QByteArray& content) {
    QByteArray fields;
    appendBigEndian(fields, 2, 4);
    appendBigEndian(fields, quint64(content.size()), 8);
    appendBigEndian(fields, crc32(content), 4);
    QByteArray file("QUORVIAL-INFORME");
    file += fields;
    appendBigEndian(file, crc32(fields), 4);
    return file + content;
}

// Every page painted small, at one scale both ways as the preview and the printer paint it.
void paintAll(const ReportPages& pages) {
    QImage image(120, 170, QImage::Format_ARGB32_Premultiplied);
    const double scale = std::min(image.width() / pages.pageSize().width(),
                                  image.height() / pages.pageSize().height());
    for (int page = 0; page < pages.pageCount(); ++page) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(scale, scale);
        pages.paintPage(painter, page);
    }
}

// A file read, painted, saved again and read back as itself.
void check(const QByteArray& file) {
    const std::unique_ptr<ReportPages> pages = load(file);
    if (!pages)
        return;
    paintAll(*pages);

    // What was read saves as a file that reads back as itself.
    const QByteArray saved = ReportFile::bytes(*pages);
    const std::unique_ptr<ReportPages> again = load(saved);
    fuzz::require(again != nullptr, "a saved report reads back");
    fuzz::require(again->pageCount() == pages->pageCount(), "the pages read back");
    fuzz::require(again->pageSize() == pages->pageSize(), "the paper reads back");
    fuzz::require(ReportFile::bytes(*again) == saved, "a report saved again is the same file");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    startApplication();
    const QByteArray input = fuzz::bytesOf(data, size).toByteArray();
    // The input as a whole file, and as the content of a file with a right envelope.
    check(input);
    check(inEnvelope(input.startsWith("QUORVIAL-INFORME") ? input.mid(36) : input));
    return 0;
}
