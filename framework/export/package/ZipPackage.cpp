/*
 * Builds a zip archive in memory with libzip and hands back its bytes. Parts collected by add are
 * stored in order. compose adds them to an archive opened on an empty in-memory buffer source.
 * zip_close then compresses them into that buffer, and readSource copies the result out. Every
 * failure ends in fail, which throws Error naming the target path and libzip's message. The fail
 * helpers differ only in where that message is read from: an error struct, the archive or a
 * source.
 */
#include "framework/export/package/ZipPackage.h"

#include <zip.h>

#include <memory>

#include "framework/util/Errors.h"

using namespace Qt::StringLiterals;

namespace fw::office {

namespace {

// Releases our reference to the target buffer on every way out of compose, including a throw.
struct SourceDeleter {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using Source = std::unique_ptr<zip_source_t, SourceDeleter>;

[[noreturn]] void fail(const QString& path, const QString& reason) {
    throw Error(u"No se puede escribir el fichero \"%1\": %2."_s.arg(path, reason));
}

// Used where libzip reports into a zip_error_t rather than through an archive. The message is
// copied before zip_error_fini releases the struct.
[[noreturn]] void failArchive(const QString& path, zip_error_t* error) {
    const QString reason = QString::fromLocal8Bit(zip_error_strerror(error));
    zip_error_fini(error);
    fail(path, u"el documento no se ha podido empaquetar (%1)"_s.arg(reason));
}

// The archive's own error, read before the archive is discarded.
[[noreturn]] void failAndDiscard(const QString& path, zip_t* archive) {
    const QString reason = QString::fromLocal8Bit(zip_strerror(archive));
    zip_discard(archive);
    fail(path, u"el documento no se ha podido empaquetar (%1)"_s.arg(reason));
}

// Copies the source's error into a fresh zip_error_t, so it is reported through failArchive the
// same way.
[[noreturn]] void failSource(const QString& path, zip_source_t* source) {
    zip_error_t error;
    zip_error_init(&error);
    zip_error_set(&error, zip_error_code_zip(zip_source_error(source)),
                  zip_error_code_system(zip_source_error(source)));
    failArchive(path, &error);
}

// Reads back the archive libzip wrote into the in-memory source.
QByteArray readSource(zip_source_t* source, const QString& path) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The whole archive is read in one call, so its size must be known first; a stat without
    // ZIP_STAT_SIZE counts as failure.
    if (zip_source_stat(source, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0)
        failSource(path, source);
    if (zip_source_open(source) != 0)
        failSource(path, source);
    // Left uninitialised because the read below overwrites every byte, and a short read throws.
    QByteArray archive(qsizetype(stat.size), Qt::Uninitialized);
    const zip_int64_t read = zip_source_read(source, archive.data(), stat.size);
    zip_source_close(source);
    if (read < 0 || zip_uint64_t(read) != stat.size)
        failSource(path, source);
    return archive;
}

}  // namespace

void ZipPackage::add(const QString& name, const QByteArray& content) {
    m_parts.append({name, content});
}

QByteArray ZipPackage::compose(const QString& path) const {
    zip_error_t error;
    zip_error_init(&error);
    // An empty buffer source with no initial data; ZIP_TRUNCATE below starts a new archive in it.
    Source target(zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!target)
        failArchive(path, &error);
    zip_t* archive = zip_open_from_source(target.get(), ZIP_TRUNCATE, &error);
    if (archive == nullptr)
        failArchive(path, &error);
    // The archive takes a reference of its own; ours keeps the buffer after zip_close.
    zip_source_keep(target.get());

    for (const Part& part : m_parts) {
        // The parts' bytes live in m_parts until zip_close has compressed them.
        zip_source_t* content = zip_source_buffer(archive, part.content.constData(),
                                                  zip_uint64_t(part.content.size()), 0);
        // zip_file_add takes over the part's source only when it succeeds, so on failure it is
        // freed here before the archive is discarded.
        if (content == nullptr ||
            zip_file_add(archive, part.name.toUtf8().constData(), content, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(content);
            failAndDiscard(path, archive);
        }
    }
    // zip_close writes the compressed archive into the target buffer. When it fails, the archive
    // stays open and failAndDiscard releases it.
    if (zip_close(archive) != 0)
        failAndDiscard(path, archive);
    // The buffer survives zip_close only because of the extra reference taken by zip_source_keep.
    return readSource(target.get(), path);
}

}  // namespace fw::office
