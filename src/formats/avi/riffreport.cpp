#include "formats/avi/riffreport.h"

#include "base/datetimeformat.h"
#include "base/product.h"
#include "base/taggedtext.h"
#include "formats/avi/aviheaders.h"
#include "formats/avi/fourcctext.h"
#include "formats/avi/riffcursor.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <vector>

using namespace avi;

namespace {

constexpr int kRuleWidth = 50;
constexpr size_t kMaxTextBytes = 64 * 1024;

// How a field of a decoded block is shown; its width follows from the kind.
enum class Show : uint8_t { Dec32, Signed32, Hex32, Dec16, Signed16, Hex16, Dec8, Code, Hex64 };

struct Field {
    const char *label;
    Show show;
};

constexpr size_t WidthOf(Show show)
{
    switch (show) {
    case Show::Dec16:
    case Show::Signed16:
    case Show::Hex16:
        return 2;
    case Show::Dec8:
        return 1;
    case Show::Hex64:
        return 8;
    default:
        return 4;
    }
}

template <size_t N>
constexpr size_t BlockSize(const std::array<Field, N> &fields)
{
    size_t size = 0;
    for (const Field &field : fields)
        size += WidthOf(field.show);
    return size;
}

constexpr std::array kMainHeaderFields = {
    Field{"MicroSecPerFrame = ", Show::Dec32},  Field{"MaxBytesPerSec = ", Show::Dec32},
    Field{"PaddingGranularity = ", Show::Dec32}, Field{"Flags = ", Show::Hex32},
    Field{"TotalFrames = ", Show::Dec32},       Field{"InitialFrames = ", Show::Dec32},
    Field{"Streams = ", Show::Dec32},           Field{"SuggestedBufferSize = ", Show::Dec32},
    Field{"Width = ", Show::Dec32},             Field{"Height = ", Show::Dec32},
    Field{"Reserved0 = ", Show::Hex32},         Field{"Reserved1 = ", Show::Hex32},
    Field{"Reserved2 = ", Show::Hex32},         Field{"Reserved3 = ", Show::Hex32},
};
static_assert(BlockSize(kMainHeaderFields) == MainHeader::kSize);

constexpr std::array kStreamHeaderFields = {
    Field{"FourccType = ", Show::Code},          Field{"FourccHandler = ", Show::Code},
    Field{"Flags = ", Show::Hex32},              Field{"Priority = ", Show::Dec16},
    Field{"Language = ", Show::Hex16},           Field{"InitialFrames = ", Show::Dec32},
    Field{"Scale = ", Show::Dec32},              Field{"Rate = ", Show::Dec32},
    Field{"Start = ", Show::Dec32},              Field{"Length = ", Show::Dec32},
    Field{"SuggestedBufferSize = ", Show::Dec32}, Field{"Quality = ", Show::Hex32},
    Field{"SampleSize = ", Show::Dec32},         Field{"rcFrame.Left = ", Show::Signed16},
    Field{"rcFrame.Top = ", Show::Signed16},     Field{"rcFrame.Right = ", Show::Signed16},
    Field{"rcFrame.Bottom = ", Show::Signed16},
};
static_assert(BlockSize(kStreamHeaderFields) == StreamHeader::kSize);

constexpr std::array kBitmapFields = {
    Field{"biSize = ", Show::Dec32},          Field{"biWidth = ", Show::Signed32},
    Field{"biHeight = ", Show::Signed32},     Field{"biPlanes = ", Show::Dec16},
    Field{"biBitCount = ", Show::Dec16},      Field{"biCompression = ", Show::Code},
    Field{"biSizeImage = ", Show::Dec32},     Field{"biXPelsPerMeter = ", Show::Signed32},
    Field{"biYPelsPerMeter = ", Show::Signed32}, Field{"biClrUsed = ", Show::Dec32},
    Field{"biClrImportant = ", Show::Dec32},
};
static_assert(BlockSize(kBitmapFields) == BitmapInfoHeader::kSize);
constexpr size_t kCompressionOffset = 16;

constexpr std::array kWaveFields = {
    Field{"FormatTag = ", Show::Dec16},      Field{"Channels = ", Show::Dec16},
    Field{"SamplesPerSec = ", Show::Dec32},  Field{"AvgBytesPerSec = ", Show::Dec32},
    Field{"BlockAlign = ", Show::Dec16},     Field{"BitsPerSample = ", Show::Dec16},
    Field{"cbSize = ", Show::Dec16},
};
static_assert(BlockSize(kWaveFields) == WaveFormat::kSize);

constexpr std::array kDvFields = {
    Field{"DVAAuxSrc = ", Show::Hex32},   Field{"DVAAuxCtl = ", Show::Hex32},
    Field{"DVAAuxSrc1 = ", Show::Hex32},  Field{"DVAAuxCtl1 = ", Show::Hex32},
    Field{"DVVAuxSrc = ", Show::Hex32},   Field{"DVVAuxCtl = ", Show::Hex32},
    Field{"DVReserved0 = ", Show::Hex32}, Field{"DVReserved1 = ", Show::Hex32},
};
static_assert(BlockSize(kDvFields) == 32);

constexpr std::array kIndexFields = {
    Field{"wLongsPerEntry = ", Show::Hex16}, Field{"bIndexSubType = ", Show::Dec8},
    Field{"bIndexType = ", Show::Dec8},      Field{"nEntriesInUse = ", Show::Hex32},
    Field{"dwChunkId = ", Show::Code},       Field{"qwBaseOffset = ", Show::Hex64},
    Field{"dwReserved_3 = ", Show::Hex32},
};
static_assert(BlockSize(kIndexFields) == kIndexHeaderSize);

// The chunks of the movi list's frames and sound, which are never listed.
constexpr std::array kDataChunks = {MakeFourCC("01wb"), MakeFourCC("00dc"), MakeFourCC("00db")};

// The compression codes of a video format that carries the DV format block after it.
constexpr std::array kDvCompressions = {MakeFourCC("dvsd"), MakeFourCC("dsvd"), MakeFourCC("csvd")};

// Characters below 32 (a code padded with NULs, a text with line breaks) show as spaces.
QString Printable(QString text)
{
    for (QChar &ch : text)
        if (ch.unicode() < 32)
            ch = u' ';
    return text;
}

QString Hex(uint64_t value, int digits)
{
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

QString CodeText(FourCC code)
{
    return EscapeTags(Printable(FourCCToText(code)));
}

QString FieldValue(Show show, const uint8_t *p)
{
    switch (show) {
    case Show::Dec32:
        return QString::number(ReadLE32(p));
    case Show::Signed32:
        return QString::number(static_cast<int32_t>(ReadLE32(p)));
    case Show::Hex32:
        return Hex(ReadLE32(p), 8);
    case Show::Dec16:
        return QString::number(ReadLE16(p));
    case Show::Signed16:
        return QString::number(static_cast<int16_t>(ReadLE16(p)));
    case Show::Hex16:
        return Hex(ReadLE16(p), 4);
    case Show::Dec8:
        return QString::number(p[0]);
    case Show::Code:
        return CodeText(ReadLE32(p));
    case Show::Hex64:
        return Hex(ReadLE64(p), 16);
    }
    return {};
}

// The kind of the last stream header met, which says how the next "strf" is decoded.
enum class StreamKind : uint8_t { Video, Audio, Interleaved, Other };

class ReportBuilder {
public:
    ReportBuilder(QIODevice &file, const std::function<bool()> &canceled) : cursor_(file), canceled_(canceled) {}

    void Walk(const QString &path, const QString &fileName, TDateTime analysedAt, RiffReport &report);

private:
    bool Canceled()
    {
        if (!canceledSeen_ && canceled_ && canceled_())
            canceledSeen_ = true;
        return canceledSeen_;
    }

    void Line(const QString &line) { lines_ << line; }
    void WalkLine(const QString &line) { lines_ << Printable(line); }
    void Blank() { lines_ << QString(); }
    // The text centred in a rule of fill characters, blue and bold.
    void Title(const QString &prefix, const QString &fill, const QString &text)
    {
        const qsizetype n = (kRuleWidth - prefix.size() - text.size()) / 2;
        const QString rule = n > 0 ? fill.repeated(n) : QString();
        lines_ << QStringLiteral("<B><COLOR Blue>") + prefix + rule + EscapeTags(text) + rule
                      + QStringLiteral("</COLOR></B>");
    }
    void Title(const char *text) { Title({}, QStringLiteral("-"), QString::fromUtf8(text)); }

    int64_t WalkChunk(int depth, bool top);
    void WalkList(int depth, int64_t dataEnd);
    void WalkLeaf(FourCC id, const QString &indent, int64_t declared, int64_t dataEnd);
    // The next size bytes of the chunk's data, no more than its declared size still
    // holds; none, and the unexpected end noted, when the file ends first.
    std::optional<std::vector<uint8_t>> ReadBlock(size_t size, int64_t &declaredLeft);
    // The fields that lie whole in the bytes, each on its line.
    void ListFields(const QString &indent, std::span<const Field> fields, std::span<const uint8_t> bytes);
    void DecodeStreamHeader(const QString &indent, int64_t declared);
    void DecodeStreamFormat(const QString &indent, int64_t declared);
    void DecodeBlock(const QString &indent, int64_t declared, const char *start, const char *end,
                     std::span<const Field> fields, size_t size);

    RiffCursor cursor_;
    const std::function<bool()> &canceled_;
    QStringList lines_;
    bool canceledSeen_ = false;
    bool unexpectedEnd_ = false;
    bool tooManyChunks_ = false;
    int chunks_ = 0;
    StreamKind lastStream_ = StreamKind::Other;
};

void ReportBuilder::Walk(const QString &path, const QString &fileName, TDateTime analysedAt, RiffReport &report)
{
    Line(QStringLiteral("<COLOR Blue><B>") + QString(kRuleWidth, u'-'));
    Blank();
    Title({}, QStringLiteral("*"), QStringLiteral("  Header of the file %1  ").arg(fileName));
    Blank();
    Title({}, QStringLiteral(" "),
          QStringLiteral("analysed on %1 at %2")
              .arg(FormatDateTime(QStringLiteral("yyyy/mm/d"), analysedAt),
                   FormatDateTime(QStringLiteral("h:mm:ss"), analysedAt)));
    Title({}, QStringLiteral(" "), QStringLiteral("with ") + kProductName + u' ' + kProductVersion);
    Blank();
    Title({}, QStringLiteral(" "), QStringLiteral("Visit my website:"));
    Title({}, QStringLiteral(" "), kProductHomePage);
    Blank();
    Title(" Start of Avi RIFF ");
    Line(QStringLiteral("</B></COLOR>"));

    while (cursor_.Left() > 0 && !Canceled()) {
        // A top-level chunk that is no RIFF chunk, or one of size 0, ends the walk.
        if (WalkChunk(0, true) == static_cast<int64_t>(kChunkHeaderSize) || unexpectedEnd_ || tooManyChunks_)
            break;
    }
    Blank();
    if (tooManyChunks_) {
        Line(QStringLiteral("<COLOR Red>>>> The file has more than %1 chunks outside its movi lists; "
                            "the rest is not listed.</COLOR>")
                 .arg(kRiffReportMaxChunks));
        Blank();
    }
    if (canceledSeen_) {
        Title("Canceled by user");
        Blank();
    }
    if (unexpectedEnd_) {
        Title(QStringLiteral("<COLOR Red><B>"), QStringLiteral(" "), QStringLiteral("Unexpected end"));
        Line(QStringLiteral("</B></COLOR>"));
    }
    Title(" End of Header ");
    Title({}, QStringLiteral(" "), path);
    Blank();
    Line(QString(kRuleWidth, u'-'));

    report.lines = std::move(lines_);
    report.canceled = canceledSeen_;
    report.unexpectedEnd = unexpectedEnd_;
}

// The bytes the chunk takes in the file, its header and pad byte included; 0 when
// nothing could be read. Afterwards the position is the end of the chunk, unless the
// file ended inside it.
int64_t ReportBuilder::WalkChunk(int depth, bool top)
{
    if (Canceled())
        return 0;
    if (++chunks_ > kRiffReportMaxChunks) {
        tooManyChunks_ = true;
        return 0;
    }
    const QString indent = QStringLiteral("    ").repeated(depth);
    const std::optional<RiffChunkHeader> header = cursor_.ReadHeader();
    if (!header) {
        unexpectedEnd_ = true;
        return 0;
    }
    if (top && header->id != kRiff) {
        const int64_t garbage = cursor_.FileSize() - header->dataStart + static_cast<int64_t>(kChunkHeaderSize);
        WalkLine(QStringLiteral("<COLOR Red>>>> There are %1 bytes of garbage at the end of the file</COLOR>")
                     .arg(Hex(static_cast<uint64_t>(garbage), 8)));
        return kChunkHeaderSize;
    }
    if (std::ranges::find(kDataChunks, header->id) == kDataChunks.end())
        WalkLine(indent + CodeText(header->id) + QStringLiteral("  ") + Hex(header->size, 8));

    const int64_t left = cursor_.Left();
    int64_t size = header->size;
    if (size > left) {
        WalkLine(QStringLiteral("<COLOR Red>") + indent + QStringLiteral(">>> Bad chunk length:"));
        WalkLine(indent + QStringLiteral(">>> %1 instead of %2</COLOR>")
                              .arg(Hex(header->size, 8), Hex(static_cast<uint64_t>(left), 8)));
        size = left;
    } else if (size % 2 != 0 && size < left) {
        ++size;  // the pad byte that keeps the next chunk on an even position
    }
    const int64_t dataEnd = header->dataStart + size;
    if (size > 0 && (header->id == kRiff || header->id == kList)) {
        if (size >= 4 && depth < kRiffReportMaxDepth) {
            if (const std::optional<FourCC> form = cursor_.ReadFourCC()) {
                WalkLine(indent + CodeText(*form));
                if (*form != kMovi)
                    WalkList(depth, dataEnd);
            } else {
                unexpectedEnd_ = true;
            }
        }
    } else if (size > 0) {
        WalkLeaf(header->id, indent, header->size, dataEnd);
    }
    if (!unexpectedEnd_)
        cursor_.SeekTo(dataEnd);
    return size + static_cast<int64_t>(kChunkHeaderSize);
}

void ReportBuilder::WalkList(int depth, int64_t dataEnd)
{
    while (dataEnd - cursor_.Position() > 7 && !Canceled() && !unexpectedEnd_ && !tooManyChunks_) {
        const int64_t remaining = dataEnd - cursor_.Position();
        // A child larger than what is left of its list ends the list's walk.
        if (const int64_t child = WalkChunk(depth + 1, false); child == 0 || child > remaining)
            break;
    }
}

void ReportBuilder::WalkLeaf(FourCC id, const QString &indent, int64_t declared, int64_t dataEnd)
{
    const auto first = static_cast<char>(id & 0xFF);
    const auto second = static_cast<char>((id >> 8) & 0xFF);
    if (id == kStrh) {
        DecodeStreamHeader(indent, declared);
    } else if (id == kAvih) {
        DecodeBlock(indent, declared, " Start of AVI Main Header ", " End of Main Header ", kMainHeaderFields,
                    MainHeader::kSize);
    } else if (id == kStrf) {
        DecodeStreamFormat(indent, declared);
    } else if (id == kIndx || (first == 'i' && second == 'x')) {
        DecodeBlock(indent, declared, "Début d'un Index©", "Fin de l'Index", kIndexFields, kIndexHeaderSize);
    } else if (id != kIdx1 && first == 'I') {
        const auto size = static_cast<size_t>(std::min<int64_t>(dataEnd - cursor_.Position(), kMaxTextBytes));
        std::vector<uint8_t> bytes(size);
        if (!cursor_.Read(bytes)) {
            unexpectedEnd_ = true;
            return;
        }
        WalkLine(indent + QStringLiteral("<i><COLOR Green>") + EscapeTags(ChunkText(bytes))
                 + QStringLiteral("</COLOR></i>"));
    }
}

std::optional<std::vector<uint8_t>> ReportBuilder::ReadBlock(size_t size, int64_t &declaredLeft)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(std::clamp<int64_t>(declaredLeft, 0, static_cast<int64_t>(size))));
    if (!cursor_.Read(bytes)) {
        unexpectedEnd_ = true;
        return std::nullopt;
    }
    declaredLeft -= static_cast<int64_t>(bytes.size());
    return bytes;
}

void ReportBuilder::ListFields(const QString &indent, std::span<const Field> fields, std::span<const uint8_t> bytes)
{
    size_t offset = 0;
    for (const Field &field : fields) {
        const size_t width = WidthOf(field.show);
        if (offset + width > bytes.size())
            break;
        Line(indent + QLatin1String(field.label) + FieldValue(field.show, bytes.data() + offset));
        offset += width;
    }
}

void ReportBuilder::DecodeBlock(const QString &indent, int64_t declared, const char *start, const char *end,
                                std::span<const Field> fields, size_t size)
{
    const std::optional<std::vector<uint8_t>> bytes = ReadBlock(size, declared);
    if (!bytes)
        return;
    Blank();
    Title(start);
    ListFields(indent, fields, *bytes);
    Title(end);
    Blank();
}

void ReportBuilder::DecodeStreamHeader(const QString &indent, int64_t declared)
{
    const std::optional<std::vector<uint8_t>> bytes = ReadBlock(StreamHeader::kSize, declared);
    if (!bytes)
        return;
    const FourCC type = bytes->size() >= 4 ? ReadLE32(bytes->data()) : 0;
    const char *typeTitle = "(Unknown)";
    lastStream_ = StreamKind::Other;
    if (type == kVids) {
        lastStream_ = StreamKind::Video;
        typeTitle = "(Video)";
    } else if (type == kAuds) {
        lastStream_ = StreamKind::Audio;
        typeTitle = "(Audio)";
    } else if (type == kIavs) {
        lastStream_ = StreamKind::Interleaved;
        typeTitle = "(Interleaved)";
    }
    Blank();
    Title({}, QStringLiteral(" "), QLatin1String(typeTitle));
    Title("Start of AVI Stream Header");
    ListFields(indent, kStreamHeaderFields, *bytes);
    Title("End of AVI Stream Header");
    Blank();
}

void ReportBuilder::DecodeStreamFormat(const QString &indent, int64_t declared)
{
    switch (lastStream_) {
    case StreamKind::Video: {
        Blank();
        Title("Start of Stream Format Header");
        const std::optional<std::vector<uint8_t>> bitmap = ReadBlock(BitmapInfoHeader::kSize, declared);
        if (!bitmap)
            return;
        ListFields(indent, kBitmapFields, *bitmap);
        const FourCC compression = bitmap->size() >= kCompressionOffset + 4
                                       ? LowerFourCC(ReadLE32(bitmap->data() + kCompressionOffset))
                                       : 0;
        if (declared > 31 && std::ranges::find(kDvCompressions, compression) != kDvCompressions.end()) {
            Title("Start of DVInfo");
            const std::optional<std::vector<uint8_t>> dv = ReadBlock(kDvFields.size() * 4, declared);
            if (!dv)
                return;
            ListFields(indent, kDvFields, *dv);
            Title("End of DVINfo");
        }
        Title("End of AVI Stream Format");
        Blank();
        return;
    }
    case StreamKind::Audio:
        DecodeBlock(indent, declared, "Start of Stream Format Header", "End of AVI Stream Format", kWaveFields,
                    WaveFormat::kSize);
        return;
    case StreamKind::Interleaved:
        DecodeBlock(indent, declared, "Start of DVInfo", "End of DVINfo", kDvFields, kDvFields.size() * 4);
        return;
    case StreamKind::Other:
        return;
    }
}

}  // namespace

RiffReport BuildRiffReport(const QString &path, TDateTime analysedAt, const std::function<bool()> &canceled)
{
    RiffReport report;
    const QFileInfo info(path);
    if (!info.exists()) {
        report.error = QStringLiteral("The file %1 does not exist.").arg(path);
        return report;
    }
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        report.error = QStringLiteral("The file %1 cannot be read: %2.")
                           .arg(path, info.isDir() ? QStringLiteral("it is a folder") : file.errorString());
        return report;
    }
    ReportBuilder(file, canceled).Walk(info.absoluteFilePath(), info.fileName(), analysedAt, report);
    return report;
}

QString RiffReportText(const RiffReport &report)
{
    return report.lines.join(u'\n');
}

QString RiffReportPlainText(const RiffReport &report)
{
    return ParseTaggedText(RiffReportText(report)).shown;
}
