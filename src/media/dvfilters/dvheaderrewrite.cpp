#include "media/dvfilters/dvheaderrewrite.h"

#include "base/datetimeformat.h"
#include "base/textformat.h"
#include "formats/dv/dvcodes.h"
#include "formats/dv/dvprofile.h"

#include <algorithm>
#include <cmath>
#include <optional>

using namespace dvlayout;

namespace {

// A clock whose ticks both frame durations count whole.
constexpr int64_t kTicksPerSecond = 30000;

constexpr int64_t frameTicks(const DvProfile &profile)
{
    return kTicksPerSecond * profile.frameRate.den / profile.frameRate.num;
}
static_assert(frameTicks(kDv525) * kDv525.frameRate.num == kTicksPerSecond * kDv525.frameRate.den);
static_assert(frameTicks(kDv625) * kDv625.frameRate.num == kTicksPerSecond * kDv625.frameRate.den);

// The VAUX source pack's 50/60 flag (PC3 bit 5): set for 50 fields.
constexpr uint8_t kSource50Fields = 0x20;

// The datecode of a value inside the calendar, none for a value past it.
std::optional<DatecodeRec> calendarDatecode(DateTime value)
{
    static const DateTime first = *encodeDateTime(1, 1, 1);
    static const DateTime last = *encodeDateTime(9999, 12, 31, 23, 59, 59, 999);
    if (!std::isfinite(value) || value < first || value > last)
        return std::nullopt;
    return dateTimeToDatecode(value);
}

// A source of the other TV system left its 50/60 flag in the restored VAUX source packs.
void setSourceFieldRate(MutableByteSpan frame, int sequences, bool fields50)
{
    for (int s = 0; s < sequences; ++s) {
        for (int block = kFirstVauxBlock; block < kFirstVauxBlock + kVauxBlocks; ++block) {
            for (size_t k = 0; k < kVauxPacksPerBlock; ++k) {
                uint8_t *pack = frame.data() + kSequenceSize * static_cast<size_t>(s)
                              + vauxPackOffset(block, static_cast<int>(k));
                if (pack[0] != kPackVideoSource)
                    continue;
                pack[3] = static_cast<uint8_t>(fields50 ? pack[3] | kSource50Fields : pack[3] & ~kSource50Fields);
            }
        }
    }
}

// The metadata blocks of each DIF sequence of a whole DV frame.
SavedHeaders headsOf(ByteSpan frame)
{
    SavedHeaders heads;
    const int sequences = dvSequencesForFrameSize(frame.size());
    for (int s = 0; s < sequences; ++s) {
        const ByteSpan head = frame.subspan(kSequenceSize * static_cast<size_t>(s), SavedHeader::kSize);
        std::copy(head.begin(), head.end(), heads.entries[static_cast<size_t>(s)].bytes.begin());
        heads.entries[static_cast<size_t>(s)].sample = 0;
    }
    heads.sequences = sequences;
    return heads;
}

}  // namespace

void DvHeaderCore::reset()
{
    overwriteDatecode_ = false;
    restoreHeaders_ = true;
    setAspect_ = false;
    timeDifference_ = 0;
    shiftFromFrame_ = 0;
    startRun();
}

void DvHeaderCore::setStartDatecode(DateTime value)
{
    startDatecode_ = value;
    nextDatecode_ = value;
    elapsedTicks_ = 0;
}

void DvHeaderCore::setAspect(bool setAspect, bool wide)
{
    setAspect_ = setAspect;
    wide_ = wide;
}

void DvHeaderCore::processFrame(MutableByteSpan sample, std::optional<FrameOrigin> origin)
{
    const int sequences = dvSequencesForFrameSize(sample.size());
    if (sequences == 0)
        return;
    if (restoreHeaders_ && !(origin && origin->blocksInPlace)) {
        const int sourceSequences =
            restore(sample, sequences, origin ? headsOf(origin->frame) : sceneDetector_.savedHeads());
        if (sourceSequences != 0 && sourceSequences != sequences)
            retime(sample, sequences, sourceSequences);
    }
    const int64_t frameNumber = framesSeen_++;
    if (timeDifference_ != 0 && frameNumber >= shiftFromFrame_) {
        const std::optional<DatecodeRec> datecode = dvGetDatecode(sample, sequences);
        const std::optional<DateTime> value = datecode ? datecodeToDateTime(*datecode) : std::nullopt;
        if (const auto shifted = value ? calendarDatecode(*value + timeDifference_) : std::nullopt)
            dvSetDatecode(sample, sequences, *shifted);
    }
    if (setAspect_)
        dvSetWide(sample, sequences, wide_);
    if (overwriteDatecode_) {
        if (const auto datecode = calendarDatecode(nextDatecode_))
            dvSetDatecode(sample, sequences, *datecode);
        // Counted from the start, so that long runs gather no rounding drift.
        elapsedTicks_ += frameTicks(*dvProfileForSequences(sequences));
        nextDatecode_ = startDatecode_ + static_cast<double>(elapsedTicks_) / kTicksPerSecond / kSecondsPerDay;
    }
}

int DvHeaderCore::restore(MutableByteSpan frame, int sequences, const SavedHeaders &heads) const
{
    if (!heads.present())
        return 0;
    // Sequences the source frame did not have keep what the encoder wrote but for the
    // recording date, which every sequence carries. Across TV systems the frame keeps
    // its own header block, which names its system.
    const bool sameSystem = heads.sequences == sequences;
    const size_t from = sameSystem ? 0 : kBlockSize * kFirstSubcodeBlock;
    const int restored = std::min(heads.sequences, sequences);
    for (int s = 0; s < restored; ++s) {
        const auto &head = heads.entries[static_cast<size_t>(s)].bytes;
        std::copy(head.begin() + static_cast<std::ptrdiff_t>(from), head.end(),
                  frame.begin() + static_cast<std::ptrdiff_t>(kSequenceSize * static_cast<size_t>(s) + from));
    }
    if (sameSystem)
        return heads.sequences;
    setSourceFieldRate(frame, restored, sequences == kDv625.sequences);
    // The sequences a 525-line source lacks take the same recording date and time.
    if (restored < sequences)
        if (const auto datecode = dvGetDatecode(frame, restored))
            dvSetDatecode(frame, sequences, *datecode);
    return heads.sequences;
}

void DvHeaderCore::retime(MutableByteSpan frame, int sequences, int sourceSequences)
{
    const bool is525 = sequences == kDv525.sequences;
    if (retimer_.is525() != is525)
        retimer_ = TimecodeRetimer(is525);
    // The restored sequences hold the source's packs; its drop-frame flag means
    // something only in a 525-line source.
    const bool sourceIs525 = sourceSequences == kDv525.sequences;
    std::optional<TimecodeRec> source = dvGetTimecode(frame, std::min(sequences, sourceSequences));
    if (source && !sourceIs525)
        source->dropFrame = false;
    if (const std::optional<TimecodeRec> timecode = retimer_.next(source, sourceIs525))
        dvSetTimecode(frame, sequences, *timecode);
}

QString datecodeOverwrittenText(DateTime now)
{
    return formatText(QStringLiteral("Datecode overwritten with %s by %s at %s"),
                      {QStringLiteral("Morvik"), QStringLiteral("Quenlor"), formatDateTime(QStringLiteral("ddddd tt"), now)});
}
