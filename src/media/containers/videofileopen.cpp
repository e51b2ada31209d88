/*
 * Chooses the reader for a video file from its first 16 bytes. QuickTime and Matroska go to
 * LibavContainerReader; every other file, including one whose kind is not recognised, goes to
 * openContainer.
 */
#include "media/containers/videofileopen.h"

#include "formats/container/containeropen.h"
#include "formats/container/readonlyfile.h"
#include "media/containers/libavcontainerreader.h"

#include <unistd.h>

std::optional<ContainerKind> videoContainerOf(const QString &path)
{
    const ReadOnlyFile file = openReadOnlyFile(path);
    if (file.fd < 0)
        return std::nullopt;
    constexpr size_t kHeadBytes = 16;
    uint8_t head[kHeadBytes] = {};
    const ssize_t got = ::pread(file.fd, head, sizeof head, 0);
    ::close(file.fd);
    // A failed read passes no bytes and a short read passes only those read, so a tiny file is
    // judged on what it holds.
    return recogniseContainer(ByteSpan(head, got > 0 ? static_cast<size_t>(got) : 0));
}

namespace {

bool readByLibav(std::optional<ContainerKind> kind)
{
    return kind == ContainerKind::QuickTime || kind == ContainerKind::Matroska;
}

}  // namespace

bool holdsOtherVideoThanDv(const QString &path)
{
    const std::optional<ContainerKind> kind = videoContainerOf(path);
    // The file is opened in full to learn otherVideo, and the reader is dropped at once.
    return readByLibav(kind) && LibavContainerReader::open(path, *kind).otherVideo;
}

ContainerOpenResult openVideoFile(const QString &path)
{
    const std::optional<ContainerKind> kind = videoContainerOf(path);
    if (readByLibav(kind)) {
        LibavOpenResult opened = LibavContainerReader::open(path, *kind);
        // otherVideo is not passed on; only the reader or its error sentence is.
        return {std::move(opened.reader), opened.error};
    }
    return openContainer(path);
}
