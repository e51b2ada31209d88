/*
 * Builds the package as a zip archive in memory with libzip. add keeps each part's name, bytes and
 * compression choice in order. zip opens an archive over an empty memory source, adds the parts in
 * that order, closes the archive, and reads the finished bytes back from the source. writeTo calls
 * zip and passes the bytes to writeFileAtomically, so the destination is touched only once zipping
 * has succeeded.
 */
#include "scenes/office/zippackage.h"

#include "base/fileio/atomicfile.h"

#include <QCoreApplication>

#include <zip.h>

#include <memory>

namespace {

// Puts libzip's message for error into the translated failure text that zip returns on every
// failure.
QString zipFailure(zip_error_t *error)
{
    return QCoreApplication::translate("ZipPackage", "The document could not be packed: %1.")
        .arg(QString::fromUtf8(zip_error_strerror(error)));
}

// These deleters free the memory source, and discard an archive still held when zip returns early,
// so a failed zip leaves nothing open.
struct SourceFree {
    void operator()(zip_source_t *source) const { zip_source_free(source); }
};
struct ArchiveDiscard {
    void operator()(zip_t *archive) const { zip_discard(archive); }
};

}  // namespace

void ZipPackage::add(const QString &name, QByteArray bytes, bool stored)
{
    parts_.push_back({name, std::move(bytes), stored});
}

std::optional<QString> ZipPackage::zip(QByteArray &zipped) const
{
    zip_error_t error;
    zip_error_init(&error);
    // An empty, growable buffer source; ZIP_TRUNCATE below starts a new archive in it.
    const std::unique_ptr<zip_source_t, SourceFree> memory(zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!memory)
        return zipFailure(&error);
    std::unique_ptr<zip_t, ArchiveDiscard> archive(zip_open_from_source(memory.get(), ZIP_TRUNCATE, &error));
    if (!archive)
        return zipFailure(&error);
    // The archive lets go of the source when it closes; the zipped bytes are read from it afterwards.
    zip_source_keep(memory.get());

    for (const Part &part : parts_) {
        // The parts' bytes outlive the archive, so libzip reads them where they are.
        zip_source_t *source = zip_source_buffer(archive.get(), part.bytes.constData(),
                                                 static_cast<zip_uint64_t>(part.bytes.size()), 0);
        if (!source)
            return zipFailure(zip_get_error(archive.get()));
        // Once zip_file_add succeeds, the archive owns source; only when adding fails must it be
        // freed here.
        const zip_int64_t index = zip_file_add(archive.get(), part.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            return zipFailure(zip_get_error(archive.get()));
        }
        if (zip_set_file_compression(archive.get(), static_cast<zip_uint64_t>(index),
                                     part.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0) != 0)
            return zipFailure(zip_get_error(archive.get()));
    }
    if (zip_close(archive.get()) != 0)
        return zipFailure(zip_get_error(archive.get()));
    // zip_close has already freed the archive, so the deleter must not discard it a second time.
    archive.release();

    if (zip_source_open(memory.get()) != 0)
        return zipFailure(zip_source_error(memory.get()));
    zip_stat_t stat;
    zip_stat_init(&stat);
    zip_int64_t read = -1;
    // The size comes from the source's stat, and the read must deliver all of it. A refused stat,
    // a failed read and a short read all count as one failure.
    if (zip_source_stat(memory.get(), &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)) {
        zipped.resize(static_cast<qsizetype>(stat.size));
        read = zip_source_read(memory.get(), zipped.data(), stat.size);
    }
    const bool whole = read >= 0 && static_cast<zip_uint64_t>(read) == stat.size;
    zip_source_close(memory.get());
    if (!whole)
        return zipFailure(zip_source_error(memory.get()));
    return std::nullopt;
}

std::optional<QString> ZipPackage::writeTo(const QString &destination) const
{
    QByteArray zipped;
    if (std::optional<QString> failure = zip(zipped))
        return failure;
    return writeFileAtomically(destination, zipped);
}
