#include "media/containers/videofileopen.h"

#include "formats/container/containeropen.h"
#include "formats/container/readonlyfile.h"
#include "media/containers/libavcontainerreader.h"

#include <unistd.h>

ContainerOpenResult openVideoFile(const QString &path)
{
    const ReadOnlyFile file = openReadOnlyFile(path);
    if (file.fd < 0)
        return {nullptr, file.error};
    // A QuickTime atom or an EBML header is told from the first bytes.
    constexpr size_t kHeadBytes = 16;
    uint8_t head[kHeadBytes] = {};
    const ssize_t got = ::pread(file.fd, head, sizeof head, 0);
    ::close(file.fd);
    const std::optional<ContainerKind> kind = recogniseContainer(ByteSpan(head, got > 0 ? static_cast<size_t>(got) : 0));
    if (kind == ContainerKind::QuickTime || kind == ContainerKind::Matroska) {
        LibavOpenResult opened = LibavContainerReader::open(path, *kind);
        return {std::move(opened.reader), opened.error};
    }
    return openContainer(path);
}
