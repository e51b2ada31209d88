/*
 * Tells a container's kind from its first bytes and opens AVI and raw DV files with their own
 * readers. openContainer reads up to kContainerHeadBytes from the file's start, closes the file
 * and passes the bytes to recogniseContainer. A path recognised as AVI or raw DV is then opened
 * again by that reader; QuickTime, Matroska and unrecognised content get a sentence for the user
 * instead. The tests run in a fixed order (RIFF, a DIF header, the EBML bytes, then a QuickTime
 * atom type), and the first match wins.
 */
#include "formats/container/containeropen.h"

#include "formats/avi/avireader.h"
#include "formats/container/readonlyfile.h"
#include "formats/rawdv/rawdvreader.h"

#include <QCoreApplication>

#include <array>
#include <string_view>
#include <unistd.h>

namespace {

// The first atoms a QuickTime or MP4 file may begin with.
constexpr std::array<std::string_view, 7> kQuickTimeAtoms = {"ftyp", "moov", "mdat", "free", "skip", "wide", "pnot"};
constexpr std::array<uint8_t, 4> kEbmlMagic = {0x1A, 0x45, 0xDF, 0xA3};
// A QuickTime atom begins with a 4-byte size, so its type sits at byte 4.
constexpr size_t kAtomTypeOffset = 4;
// MPEG transport packets, bare or after the 4-byte time stamp of a Blu-ray/AVCHD stream.
constexpr uint8_t kTransportSync = 0x47;
constexpr size_t kTransportPacket = 188;
constexpr size_t kTimestampedPacket = 192;

// True when the text's characters equal the bytes at offset; false, with no read past the end,
// when head is too short to hold them.
bool hasAt(ByteSpan head, size_t offset, std::string_view text)
{
    return head.size() >= offset + text.size()
        && std::equal(text.begin(), text.end(), head.begin() + static_cast<std::ptrdiff_t>(offset),
                      [](char c, uint8_t b) { return static_cast<uint8_t>(c) == b; });
}

bool isTransportStream(ByteSpan head)
{
    // Needs three sync bytes step apart. Bare packets need 0 + 188 * 2 + 1 = 377 bytes and
    // time-stamped ones 4 + 192 * 2 + 1 = 389; a shorter head fails the test.
    const auto syncedEvery = [head](size_t first, size_t step) {
        constexpr int kPackets = 3;
        if (head.size() < first + step * (kPackets - 1) + 1)
            return false;
        for (int k = 0; k < kPackets; ++k)
            if (head[first + step * static_cast<size_t>(k)] != kTransportSync)
                return false;
        return true;
    };
    return syncedEvery(0, kTransportPacket) || syncedEvery(4, kTimestampedPacket);
}

}  // namespace

QString containerName(ContainerKind kind)
{
    switch (kind) {
    case ContainerKind::Avi:
        return QStringLiteral("AVI");
    case ContainerKind::RawDv:
        return QStringLiteral("raw DV");
    case ContainerKind::QuickTime:
        return QStringLiteral("QuickTime");
    case ContainerKind::Matroska:
        return QStringLiteral("Matroska");
    }
    return {};
}

std::optional<ContainerKind> recogniseContainer(ByteSpan head)
{
    // RIFF is tested first, so any RIFF file counts as AVI.
    if (hasAt(head, 0, "RIFF"))
        return ContainerKind::Avi;
    if (startsWithDifHeader(head))
        return ContainerKind::RawDv;
    if (head.size() >= kEbmlMagic.size() && std::equal(kEbmlMagic.begin(), kEbmlMagic.end(), head.begin()))
        return ContainerKind::Matroska;
    for (const std::string_view atom : kQuickTimeAtoms)
        if (hasAt(head, kAtomTypeOffset, atom))
            return ContainerKind::QuickTime;
    return std::nullopt;
}

QString unrecognisedContentText(ByteSpan head)
{
    // An empty head means the file holds no bytes or the read returned none.
    if (head.empty())
        return QCoreApplication::translate("ContainerOpen", "The file is empty.");
    if (isTransportStream(head))
        return QCoreApplication::translate("ContainerOpen", "The file is an MPEG transport stream, such as HDV, not DV: Morvik reads DV only.");
    return QCoreApplication::translate("ContainerOpen", "The file is no AVI file and no DV file.");
}

ContainerOpenResult openContainer(const QString &path)
{
    ReadOnlyFile file = openReadOnlyFile(path);
    if (file.fd < 0)
        return {nullptr, file.error};
    // A file shorter than the head size gets a buffer of its own size.
    std::vector<uint8_t> head(static_cast<size_t>(std::min<uint64_t>(file.size, kContainerHeadBytes)));
    const ssize_t got = ::pread(file.fd, head.data(), head.size(), 0);
    ::close(file.fd);
    if (got < 0)
        return {nullptr, QCoreApplication::translate("ContainerOpen", "The file cannot be read.")};
    // pread may return fewer bytes than asked, so the head is cut to the bytes actually read.
    head.resize(static_cast<size_t>(got));
    const std::optional<ContainerKind> kind = recogniseContainer(head);
    if (!kind)
        return {nullptr, unrecognisedContentText(head)};
    switch (*kind) {
    case ContainerKind::Avi: {
        AviOpenResult opened = AviReader::open(path);
        return {std::move(opened.reader), opened.error};
    }
    case ContainerKind::RawDv: {
        RawDvOpenResult opened = RawDvReader::open(path);
        return {std::move(opened.reader), opened.error};
    }
    case ContainerKind::QuickTime:
    case ContainerKind::Matroska:
        break;
    }
    // QuickTime and Matroska leave the switch to reach this sentence naming their container.
    return {nullptr, QCoreApplication::translate("ContainerOpen", "The file is a %1 file: Morvik reads DV in AVI and raw DV files.").arg(containerName(*kind))};
}

int ContainerReader::findStream(FourCC type, int from) const
{
    const std::vector<AviStream> &all = streams();
    // A negative from starts the search at stream 0.
    for (size_t i = static_cast<size_t>(std::max(from, 0)); i < all.size(); ++i)
        if (all[i].header.type == type)
            return static_cast<int>(i);
    return -1;
}
