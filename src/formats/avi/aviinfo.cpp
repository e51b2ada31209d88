/*
 * Walks the RIFF tree of an AVI file once through a RiffCursor and fills a TAviParam with the raw
 * bytes of avih, dmlh, each stream's strh, strf and indx head, and with the positions of movi and
 * idx1. WalkFile takes the top-level RIFF chunks, WalkRiffBody the chunks of one RIFF body,
 * WalkHeaderList the hdrl list, and WalkStreamList and WalkOpenDml the strl and odml lists inside
 * it. Each loop reads a header, handles the chunk, then seeks to the chunk's end before the next
 * header. The walker writes only into the TAviParam it is given, and both TFriendlyAviParam
 * constructors run it to completion before they return.
 */
#include "formats/avi/aviinfo.h"

#include "formats/avi/fourcctext.h"
#include "formats/avi/riffcursor.h"

#include <QFile>

#include <algorithm>

namespace {

constexpr FourCC kRiff = MakeFourCC("RIFF");
constexpr FourCC kList = MakeFourCC("LIST");
constexpr FourCC kHdrl = MakeFourCC("hdrl");
constexpr FourCC kMovi = MakeFourCC("movi");
constexpr FourCC kIdx1 = MakeFourCC("idx1");
constexpr FourCC kAvih = MakeFourCC("avih");
constexpr FourCC kStrl = MakeFourCC("strl");
constexpr FourCC kOdml = MakeFourCC("odml");
constexpr FourCC kStrh = MakeFourCC("strh");
constexpr FourCC kStrf = MakeFourCC("strf");
constexpr FourCC kIndx = MakeFourCC("indx");
constexpr FourCC kDmlh = MakeFourCC("dmlh");
constexpr FourCC kAuds = MakeFourCC("auds");
constexpr FourCC kVids = MakeFourCC("vids");
constexpr FourCC kIavs = MakeFourCC("iavs");

// An id plus a size field; HeaderFits asks for this much room before each header read.
constexpr int64_t kHeaderSize = 8;
// The size of the TAvistream::index array; a shorter indx chunk fails its stream list.
constexpr int64_t kIndexHeadSize = 88;
// The first index entry follows the 24-byte header of an OpenDML index chunk.
constexpr int64_t kIndexEntriesOffset = 24;

// "AVI " and the OpenDML extension form "AVIX": the first three characters, upper-cased.
bool IsAviForm(FourCC form)
{
    constexpr char kAvi[] = "AVI";
    for (int i = 0; i < 3; ++i) {
        const auto c = static_cast<char>(form >> (8 * i));
        const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        if (upper != kAvi[i])
            return false;
    }
    return true;
}

// The walk follows the fixed shape RIFF > hdrl > strl/odml and never descends
// into other lists, so its nesting depth is bounded by construction.
class AviWalker {
public:
    AviWalker(TAviParam &param, RiffCursor &cursor) : param_(param), cursor_(cursor) {}

    void WalkFile();

private:
    // True while a whole chunk header still fits before end.
    bool HeaderFits(int64_t end) { return cursor_.AlignToWord() && end - cursor_.Position() >= kHeaderSize; }
    // The list type, when the chunk is long enough to hold one.
    std::optional<FourCC> ListType(const RiffChunkHeader &header);
    // Where a chunk inside a list ends, cut at the end of the list.
    static int64_t CutEnd(const RiffChunkHeader &header, int64_t listEnd)
    {
        // With dataStart 100, size 50 and listEnd 120 the end is 100 + min(50, 20) = 120; a chunk
        // that fits keeps its own end.
        return header.dataStart + std::min<int64_t>(header.size, listEnd - header.dataStart);
    }

    bool WalkRiffBody(int64_t end);
    bool WalkHeaderList(int64_t end);
    bool WalkStreamList(int64_t end);
    bool WalkOpenDml(int64_t end);
    void NoteStreamType(int index);

    TAviParam &param_;
    RiffCursor &cursor_;
};

std::optional<FourCC> AviWalker::ListType(const RiffChunkHeader &header)
{
    // Fewer than four data bytes hold no list type, so nothing is read and the chunk counts as no
    // known list.
    if (header.size < 4)
        return std::nullopt;
    return cursor_.ReadFourCC();
}

void AviWalker::WalkFile()
{
    // Every top-level RIFF chunk must lie wholly inside this end.
    const int64_t end = cursor_.FileSize();
    while (HeaderFits(end)) {
        const auto header = cursor_.ReadHeader();
        // A RIFF chunk claiming more than the file holds ends the walk: a cut file is not valid.
        if (!header || header->size > end - header->dataStart || header->id != kRiff)
            return;
        const int64_t chunkEnd = header->dataStart + header->size;
        const auto form = ListType(*header);
        // Any failure returns with valid as earlier RIFF chunks left it, so a broken AVIX chunk
        // does not undo a good first chunk.
        if (!form || !IsAviForm(*form) || !WalkRiffBody(chunkEnd) || !cursor_.SeekTo(chunkEnd))
            return;
        // Set once per RIFF chunk walked to its end, so valid needs at least one whole AVI-form
        // chunk.
        param_.valid = true;
    }
}

bool AviWalker::WalkRiffBody(int64_t end)
{
    while (HeaderFits(end)) {
        const auto header = cursor_.ReadHeader();
        if (!header)
            return true;  // a truncated tail is accepted
        // A chunk reaching past the RIFF end fails the body, while an unreadable header is let
        // through.
        if (header->size > end - header->dataStart)
            return false;
        const int64_t chunkEnd = header->dataStart + header->size;
        if (header->id == kList) {
            const auto type = ListType(*header);
            if (type == kHdrl && !WalkHeaderList(chunkEnd))
                return false;
            // Each movi list overwrites the position, so the last one in file order is kept; the 4
            // steps over the list type.
            if (type == kMovi)
                param_.moviPosition = header->dataStart + 4;
        } else if (header->id == kIdx1) {
            // The data start, past the 8-byte header; a later idx1 replaces an earlier one.
            param_.idx1Position = header->dataStart;
        }
        if (!cursor_.SeekTo(chunkEnd))
            return false;
    }
    return true;
}

bool AviWalker::WalkHeaderList(int64_t end)
{
    while (HeaderFits(end)) {
        const auto header = cursor_.ReadHeader();
        if (!header)
            return false;
        const int64_t chunkEnd = CutEnd(*header, end);
        if (header->id == kAvih) {
            // continue skips the SeekTo below, so the next header is read wherever ReadCut left
            // the cursor.
            if (!cursor_.ReadCut(param_.mainHeader, chunkEnd))
                return false;
            continue;
        }
        if (header->id == kList) {
            // A broken stream or OpenDML list does not spoil the header list:
            // the walk resumes after it.
            const auto type = ListType(*header);
            if (type == kStrl)
                WalkStreamList(chunkEnd);
            else if (type == kOdml)
                WalkOpenDml(chunkEnd);
        }
        // This seek also runs after a failed strl or odml walk, which is what lets the header list
        // go on.
        if (!cursor_.SeekTo(chunkEnd))
            return false;
    }
    return true;
}

bool AviWalker::WalkStreamList(int64_t end)
{
    // Beyond kMaxStreams the list is left unread; the caller still seeks past it, so later odml
    // lists are reached.
    if (param_.streams.size() >= static_cast<size_t>(TAviParam::kMaxStreams))
        return true;
    // The record is added before any read, so a stream list that breaks early still leaves a
    // zero-filled entry at its index.
    param_.streams.emplace_back();
    const int index = static_cast<int>(param_.streams.size()) - 1;
    // The reference stays valid through the loop, since nothing below adds to streams: nested
    // lists are not walked here.
    TAvistream &stream = param_.streams.back();
    while (HeaderFits(end)) {
        const auto header = cursor_.ReadHeader();
        if (!header)
            return false;
        const int64_t chunkEnd = CutEnd(*header, end);
        switch (header->id) {
        case kStrh:
            if (!cursor_.ReadCut(stream.header, chunkEnd))
                return false;
            // Run after each strh, so audioStream and videoStream follow the header bytes just
            // read.
            NoteStreamType(index);
            break;
        case kStrf:
            if (!cursor_.ReadCut(stream.format, chunkEnd))
                return false;
            break;
        case kIndx:
            // Set from the header alone, before the length check below.
            stream.indexPosition = header->dataStart + kIndexEntriesOffset;
            // The indx data must reach 88 bytes, the index header and first entry that fill the
            // index array.
            if (chunkEnd - header->dataStart < kIndexHeadSize || !cursor_.ReadCut(stream.index, chunkEnd))
                return false;
            break;
        default:
            if (!cursor_.SeekTo(chunkEnd))
                return false;
            break;
        }
    }
    return true;
}

void AviWalker::NoteStreamType(int index)
{
    const FourCC type = param_.streams[static_cast<size_t>(index)].Type();
    // Only the first stream of each kind is noted; later audio or video streams leave the earlier
    // index in place.
    if (type == kAuds && param_.audioStream < 0)
        param_.audioStream = index;
    if ((type == kVids || type == kIavs) && param_.videoStream < 0)
        param_.videoStream = index;
}

bool AviWalker::WalkOpenDml(int64_t end)
{
    // Set on entry, so an odml list that breaks still marks the file as OpenDML.
    param_.openDml = true;
    while (HeaderFits(end)) {
        const auto header = cursor_.ReadHeader();
        if (!header)
            return false;
        const int64_t chunkEnd = CutEnd(*header, end);
        // Only dmlh is read; every other chunk in the list is sought over.
        const bool read = header->id == kDmlh ? cursor_.ReadCut(param_.openDmlHeader, chunkEnd)
                                              : cursor_.SeekTo(chunkEnd);
        if (!read)
            return false;
    }
    return true;
}

}  // namespace

QString TAviParam::GetCodec() const
{
    const TAvistream *video = VideoStream();
    // FourCCToText renders the handler taken from strh bytes 4..7.
    return video ? FourCCToText(video->Handler()) : QStringLiteral("####");
}

const TAvistream *TAviParam::VideoStream() const
{
    return videoStream >= 0 ? &streams[static_cast<size_t>(videoStream)] : nullptr;
}

TFriendlyAviParam::TFriendlyAviParam(const QString &fileName)
{
    QFile file(fileName);
    // A failed open returns with valid false and no streams.
    if (!file.open(QIODevice::ReadOnly))
        return;
    RiffCursor cursor(file);
    // QFile closes when it leaves scope after the walk, so the object holds no handle.
    AviWalker(*this, cursor).WalkFile();
}

TFriendlyAviParam::TFriendlyAviParam(QIODevice &device)
{
    // The device stays the caller's; it is only read during this constructor.
    RiffCursor cursor(device);
    AviWalker(*this, cursor).WalkFile();
}
