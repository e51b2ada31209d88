/*
 * Clears the "enabled" bit of every subtitle track in an MP4 file, in place and on disk. It reads
 * only the 16-byte headers of the top-level atoms until it finds the first 'moov', then loads that
 * one atom into memory, with a cap on its size. Inside the buffer it walks moov, then trak, then
 * tkhd and mdia, then hdlr. It collects the offset of the tkhd flag byte of each track whose
 * handler is 'sbtl'. Only after the whole walk does it write those single bytes back, at the
 * moov's file position plus the buffer offset. Failures return a translated sentence; success
 * returns none.
 */
#include "media/share/mp4trackflags.h"

#include <QCoreApplication>
#include <QFile>

#include <functional>
#include <vector>

namespace {

// A larger movie header is reported as unreadable rather than loaded.
constexpr uint64_t kMaxMoovBytes = 512ull * 1024 * 1024;

uint32_t readBE32(const uint8_t *p)
{
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8
         | p[3];
}

uint64_t readBE64(const uint8_t *p)
{
    return static_cast<uint64_t>(readBE32(p)) << 32 | readBE32(p + 4);
}

struct Atom {
    uint32_t type = 0;
    uint64_t body = 0;  // offset of the body in the buffer
    uint64_t end = 0;
};

uint32_t code(const char (&name)[5])
{
    return readBE32(reinterpret_cast<const uint8_t *>(name));
}

// The atoms in [begin, end) of the buffer, each cut to its parent; a size that runs
// past its parent ends the walk.
void forEachAtom(const std::vector<uint8_t> &bytes, uint64_t begin, uint64_t end,
                 const std::function<void(const Atom &)> &visit)
{
    uint64_t at = begin;
    // A size of 1 means a 64-bit size follows the type, and 0 means the atom runs to the end of
    // its parent. For example, at 40 in a parent ending at 100, a size field of 0 gives an atom of
    // 60 bytes.
    while (at + 8 <= end) {
        uint64_t size = readBE32(bytes.data() + at);
        uint64_t header = 8;
        if (size == 1) {
            if (at + 16 > end)
                return;
            size = readBE64(bytes.data() + at + 8);
            header = 16;
        } else if (size == 0) {
            size = end - at;
        }
        // Every accepted size is at least its header of 8 or 16 bytes, so `at` always advances and
        // the walk ends.
        if (size < header || size > end - at)
            return;
        visit(Atom{readBE32(bytes.data() + at + 4), at + header, at + size});
        at += size;
    }
}

}  // namespace

std::optional<QString> disableMp4SubtitleTracks(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return QCoreApplication::translate("Mp4TrackFlags", "The new file could not be opened again: %1").arg(file.errorString());
    // The top-level atoms, to find the movie header.
    uint64_t position = 0;
    const auto fileSize = static_cast<uint64_t>(file.size());
    std::optional<std::pair<uint64_t, uint64_t>> moov;  // position and size
    // Sixteen bytes are asked for, but eight are enough. For a short 64-bit header the zeroed rest
    // reads as size 0, which the size check below rejects.
    while (position + 8 <= fileSize && !moov) {
        uint8_t header[16] = {};
        if (!file.seek(static_cast<qint64>(position)) || file.read(reinterpret_cast<char *>(header), 16) < 8)
            break;
        uint64_t size = readBE32(header);
        if (size == 1)
            size = readBE64(header + 8);
        else if (size == 0)
            size = fileSize - position;
        // The loop condition keeps `fileSize - position` from wrapping.
        if (size < 8 || size > fileSize - position)
            break;
        if (readBE32(header + 4) == code("moov"))
            moov = std::pair(position, size);
        position += size;
    }
    if (!moov || moov->second > kMaxMoovBytes)
        return QCoreApplication::translate("Mp4TrackFlags", "The new file has no readable movie header.");
    std::vector<uint8_t> bytes(static_cast<size_t>(moov->second));
    if (!file.seek(static_cast<qint64>(moov->first))
        || file.read(reinterpret_cast<char *>(bytes.data()), static_cast<qint64>(bytes.size()))
               != static_cast<qint64>(bytes.size()))
        return QCoreApplication::translate("Mp4TrackFlags", "The new file's movie header could not be read.");

    std::vector<uint64_t> flagBytes;  // offsets in the buffer of the tkhd flags to clear
    // The buffer starts with the moov atom's own header, so this outer walk finds that single
    // atom.
    forEachAtom(bytes, 0, bytes.size(), [&](const Atom &top) {
        if (top.type != code("moov"))
            return;
        forEachAtom(bytes, top.body, top.end, [&](const Atom &trak) {
            if (trak.type != code("trak"))
                return;
            std::optional<uint64_t> flags;
            bool subtitle = false;
            forEachAtom(bytes, trak.body, trak.end, [&](const Atom &part) {
                if (part.type == code("tkhd") && part.end - part.body >= 4)
                    flags = part.body + 3;  // version, then three bytes of flags, lowest last
                if (part.type != code("mdia"))
                    return;
                forEachAtom(bytes, part.body, part.end, [&](const Atom &media) {
                    if (media.type == code("hdlr") && media.end - media.body >= 12)
                        subtitle = readBE32(bytes.data() + media.body + 8) == code("sbtl");
                });
            });
            // A track is patched only when it has both a tkhd with flags and an 'sbtl' handler.
            if (subtitle && flags)
                flagBytes.push_back(*flags);
        });
    });
    for (const uint64_t offset : flagBytes) {
        // In tkhd, bit 0x01 of the lowest flag byte is "track enabled". The other flag bits are
        // written back unchanged.
        const char cleared = static_cast<char>(bytes[offset] & ~0x01);
        if (!file.seek(static_cast<qint64>(moov->first + offset)) || file.write(&cleared, 1) != 1)
            return QCoreApplication::translate("Mp4TrackFlags", "The new file could not be written: %1").arg(file.errorString());
    }
    return std::nullopt;
}
