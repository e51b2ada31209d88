/*
 * Opens a path read-only and accepts only a regular file, returning its descriptor and size or a
 * translated reason; readFileAt then reads that descriptor at absolute positions with pread, which
 * leaves the descriptor's offset unmoved.
 */
#include "formats/container/readonlyfile.h"

#include "base/fileio/filenames.h"

#include <QCoreApplication>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ReadOnlyFile openReadOnlyFile(const QString &path)
{
    const QByteArray native = encodeFileName(path);
    // Without O_NONBLOCK the opening of a named pipe waits for a writer, for ever.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {-1, 0, QCoreApplication::translate("ReadOnlyFile", "The file cannot be opened: %1").arg(openFailureText(errno))};
    struct stat info {};
    // If fstat fails, info stays zeroed, which is neither FIFO nor folder, so the device sentence
    // is given.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return {-1, 0,
                S_ISFIFO(info.st_mode)  ? QCoreApplication::translate("ReadOnlyFile", "It is a named pipe, not a file.")
                : S_ISDIR(info.st_mode) ? QCoreApplication::translate("ReadOnlyFile", "It is a folder, not a file.")
                                        : QCoreApplication::translate("ReadOnlyFile", "It is a device, not a file.")};
    }
    return {fd, static_cast<uint64_t>(info.st_size), {}};
}

size_t readFileAt(int fd, uint64_t position, MutableByteSpan out, int *error)
{
    size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = ::pread(fd, out.data() + done, out.size() - done, static_cast<off_t>(position + done));
        // An interrupted read retries at the same position; any other failure records errno and
        // stops, and 0 means the file's end.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && error)
            *error = errno;
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    return done;
}
