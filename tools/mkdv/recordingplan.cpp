/*
 * Turns the tool's command-line arguments into a RecordingPlan and describes them in the usage
 * text. parsePlan first reads --system, then walks option and value pairs in order. It fills the
 * plan's settings and appends a stretch for each --recording or --gap and a damage entry for each
 * --damage, in the order given. The helpers for single fields return nothing on bad input, and
 * parsePlan turns that into the message it returns. The first error ends parsing, and the plan is
 * usable only when nothing is returned.
 */
#include "recordingplan.h"

#include <QRegularExpression>

namespace {

std::optional<DateTime> parseDateTime(const QString &text)
{
    // Allows a space or T between date and time, and one or two digits in every field but the
    // year.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})[ T](\\d{1,2}):(\\d{1,2}):(\\d{1,2})\\s*$"));
    const auto m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // The pattern checks only digit counts, so a value such as month 13 reaches encodeDateTime
    // unchanged.
    return encodeDateTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                          m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
}

std::optional<TimecodeRec> parseTimecode(const QString &text, bool ntsc)
{
    // The separator before the frames may be ':', ';' or '.'.
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{1,2}):(\\d{1,2}):(\\d{1,2})([:;.])(\\d{1,2})\\s*$"));
    const auto m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int h = m.captured(1).toInt(), mi = m.captured(2).toInt(), s = m.captured(3).toInt(),
              f = m.captured(5).toInt();
    // ';' before the frames: drop-frame timecode, which only NTSC has.
    const bool dropFrame = m.captured(4) == QStringLiteral(";");
    // Frames must be below 30 for NTSC and below 25 for PAL; for example, 00:00:10:25 is refused
    // for PAL but accepted for NTSC.
    if (h > 23 || mi > 59 || s > 59 || f >= (ntsc ? 30 : 25) || (dropFrame && !ntsc))
        return std::nullopt;
    const TimecodeRec timecode{static_cast<uint8_t>(h), static_cast<uint8_t>(mi), static_cast<uint8_t>(s),
                               static_cast<uint8_t>(f), dropFrame};
    // A number drop-frame counting skips is no timecode.
    if (dropFrame && frameCountToTimecode(timecodeToFrameCount(timecode, 30), 30, true) != timecode)
        return std::nullopt;
    return timecode;
}

// 10 × 3600 × 30 = 1,080,000 frames, the cap for both systems.
constexpr int kMaxFrames = 10 * 60 * 60 * 30;  // ten hours of NTSC

std::optional<int> parseFrames(const QString &text)
{
    bool ok = false;
    // Spaces around the number are allowed; 0 is accepted and gives an empty stretch.
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < 0 || n > kMaxFrames)
        return std::nullopt;
    return n;
}

// "FRAME,WHAT[,COUNT]": WHAT is a block status, lostN for channel N (1..4), or no-PACK.
std::optional<PlanDamage> parseDamage(const QString &text)
{
    // Names are matched exactly, case included.
    static const std::pair<const char *, VideoBlockStatus> kStatuses[] = {
        {"previous", VideoBlockStatus::kFromPrevious},       {"next", VideoBlockStatus::kFromNext},
        {"unspecified", VideoBlockStatus::kUnspecified},     {"error-code", VideoBlockStatus::kErrorCodeInside},
        {"previous-b", VideoBlockStatus::kFromPreviousB},    {"next-b", VideoBlockStatus::kFromNextB},
        {"unspecified-b", VideoBlockStatus::kUnspecifiedB},  {"unknown-position", VideoBlockStatus::kUnknownPosition},
    };
    static const std::pair<const char *, uint8_t> kPacks[] = {
        {"no-timecode", kPackTimecode},         {"no-date", kPackRecordingDate},
        {"no-time", kPackRecordingTime},        {"no-video-source", kPackVideoSource},
        {"no-video-control", kPackVideoControl},
    };
    const QStringList parts = text.split(QLatin1Char(','));
    // COUNT may be left out, in which case it is 1.
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    PlanDamage damage;
    bool ok = false;
    damage.frame = parts[0].trimmed().toLongLong(&ok);
    if (!ok || damage.frame < 0)
        return std::nullopt;
    // When COUNT is absent, ok still holds the frame's result, so the check below then tests only
    // count.
    damage.count = parts.size() == 3 ? parts[2].trimmed().toInt(&ok) : 1;
    if (!ok || damage.count < 1)
        return std::nullopt;
    const QString what = parts[1].trimmed();
    // Status names are tried first, then pack names, then lostN; the first match decides.
    for (const auto &[name, status] : kStatuses)
        if (what == QLatin1String(name)) {
            damage.kind = PlanDamage::Kind::BlockStatus;
            damage.status = status;
            return damage;
        }
    for (const auto &[name, id] : kPacks)
        if (what == QLatin1String(name)) {
            damage.kind = PlanDamage::Kind::MissingPack;
            damage.packId = id;
            return damage;
        }
    static const QRegularExpression lost(QStringLiteral("^lost([1-4])$"));
    if (const auto m = lost.match(what); m.hasMatch()) {
        damage.kind = PlanDamage::Kind::LostSamples;
        // Channels are 1 to 4 on the command line and stored from 0, so lost3 gives channel 2.
        damage.channel = m.captured(1).toInt() - 1;
        return damage;
    }
    return std::nullopt;
}

}  // namespace

QString planUsage()
{
    return QStringLiteral(
        "usage: morvik-mkdv [--type 1|2|2iavs] [--system pal|ntsc] [--aspect 4:3|16:9]\n"
        "                   [--audio 48k16|32k12|32k12x4|none] [--riff-limit BYTES] --out FILE.avi\n"
        "                   (--recording \"YYYY-MM-DD HH:MM:SS,HH:MM:SS:FF,FRAMES\" | --gap FRAMES)...\n"
        "                   [--damage FRAME,WHAT[,COUNT]]...\n"
        "Writes a DV AVI file made of the recordings and gaps in the order given.\n"
        "Type 2iavs is a type 2 file whose DV stream is an interleaved 'iavs' stream\n"
        "(whole frames, sound included) beside the separate 'auds' sound stream.\n"
        "A gap is a stretch of frames without datecode; its timecode goes on counting.\n"
        "32k12x4 records two stereo pairs: the first pair's tone, and on the second a tone a\n"
        "fifth above it; a type 2 file's sound stream carries the first pair.\n"
        "A timecode written HH:MM:SS;FF is NTSC drop-frame timecode.\n"
        "--damage damages frame FRAME (counted from 0) of the file's DV frames, as a worn tape does:\n"
        "WHAT previous, next, unspecified (concealed video blocks; with -b: continuity not\n"
        "guaranteed), error-code or unknown-position gives COUNT video blocks that status;\n"
        "lost1 .. lost4 gives the first COUNT samples of that channel the lost-sample code;\n"
        "no-timecode, no-date, no-time, no-video-source, no-video-control removes those packs.\n");
}

std::optional<QString> parsePlan(const QStringList &args, RecordingPlan &plan)
{
    // The system must be known before timecodes are checked, so it is read first.
    for (qsizetype i = 0; i + 1 < args.size(); ++i)
        if (args[i] == QLatin1String("--system"))
            plan.ntsc = args[i + 1].compare(QLatin1String("ntsc"), Qt::CaseInsensitive) == 0;

    // Every option takes a value, so arguments go in pairs, and a last argument without one is an
    // error whatever its name. The pre-pass lets the last --system decide, so every timecode is
    // checked against the final system.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &option = args[i];
        if (i + 1 >= args.size())
            return QStringLiteral("%1 needs a value").arg(option);
        const QString value = args[++i];
        if (option == QLatin1String("--type")) {
            if (value != QLatin1String("1") && value != QLatin1String("2") && value != QLatin1String("2iavs"))
                return QStringLiteral("--type takes 1, 2 or 2iavs");
            plan.iavs = value == QLatin1String("2iavs");
            // 2iavs sets type 2 with iavs; a later --type 1 or 2 clears iavs again.
            plan.type = plan.iavs ? 2 : value.toInt();
        } else if (option == QLatin1String("--system")) {
            if (value.compare(QLatin1String("pal"), Qt::CaseInsensitive) != 0
                && value.compare(QLatin1String("ntsc"), Qt::CaseInsensitive) != 0)
                return QStringLiteral("--system takes pal or ntsc");
        } else if (option == QLatin1String("--aspect")) {
            if (value != QLatin1String("4:3") && value != QLatin1String("16:9"))
                return QStringLiteral("--aspect takes 4:3 or 16:9");
            plan.wide = value == QLatin1String("16:9");
        } else if (option == QLatin1String("--audio")) {
            if (value == QLatin1String("48k16"))
                plan.audio = PlanAudio::Pcm48k16;
            else if (value == QLatin1String("32k12"))
                plan.audio = PlanAudio::Pcm32k12;
            else if (value == QLatin1String("32k12x4"))
                plan.audio = PlanAudio::Pcm32k12Four;
            else if (value == QLatin1String("none"))
                plan.audio = PlanAudio::None;
            else
                return QStringLiteral("--audio takes 48k16, 32k12, 32k12x4 or none");
        } else if (option == QLatin1String("--riff-limit")) {
            bool ok = false;
            // Values must be at least 1, and main applies a limit only when it is above 0, so
            // every accepted value takes effect.
            plan.riffLimit = value.toLongLong(&ok);
            if (!ok || plan.riffLimit < 1)
                return QStringLiteral("--riff-limit takes a number of bytes");
        } else if (option == QLatin1String("--out")) {
            // A later --out replaces an earlier one.
            plan.output = value;
        } else if (option == QLatin1String("--recording")) {
            // A comma inside any field changes the count and is refused.
            const QStringList parts = value.split(QLatin1Char(','));
            if (parts.size() != 3)
                return QStringLiteral("--recording takes \"DATE TIME,TIMECODE,FRAMES\", not \"%1\"").arg(value);
            PlanStretch stretch;
            const auto start = parseDateTime(parts[0]);
            // plan.ntsc is already final here because of the pre-pass.
            const auto timecode = parseTimecode(parts[1], plan.ntsc);
            const auto frames = parseFrames(parts[2]);
            // All three fields are parsed before any is checked, and errors are reported in field
            // order.
            if (!start)
                return QStringLiteral("\"%1\" is no date and time (YYYY-MM-DD HH:MM:SS)").arg(parts[0]);
            if (!timecode)
                return QStringLiteral("\"%1\" is no timecode (HH:MM:SS:FF, or HH:MM:SS;FF for NTSC drop-frame)").arg(parts[1]);
            if (!frames)
                return QStringLiteral("\"%1\" is no frame count").arg(parts[2]);
            stretch.start = *start;
            stretch.timecode = *timecode;
            stretch.frames = *frames;
            // Stretches keep command-line order, which is the order in which frames are made.
            plan.stretches.push_back(stretch);
        } else if (option == QLatin1String("--damage")) {
            const auto damage = parseDamage(value);
            if (!damage)
                return QStringLiteral("--damage takes \"FRAME,WHAT[,COUNT]\", not \"%1\"").arg(value);
            plan.damages.push_back(*damage);
        } else if (option == QLatin1String("--gap")) {
            const auto frames = parseFrames(value);
            if (!frames)
                return QStringLiteral("\"%1\" is no frame count").arg(value);
            PlanStretch gap;
            // A gap writes no date packs and keeps the running timecode instead of starting its
            // own.
            gap.hasDatecode = false;
            gap.timecodeGiven = false;
            gap.frames = *frames;
            plan.stretches.push_back(gap);
        } else {
            return QStringLiteral("unknown option %1").arg(option);
        }
    }
    // Required options are checked only after all arguments, so their position does not matter.
    if (plan.output.isEmpty())
        return QStringLiteral("--out is missing");
    if (plan.stretches.empty())
        return QStringLiteral("at least one --recording or --gap is needed");
    return std::nullopt;
}
