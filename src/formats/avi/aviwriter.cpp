/*
 * Writes DV video, as type 1 (one interleaved stream) or type 2 (a video stream plus up to
 * kMaxAudioStreams streams of 16-bit PCM), into an OpenDML AVI through an AtomicFile. create
 * checks the settings and the constructor lays out the streams, with the video always stream 0.
 * The first writeFrame writes the headers and opens the first movi list, and each frame group is
 * appended there. A group that would push the RIFF chunk past its limit first makes endRiff write
 * the per-stream ix## indexes (and idx1 in the first RIFF), and beginAvix opens an AVIX chunk.
 * finish then patches avih, each strh and indx, and dmlh at the positions writeHeaders recorded,
 * before close or keepIncomplete commits or discards the file.
 */
#include "formats/avi/aviwriter.h"

#include <QCoreApplication>

#include <algorithm>

using namespace avi;

namespace {

// The only sample width written, so every sound stream's blockAlign is channels * 2, for example 4
// for stereo.
constexpr uint16_t kBitsPerSample = 16;
constexpr uint32_t kMaxSampleRate = 192000;
constexpr uint16_t kMaxChannels = 8;

// Type 1 chunks carry whole DV frames, neither video nor sound alone: "##__", as
// the real type 1 files that capture programs write.
constexpr char kInterleavedSuffix[2] = {'_', '_'};
// With the stream number before them, these make "00dc" for type 2 video and "01wb", "02wb" and so
// on for sound.
constexpr char kVideoSuffix[2] = {'d', 'c'};
constexpr char kAudioSuffix[2] = {'w', 'b'};

// "ix" plus the last two decimal digits of the stream: stream 1 gives "ix01", stream 12 gives
// "ix12".
FourCC indexChunkId(size_t stream)
{
    return makeFourCC('i', 'x', static_cast<char>('0' + stream / 10 % 10), static_cast<char>('0' + stream % 10));
}

// Header plus data plus a pad byte for an odd size: 3 data bytes take 8 + 3 + 1 = 12.
uint64_t paddedChunkBytes(size_t size) { return kChunkHeaderSize + size + (size & 1); }

}  // namespace

AviCreateResult AviWriter::create(const QString &destination, AviWriterSettings settings)
{
    // Type 1 has only the interleaved stream, so separate sound streams are refused.
    if (settings.type == AviDvType::Type1 && !settings.audio.empty())
        return {nullptr, QCoreApplication::translate("AviWriter", "A type 1 file carries its sound inside the DV frames.")};
    if (settings.audio.size() > kMaxAudioStreams)
        return {nullptr, QCoreApplication::translate("AviWriter", "A DV file has at most %1 sound streams.").arg(kMaxAudioStreams)};
    for (const AviAudioFormat &audio : settings.audio) {
        if (audio.sampleRate == 0 || audio.sampleRate > kMaxSampleRate || audio.channels == 0
            || audio.channels > kMaxChannels)
            return {nullptr, QCoreApplication::translate("AviWriter", "The sound format %1 Hz, %2 channels cannot be written.")
                                 .arg(audio.sampleRate)
                                 .arg(audio.channels)};
    }
    // Both limits are held to kMaxRiffLimit whatever the caller asks.
    settings.firstRiffLimit = std::min(settings.firstRiffLimit, kMaxRiffLimit);
    settings.riffLimit = std::min(settings.riffLimit, kMaxRiffLimit);
    QString error;
    auto file = AtomicFile::create(destination, &error);
    if (!file)
        return {nullptr, error};
    return {std::unique_ptr<AviWriter>(new AviWriter(std::move(file), std::move(settings))), {}};
}

AviWriter::AviWriter(std::unique_ptr<AtomicFile> file, AviWriterSettings settings)
    : file_(std::move(file)), settings_(std::move(settings))
{
    Stream video;
    // Stream 0 is the video; its blockAlign stays 0, which is how every other method tells it from
    // a sound stream.
    video.chunkId = makeChunkId(0, interleaved() ? kInterleavedSuffix : kVideoSuffix);
    streams_.push_back(video);
    for (size_t i = 0; i < settings_.audio.size(); ++i) {
        Stream audio;
        audio.chunkId = makeChunkId(static_cast<int>(i + 1), kAudioSuffix);
        audio.audio = settings_.audio[i];
        audio.blockAlign = audio.audio.channels * (kBitsPerSample / 8);
        streams_.push_back(audio);
    }
}

AviWriter::~AviWriter()
{
    if (!closed_)
        discard();
}

QString AviWriter::temporaryPath() const { return file_->temporaryPath(); }

uint32_t AviWriter::frameSize() const
{
    return static_cast<uint32_t>(dvProfile().frameSize);
}

bool AviWriter::setInfo(FourCC id, const QString &text)
{
    // The INFO list is written with the headers, so changes after that are refused with false.
    if (headersWritten_ || closed_)
        return false;
    // An id already present has its text replaced, so no id appears twice in the INFO list.
    const auto found = std::ranges::find(settings_.info, id, &AviInfoEntry::id);
    if (found != settings_.info.end())
        found->text = text;
    else
        settings_.info.push_back({id, text});
    return true;
}

MainHeader AviWriter::makeMainHeader() const
{
    MainHeader h;
    // Rounded to the nearest microsecond: with rate 25 and scale 1, (1,000,000 + 12) / 25 = 40000.
    h.microSecPerFrame = static_cast<uint32_t>((uint64_t{1'000'000} * scale() + rate() / 2) / rate());
    // Video bytes per second rounded up, to which each sound stream adds sampleRate * blockAlign,
    // for example 48000 * 4 = 192000.
    uint64_t bytesPerSec = (uint64_t{frameSize()} * rate() + scale() - 1) / scale();
    uint32_t largest = frameSize();
    for (const Stream &s : streams_) {
        bytesPerSec += uint64_t{s.audio.sampleRate} * s.blockAlign;
        largest = std::max(largest, s.maxChunk);
    }
    h.maxBytesPerSec = static_cast<uint32_t>(std::min<uint64_t>(bytesPerSec, UINT32_MAX));
    h.flags = kAvifHasIndex | kAvifTrustCkType;
    // Only the frames of the first RIFF chunk, as avih describes; the count across all RIFF chunks
    // goes into dmlh in finish.
    h.totalFrames = framesInFirstRiff_;
    h.streams = static_cast<uint32_t>(streams_.size());
    h.suggestedBufferSize = largest;
    h.width = static_cast<uint32_t>(dvProfile().width);
    h.height = static_cast<uint32_t>(dvProfile().height);
    return h;
}

StreamHeader AviWriter::makeStreamHeader(size_t stream) const
{
    const Stream &s = streams_[stream];
    StreamHeader h;
    // blockAlign 0 is the video stream.
    if (s.blockAlign == 0) {
        h.type = interleaved() ? kIavs : kVids;
        h.handler = kDvsd;
        h.scale = scale();
        h.rate = rate();
        // 0 when the headers are first written; finish rewrites this header with the final count.
        h.length = frames_;
        h.suggestedBufferSize = frameSize();
        h.frameRight = static_cast<int16_t>(dvProfile().width);
        h.frameBottom = static_cast<int16_t>(dvProfile().height);
    } else {
        h.type = kAuds;
        h.scale = 1;
        h.rate = s.audio.sampleRate;
        // Length in sample blocks, held to 32 bits.
        h.length = static_cast<uint32_t>(std::min<uint64_t>(s.bytes / s.blockAlign, UINT32_MAX));
        h.suggestedBufferSize = s.maxChunk;
        h.sampleSize = s.blockAlign;
    }
    return h;
}

std::vector<uint8_t> AviWriter::makeFormat(size_t stream) const
{
    const Stream &s = streams_[stream];
    // The default applies only when headers are written without a frame; otherwise writeFrame has
    // set dvInfo from the first frame.
    const DvInfo dvInfo = settings_.dvInfo.value_or(DvInfo{});
    if (s.blockAlign != 0) {
        std::vector<uint8_t> format(WaveFormat::kSize);
        WaveFormat wave;
        wave.formatTag = kWaveFormatPcm;
        wave.channels = s.audio.channels;
        wave.samplesPerSec = s.audio.sampleRate;
        wave.avgBytesPerSec = s.audio.sampleRate * s.blockAlign;
        wave.blockAlign = static_cast<uint16_t>(s.blockAlign);
        wave.bitsPerSample = kBitsPerSample;
        writeWaveFormat(wave, format);
        return format;
    }
    // Type 1 strf is the DV info alone; type 2 puts a bitmap header before the same DV info.
    if (interleaved()) {
        std::vector<uint8_t> format(DvInfo::kSize);
        writeDvInfo(dvInfo, format);
        return format;
    }
    std::vector<uint8_t> format(BitmapInfoHeader::kSize + DvInfo::kSize);
    BitmapInfoHeader bitmap;
    bitmap.width = dvProfile().width;
    bitmap.height = dvProfile().height;
    bitmap.bitCount = 24;
    bitmap.compression = kDvsd;
    bitmap.sizeImage = frameSize();
    writeBitmapInfoHeader(bitmap, format);
    writeDvInfo(dvInfo, MutableByteSpan(format).subspan(BitmapInfoHeader::kSize));
    return format;
}

std::vector<uint8_t> AviWriter::makeSuperIndex(size_t stream) const
{
    const Stream &s = streams_[stream];
    // Always sized for kSuperIndexEntries entries, so the version patched in by finish has the
    // size of the chunk written at first; unused entries stay zero.
    std::vector<uint8_t> indx(kIndexHeaderSize + kSuperIndexEntrySize * kSuperIndexEntries);
    uint8_t *p = indx.data();
    // Words per entry, subtype 0, index type, entries in use, then the chunk id of the stream
    // indexed.
    writeLE16(p, kSuperIndexEntrySize / 4);
    p[2] = 0;
    p[3] = kIndexOfIndexes;
    writeLE32(p + 4, static_cast<uint32_t>(s.superIndex.size()));
    writeLE32(p + 8, s.chunkId);
    for (size_t i = 0; i < s.superIndex.size(); ++i) {
        uint8_t *e = p + kIndexHeaderSize + i * kSuperIndexEntrySize;
        writeLE64(e, s.superIndex[i].position);
        writeLE32(e + 8, s.superIndex[i].size);
        writeLE32(e + 12, s.superIndex[i].duration);
    }
    return indx;
}

bool AviWriter::beginList(FourCC id, FourCC type, uint64_t &position)
{
    position = file_->position();
    // The size stays 0 until the list is complete: a reader takes such a list to run to the end.
    uint8_t header[kListHeaderSize] = {};
    writeLE32(header, id);
    writeLE32(header + 8, type);
    return file_->append(header);
}

bool AviWriter::endList(uint64_t position)
{
    uint8_t size[4];
    // The size counts from past the 8-byte header, the list type included: a header at 100 with
    // the file now at 1000 gives 892.
    writeLE32(size, static_cast<uint32_t>(file_->position() - position - kChunkHeaderSize));
    // Offset 4 of the header is its size field.
    return file_->patch(position + 4, size);
}

bool AviWriter::writeChunk(FourCC id, ByteSpan data)
{
    uint8_t header[kChunkHeaderSize];
    writeLE32(header, id);
    writeLE32(header + 4, static_cast<uint32_t>(data.size()));
    // The size field keeps the unpadded size; an odd size gets one zero byte after its data.
    return file_->append(header) && file_->append(data) && file_->appendZeros(data.size() & 1);
}

bool AviWriter::writeHeaders()
{
    // Set first, so setInfo refuses changes even when writing fails partway through.
    headersWritten_ = true;
    uint64_t hdrl = 0;
    uint64_t list = 0;
    if (!beginList(kRiff, kFormAvi, riffPosition_) || !beginList(kList, kHdrl, hdrl))
        return false;
    uint8_t mainHeader[MainHeader::kSize];
    writeMainHeader(makeMainHeader(), mainHeader);
    // The data positions remembered here and below are where finish patches the final headers.
    avihPosition_ = file_->position() + kChunkHeaderSize;
    if (!writeChunk(kAvih, mainHeader))
        return false;
    for (size_t s = 0; s < streams_.size(); ++s) {
        uint8_t streamHeader[StreamHeader::kSize];
        writeStreamHeader(makeStreamHeader(s), streamHeader);
        if (!beginList(kList, kStrl, list))
            return false;
        streams_[s].strhPosition = file_->position() + kChunkHeaderSize;
        if (!writeChunk(kStrh, streamHeader) || !writeChunk(kStrf, makeFormat(s)))
            return false;
        streams_[s].indxPosition = file_->position() + kChunkHeaderSize;
        if (!writeChunk(kIndx, makeSuperIndex(s)) || !endList(list))
            return false;
    }
    // Written as zeros; finish puts the total frame count into its first four bytes.
    scratch_.assign(kDmlhSize, 0);
    if (!beginList(kList, kOdml, list))
        return false;
    dmlhPosition_ = file_->position() + kChunkHeaderSize;
    if (!writeChunk(kDmlh, scratch_) || !endList(list) || !endList(hdrl))
        return false;
    if (!settings_.info.empty()) {
        if (!beginList(kList, kInfo, list))
            return false;
        for (const AviInfoEntry &entry : settings_.info) {
            QByteArray text = entry.text.toUtf8();
            // Each INFO text is stored as UTF-8 with a terminating zero byte.
            text.append('\0');
            if (!writeChunk(entry.id, ByteSpan(reinterpret_cast<const uint8_t *>(text.constData()), text.size())))
                return false;
        }
        if (!endList(list))
            return false;
    }
    riffCount_ = 1;
    // The movi list stays open for the media chunks; moviPosition_ is its header, the base of the
    // idx1 offsets.
    return beginList(kList, kMovi, moviPosition_);
}

bool AviWriter::writeMediaChunk(size_t stream, ByteSpan data)
{
    Stream &s = streams_[stream];
    const uint64_t position = file_->position();
    if (!writeChunk(s.chunkId, data))
        return false;
    const auto size = static_cast<uint32_t>(data.size());
    // Standard index offsets point at the chunk data and count from the start of the present RIFF
    // chunk, the base offset endRiff writes.
    s.riffIndex.push_back({static_cast<uint32_t>(position + kChunkHeaderSize - riffPosition_), size});
    if (riffCount_ == 1)
        idx1_.push_back({s.chunkId, static_cast<uint32_t>(position - (moviPosition_ + kChunkHeaderSize)), size});
    s.maxChunk = std::max(s.maxChunk, size);
    ++s.chunks;
    s.bytes += size;
    // Ticks are frames for video and sample blocks for sound; they become the duration of this
    // RIFF chunk's super index entry.
    s.riffTicks += s.blockAlign == 0 ? 1 : size / s.blockAlign;
    return true;
}

// What the index chunks closing the present RIFF chunk will take once this group is in.
uint64_t AviWriter::pendingIndexBytes(std::span<const ByteSpan> group) const
{
    uint64_t bytes = 0;
    size_t groupChunks = 0;
    for (size_t s = 0; s < streams_.size(); ++s) {
        // The video stream always gains an entry; a sound stream gains one only when its data in
        // the group is not empty, as in writeFrame.
        const size_t added = s == 0 || !group[s - 1].empty() ? 1 : 0;
        groupChunks += added;
        const size_t entries = streams_[s].riffIndex.size() + added;
        // A stream without entries writes no ix## chunk, as endRiff skips it.
        if (entries > 0)
            bytes += kChunkHeaderSize + kIndexHeaderSize + kStdIndexEntrySize * entries;
    }
    if (riffCount_ == 1)
        bytes += kChunkHeaderSize + kIdx1EntrySize * (idx1_.size() + groupChunks);
    return bytes;
}

AviWriteResult AviWriter::ioFailure() { return {false, file_->error()}; }

AviWriteResult AviWriter::writeFrame(ByteSpan frame, std::span<const ByteSpan> audio)
{
    if (closed_)
        return {false, QCoreApplication::translate("AviWriter", "The file is already closed.")};
    if (file_->failed())
        return ioFailure();
    if (frame.size() != frameSize())
        return {false, QCoreApplication::translate("AviWriter", "A %1 DV frame has %2 bytes, not %3.")
                           .arg(settings_.ntsc ? QStringLiteral("525/60") : QStringLiteral("625/50"))
                           .arg(frameSize())
                           .arg(frame.size())};
    if (audio.size() != streams_.size() - 1)
        return {false, QCoreApplication::translate("AviWriter", "The file has %1 sound streams, not %2.").arg(streams_.size() - 1).arg(audio.size())};
    uint64_t groupBytes = paddedChunkBytes(frame.size());
    for (size_t i = 0; i < audio.size(); ++i) {
        // Each sound chunk must be whole sample blocks and at most kMaxAudioChunk; an empty one
        // passes and is not written.
        if (audio[i].size() > kMaxAudioChunk || audio[i].size() % streams_[i + 1].blockAlign != 0)
            return {false, QCoreApplication::translate("AviWriter", "The sound of stream %1 is no whole number of samples.").arg(i + 1)};
        if (!audio[i].empty())
            groupBytes += paddedChunkBytes(audio[i].size());
    }

    // The headers wait for the first frame, so DV info can be taken from it when the settings give
    // none.
    if (!headersWritten_) {
        if (!settings_.dvInfo)
            settings_.dvInfo = dvInfoFromFrame(frame);
        if (!writeHeaders())
            return ioFailure();
    }
    const uint64_t limit = riffCount_ == 1 ? settings_.firstRiffLimit : settings_.riffLimit;
    const uint64_t riffBytes = file_->position() - riffPosition_;
    // A RIFF chunk holding no frame yet is never closed, so a group larger than the limit still
    // goes into a fresh one; a group is never split across RIFF chunks.
    if (framesInRiff_ > 0 && riffBytes + groupBytes + pendingIndexBytes(audio) > limit) {
        // Each RIFF chunk takes one super index entry per stream, and the indx chunks hold no more
        // than kSuperIndexEntries.
        if (static_cast<size_t>(riffCount_) >= kSuperIndexEntries)
            return {false, QCoreApplication::translate("AviWriter", "The file has reached the largest size its index can describe.")};
        if (!endRiff() || !beginAvix())
            return ioFailure();
    }
    if (!writeMediaChunk(0, frame))
        return ioFailure();
    for (size_t i = 0; i < audio.size(); ++i) {
        if (!audio[i].empty() && !writeMediaChunk(i + 1, audio[i]))
            return ioFailure();
    }
    ++frames_;
    ++framesInRiff_;
    if (riffCount_ == 1)
        ++framesInFirstRiff_;
    return {};
}

bool AviWriter::endRiff()
{
    // The ix## chunks go inside the movi list before it is closed, so its size covers them; idx1
    // then follows movi in the first RIFF chunk only.
    for (size_t s = 0; s < streams_.size(); ++s) {
        Stream &stream = streams_[s];
        if (stream.riffIndex.empty())
            continue;
        const size_t count = stream.riffIndex.size();
        scratch_.assign(kIndexHeaderSize + kStdIndexEntrySize * count, 0);
        uint8_t *p = scratch_.data();
        writeLE16(p, kStdIndexEntrySize / 4);
        p[3] = kIndexOfChunks;
        writeLE32(p + 4, static_cast<uint32_t>(count));
        writeLE32(p + 8, stream.chunkId);
        writeLE64(p + 12, riffPosition_);
        for (size_t i = 0; i < count; ++i) {
            uint8_t *e = p + kIndexHeaderSize + i * kStdIndexEntrySize;
            writeLE32(e, stream.riffIndex[i].offset);
            writeLE32(e + 4, stream.riffIndex[i].size);
        }
        const uint64_t position = file_->position();
        if (!writeChunk(indexChunkId(s), scratch_))
            return false;
        // The entry gives the index chunk's header position, its size with header, and the ticks
        // it covers.
        stream.superIndex.push_back({position, static_cast<uint32_t>(kChunkHeaderSize + scratch_.size()),
                                     static_cast<uint32_t>(stream.riffTicks)});
        stream.riffIndex.clear();
        stream.riffTicks = 0;
    }
    if (!endList(moviPosition_))
        return false;
    if (riffCount_ == 1) {
        scratch_.assign(kIdx1EntrySize * idx1_.size(), 0);
        for (size_t i = 0; i < idx1_.size(); ++i) {
            uint8_t *e = scratch_.data() + i * kIdx1EntrySize;
            writeLE32(e, idx1_[i].id);
            // Every idx1 entry carries the keyframe flag.
            writeLE32(e + 4, kAviifKeyframe);
            writeLE32(e + 8, idx1_[i].offset);
            writeLE32(e + 12, idx1_[i].size);
        }
        idx1_ = {};
        if (!writeChunk(kIdx1, scratch_))
            return false;
    }
    framesInRiff_ = 0;
    return endList(riffPosition_);
}

bool AviWriter::beginAvix()
{
    ++riffCount_;
    return beginList(kRiff, kFormAvix, riffPosition_) && beginList(kList, kMovi, moviPosition_);
}

bool AviWriter::finish()
{
    // Works with no frames at all: the headers are written, then an empty movi list is closed.
    if (!headersWritten_ && !writeHeaders())
        return false;
    if (!endRiff())
        return false;
    uint8_t mainHeader[MainHeader::kSize];
    writeMainHeader(makeMainHeader(), mainHeader);
    if (!file_->patch(avihPosition_, mainHeader))
        return false;
    for (size_t s = 0; s < streams_.size(); ++s) {
        uint8_t streamHeader[StreamHeader::kSize];
        writeStreamHeader(makeStreamHeader(s), streamHeader);
        if (!file_->patch(streams_[s].strhPosition, streamHeader)
            || !file_->patch(streams_[s].indxPosition, makeSuperIndex(s)))
            return false;
    }
    uint8_t totalFrames[4];
    // The count across all RIFF chunks, at the start of the dmlh data.
    writeLE32(totalFrames, frames_);
    return file_->patch(dmlhPosition_, totalFrames);
}

AviWriteResult AviWriter::close()
{
    if (closed_)
        return {false, QCoreApplication::translate("AviWriter", "The file is already closed.")};
    // Set before finishing, so a failed close cannot be repeated and the destructor does not
    // discard again.
    closed_ = true;
    if (file_->failed() || !finish() || !file_->commit()) {
        // The error is taken before discard.
        const QString error = file_->error();
        file_->discard();
        return {false, error};
    }
    return {};
}

AviWriteResult AviWriter::keepIncomplete()
{
    if (closed_)
        return {false, QCoreApplication::translate("AviWriter", "The file is already closed."), {}};
    closed_ = true;
    QString kept;
    // An empty path from commitIncomplete counts as failure, and the file is then discarded.
    if (file_->failed() || !finish() || (kept = file_->commitIncomplete()).isEmpty()) {
        const QString error = file_->error();
        file_->discard();
        return {false, error, {}};
    }
    return {true, {}, kept};
}

void AviWriter::discard()
{
    // Marks the writer closed so the destructor does not discard a second time.
    closed_ = true;
    file_->discard();
}
