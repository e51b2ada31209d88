/*
 * Parses, prints and applies the tape clock setting. Its text is either a shift, a number with an
 * optional d, h, m or s unit, or an absolute date and time, optionally followed by @FRAME.
 * parseTapeClock turns the text into a TapeClock, and tapeClockText writes it back in a fixed
 * form. tapeClockShift turns the clock into a shift in days. For an absolute date it reads the
 * recording date of the @FRAME frame from the file, so the shift makes that frame carry the given
 * date.
 */
#include "commands/work/tapeclock.h"

#include "base/parameternumber.h"
#include "files/tape/framereport.h"
#include "formats/dv/dvcodes.h"
#include "formats/dv/dvprofile.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cmath>
#include <variant>
#include <vector>

namespace {

constexpr double kSecondsPerHour = 3600;
constexpr double kSecondsPerMinute = 60;

// No unit means days. For example, "-30m" is -30 × 60 seconds divided by the seconds of a day,
// about -0.0208 days.
std::optional<double> shiftDays(const QString &text)
{
    // A sign, digits, an optional fraction after a dot or comma, optional spaces and at most one
    // unit letter; parameterNumber converts the number part.
    static const QRegularExpression kShift(QStringLiteral("^([+-]?[0-9]+(?:[.,][0-9]+)?)\\s*([dhms]?)$"));
    const QRegularExpressionMatch match = kShift.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const std::optional<double> number = parameterNumber(match.captured(1));
    if (!number)
        return std::nullopt;
    const QString unit = match.captured(2);
    if (unit == QLatin1String("h"))
        return *number * kSecondsPerHour / kSecondsPerDay;
    if (unit == QLatin1String("m"))
        return *number * kSecondsPerMinute / kSecondsPerDay;
    if (unit == QLatin1String("s"))
        return *number / kSecondsPerDay;
    return number;
}

std::optional<DateTime> dateAndTime(const QString &text)
{
    // Only digit counts are checked here, not that a month or an hour is in range; a space or a T
    // may separate the date from the time.
    static const QRegularExpression kDate(
        QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2})[ T]([0-9]{2}):([0-9]{2}):([0-9]{2})$"));
    const QRegularExpressionMatch m = kDate.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return encodeDateTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(),
                          m.captured(5).toInt(), m.captured(6).toInt());
}

// The recording date of one frame of the file; a sentence when it has none.
std::variant<DateTime, QString> frameDate(const QString &path, int64_t frame)
{
    const DvStreamOpen opened = openDvStream(path);
    if (!opened.reader)
        return opened.error;
    const ContainerReader &reader = *opened.reader;
    const int stream = opened.stream;
    // A negative index or one at or past the stream's chunk count is refused before any read.
    if (frame < 0 || static_cast<uint64_t>(frame) >= reader.chunkCount(stream))
        return QCoreApplication::translate("TapeClock", "The file has no frame %1.").arg(frame);
    const auto n = static_cast<size_t>(frame);
    const std::optional<uint32_t> size = reader.chunkSize(stream, n);
    // The chunk's size selects the DV profile; an unknown size is reported as unreadable, like a
    // failed read.
    const DvProfile *profile = size ? dvProfileForFrameSize(*size) : nullptr;
    std::vector<uint8_t> buffer(size.value_or(0));
    if (!profile || !reader.readChunk(stream, n, MutableByteSpan(buffer)).ok)
        return QCoreApplication::translate("TapeClock", "Frame %1 cannot be read.").arg(frame);
    const std::optional<DatecodeRec> datecode = dvGetDatecode(buffer, profile->sequences);
    const std::optional<DateTime> date = datecode ? datecodeToDateTime(*datecode) : std::nullopt;
    if (!date)
        return QCoreApplication::translate("TapeClock", "Frame %1 has no recording date to count the new dates from.")
            .arg(frame);
    return *date;
}

}  // namespace

std::optional<TapeClock> parseTapeClock(const QString &text)
{
    TapeClock clock;
    QString change = text.trimmed();
    // The last @ splits the frame off the end, and it must be a non-negative integer: "+2h@1500"
    // gives fromFrame 1500 and leaves "+2h".
    if (const qsizetype at = change.lastIndexOf(u'@'); at >= 0) {
        bool ok = false;
        clock.fromFrame = change.mid(at + 1).trimmed().toLongLong(&ok);
        if (!ok || clock.fromFrame < 0)
            return std::nullopt;
        change = change.left(at).trimmed();
    }
    // The date form is tried first; text that is neither a date nor a shift is refused.
    if (const std::optional<DateTime> date = dateAndTime(change))
        clock.startDate = *date;
    else if (const std::optional<double> days = shiftDays(change))
        clock.shiftDays = *days;
    else
        return std::nullopt;
    return clock;
}

QString tapeClockText(const TapeClock &clock)
{
    QString text;
    if (clock.startDate) {
        const DateTimeFields f = decodeDateTime(*clock.startDate);
        text = QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", f.year, f.month, f.day, f.hour, f.minute, f.second);
    } else {
        // Whole seconds, as the dates keep them.
        const auto seconds = static_cast<int64_t>(std::llround(clock.shiftDays * kSecondsPerDay));
        // %+lld always prints the sign: +2h, that is 2/24 days, prints as +7200s.
        text = QString::asprintf("%+llds", static_cast<long long>(seconds));
    }
    // A fromFrame of 0 is not written, so "+10s@0" prints back as "+10s".
    if (clock.fromFrame > 0)
        text += QStringLiteral("@%1").arg(clock.fromFrame);
    return text;
}

QString tapeClockForm()
{
    return QCoreApplication::translate("TapeClock",
                                       "SHIFT is a shift such as +2h, -30m, +10s or +365d, or the date and time the "
                                       "first frame is to carry, such as \"2004-07-14 10:32:06\"; after it, @FRAME "
                                       "moves only the frames from that one on");
}

TapeClockShift tapeClockShift(const TapeClock &clock, const QString &path)
{
    // A pure shift needs no file and cannot fail.
    if (!clock.startDate)
        return {clock.shiftDays, {}};
    const std::variant<DateTime, QString> date = frameDate(path, clock.fromFrame);
    if (const QString *problem = std::get_if<QString>(&date))
        return {std::nullopt, *problem};
    // The shift is the wanted date minus the frame's own date, so adding it to that frame gives
    // startDate. A frame dated 10:00:00 and a start of 10:32:06 give 1926000 ms, about 0.0223
    // days.
    const int64_t milliseconds =
        dateTimeToMilliseconds(*clock.startDate) - dateTimeToMilliseconds(std::get<DateTime>(date));
    return {static_cast<double>(milliseconds) / kMillisecondsPerDay, {}};
}
