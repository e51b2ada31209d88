/*
 * Checks a path and, once it passes, offers it downstream as the output's only proposed type. load
 * stats the path, refuses anything but a regular file, and opens it read-only to prove it can be
 * read; only then is the name kept. outputTypes offers a Stream/AVI type only while a name is
 * kept. The filter takes no input: acceptInputType refuses every type, and receive reports an
 * error naming the pin.
 */
#include "media/stock/filesource.h"

#include "base/fileio/filenames.h"

#include <QCoreApplication>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileSourceFilter::FileSourceFilter()
    : Filter(QStringLiteral("File Source (Async.)")), output_(addOutputPin(QStringLiteral("Output")))
{
}

FileLoadResult FileSourceFilter::load(const QString &path)
{
    // Cleared first, so every failed check below leaves no file name and the output proposing
    // nothing.
    fileName_.clear();
    // Asked by the name's own bytes, and without waiting on a named pipe.
    struct stat info {};
    if (::stat(encodeFileName(path).constData(), &info) != 0)
        return {false, errno == ENOENT ? QCoreApplication::translate("FileSource", "The file %1 does not exist.").arg(path)
                                       : QCoreApplication::translate("FileSource",
                                                                     "The file %1 cannot be read: %2").arg(path, openFailureText(errno))};
    if (!S_ISREG(info.st_mode))
        return {false, QCoreApplication::translate("FileSource", "%1 is not a file.").arg(path)};
    // Opened only to prove read access and closed at once; O_NONBLOCK keeps the open from waiting.
    const int fd = ::open(encodeFileName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {false, QCoreApplication::translate("FileSource",
                                                   "The file %1 cannot be read: %2").arg(path, openFailureText(errno))};
    ::close(fd);
    fileName_ = path;
    return {true, {}};
}

bool FileSourceFilter::acceptInputType(const InputPin &, const MediaType &) const
{
    return false;
}

std::vector<MediaType> FileSourceFilter::outputTypes(const OutputPin &) const
{
    // No type until a load succeeds, so nothing can connect to an unloaded source.
    if (fileName_.isEmpty())
        return {};
    MediaType type;
    type.majorType = MajorType::Stream;
    type.subtype = kSubtypeAvi;
    type.formatType = FormatType::None;
    return {type};
}

StreamResult FileSourceFilter::receive(InputPin &pin, MediaSample &)
{
    return StreamResult::error(QCoreApplication::translate("FileSource",
                                                           "%1 takes no samples on %2").arg(friendlyName(), pin.name()));
}
