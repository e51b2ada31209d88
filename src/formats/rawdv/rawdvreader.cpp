/*
 * Reads files that are nothing but DV frames laid end to end. readRawDvHead checks the file's
 * first bytes. The DSF bit of the first header block picks the 525/60 or 625/50 profile. The file
 * must then hold a whole frame with a second DIF sequence, and the faster formats, told by the
 * VAUX STYPE or by a second channel, are refused. open reads those bytes once, hands its
 * descriptor to the reader and gives the single stream the DV information block of the first
 * frame. Every chunk n is then read at n times the frame size, and bytes past the last whole frame
 * count as one promised frame that is never listed.
 */
#include "formats/rawdv/rawdvreader.h"

#include "formats/container/readonlyfile.h"
#include "formats/container/streamtime.h"
#include "formats/dv/dvcodes.h"

#include <QCoreApplication>

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace {

using dvlayout::kBlockSize;
using dvlayout::kSequenceSize;

// The ID of a DIF block: SCT (3 bits) | reserved | arbitrary (4); Dseq (4) | FSC | reserved (3); DBN.
constexpr int kSectionShift = 5;
// Dseq is the high nibble of byte 1, so 0x10 shifted right by 4 gives sequence 1.
constexpr int kSequenceShift = 4;
constexpr uint8_t kChannelBit = 0x08;  // FSC: the second channel of a 50 or 100 Mbit/s frame
// Byte 3 of the header block: DSF (625/50 when set), a zero bit, then six reserved ones.
constexpr uint8_t kFiftyFieldsBit = 0x80;
// The mask drops the DSF bit, and the seven bits left must equal 0x3F. A 625/50 byte 0xBF passes
// as 0x3F and also has kFiftyFieldsBit set.
constexpr uint8_t kHeaderByte3Mask = 0x7F;
constexpr uint8_t kHeaderByte3 = 0x3F;
// PC3 of the VAUX source pack, its low five bits: STYPE, 0 for 25 Mbit/s DV.
constexpr int kStypeByte = 3;
constexpr uint8_t kStypeMask = 0x1F;
// STYPE 0x04 is refused as DVCPRO50, and any value from kStypeFirstHd up is refused as DVCPRO HD.
constexpr uint8_t kStypeDv50 = 0x04;
constexpr uint8_t kStypeFirstHd = 0x10;

// The ID of the header block of DIF sequence `sequence`, channel 0.
bool isHeaderBlock(ByteSpan bytes, int sequence)
{
    // The size test comes first so that the byte reads after it stay inside the span. Section 0
    // with DBN 0 is the header block, and FSC must be clear so that only channel 0 matches.
    return bytes.size() >= kBlockSize && bytes[0] >> kSectionShift == 0 && bytes[1] >> kSequenceShift == sequence
        && (bytes[1] & kChannelBit) == 0 && bytes[2] == 0;
}

QString systemName(const DvProfile &profile) { return profile.isSystem525() ? QStringLiteral("525/60") : QStringLiteral("625/50"); }

}  // namespace

bool startsWithDifHeader(ByteSpan head)
{
    return isHeaderBlock(head, 0) && (head[3] & kHeaderByte3Mask) == kHeaderByte3;
}

RawDvHead readRawDvHead(ByteSpan head, uint64_t fileSize)
{
    // An empty file is tested first so that it gets its own sentence rather than the "no DV
    // header" one.
    if (fileSize == 0)
        return {nullptr, QCoreApplication::translate("RawDvReader", "The file is empty.")};
    if (!startsWithDifHeader(head))
        return {nullptr, QCoreApplication::translate("RawDvReader", "The file is no DV file: it does not begin with the header of a DV frame.")};
    const DvProfile &profile = head[3] & kFiftyFieldsBit ? kDv625 : kDv525;
    // For example, a 100,000-byte file with a 625/50 header is refused here, since its frame needs
    // 144,000 bytes.
    if (fileSize < profile.frameSize)
        return {nullptr, QCoreApplication::translate("RawDvReader", "The file holds no whole DV frame: it has %1 bytes, and a %2 frame has %3.")
                             .arg(fileSize)
                             .arg(systemName(profile))
                             .arg(profile.frameSize)};
    // The second sequence's header block lies kSequenceSize bytes in, so a head shorter than one
    // frame fails here too.
    if (head.size() < profile.frameSize || !isHeaderBlock(head.subspan(kSequenceSize), 1))
        return {nullptr, QCoreApplication::translate("RawDvReader", "The file is no DV file: its first frame has no second DIF sequence.")};
    // The faster formats of the same family carry a second channel after the first
    // frame's sequences, and say what they are in the VAUX source pack.
    const std::optional<DvPack> source = dvFindPack(head.first(profile.frameSize), kPackVideoSource, profile.sequences);
    // With no source pack the STYPE counts as 0, which is taken as 25 Mbit/s DV.
    const uint8_t stype = source ? static_cast<uint8_t>((*source)[kStypeByte] & kStypeMask) : 0;
    // The block right after the first frame is looked at only when the head reaches it. A file of
    // exactly one frame therefore shows no second channel and is judged by STYPE alone.
    const bool secondChannel = head.size() >= profile.frameSize + kBlockSize
                               && head[profile.frameSize] >> kSectionShift == 0
                               && (head[profile.frameSize + 1] & kChannelBit) != 0;
    if (stype >= kStypeFirstHd)
        return {nullptr, QCoreApplication::translate("RawDvReader", "The file is DVCPRO HD, not DV: Morvik reads DV of 25 Mbit/s only.")};
    if (stype == kStypeDv50 || secondChannel)
        return {nullptr, QCoreApplication::translate("RawDvReader", "The file is DVCPRO50, not DV: Morvik reads DV of 25 Mbit/s only.")};
    return {&profile, {}};
}

RawDvOpenResult RawDvReader::open(const QString &path)
{
    const ReadOnlyFile file = openReadOnlyFile(path);
    if (file.fd < 0)
        return {nullptr, file.error};
    // A frame of the larger system and the ID of the block after it: enough to tell the
    // system and a second channel.
    std::vector<uint8_t> head(static_cast<size_t>(std::min<uint64_t>(file.size, kDv625.frameSize + kBlockSize)));
    int error = 0;
    // A short read counts as a failure. When it left no errno, the message falls back to EIO.
    if (readFileAt(file.fd, 0, head, &error) != head.size()) {
        ::close(file.fd);
        return {nullptr, QCoreApplication::translate("RawDvReader", "The file cannot be read: %1").arg(QString::fromLocal8Bit(strerror(error != 0 ? error : EIO)))};
    }
    const RawDvHead found = readRawDvHead(head, file.size);
    if (!found.profile) {
        ::close(file.fd);
        return {nullptr, found.error};
    }
    // From here the reader owns the descriptor, and its destructor closes it.
    std::unique_ptr<RawDvReader> reader(new RawDvReader(file.fd, file.size, *found.profile));
    AviStream &stream = reader->streams_.front();
    // With no DV information in the first frame, the stream keeps only the header made by the
    // constructor.
    if (const std::optional<DvInfo> info = dvInfoFromFrame(ByteSpan(head).first(found.profile->frameSize))) {
        stream.dvInfo = info;
        stream.format.resize(DvInfo::kSize);
        writeDvInfo(*info, stream.format);
        stream.formatSize = DvInfo::kSize;
    }
    return {std::move(reader), {}};
}

// For example, a 625/50 file of 300,000 bytes gives 2 frames and 12,000 trailing bytes.
RawDvReader::RawDvReader(int fd, uint64_t fileSize, const DvProfile &profile)
    : fd_(fd), fileSize_(fileSize), profile_(&profile), frames_(static_cast<size_t>(fileSize / profile.frameSize)),
      trailingBytes_(fileSize % profile.frameSize)
{
    AviStream stream;
    avi::StreamHeader &header = stream.header;
    header.type = avi::kIavs;
    header.handler = avi::kDvsd;
    // Scale takes the denominator and rate the numerator, so that rate divided by scale is the
    // profile's frame rate.
    header.scale = static_cast<uint32_t>(profile.frameRate.den);
    header.rate = static_cast<uint32_t>(profile.frameRate.num);
    // A count beyond the 32-bit header field is clamped to UINT32_MAX.
    header.length = static_cast<uint32_t>(std::min<size_t>(frames_, UINT32_MAX));
    header.suggestedBufferSize = static_cast<uint32_t>(profile.frameSize);
    header.frameRight = static_cast<int16_t>(profile.width);
    header.frameBottom = static_cast<int16_t>(profile.height);
    avi::writeStreamHeader(header, stream.rawHeader);
    stream.headerBytes = stream.rawHeader.size();
    streams_.push_back(std::move(stream));
}

RawDvReader::~RawDvReader() { ::close(fd_); }

// A partial last frame counts as promised but not read. The 300,000-byte example gives 3 promised
// frames against 2 chunks.
std::optional<uint64_t> RawDvReader::promisedFrames(int stream) const
{
    if (stream != 0 || trailingBytes_ == 0)
        return std::nullopt;
    return frames_ + 1;
}

size_t RawDvReader::chunkCount(int stream) const { return stream == 0 ? frames_ : 0; }

std::optional<uint32_t> RawDvReader::chunkSize(int stream, size_t n) const
{
    if (stream != 0 || n >= frames_)
        return std::nullopt;
    return static_cast<uint32_t>(profile_->frameSize);
}

// Without a whole frame the largest chunk is 0.
uint32_t RawDvReader::maxChunkSize(int stream) const
{
    return stream == 0 && frames_ > 0 ? static_cast<uint32_t>(profile_->frameSize) : 0;
}

int64_t RawDvReader::streamDuration(int stream) const
{
    if (stream != 0)
        return 0;
    // The duration counts only whole frames; trailing bytes add nothing.
    const Ratio rate = profile_->frameRate;
    return ticksTo100ns(frames_, static_cast<uint32_t>(rate.den), static_cast<uint32_t>(rate.num));
}

ChunkRead RawDvReader::readChunk(int stream, size_t n, MutableByteSpan buffer) const
{
    const std::optional<uint32_t> size = chunkSize(stream, n);
    if (!size)
        return {false, 0, QCoreApplication::translate("RawDvReader", "Frame %1 is past the end of the DV file.").arg(n)};
    // A short buffer is refused outright instead of being filled in part.
    if (buffer.size() < *size)
        return {false, 0, QCoreApplication::translate("RawDvReader", "The buffer is too small for a DV frame.")};
    return readFrameBytes(n, 0, buffer.first(*size));
}

ChunkRead RawDvReader::readChunkPart(int stream, size_t n, size_t from, MutableByteSpan buffer) const
{
    const std::optional<uint32_t> size = chunkSize(stream, n);
    if (!size)
        return {false, 0, QCoreApplication::translate("RawDvReader", "Frame %1 is past the end of the DV file.").arg(n)};
    // Both the start and the length are clamped. From 143,000 with a 4,096-byte buffer in a
    // 144,000-byte frame, 1,000 bytes are read. A start at or past the end reads nothing and
    // succeeds with 0.
    from = std::min<size_t>(from, *size);
    return readFrameBytes(n, from, buffer.first(std::min<size_t>(buffer.size(), *size - from)));
}

ChunkRead RawDvReader::readFrameBytes(size_t n, size_t from, MutableByteSpan buffer) const
{
    // The offset is computed in 64 bits so that frame numbers in large files do not overflow.
    const uint64_t offset = uint64_t{n} * profile_->frameSize + from;
    int error = 0;
    const size_t got = readFileAt(fd_, offset, buffer, &error);
    if (error != 0)
        return {false, 0, QCoreApplication::translate("RawDvReader", "Frame %1 cannot be read: %2").arg(n).arg(QString::fromLocal8Bit(strerror(error)))};
    // The frame lay inside the file when it was opened.
    if (got != buffer.size())
        return {false, got, QCoreApplication::translate("RawDvReader", "The DV file ends inside frame %1.").arg(n), true};
    return {true, buffer.size(), {}};
}
