#include "media/stock/filesource.h"

#include "base/fileio/filenames.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileSourceFilter::FileSourceFilter()
    : Filter(QStringLiteral("File Source (Async.)")), output_(AddOutputPin(QStringLiteral("Output")))
{
}

FileLoadResult FileSourceFilter::Load(const QString &path)
{
    fileName_.clear();
    // Asked by the name's own bytes, and without waiting on a named pipe.
    struct stat info {};
    if (::stat(EncodeFileName(path).constData(), &info) != 0)
        return {false, errno == ENOENT ? QStringLiteral("The file %1 does not exist.").arg(path)
                                       : QStringLiteral("The file %1 cannot be read: %2").arg(path, qt_error_string(errno))};
    if (!S_ISREG(info.st_mode))
        return {false, QStringLiteral("%1 is not a file.").arg(path)};
    const int fd = ::open(EncodeFileName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {false, QStringLiteral("The file %1 cannot be read: %2").arg(path, qt_error_string(errno))};
    ::close(fd);
    fileName_ = path;
    return {true, {}};
}

bool FileSourceFilter::AcceptInputType(const InputPin &, const MediaType &) const
{
    return false;
}

std::vector<MediaType> FileSourceFilter::OutputTypes(const OutputPin &) const
{
    if (fileName_.isEmpty())
        return {};
    MediaType type;
    type.majorType = MajorType::Stream;
    type.subtype = kSubtypeAvi;
    type.formatType = FormatType::None;
    return {type};
}

StreamResult FileSourceFilter::Receive(InputPin &pin, MediaSample &)
{
    return StreamResult::Error(QStringLiteral("%1 takes no samples on %2").arg(FriendlyName(), pin.Name()));
}
