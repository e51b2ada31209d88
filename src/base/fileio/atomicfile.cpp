#include "base/fileio/atomicfile.h"

#include "base/fileio/filenames.h"
#include "base/fileio/temporaryname.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kNameAttempts = 64;
constexpr char kNameChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";

// The sentences of a failure, translated when one happens: %1 the destination, %2 why.
constexpr const char *kCannotCreate = QT_TRANSLATE_NOOP("AtomicFile", "Cannot create \"%1\": %2");
constexpr const char *kCannotWrite = QT_TRANSLATE_NOOP("AtomicFile", "Cannot write \"%1\": %2");
constexpr const char *kCannotPatch = QT_TRANSLATE_NOOP("AtomicFile", "Cannot patch \"%1\": %2");
constexpr const char *kCannotReplace = QT_TRANSLATE_NOOP("AtomicFile", "Cannot replace \"%1\": %2");

QString randomTag()
{
    QString tag;
    for (int i = 0; i < 6; ++i)
        tag.append(QLatin1Char(kNameChars[QRandomGenerator::global()->bounded(int(sizeof kNameChars - 1))]));
    return tag;
}

// pattern: one of the sentences above.
QString sentence(const char *pattern, const QString &destination, int error)
{
    return QCoreApplication::translate("AtomicFile", pattern).arg(destination, openFailureText(error));
}

// The answers of a file system that cannot hold a file without a name.
bool refusesUnnamedFiles(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// A file without a name in the folder, which only /proc/self/fd can name again; -1
// with errno set when it cannot be made.
int openUnnamed(const QString &folder)
{
    if (::access("/proc/self/fd", X_OK) != 0) {
        errno = EOPNOTSUPP;
        return -1;
    }
    // 0666 lets the umask decide the permissions, as for any new file.
    return ::open(encodeFileName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
}

// A new file under a temporary name beside destination; -1 with errno set.
int openNamed(const QString &destination, QString *path)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        *path = temporaryNameFor(destination, ::getpid(), randomTag());
        const int fd = ::open(encodeFileName(*path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

std::unique_ptr<AtomicFile> AtomicFile::create(const QString &destination, QString *error)
{
    const QFileInfo info(destination);
    if (info.isDir()) {
        *error = QCoreApplication::translate("AtomicFile", "Cannot create \"%1\": a folder of that name is in the way.")
                     .arg(destination);
        return nullptr;
    }
    if (encodeFileName(info.fileName()).size() > kMaxFileNameBytes) {
        *error = sentence(kCannotCreate, destination, ENAMETOOLONG);
        return nullptr;
    }
    const QString folder = info.absolutePath();
    removeStaleTemporaries(folder);
    std::unique_ptr<AtomicFile> file;
    if (const int fd = openUnnamed(folder); fd >= 0) {
        file.reset(new AtomicFile(fd, destination, QStringLiteral("/proc/self/fd/%1").arg(fd), true));
    } else if (refusesUnnamedFiles(errno)) {
        QString path;
        if (const int named = openNamed(destination, &path); named >= 0)
            file.reset(new AtomicFile(named, destination, path, false));
    }
    if (!file) {
        *error = sentence(kCannotCreate, destination, errno);
        return nullptr;
    }
    file->replacing_ = pathExists(destination);
    return file;
}

AtomicFile::AtomicFile(int fd, QString destination, QString temporaryPath, bool unnamed)
    : fd_(fd), destination_(std::move(destination)), temporaryPath_(std::move(temporaryPath)), unnamed_(unnamed)
{
    buffer_.reserve(kBufferSize);
}

AtomicFile::~AtomicFile()
{
    discard();
}

bool AtomicFile::fail(const char *pattern)
{
    const int error = errno;
    if (error_.isEmpty())
        error_ = sentence(pattern, destination_, error);
    return false;
}

int AtomicFile::writeAll(int fd, uint64_t position, std::span<const uint8_t> bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(position + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n == 0 ? ENOSPC : errno;
        done += static_cast<size_t>(n);
    }
    return 0;
}

bool AtomicFile::writeAt(uint64_t position, std::span<const uint8_t> bytes)
{
    if (!waitForBlock())
        return false;
    if (const int error = writeAll(fd_, position, bytes)) {
        errno = error;
        return fail(kCannotWrite);
    }
    return true;
}

bool AtomicFile::waitForBlock()
{
    if (!blockPosted_)
        return true;
    writer_.finish();
    blockPosted_ = false;
    if (block_.error != 0) {
        errno = block_.error;
        return fail(kCannotWrite);
    }
    return true;
}

bool AtomicFile::flush()
{
    if (buffer_.empty())
        return true;
    if (!waitForBlock())
        return false;
    if (!writer_.running()) {
        const int fd = fd_;
        const bool replacing = replacing_;
        writer_.start([fd, replacing](BlockWrite &block) {
            block.error = writeAll(fd, block.position, block.bytes);
            // The disk starts on the block at once, so that the sync of Commit finds little left to do.
            if (block.error == 0 && replacing)
                ::sync_file_range(fd, static_cast<off_t>(block.position), static_cast<off_t>(block.bytes.size()),
                                  SYNC_FILE_RANGE_WRITE);
        });
    }
    std::swap(block_.bytes, buffer_);
    block_.position = flushed_;
    block_.error = 0;
    writer_.post(block_);
    blockPosted_ = true;
    flushed_ += block_.bytes.size();
    buffer_.clear();
    buffer_.reserve(kBufferSize);
    return true;
}

bool AtomicFile::append(std::span<const uint8_t> bytes)
{
    if (done_ || failed())
        return false;
    if (buffer_.size() + bytes.size() > kBufferSize && !flush())
        return false;
    if (bytes.size() >= kBufferSize) {
        if (!writeAt(flushed_, bytes))
            return false;
        flushed_ += bytes.size();
        return true;
    }
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    return true;
}

bool AtomicFile::appendZeros(size_t count)
{
    static constexpr uint8_t kZeros[4096] = {};
    while (count > 0) {
        const size_t n = std::min(count, sizeof kZeros);
        if (!append(std::span(kZeros, n)))
            return false;
        count -= n;
    }
    return true;
}

bool AtomicFile::patch(uint64_t position, std::span<const uint8_t> bytes)
{
    if (done_ || failed())
        return false;
    if (position > this->position() || this->position() - position < bytes.size()) {
        errno = EINVAL;
        return fail(kCannotPatch);
    }
    const size_t onDisk = position < flushed_ ? static_cast<size_t>(std::min<uint64_t>(flushed_ - position, bytes.size())) : 0;
    if (onDisk > 0 && !writeAt(position, bytes.first(onDisk)))
        return false;
    const std::span<const uint8_t> buffered = bytes.subspan(onDisk);
    if (!buffered.empty())
        std::memcpy(buffer_.data() + (position + onDisk - flushed_), buffered.data(), buffered.size());
    return true;
}

bool AtomicFile::commit()
{
    if (done_ || failed())
        return false;
    if (!flush() || !waitForBlock())
        return false;
    writer_.stop();
    // An existing file is replaced only by one whose bytes are on the disk, so that a
    // crash leaves the one or the other whole. A new name risks nothing of the user's:
    // its bytes reach the disk in the kernel's time, as with any program's output.
    if ((replacing_ || pathExists(destination_)) && ::fdatasync(fd_) != 0)
        return fail(kCannotWrite);
    if (unnamed_ && !linkUnnamed())
        return false;
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        return fail(kCannotWrite);
    if (!unnamed_
        && ::rename(encodeFileName(temporaryPath_).constData(), encodeFileName(destination_).constData()) != 0)
        return fail(kCannotReplace);
    done_ = true;
    return true;
}

bool AtomicFile::linkUnnamed()
{
    const QByteArray self = encodeFileName(temporaryPath_);
    const QByteArray target = encodeFileName(destination_);
    if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    if (errno != EEXIST)
        return fail(kCannotCreate);
    // A name cannot be linked over an existing file: the new file gets a name of its
    // own, which then replaces the old one in one step. A kill between the two leaves
    // a name that a later run removes.
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QByteArray named = encodeFileName(temporaryNameFor(destination_, ::getpid(), randomTag()));
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, named.constData(), AT_SYMLINK_FOLLOW) != 0) {
            if (errno == EEXIST)
                continue;
            return fail(kCannotReplace);
        }
        if (::rename(named.constData(), target.constData()) == 0)
            return true;
        const int error = errno;
        ::unlink(named.constData());
        errno = error;
        return fail(kCannotReplace);
    }
    errno = EEXIST;
    return fail(kCannotReplace);
}

QString AtomicFile::commitIncomplete()
{
    if (done_ || failed())
        return {};
    if (!flush() || !waitForBlock())
        return {};
    writer_.stop();
    const QByteArray self = encodeFileName(temporaryPath_);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QString name = attempt == 0 ? destination_ : incompleteName(destination_, attempt);
        const QByteArray target = encodeFileName(name);
        // Both refuse a name that is taken, which then stays as it was.
        const int placed = unnamed_ ? ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW)
                                    : ::renameat2(AT_FDCWD, self.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE);
        const int error = placed != 0 ? errno : 0;
        if (error == EEXIST)
            continue;
        destination_ = name;
        if (error != 0) {
            errno = error;
            fail(kCannotCreate);
            return {};
        }
        ::close(fd_);
        fd_ = -1;
        done_ = true;
        return name;
    }
    errno = EEXIST;
    fail(kCannotCreate);
    return {};
}

void AtomicFile::discard()
{
    if (done_)
        return;
    done_ = true;
    // The write on its way must not land in a descriptor reused elsewhere.
    writer_.stop();
    blockPosted_ = false;
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    // A file without a name went with its descriptor.
    if (!unnamed_)
        ::unlink(encodeFileName(temporaryPath_).constData());
}

std::optional<QString> writeFileAtomically(const QString &destination, const QByteArray &bytes)
{
    QString error;
    const std::unique_ptr<AtomicFile> file = AtomicFile::create(destination, &error);
    if (!file)
        return error;
    const auto *data = reinterpret_cast<const uint8_t *>(bytes.constData());
    if (!file->append(std::span(data, static_cast<size_t>(bytes.size()))) || !file->commit())
        return file->error();
    return std::nullopt;
}

QString incompleteName(const QString &destination, int attempt)
{
    const qsizetype slash = destination.lastIndexOf(u'/');
    qsizetype dot = destination.lastIndexOf(u'.');
    if (dot <= slash + 1)
        dot = destination.size();
    const QString mark = attempt <= 1 ? QStringLiteral(" (incomplete)") : QStringLiteral(" (incomplete %1)").arg(attempt);
    return destination.left(dot) + mark + destination.mid(dot);
}

QString keptIncompleteMessage(const QString &keptAs, const QString &destination)
{
    return QCoreApplication::translate("AtomicFile",
                                       "Stopped before its end: what was written is kept as \"%1\", and \"%2\" is "
                                       "left as it was.")
        .arg(keptAs, destination);
}
