// A new file written beside its destination and put under the destination's name
// only on Commit, so that an existing file stays whole until the new one is
// complete. Where the file system allows, the file being written has no name at all
// (O_TMPFILE), so that a process killed while writing leaves nothing behind; where
// it does not (FAT, exFAT, FUSE), it is named after the destination and the
// writing process (base/fileio/temporaryname.h), and a later run removes it once that
// process is gone. Appends go through a large buffer; bytes already appended can be
// patched in place (sizes written as placeholders first).
//
// The object owns its descriptor and its temporary file, which it removes unless
// committed. One thread at a time; each full buffer is written by a thread of the
// object's own while the caller fills the next, and a failure of that write is
// reported by the next call. A write refused for the file-size limit fails with
// EFBIG only where SIGXFSZ is ignored, as the program does at its start.
#pragma once

#include "base/jobworker.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class AtomicFile {
public:
    static constexpr size_t kBufferSize = 4 * 1024 * 1024;

    // Creates the temporary file in the destination's folder, first removing the
    // temporaries there that dead writers left; empty with *error set (a sentence
    // naming the destination) when that fails, when the destination is a folder or
    // when its name is too long for the file system.
    static std::unique_ptr<AtomicFile> create(const QString &destination, QString *error);
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    bool append(std::span<const uint8_t> bytes);
    bool appendZeros(size_t count);
    // Overwrites bytes already appended, at position.
    bool patch(uint64_t position, std::span<const uint8_t> bytes);
    uint64_t position() const { return flushed_ + buffer_.size(); }

    // Flushes and renames the file over the destination; an existing destination is
    // replaced only once the new bytes are on the disk.
    bool commit();
    // Keeps what was written though it is incomplete (a run stopped or failed halfway),
    // never over an existing file: under the destination's name when nothing has it,
    // else under a free name that says so (incompleteName). The name it was kept under;
    // empty when that failed (error()).
    QString commitIncomplete();
    // Removes the temporary file; the destination is left as it was.
    void discard();

    bool failed() const { return !error_.isEmpty(); }
    const QString &error() const { return error_; }
    // A path by which other code may open the file being written, until Commit or
    // Discard: "/proc/self/fd/N" for a file without a name.
    const QString &temporaryPath() const { return temporaryPath_; }
    // The file has no name of its own until Commit.
    bool unnamed() const { return unnamed_; }
    const QString &destination() const { return destination_; }

private:
    AtomicFile(int fd, QString destination, QString temporaryPath, bool unnamed);
    // A full buffer on its way to the disk.
    struct BlockWrite {
        std::vector<uint8_t> bytes;
        uint64_t position = 0;
        int error = 0;  // errno of a failed write
    };

    bool flush();
    // Waits for the block on its way; false when writing it failed.
    bool waitForBlock();
    bool writeAt(uint64_t position, std::span<const uint8_t> bytes);
    static int writeAll(int fd, uint64_t position, std::span<const uint8_t> bytes);
    // pattern: a QT_TRANSLATE_NOOP sentence with %1 for the destination and %2 for errno's reason.
    bool fail(const char *pattern);
    // Gives the unnamed file the destination's name, replacing what is there.
    bool linkUnnamed();

    int fd_ = -1;
    QString destination_;
    QString temporaryPath_;
    std::vector<uint8_t> buffer_;
    uint64_t flushed_ = 0;  // bytes on disk or on their way; the buffer holds what follows
    BlockWrite block_;
    bool blockPosted_ = false;
    JobWorker<BlockWrite> writer_;
    QString error_;
    bool done_ = false;
    bool replacing_ = false;  // the destination existed when the file was created
    bool unnamed_ = false;
};

// Writes the bytes to destination through an AtomicFile; the reason when it could
// not, the destination then being as it was.
// "NAME (incomplete).EXT" beside destination "NAME.EXT"; from the second on,
// "NAME (incomplete 2).EXT" and so on.
QString incompleteName(const QString &destination, int attempt);
// What a run that stopped says of the incomplete file it kept under another name.
QString keptIncompleteMessage(const QString &keptAs, const QString &destination);

std::optional<QString> writeFileAtomically(const QString &destination, const QByteArray &bytes);
