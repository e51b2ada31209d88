/*
 * Builds a video item by reading its file once. The public constructors lead to the private one,
 * whose by-value lock argument holds the reader lock until reading and key building end. ReadFile
 * notes the .scn and .srt companions and takes a codec from an AVI walk. It then fills the item
 * from the shared reader's TMediaInfo through ReadVideo, ReadAudio and, for DV, ReadDv, in that
 * order. UpdateOwnKeys then builds the sort keys that GetSortKey returns.
 */
#include "files/item/avifichier.h"

#include "base/datetimeformat.h"
#include "base/paths.h"
#include "base/textformat.h"
#include "files/item/durationformat.h"
#include "files/item/formattags.h"
#include "files/item/itemsettings.h"
#include "formats/avi/aviinfo.h"
#include "formats/avi/fourcctext.h"
#include "media/buildlist.h"

#include <QFileInfo>

#include <cmath>
#include <exception>

namespace {

constexpr double kNtscFps = 30000.0 / 1001.0;
constexpr double kPalFps = 25.0;
// Bit 5 of the third byte of the VAUX source pack: set for 625/50.
constexpr uint32_t kVauxSource50Hz = 1u << (2 * 8 + 5);

// The nearest integer, ties to even.
int64_t RoundHalfEven(int64_t numerator, int64_t denominator)
{
    // Needs a positive denominator: 7/2 has quotient 3, which is odd, and twice the rest equals 2,
    // so it gives 4; 5/2 stays at 2.
    const int64_t quotient = numerator / denominator;
    const int64_t twiceRest = 2 * (numerator % denominator);
    if (twiceRest > denominator || (twiceRest == denominator && quotient % 2 != 0))
        return quotient + 1;
    return quotient;
}

int64_t RoundHalfEven(double value)
{
    return static_cast<int64_t>(std::nearbyint(value));
}

QString ChannelsText(int channels)
{
    switch (channels) {
    case 0:
        return QStringLiteral("no channel");
    case 1:
        return QStringLiteral(" mono");
    case 2:
        return QStringLiteral(" stereo");
    default:
        return QStringLiteral(" stereo (%1)").arg(channels);
    }
}

// Every byte of the code must be 32 or more; otherwise the codec from the AVI walk is kept.
bool IsPrintableCode(FourCC code)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (((code >> shift) & 0xFF) < 32)
            return false;
    return true;
}

}  // namespace

TaviFichier::TaviFichier(const QString &path) : TaviFichier(ExtractFilePath(path), RecordOf(path)) {}

// The lock is taken here, so it is held before the base part is built and until the delegated
// constructor returns.
TaviFichier::TaviFichier(const QString &folder, const TSearchRec &rec)
    : TaviFichier(folder, rec, std::unique_lock(MediaInfoLock()))
{
}

TaviFichier::TaviFichier(const QString &folder, const TSearchRec &rec, std::unique_lock<std::mutex>)
    : TSRFichier(folder, rec)
{
    // Keys come after reading, since they are built from the datecode key, the timecode text and
    // the duration.
    ReadFile();
    UpdateOwnKeys();
}

void TaviFichier::ReadFile()
{
    hasScn = QFileInfo::exists(ChangeFileExt(path, QStringLiteral(".scn")));
    hasSrt = QFileInfo::exists(ChangeFileExt(path, QStringLiteral(".srt")));

    try {
        const TFriendlyAviParam walk(path);
        if (walk.valid)
            codec = walk.GetCodec();
        else
            SetUnreadable();
    } catch (const std::exception &) {
        SetUnreadable();
    }

    // A file the reader cannot open is shown as unreadable; it is never patched
    // to make it readable.
    TMediaInfo none;
    // When the reader fails, the item is marked unreadable and the steps below read a
    // default-constructed TMediaInfo.
    const bool read = DmList().ReadMediaInfo(path);
    if (!read)
        SetUnreadable();
    const TMediaInfo &info = read ? DmList().MediaInfo() : none;

    // Set by ReadVideo; ReadDv uses it to choose the TV system when no interleaved stream was
    // found.
    bool heightMultipleOf60 = false;
    ReadVideo(info, heightMultipleOf60);
    // ReadAudio runs after ReadVideo because it counts the sound's duration in frames of the fps
    // set there.
    ReadAudio(info);
    if (audioText == QLatin1String("N/A") && imageText == QLatin1String("N/A"))
        datecodeKey = QString(kDatecodeKeyUnreadable);
    dvInfo = info.dvSeen;
    if (dvInfo)
        ReadDv(info, heightMultipleOf60);
}

void TaviFichier::SetUnreadable()
{
    timecodeText.clear();
    datecodeText.clear();
    datecodeKey = QString(kDatecodeKeyUnreadable);
    codec.clear();
}

void TaviFichier::ReadVideo(const TMediaInfo &info, bool &heightMultipleOf60)
{
    if (!info.videoFound) {
        codec.clear();
        imageText = QStringLiteral("N/A");
        return;
    }
    const VideoInfoHeader &format = info.videoFormat;
    width = format.bmiHeader.width;
    height = format.bmiHeader.height;
    imageText = QStringLiteral("%1 x %2").arg(width).arg(height);
    // 480 is 8 times 60, so NTSC; 576 is not a multiple of 60, so PAL.
    heightMultipleOf60 = height % 60 == 0;
    const int64_t frameTime = format.avgTimePerFrame;
    if (frameTime > 0) {
        // The frame time is in 100 ns units, so 1e9 over it is the rate in hundredths: 333667
        // gives 2997.0027, which rounds to 2997 and so to 29.97.
        fps = static_cast<double>(RoundHalfEven(1e9 / static_cast<double>(frameTime))) / 100.0;
        frameCount = static_cast<int>(RoundHalfEven(info.videoDuration, frameTime));
    }
    duration = info.videoDuration;
    durationText = FrameDurationText(duration, frameTime);
    bitRate = format.bitRate;
    if (IsPrintableCode(format.bmiHeader.compression))
        codec = FourCCToText(format.bmiHeader.compression);
}

void TaviFichier::ReadAudio(const TMediaInfo &info)
{
    if (!info.audioFound) {
        audioText = QStringLiteral("N/A");
        return;
    }
    const WaveFormatEx &format = info.audioFormat;
    samplingRate = static_cast<int>(format.samplesPerSec);
    bits = format.bitsPerSample;
    audioText = QString::number(samplingRate) + QStringLiteral("Hz ");
    if (bits > 0)
        audioText += QString::number(bits) + QStringLiteral(" bits ");
    channelsText = ChannelsText(format.channels);
    audioText += channelsText;
    audioCodecText = FormatTagName(format.formatTag) + QLatin1Char(' ') + QString::number(format.avgBytesPerSec)
                     + QStringLiteral(" bytes/s");
    // With a frame rate, the sound's duration is counted in frames of 1e7/fps units, 400000 at 25
    // fps; without one, in milliseconds.
    audioDurationText = fps != 0 ? FrameDurationText(info.audioDuration, RoundHalfEven(1e7 / fps))
                                 : MillisecondDurationText(info.audioDuration);
}

void TaviFichier::ReadDv(const TMediaInfo &info, bool heightMultipleOf60)
{
    if (info.interleavedFound) {
        // Fewer than two outputs means type 1, otherwise type 2 interleaved; the VAUX source bit
        // then picks the system, and the system fixes fps.
        type = info.outputCount < 2 ? 1 : 2;
        type2Interleaved = type == 2;
        dvVideoSource = info.dvInfo.vauxSrc;
        system = (dvVideoSource & kVauxSource50Hz) ? kSystemPal : kSystemNtsc;
        fps = system == kSystemPal ? kPalFps : kNtscFps;
    } else {
        // Without an interleaved stream the file is type 2, and the system is guessed from the
        // picture height.
        type = 2;
        system = heightMultipleOf60 ? kSystemNtsc : kSystemPal;
    }
    imageText += system == kSystemNtsc ? QStringLiteral(" (NTSC") : QStringLiteral(" (Pal");

    wide = info.wide;
    aspectText = wide ? QStringLiteral(" 16x9)") : QStringLiteral(" 4x3)");
    // The height is recomputed from the width for the aspect: a width of 720 gives 405 for 16:9
    // and 540 for 4:3.
    height = wide ? width * 9 / 16 : width * 3 / 4;

    if (info.datecodeValid) {
        datecode = info.datecode;
        // The key runs from year down to second, so keys of digits order by date as strings; a
        // date that fails to format gives N/A.
        datecodeText = TryFormatDateTime(DatecodeDisplayFormat(), datecode).value_or(QStringLiteral("N/A"));
        datecodeKey = TryFormatDateTime(QStringLiteral("yyyymmddhhnnss"), datecode).value_or(QStringLiteral("N/A"));
    } else {
        datecodeText = QStringLiteral("N/A");
        datecodeKey = QStringLiteral("N/A");
    }

    // DV carries 32 kHz sound in 12 bits, which the decoder delivers as 16.
    if (samplingRate == 32000 && bits == 16)
        audioText = QStringLiteral("32000Hz 12(16) bits ") + channelsText;

    const TTimecodeRec &tc = info.timecode;
    timecodeText = info.timecodeValid
                       ? FormatText(QStringLiteral("%.2d.%.2d.%.2d.%.2d"), {tc.hours, tc.minutes, tc.seconds, tc.frames})
                       : QStringLiteral("N/A");
}

QString TaviFichier::GetSortKey(const TSortIndex &index) const
{
    if (index == SortDatecode())
        return datecodeSortKey;
    if (index == SortTimecode())
        return timecodeSortKey;
    if (index == SortDuree())
        return durationSortKey;
    return TSRFichier::GetSortKey(index);
}

void TaviFichier::UpdateKeys()
{
    TSRFichier::UpdateKeys();
    UpdateOwnKeys();
}

// Each key ends with the lower-case name and path, so items with equal values are ordered by name.
void TaviFichier::UpdateOwnKeys()
{
    const QString byName = (name + path).toLower();
    datecodeSortKey = datecodeKey + byName;
    timecodeSortKey = timecodeText + byName;
    // Padding to 12 digits keeps string order equal to numeric order for durations under 10^12
    // units, which is about 27.8 hours.
    durationSortKey = FormatText(QStringLiteral("%.12d"), {duration}) + byName;
}

QString CodecWithType(const TaviFichier &item)
{
    if (!item.dvInfo)
        return item.codec;
    if (item.type == 1)
        return item.codec + QStringLiteral(" (type 1)");
    return item.codec + (item.type2Interleaved ? QStringLiteral(" (type 2 iavs)") : QStringLiteral(" (type 2)"));
}

QString DurationWithAudio(const TaviFichier &item)
{
    if (item.audioDurationText.isEmpty() || item.audioDurationText == item.durationText)
        return item.durationText;
    return item.durationText + QStringLiteral(" (") + item.audioDurationText + QLatin1Char(')');
}

QString ShownDatecode(const TaviFichier &item)
{
    // A known datecode is formatted in the current display format, so a change of format shows;
    // otherwise the stored text is used, such as N/A.
    if (item.datecode > 0)
        return FormatDateTime(DatecodeDisplayFormat(), item.datecode);
    return item.datecodeText;
}
