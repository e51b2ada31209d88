/*
 * Opens an AVI file read-only, walks its RIFF structure once and builds, per stream, a list of
 * chunk positions and sizes from which media chunks are then read with positioned reads. open
 * creates the reader and calls parse, which takes the first RIFF "AVI " chunk and any following
 * "AVIX" chunks, records the header list, stream lists, INFO texts, movi lists and idx1 range, and
 * then calls buildIndex. buildIndex chooses among the OpenDML indexes, idx1 and a walk of the movi
 * lists, each filling a Candidate through addEntry. damaged_ is shared by every step: set whenever
 * a chunk or entry overruns its bounds, it decides which index is trusted and whether
 * promisedFrames reports anything.
 */
#include "formats/avi/avireader.h"

#include "formats/container/readonlyfile.h"
#include "formats/container/streamtime.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

using namespace avi;

namespace {

// Bounds both the RIFF chunks taken by parse and the entries kept in movi_.
constexpr size_t kMaxRiffChunks = 65536;  // and as many movi lists
// Bounds the recursion of walkMovi into nested rec lists; deeper rec lists are skipped.
constexpr int kMaxRecDepth = 4;
constexpr size_t kMaxInfoTextBytes = 64 * 1024;
constexpr size_t kMaxNameBytes = 256;
// With 16-byte idx1 entries a block holds 4096 entries; with 8-byte standard index entries, 8192.
constexpr size_t kIndexBlockBytes = 64 * 1024;  // index entries read with one pread

// Handlers and compressions under which a 'vids' stream carries DV frames.
constexpr std::array kDvCodes = {makeFourCC("dvsd"), makeFourCC("dv25"), makeFourCC("dvhd"), makeFourCC("dvsl"),
                                 makeFourCC("cdvc"), makeFourCC("dvcs"), makeFourCC("dvcp"), makeFourCC("dvpp")};

// The code is lower-cased before the lookup, so "DVSD" and "dvsd" both match.
bool isDvCode(FourCC code) { return std::ranges::find(kDvCodes, lowerFourCC(code)) != kDvCodes.end(); }

}  // namespace

// The reader owns the descriptor from here on; when parse fails the unique_ptr destroys the
// reader, which closes it. An empty error text means success.
AviOpenResult AviReader::open(const QString &path)
{
    const ReadOnlyFile file = openReadOnlyFile(path);
    if (file.fd < 0)
        return {nullptr, file.error};
    std::unique_ptr<AviReader> reader(new AviReader(file.fd, file.size));
    const QString error = reader->parse();
    if (!error.isEmpty())
        return {nullptr, error};
    return {std::move(reader), {}};
}

AviReader::AviReader(int fd, uint64_t fileSize) : fd_(fd), fileSize_(fileSize) {}

AviReader::~AviReader() { ::close(fd_); }

size_t AviReader::readAt(uint64_t position, MutableByteSpan out) const
{
    return readFileAt(fd_, position, out);
}

// The position > end test keeps end - position from wrapping. Example: position 100, end 105
// leaves 5 bytes, fewer than 8, so no header.
std::optional<AviReader::ChunkHeader> AviReader::readChunkHeader(uint64_t position, uint64_t end) const
{
    if (position > end || end - position < kChunkHeaderSize)
        return std::nullopt;
    uint8_t bytes[kChunkHeaderSize];
    if (readAt(position, bytes) != sizeof bytes)
        return std::nullopt;
    return ChunkHeader{readLE32(bytes), readLE32(bytes + 4), position};
}

std::optional<FourCC> AviReader::readFourCC(uint64_t position, uint64_t end) const
{
    if (position > end || end - position < 4)
        return std::nullopt;
    uint8_t bytes[4];
    if (readAt(position, bytes) != sizeof bytes)
        return std::nullopt;
    return readLE32(bytes);
}

// Clamps the body to parentEnd and marks the file damaged on overrun; skip moves the begin past a
// list type but never past the end. Example: dataPosition 1000, declaredEnd 1300, parentEnd 1200,
// skip 4 gives {1004, 1200}.
AviReader::Range AviReader::bodyRange(const ChunkHeader &chunk, uint64_t parentEnd, uint64_t skip)
{
    if (chunk.declaredEnd() > parentEnd)
        damaged_ = true;
    const uint64_t end = std::min(chunk.declaredEnd(), parentEnd);
    return {std::min(chunk.dataPosition() + skip, end), end};
}

QString AviReader::parse()
{
    uint64_t position = 0;
    // A RIFF chunk with size 0 ends the loop after its walk, since it runs to the file end.
    while (static_cast<size_t>(riffCount_) < kMaxRiffChunks) {
        const auto riff = readChunkHeader(position, fileSize_);
        const auto form = readFourCC(position + kChunkHeaderSize, fileSize_);
        if (!riff || !form || riff->id != kRiff)
            break;
        // Only the first RIFF chunk decides whether the file is an AVI at all.
        if (riffCount_ == 0 && *form != kFormAvi)
            return QCoreApplication::translate("AviReader", "The file is a RIFF file but no AVI file.");
        // A later RIFF chunk of another form ends the walk without an error.
        if (riffCount_ > 0 && *form != kFormAvix)
            break;
        // A writer that stopped before patching leaves the size 0: the chunk runs to the end.
        const bool unsized = riff->size == 0;
        damaged_ = damaged_ || unsized;
        // An unsized body starts after the 12-byte RIFF header, past the form code.
        const Range body = unsized ? Range{position + kListHeaderSize, fileSize_} : bodyRange(*riff, fileSize_, 4);
        if (riffCount_ == 0)
            firstRiffWhole_ = !unsized && riff->size >= 4 && riff->declaredEnd() <= fileSize_;
        walkRiffBody(body, riffCount_ == 0);
        ++riffCount_;
        if (unsized)
            break;
        // RIFF pads odd sizes: a chunk of size 1001 is followed by one pad byte.
        position = riff->declaredEnd() + (riff->size & 1);
    }
    // Errors are checked in this order, so a file with neither header list nor movi reports the
    // header list.
    if (riffCount_ == 0)
        return QCoreApplication::translate("AviReader", "The file is no AVI file.");
    if (!haveMainHeader_ || streams_.empty())
        return QCoreApplication::translate("AviReader", "The AVI file has no complete header list.");
    if (movi_.empty())
        return QCoreApplication::translate("AviReader", "The AVI file ends before its media data.");
    // Runs only once headers, streams and movi lists are known, since every index source needs
    // them.
    buildIndex();
    return {};
}

void AviReader::walkRiffBody(Range body, bool first)
{
    uint64_t position = body.begin;
    while (const auto chunk = readChunkHeader(position, body.end)) {
        // Any chunk overrunning the first RIFF body marks that chunk as not whole.
        if (first && chunk->declaredEnd() > body.end)
            firstRiffWhole_ = false;
        if (chunk->id == kList) {
            const auto type = readFourCC(chunk->dataPosition(), body.end);
            if (type && chunk->size >= 4) {
                const Range inner = bodyRange(*chunk, body.end, 4);
                // typePosition is where the movi code sits; idx1 offsets may count from there.
                if (*type == kMovi && movi_.size() < kMaxRiffChunks) {
                    movi_.push_back({chunk->dataPosition(), inner});
                } else if (*type == kHdrl && first && !haveMainHeader_ && streams_.empty()) {
                    walkHeaderList(inner);
                } else if (*type == kInfo) {
                    readInfoList(inner);
                }
            } else if (chunk->size == 0 && type == kMovi && movi_.size() < kMaxRiffChunks) {
                // Never patched: the data runs to the end.
                movi_.push_back({chunk->dataPosition(), {chunk->dataPosition() + 4, body.end}});
                damaged_ = true;
                // Nothing after it can be told apart from movi data, so the walk stops.
                return;
            }
        } else if (chunk->id == kIdx1 && first && !idx1_) {
            // Only the first idx1 of the first RIFF chunk is used.
            idx1_ = bodyRange(*chunk, body.end);
        }
        position = chunk->declaredEnd() + (chunk->size & 1);
    }
}

void AviReader::walkHeaderList(Range body)
{
    uint64_t position = body.begin;
    while (const auto chunk = readChunkHeader(position, body.end)) {
        if (chunk->id == kAvih) {
            const Range data = bodyRange(*chunk, body.end);
            uint8_t bytes[MainHeader::kSize] = {};
            // bytes is always kSize long and zero-filled, so a short avih leaves its missing
            // fields 0; a later avih replaces an earlier one.
            readAt(data.begin, MutableByteSpan(bytes, std::min<uint64_t>(data.end - data.begin, sizeof bytes)));
            mainHeader_ = *readMainHeader(bytes);
            haveMainHeader_ = true;
        } else if (chunk->id == kList) {
            const auto type = readFourCC(chunk->dataPosition(), body.end);
            const Range inner = bodyRange(*chunk, body.end, 4);
            // Stream lists past kMaxStreams are passed over.
            if (type == kStrl && streams_.size() < kMaxStreams)
                walkStreamList(inner);
            else if (type == kOdml)
                walkOdmlList(inner);
            else if (type == kInfo)
                readInfoList(inner);
        }
        position = chunk->declaredEnd() + (chunk->size & 1);
    }
}

void AviReader::walkStreamList(Range body)
{
    AviStream stream;
    Range superIndex;
    uint64_t position = body.begin;
    while (const auto chunk = readChunkHeader(position, body.end)) {
        const Range data = bodyRange(*chunk, body.end);
        const uint64_t available = data.end - data.begin;
        if (chunk->id == kStrh) {
            // headerBytes keeps how many strh bytes were actually read.
            stream.headerBytes = readAt(data.begin, MutableByteSpan(stream.rawHeader.data(),
                                                                    std::min<uint64_t>(available, stream.rawHeader.size())));
            stream.header = *readStreamHeader(stream.rawHeader);
        } else if (chunk->id == kStrf) {
            // The declared size is kept while format holds at most kMaxFormatBytes, cut to what
            // was read.
            stream.formatSize = chunk->size;
            stream.format.resize(std::min<uint64_t>(available, kMaxFormatBytes));
            stream.format.resize(readAt(data.begin, stream.format));
        } else if (chunk->id == kStrn) {
            std::vector<uint8_t> name(std::min<uint64_t>(available, kMaxNameBytes));
            name.resize(readAt(data.begin, name));
            stream.name = chunkText(name);
        } else if (chunk->id == kIndx) {
            // Only the range is kept here; indexFromOdml reads it later.
            superIndex = data;
            stream.hasSuperIndex = true;
        }
        position = chunk->declaredEnd() + (chunk->size & 1);
    }

    // The format is parsed only after the whole list, so strh and strf may come in either order.
    const ByteSpan format(stream.format);
    if (stream.header.type == kVids) {
        stream.bitmap = readBitmapInfoHeader(format);
        // DV writers may append the DV information block to the 40-byte bitmap header.
        if (stream.bitmap && (isDvCode(stream.header.handler) || isDvCode(stream.bitmap->compression)))
            stream.dvInfo = readDvInfo(format.subspan(BitmapInfoHeader::kSize));
    } else if (stream.header.type == kIavs) {
        stream.dvInfo = readDvInfo(format);
    } else if (stream.header.type == kAuds) {
        stream.wave = readWaveFormat(format);
    }
    streams_.push_back(std::move(stream));
    // Pushed beside streams_ so that superIndexes_[s] belongs to stream s.
    superIndexes_.push_back(superIndex);
}

void AviReader::walkOdmlList(Range body)
{
    uint64_t position = body.begin;
    while (const auto chunk = readChunkHeader(position, body.end)) {
        if (chunk->id == kDmlh) {
            const Range data = bodyRange(*chunk, body.end);
            uint8_t bytes[4];
            // The first four bytes of dmlh are the total frame count; a later dmlh replaces it.
            if (data.end - data.begin >= sizeof bytes && readAt(data.begin, bytes) == sizeof bytes)
                odmlTotalFrames_ = readLE32(bytes);
        }
        position = chunk->declaredEnd() + (chunk->size & 1);
    }
}

void AviReader::readInfoList(Range body)
{
    uint64_t position = body.begin;
    // The cap counts entries over all INFO lists together, and every chunk in the list is taken as
    // text.
    while (info_.size() < kMaxInfoEntries) {
        const auto chunk = readChunkHeader(position, body.end);
        if (!chunk)
            break;
        const Range data = bodyRange(*chunk, body.end);
        std::vector<uint8_t> text(std::min<uint64_t>(data.end - data.begin, kMaxInfoTextBytes));
        text.resize(readAt(data.begin, text));
        info_.push_back({chunk->id, chunkText(text)});
        position = chunk->declaredEnd() + (chunk->size & 1);
    }
}

int AviReader::findDvStream() const
{
    for (size_t i = 0; i < streams_.size(); ++i) {
        const AviStream &stream = streams_[i];
        // The first iavs stream, or vids stream with a DV handler or compression, wins; -1 when
        // none.
        if (stream.header.type == kIavs
            || (stream.header.type == kVids && stream.bitmap
                && (isDvCode(stream.header.handler) || isDvCode(stream.bitmap->compression))))
            return static_cast<int>(i);
    }
    return -1;
}

std::optional<QString> AviReader::infoText(FourCC id) const
{
    // The first entry with that id is returned.
    const auto found = std::ranges::find(info_, id, &AviInfoEntry::id);
    if (found == info_.end())
        return std::nullopt;
    return found->text;
}

// Indexing. An index is trusted as far as its entries lie inside the file; when
// the file is damaged, or only idx1 is there for several RIFF chunks, the movi
// lists are walked as well, index entries are kept
// only where a matching chunk header precedes them, and the way that finds the
// most chunks wins (ties go to the index).

void AviReader::buildIndex()
{
    const size_t streamCount = streams_.size();
    Candidate odml{StreamIndex(streamCount)};
    const bool haveOdml = indexFromOdml(odml);
    // damaged_ is read after indexFromOdml, which may itself set it.
    if (haveOdml && !damaged_) {
        index_ = std::move(odml.streams);
        indexSource_ = AviIndexSource::OpenDml;
        return;
    }
    Candidate idx1{StreamIndex(streamCount)};
    const bool haveIdx1 = indexFromIdx1(idx1);
    // idx1 describes the first RIFF chunk only.
    if (!haveOdml && haveIdx1 && !damaged_ && riffCount_ == 1) {
        index_ = std::move(idx1.streams);
        indexSource_ = AviIndexSource::Idx1;
        return;
    }
    Candidate walk{StreamIndex(streamCount)};
    indexFromMovi(walk);
    keepEntriesWithHeaders(odml);
    keepEntriesWithHeaders(idx1);

    Candidate *best = &walk;
    indexSource_ = AviIndexSource::MoviWalk;
    // Ties go from walk to idx1 to OpenDML: with walk 900, idx1 900 and OpenDML 850, idx1 wins.
    if (haveIdx1 && idx1.total >= best->total) {
        best = &idx1;
        indexSource_ = AviIndexSource::Idx1;
    }
    if (haveOdml && odml.total >= best->total) {
        best = &odml;
        indexSource_ = AviIndexSource::OpenDml;
    }
    index_ = std::move(best->streams);
}

void AviReader::keepEntriesWithHeaders(Candidate &candidate) const
{
    candidate.total = 0;
    for (size_t s = 0; s < candidate.streams.size(); ++s) {
        std::erase_if(candidate.streams[s], [&](const IndexEntry &entry) {
            // The header must precede the entry's data with the stream's number and the same size;
            // one read per entry.
            const auto header = readChunkHeader(entry.offset - kChunkHeaderSize, fileSize_);
            return !header || chunkStream(header->id) != static_cast<int>(s) || header->size != entry.size;
        });
        candidate.total += candidate.streams[s].size();
    }
}

bool AviReader::addEntry(Candidate &out, int stream, uint64_t offset, uint32_t size, uint32_t flags)
{
    // The cap returns false without marking damage.
    if (out.total >= kMaxIndexEntries)
        return false;
    // Offset at least 8 keeps offset - 8 from wrapping later. Example: fileSize 1000, offset 990,
    // size 20 leaves 10 bytes, so the entry is rejected and the file marked damaged.
    if (offset < kChunkHeaderSize || offset > fileSize_ || fileSize_ - offset < size) {
        damaged_ = true;
        return false;
    }
    out.streams[static_cast<size_t>(stream)].push_back({offset, size, flags});
    ++out.total;
    return true;
}

bool AviReader::indexFromOdml(Candidate &out)
{
    for (size_t s = 0; s < streams_.size(); ++s) {
        const Range indx = superIndexes_[s];
        uint8_t headerBytes[kIndexHeaderSize];
        // One stream without a readable index header rejects the OpenDML index as a whole.
        if (indx.end - indx.begin < kIndexHeaderSize || readAt(indx.begin, headerBytes) != sizeof headerBytes)
            return false;
        const IndexHeader header = *readIndexHeader(headerBytes);
        if (header.type == kIndexOfChunks) {  // a stream list may hold its standard index directly
            appendStandardIndex(static_cast<int>(s), indx, out);
            continue;
        }
        if (header.type != kIndexOfIndexes || header.longsPerEntry < kSuperIndexEntrySize / 4)
            return false;
        // longsPerEntry counts 4-byte words: 4 gives a 16-byte stride.
        const size_t stride = 4u * header.longsPerEntry;
        // Example: 280 bytes of indx data with stride 16 give (280 - 24) / 16 = 16 entries of
        // room.
        const uint64_t room = (indx.end - indx.begin - kIndexHeaderSize) / stride;
        const uint64_t count = std::min<uint64_t>(header.entriesInUse, room);
        for (uint64_t i = 0; i < count && out.total < kMaxIndexEntries; ++i) {
            uint8_t offset[8];  // qwOffset, of the standard index chunk
            if (readAt(indx.begin + kIndexHeaderSize + i * stride, offset) != sizeof offset)
                break;
            const uint64_t position = readLE64(offset);
            const auto chunk = readChunkHeader(position, fileSize_);
            if (!chunk) {
                damaged_ = true;
                continue;
            }
            // Each qwOffset names a standard index chunk, whose body is read as a standard index.
            appendStandardIndex(static_cast<int>(s), bodyRange(*chunk, fileSize_), out);
        }
    }
    return out.total > 0;
}

void AviReader::appendStandardIndex(int stream, Range body, Candidate &out)
{
    uint8_t headerBytes[kIndexHeaderSize];
    if (body.end - body.begin < kIndexHeaderSize || readAt(body.begin, headerBytes) != sizeof headerBytes) {
        damaged_ = true;
        return;
    }
    const IndexHeader header = *readIndexHeader(headerBytes);
    if (header.type != kIndexOfChunks || header.longsPerEntry < kStdIndexEntrySize / 4) {
        damaged_ = true;
        return;
    }
    const size_t stride = 4u * header.longsPerEntry;
    const uint64_t room = (body.end - body.begin - kIndexHeaderSize) / stride;
    if (header.entriesInUse > room)
        damaged_ = true;
    const uint64_t count = std::min<uint64_t>(header.entriesInUse, room);
    // At least one entry per block, even with a stride larger than the block size.
    const uint64_t blockEntries = std::max<uint64_t>(1, kIndexBlockBytes / stride);
    std::vector<uint8_t> block(std::min(count, blockEntries) * stride);
    for (uint64_t first = 0; first < count; first += blockEntries) {
        const uint64_t n = std::min(count - first, blockEntries);
        const size_t bytes = static_cast<size_t>(n * stride);
        if (readAt(body.begin + kIndexHeaderSize + first * stride, MutableByteSpan(block.data(), bytes)) != bytes)
            return;
        for (uint64_t i = 0; i < n; ++i) {
            const uint8_t *e = block.data() + i * stride;
            const uint32_t size = readLE32(e + 4);
            // Example: size 0x80001000 gives size 0x1000 and no keyframe flag.
            const uint32_t flags = (size & kStdIndexDeltaFrame) ? 0 : kAviifKeyframe;
            // The cap or an entry outside the file ends this index.
            if (!addEntry(out, stream, header.baseOffset + readLE32(e), size & ~kStdIndexDeltaFrame, flags))
                return;
        }
    }
}

bool AviReader::indexFromIdx1(Candidate &out)
{
    // idx1 offsets need a movi list to count from.
    if (!idx1_ || movi_.empty())
        return false;
    const Range idx1 = *idx1_;
    const uint64_t count = (idx1.end - idx1.begin) / kIdx1EntrySize;
    const auto streamOf = [this](const uint8_t *e) -> std::optional<int> {
        const auto stream = chunkStream(readLE32(e));
        // Entries for stream numbers beyond the stream lists, or flagged as lists, are skipped.
        if (!stream || static_cast<size_t>(*stream) >= streams_.size() || (readLE32(e + 4) & kAviifList))
            return std::nullopt;
        return stream;
    };

    constexpr uint64_t kBlockEntries = kIndexBlockBytes / kIdx1EntrySize;
    std::vector<uint8_t> block(std::min(count, kBlockEntries) * kIdx1EntrySize);
    // Offsets count from the 'movi' code of the first movi list, or, in some
    // writers' files, from the start of the file: the first entry tells which.
    std::optional<uint64_t> base;
    for (uint64_t first = 0; first < count; first += kBlockEntries) {
        const uint64_t n = std::min(count - first, kBlockEntries);
        const size_t bytes = static_cast<size_t>(n * kIdx1EntrySize);
        if (readAt(idx1.begin + first * kIdx1EntrySize, MutableByteSpan(block.data(), bytes)) != bytes)
            break;
        for (uint64_t i = 0; i < n; ++i) {
            const uint8_t *e = block.data() + i * kIdx1EntrySize;
            const auto stream = streamOf(e);
            if (!stream)
                continue;
            const FourCC id = readLE32(e);
            const uint64_t offset = readLE32(e + 8);
            if (!base) {
                const uint64_t relative = movi_.front().typePosition;
                const auto atRelative = readChunkHeader(relative + offset, fileSize_);
                const auto atAbsolute = readChunkHeader(offset, fileSize_);
                // Example: typePosition 2048, first usable entry offset 4 with id "00dc": if a
                // header with that id sits at 2052 the base is 2048 and the data starts at 2048 +
                // 4 + 8 = 2060.
                base = (!atRelative || atRelative->id != id) && atAbsolute && atAbsolute->id == id ? 0 : relative;
            }
            // Offsets name the chunk header; the data starts 8 bytes later.
            addEntry(out, *stream, *base + offset + kChunkHeaderSize, readLE32(e + 12), readLE32(e + 4));
        }
        if (out.total >= kMaxIndexEntries)
            break;
    }
    return out.total > 0;
}

void AviReader::indexFromMovi(Candidate &out)
{
    for (const MoviList &movi : movi_)
        walkMovi(movi.body, 0, out);
}

void AviReader::walkMovi(Range body, int depth, Candidate &out)
{
    uint64_t position = body.begin;
    while (const auto chunk = readChunkHeader(position, body.end)) {
        if (chunk->id == kList) {
            // Only rec lists are entered; other lists inside movi are skipped.
            if (depth < kMaxRecDepth && readFourCC(chunk->dataPosition(), body.end) == kRec)
                walkMovi(bodyRange(*chunk, body.end, 4), depth + 1, out);
        } else if (const auto stream = chunkStream(chunk->id); stream && static_cast<size_t>(*stream) < streams_.size()) {
            // A chunk overrunning its movi list ends the walk as damaged; the chunks before it are
            // kept.
            if (chunk->declaredEnd() > body.end) {  // cut short: the last whole chunk was the one before
                damaged_ = true;
                return;
            }
            // Every walked chunk counts as a keyframe, since a walk knows no flags.
            if (!addEntry(out, *stream, chunk->dataPosition(), chunk->size, kAviifKeyframe))
                return;
        }
        position = chunk->declaredEnd() + (chunk->size & 1);
    }
}

size_t AviReader::chunkCount(int stream) const
{
    // Out-of-range streams have no chunks.
    return stream >= 0 && static_cast<size_t>(stream) < index_.size() ? index_[static_cast<size_t>(stream)].size() : 0;
}

std::optional<uint64_t> AviReader::promisedFrames(int stream) const
{
    if (!damaged_ || stream < 0 || static_cast<size_t>(stream) >= streams_.size())
        return std::nullopt;
    // Example: avih 1000, dmlh 1500, strh length 1500 and 1200 chunks found give 1500.
    const uint64_t promised = std::max({uint64_t{mainHeader_.totalFrames}, uint64_t{odmlTotalFrames_.value_or(0)},
                                        uint64_t{streams_[static_cast<size_t>(stream)].header.length}});
    if (promised <= chunkCount(stream))
        return std::nullopt;
    return promised;
}

std::optional<uint32_t> AviReader::chunkSize(int stream, size_t n) const
{
    if (n >= chunkCount(stream))
        return std::nullopt;
    return index_[static_cast<size_t>(stream)][n].size;
}

uint32_t AviReader::maxChunkSize(int stream) const
{
    uint32_t largest = 0;
    for (size_t n = 0; n < chunkCount(stream); ++n)
        largest = std::max(largest, index_[static_cast<size_t>(stream)][n].size);
    return largest;
}

uint64_t AviReader::streamBytes(int stream) const
{
    uint64_t total = 0;
    for (size_t n = 0; n < chunkCount(stream); ++n)
        total += index_[static_cast<size_t>(stream)][n].size;
    return total;
}

int64_t AviReader::streamDuration(int stream) const
{
    if (stream < 0 || static_cast<size_t>(stream) >= streams_.size())
        return 0;
    const StreamHeader &header = streams_[static_cast<size_t>(stream)].header;
    // With sampleSize 0 each chunk is one tick; otherwise the bytes divided by sampleSize, e.g.
    // 441000 bytes at sampleSize 4 give 110250 ticks.
    const uint64_t ticks = header.sampleSize == 0 ? chunkCount(stream) : streamBytes(stream) / header.sampleSize;
    return ticksTo100ns(ticks, header.scale, header.rate);
}

AviChunkResult AviReader::readChunk(int stream, size_t n, MutableByteSpan buffer) const
{
    if (n >= chunkCount(stream))
        return {false, 0, QCoreApplication::translate("AviReader", "Stream %1 has no chunk %2.").arg(stream).arg(n)};
    const uint32_t size = index_[static_cast<size_t>(stream)][n].size;
    // The buffer must hold the whole chunk.
    if (buffer.size() < size)
        return {false, 0, QCoreApplication::translate("AviReader", "The buffer is too small for chunk %1 of stream %2.").arg(n).arg(stream)};
    return readChunkBytes(stream, n, buffer, size);
}

AviChunkResult AviReader::readChunkPart(int stream, size_t n, size_t from, MutableByteSpan buffer) const
{
    if (n >= chunkCount(stream))
        return {false, 0, QCoreApplication::translate("AviReader", "Stream %1 has no chunk %2.").arg(stream).arg(n)};
    const IndexEntry &entry = index_[static_cast<size_t>(stream)][n];
    // Example: chunk size 1000, from 600, buffer 512 give 400 bytes; from at or past the size
    // gives 0.
    const size_t length = std::min<size_t>(buffer.size(), entry.size - std::min<size_t>(from, entry.size));
    // Read from its start, the chunk's header is checked as for a whole chunk.
    if (from == 0)
        return readChunkBytes(stream, n, buffer, length);
    int error = 0;
    // Reads from inside a chunk skip the header check.
    const size_t got = readFileAt(fd_, entry.offset + from, buffer.first(length), &error);
    if (error != 0)
        return {false, 0, QCoreApplication::translate("AviReader", "Chunk %1 of stream %2 cannot be read: %3")
                              .arg(n)
                              .arg(stream)
                              .arg(QString::fromLocal8Bit(strerror(error)))};
    if (got != length)
        return {false, got, QCoreApplication::translate("AviReader", "The file ends inside chunk %1 of stream %2.").arg(n).arg(stream), true};
    return {true, length, {}};
}

AviChunkResult AviReader::readChunkBytes(int stream, size_t n, MutableByteSpan buffer, size_t length) const
{
    const IndexEntry &entry = index_[static_cast<size_t>(stream)][n];
    uint8_t header[kChunkHeaderSize];
    // The header and data come in one preadv, starting 8 bytes before the data.
    iovec parts[2] = {{header, sizeof header}, {buffer.data(), length}};
    const size_t wanted = sizeof header + length;
    size_t done = 0;
    while (done < wanted) {
        // After a partial read, the first part not yet full is found. Example: done 5 leaves 3
        // header bytes; done 12 skips 4 bytes of the buffer.
        const int first = done < sizeof header ? 0 : 1;
        iovec rest[2] = {parts[0], parts[1]};
        const size_t skip = first == 0 ? done : done - sizeof header;
        rest[first].iov_base = static_cast<uint8_t *>(rest[first].iov_base) + skip;
        rest[first].iov_len -= skip;
        const ssize_t got = ::preadv(fd_, rest + first, 2 - first,
                                     static_cast<off_t>(entry.offset - sizeof header + done));
        // Interrupted reads are retried at the same position.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return {false, 0, QCoreApplication::translate("AviReader", "Chunk %1 of stream %2 cannot be read: %3")
                                  .arg(n)
                                  .arg(stream)
                                  .arg(QString::fromLocal8Bit(strerror(errno)))};
        // The index placed the chunk inside the file when it was opened.
        if (got == 0)
            return {false, 0, QCoreApplication::translate("AviReader", "The file ends before chunk %1 of stream %2.").arg(n).arg(stream), true};
        done += static_cast<size_t>(got);
    }
    // The header must name this stream and the indexed size, even when only part of the data was
    // read.
    if (chunkStream(readLE32(header)) != stream || readLE32(header + 4) != entry.size)
        return {false, 0, QCoreApplication::translate("AviReader", "Chunk %1 of stream %2 is not where the index says.").arg(n).arg(stream)};
    return {true, length, {}};
}
