/*
 * Builds a tagged, line-by-line report of a RIFF file by walking its chunks from the start.
 * buildRiffReport opens the path, accepts only a regular file, and hands it to a ReportBuilder,
 * whose walk writes a banner and then calls walkChunk for each top-level chunk. walkChunk goes
 * into lists through walkList and passes other chunks to walkLeaf, which decodes the known header
 * chunks through tables of Field that give each field's label and width. The builder's flags for a
 * cancel, an unexpected end and the chunk cap are shared by all these steps, and every loop stops
 * once one of them is set. The stream kind kept from each strh decides how the next strf is
 * decoded, so a strf is only decoded after a strh.
 */
#include "formats/avi/riffreport.h"

#include "base/datetimeformat.h"
#include "base/fileio/filenames.h"
#include "base/product.h"
#include "base/taggedtext.h"
#include "formats/avi/aviheaders.h"
#include "formats/avi/fourcctext.h"
#include "formats/avi/riffcursor.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <span>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace avi;

namespace {

// Width of the banner's dashed lines and of the rule that title centres its text in.
constexpr int kRuleWidth = 50;
// Cap on the bytes of one text chunk read into the report; a longer text is cut at this many
// bytes.
constexpr size_t kMaxTextBytes = 64 * 1024;

// How a field of a decoded block is shown; its width follows from the kind.
enum class Show : uint8_t { Dec32, Signed32, Hex32, Dec16, Signed16, Hex16, Dec8, Code, Hex64 };

// One field of a decoded block: its label and how it is shown. Fields are read back to back in
// table order, so a table's order must match the byte layout of its block.
struct Field {
    const char *label;
    Show show;
};

// Bytes a field takes in its block; the default case covers the 32-bit kinds and Code.
constexpr size_t widthOf(Show show)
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

// Sums the widths so that each static_assert below checks at compile time that a table covers its
// block exactly; for example, the main header's 14 fields of 4 bytes give 56.
template <size_t N>
constexpr size_t blockSize(const std::array<Field, N> &fields)
{
    size_t size = 0;
    for (const Field &field : fields)
        size += widthOf(field.show);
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
static_assert(blockSize(kMainHeaderFields) == MainHeader::kSize);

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
static_assert(blockSize(kStreamHeaderFields) == StreamHeader::kSize);

constexpr std::array kBitmapFields = {
    Field{"biSize = ", Show::Dec32},          Field{"biWidth = ", Show::Signed32},
    Field{"biHeight = ", Show::Signed32},     Field{"biPlanes = ", Show::Dec16},
    Field{"biBitCount = ", Show::Dec16},      Field{"biCompression = ", Show::Code},
    Field{"biSizeImage = ", Show::Dec32},     Field{"biXPelsPerMeter = ", Show::Signed32},
    Field{"biYPelsPerMeter = ", Show::Signed32}, Field{"biClrUsed = ", Show::Dec32},
    Field{"biClrImportant = ", Show::Dec32},
};
static_assert(blockSize(kBitmapFields) == BitmapInfoHeader::kSize);
// Offset of biCompression in the bitmap header: biSize, biWidth and biHeight take 4 bytes each and
// biPlanes and biBitCount 2 each, so 4+4+4+2+2 = 16.
constexpr size_t kCompressionOffset = 16;

constexpr std::array kWaveFields = {
    Field{"FormatTag = ", Show::Dec16},      Field{"Channels = ", Show::Dec16},
    Field{"SamplesPerSec = ", Show::Dec32},  Field{"AvgBytesPerSec = ", Show::Dec32},
    Field{"BlockAlign = ", Show::Dec16},     Field{"BitsPerSample = ", Show::Dec16},
    Field{"cbSize = ", Show::Dec16},
};
static_assert(blockSize(kWaveFields) == WaveFormat::kSize);

constexpr std::array kDvFields = {
    Field{"DVAAuxSrc = ", Show::Hex32},   Field{"DVAAuxCtl = ", Show::Hex32},
    Field{"DVAAuxSrc1 = ", Show::Hex32},  Field{"DVAAuxCtl1 = ", Show::Hex32},
    Field{"DVVAuxSrc = ", Show::Hex32},   Field{"DVVAuxCtl = ", Show::Hex32},
    Field{"DVReserved0 = ", Show::Hex32}, Field{"DVReserved1 = ", Show::Hex32},
};
// Eight 32-bit fields make a 32-byte block, which is the size decodeStreamFormat asks readBlock
// for as kDvFields.size() * 4.
static_assert(blockSize(kDvFields) == 32);

constexpr std::array kIndexFields = {
    Field{"wLongsPerEntry = ", Show::Hex16}, Field{"bIndexSubType = ", Show::Dec8},
    Field{"bIndexType = ", Show::Dec8},      Field{"nEntriesInUse = ", Show::Hex32},
    Field{"dwChunkId = ", Show::Code},       Field{"qwBaseOffset = ", Show::Hex64},
    Field{"dwReserved_3 = ", Show::Hex32},
};
static_assert(blockSize(kIndexFields) == kIndexHeaderSize);

// The chunks of the movi list's frames and sound, which are never listed.
constexpr std::array kDataChunks = {makeFourCC("01wb"), makeFourCC("00dc"), makeFourCC("00db")};

// The compression codes of a video format that carries the DV format block after it.
constexpr std::array kDvCompressions = {makeFourCC("dvsd"), makeFourCC("dsvd"), makeFourCC("csvd")};

// Characters below 32 (a code padded with NULs, a text with line breaks) show as spaces.
QString printable(QString text)
{
    for (QChar &ch : text)
        if (ch.unicode() < 32)
            ch = u' ';
    return text;
}

// Zero-padded upper-case hex with at least the given digits; hex(0x1a, 8) gives 0000001A, and a
// wider value is shown whole.
QString hex(uint64_t value, int digits)
{
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

QString codeText(FourCC code)
{
    // Escaped because the report's lines are tagged text and a code read from the file may hold
    // any bytes.
    return escapeTags(printable(fourCCToText(code)));
}

// Reads the field at p with the width its kind implies, so the caller must make sure that many
// bytes are there. The signed kinds reinterpret the same bits: 0xFFFF read as Signed16 shows -1.
QString fieldValue(Show show, const uint8_t *p)
{
    switch (show) {
    case Show::Dec32:
        return QString::number(readLE32(p));
    case Show::Signed32:
        return QString::number(static_cast<int32_t>(readLE32(p)));
    case Show::Hex32:
        return hex(readLE32(p), 8);
    case Show::Dec16:
        return QString::number(readLE16(p));
    case Show::Signed16:
        return QString::number(static_cast<int16_t>(readLE16(p)));
    case Show::Hex16:
        return hex(readLE16(p), 4);
    case Show::Dec8:
        return QString::number(p[0]);
    case Show::Code:
        return codeText(readLE32(p));
    case Show::Hex64:
        return hex(readLE64(p), 16);
    }
    return {};
}

// The kind of the last stream header met, which says how the next "strf" is decoded.
enum class StreamKind : uint8_t { Video, Audio, Interleaved, Other };

// Holds the cursor over the file and the lines written so far for a single walk; walk moves the
// lines out into the report, so a builder serves one walk.
class ReportBuilder {
public:
    ReportBuilder(QIODevice &file, const std::function<bool()> &canceled) : cursor_(file), canceled_(canceled) {}

    void walk(const QString &path, const QString &fileName, DateTime analysedAt, RiffReport &report);

private:
    // Latches the first true answer, so the callback is not asked again and every later check, and
    // the report's canceled flag, agree.
    bool canceled()
    {
        if (!canceledSeen_ && canceled_ && canceled_())
            canceledSeen_ = true;
        return canceledSeen_;
    }

    void line(const QString &line) { lines_ << line; }
    // For lines built from the file's bytes: a character below 32, such as a line break, would
    // otherwise split one report line into two once the lines are joined.
    void walkLine(const QString &line) { lines_ << printable(line); }
    void blank() { lines_ << QString(); }
    // The text centred in a rule of fill characters, blue and bold.
    void title(const QString &prefix, const QString &fill, const QString &text)
    {
        // Example: " End of Header " has 15 characters, so n = (50 - 15) / 2 = 17 and 17 dashes go
        // on each side. A text as wide as the width or wider gets no rule. The prefix counts
        // toward the width, tags included.
        const qsizetype n = (kRuleWidth - prefix.size() - text.size()) / 2;
        const QString rule = n > 0 ? fill.repeated(n) : QString();
        lines_ << QStringLiteral("<B><COLOR Blue>") + prefix + rule + escapeTags(text) + rule
                      + QStringLiteral("</COLOR></B>");
    }
    void title(const char *text) { title({}, QStringLiteral("-"), QString::fromUtf8(text)); }

    int64_t walkChunk(int depth, bool top);
    void walkList(int depth, int64_t dataEnd);
    void walkLeaf(FourCC id, const QString &indent, int64_t declared, int64_t dataEnd);
    // The next size bytes of the chunk's data, no more than its declared size still
    // holds; none, and the unexpected end noted, when the file ends first.
    std::optional<std::vector<uint8_t>> readBlock(size_t size, int64_t &declaredLeft);
    // The fields that lie whole in the bytes, each on its line.
    void listFields(const QString &indent, std::span<const Field> fields, std::span<const uint8_t> bytes);
    void decodeStreamHeader(const QString &indent, int64_t declared);
    void decodeStreamFormat(const QString &indent, int64_t declared);
    void decodeBlock(const QString &indent, int64_t declared, const char *start, const char *end,
                     std::span<const Field> fields, size_t size);

    RiffCursor cursor_;
    // Kept by reference, so the callback must outlive the builder; the argument of buildRiffReport
    // does.
    const std::function<bool()> &canceled_;
    QStringList lines_;
    bool canceledSeen_ = false;
    bool unexpectedEnd_ = false;
    bool tooManyChunks_ = false;
    // Counts every chunk walkChunk is entered for, at any depth and listed or not, against
    // kRiffReportMaxChunks.
    int chunks_ = 0;
    // Starts as Other, so a strf met before any strh is listed but not decoded.
    StreamKind lastStream_ = StreamKind::Other;
};

void ReportBuilder::walk(const QString &path, const QString &fileName, DateTime analysedAt, RiffReport &report)
{
    // Opens blue bold tags that stay open across the banner's titles and are closed after the
    // start title.
    line(QStringLiteral("<COLOR Blue><B>") + QString(kRuleWidth, u'-'));
    blank();
    title({}, QStringLiteral("*"), QStringLiteral("  Header of the file %1  ").arg(fileName));
    blank();
    title({}, QStringLiteral(" "),
          QStringLiteral("analysed on %1 at %2")
              .arg(formatDateTime(QStringLiteral("yyyy/mm/d"), analysedAt),
                   formatDateTime(QStringLiteral("h:mm:ss"), analysedAt)));
    title({}, QStringLiteral(" "), QStringLiteral("with ") + kProductName + u' ' + kProductVersion);
    blank();
    title({}, QStringLiteral(" "), QStringLiteral("Visit my website:"));
    title({}, QStringLiteral(" "), kProductHomePage);
    blank();
    title(" Start of Avi RIFF ");
    line(QStringLiteral("</B></COLOR>"));

    // Each pass walks one top-level chunk. walkChunk leaves the position at that chunk's end, so
    // the next pass begins on the next chunk; the cursor running out ends the loop.
    while (cursor_.left() > 0 && !canceled()) {
        // A top-level chunk that is no RIFF chunk, or one of size 0, ends the walk.
        if (walkChunk(0, true) == static_cast<int64_t>(kChunkHeaderSize) || unexpectedEnd_ || tooManyChunks_)
            break;
    }
    blank();
    // The closing notes come in a fixed order: chunk cap, cancel, unexpected end, then the end
    // title and the file's path.
    if (tooManyChunks_) {
        line(QStringLiteral("<COLOR Red>>>> The file has more than %1 chunks outside its movi lists; "
                            "the rest is not listed.</COLOR>")
                 .arg(kRiffReportMaxChunks));
        blank();
    }
    if (canceledSeen_) {
        title("Canceled by user");
        blank();
    }
    if (unexpectedEnd_) {
        title(QStringLiteral("<COLOR Red><B>"), QStringLiteral(" "), QStringLiteral("Unexpected end"));
        line(QStringLiteral("</B></COLOR>"));
    }
    title(" End of Header ");
    title({}, QStringLiteral(" "), path);
    blank();
    line(QString(kRuleWidth, u'-'));

    // Moved, not copied, so the builder holds no lines afterwards.
    report.lines = std::move(lines_);
    report.canceled = canceledSeen_;
    report.unexpectedEnd = unexpectedEnd_;
}

// The bytes the chunk takes in the file, its header and pad byte included; 0 when
// nothing could be read. Afterwards the position is the end of the chunk, unless the
// file ended inside it.
int64_t ReportBuilder::walkChunk(int depth, bool top)
{
    // Checked first, so after a cancel no further header is read or counted.
    if (canceled())
        return 0;
    // Counted before the header is read, so a chunk whose header fails to read still counts toward
    // the cap.
    if (++chunks_ > kRiffReportMaxChunks) {
        tooManyChunks_ = true;
        return 0;
    }
    const QString indent = QStringLiteral("    ").repeated(depth);
    const std::optional<RiffChunkHeader> header = cursor_.readHeader();
    if (!header) {
        unexpectedEnd_ = true;
        return 0;
    }
    if (top && header->id != kRiff) {
        // dataStart lies past the 8-byte header, so adding kChunkHeaderSize back counts from the
        // header's start: a header read at 1000 in a 1100-byte file gives 1100 - 1008 + 8 = 100
        // bytes. Returning kChunkHeaderSize makes walk stop.
        const int64_t garbage = cursor_.fileSize() - header->dataStart + static_cast<int64_t>(kChunkHeaderSize);
        walkLine(QStringLiteral("<COLOR Red>>>> There are %1 bytes of garbage at the end of the file</COLOR>")
                     .arg(hex(static_cast<uint64_t>(garbage), 8)));
        return kChunkHeaderSize;
    }
    // Frame and sound chunks are counted and skipped but not printed.
    if (std::ranges::find(kDataChunks, header->id) == kDataChunks.end())
        walkLine(indent + codeText(header->id) + QStringLiteral("  ") + hex(header->size, 8));

    // What the file still holds after this chunk's header.
    const int64_t left = cursor_.left();
    int64_t size = header->size;
    // A declared size past the file's end is reported and cut to what is left, so no step below
    // reads past the file: a size of 0x1000 with 0x800 left becomes 0x800.
    if (size > left) {
        walkLine(QStringLiteral("<COLOR Red>") + indent + QStringLiteral(">>> Bad chunk length:"));
        walkLine(indent + QStringLiteral(">>> %1 instead of %2</COLOR>")
                              .arg(hex(header->size, 8), hex(static_cast<uint64_t>(left), 8)));
        size = left;
    } else if (size % 2 != 0 && size < left) {
        ++size;  // the pad byte that keeps the next chunk on an even position
    }
    const int64_t dataEnd = header->dataStart + size;
    // An empty RIFF or LIST, one too short for its 4-byte form code, or one nested at
    // kRiffReportMaxDepth or deeper, is listed without its contents.
    if (size > 0 && (header->id == kRiff || header->id == kList)) {
        if (size >= 4 && depth < kRiffReportMaxDepth) {
            if (const std::optional<FourCC> form = cursor_.readFourCC()) {
                walkLine(indent + codeText(*form));
                // A movi list's form code is shown, but its data is skipped whole by the seek at
                // the end.
                if (*form != kMovi)
                    walkList(depth, dataEnd);
            } else {
                unexpectedEnd_ = true;
            }
        }
    } else if (size > 0) {
        walkLeaf(header->id, indent, header->size, dataEnd);
    }
    // Seeks past whatever the decoders or children left unread, pad byte included. After an
    // unexpected end the position is left alone, since the walk is ending.
    if (!unexpectedEnd_)
        cursor_.seekTo(dataEnd);
    // The size returned includes any pad byte and any cut to the file's end; walkList compares it
    // with the space left in its list.
    return size + static_cast<int64_t>(kChunkHeaderSize);
}

void ReportBuilder::walkList(int depth, int64_t dataEnd)
{
    // More than 7 bytes must remain for a whole 8-byte child header. Fewer trailing bytes are not
    // walked and are passed over by the caller's seek.
    while (dataEnd - cursor_.position() > 7 && !canceled() && !unexpectedEnd_ && !tooManyChunks_) {
        const int64_t remaining = dataEnd - cursor_.position();
        // A child larger than what is left of its list ends the list's walk.
        if (const int64_t child = walkChunk(depth + 1, false); child == 0 || child > remaining)
            break;
    }
}

void ReportBuilder::walkLeaf(FourCC id, const QString &indent, int64_t declared, int64_t dataEnd)
{
    // The first character is the code's low byte, so these are the first two letters of the
    // chunk's id.
    const auto first = static_cast<char>(id & 0xFF);
    const auto second = static_cast<char>((id >> 8) & 0xFF);
    if (id == kStrh) {
        decodeStreamHeader(indent, declared);
    } else if (id == kAvih) {
        decodeBlock(indent, declared, " Start of AVI Main Header ", " End of Main Header ", kMainHeaderFields,
                    MainHeader::kSize);
    } else if (id == kStrf) {
        decodeStreamFormat(indent, declared);
    } else if (id == kIndx || (first == 'i' && second == 'x')) {
        decodeBlock(indent, declared, "Start of an index", "End of the index", kIndexFields, kIndexHeaderSize);
    } else if (id != kIdx1 && first == 'I') {
        const auto size = static_cast<size_t>(std::min<int64_t>(dataEnd - cursor_.position(), kMaxTextBytes));
        std::vector<uint8_t> bytes(size);
        if (!cursor_.read(bytes)) {
            unexpectedEnd_ = true;
            return;
        }
        walkLine(indent + QStringLiteral("<i><COLOR Green>") + escapeTags(chunkText(bytes))
                 + QStringLiteral("</COLOR></i>"));
    }
}

std::optional<std::vector<uint8_t>> ReportBuilder::readBlock(size_t size, int64_t &declaredLeft)
{
    // The block is cut to what the chunk still declares. For example, a strh declaring 48 bytes
    // gets 48 of the 56 asked for; a declaredLeft of 0 or less reads nothing.
    std::vector<uint8_t> bytes(static_cast<size_t>(std::clamp<int64_t>(declaredLeft, 0, static_cast<int64_t>(size))));
    if (!cursor_.read(bytes)) {
        unexpectedEnd_ = true;
        return std::nullopt;
    }
    // declaredLeft shrinks so that a later block in the same chunk, such as the DV block after the
    // bitmap header, sees only what remains.
    declaredLeft -= static_cast<int64_t>(bytes.size());
    return bytes;
}

void ReportBuilder::listFields(const QString &indent, std::span<const Field> fields, std::span<const uint8_t> bytes)
{
    size_t offset = 0;
    for (const Field &field : fields) {
        const size_t width = widthOf(field.show);
        // Stops at the first field not wholly in the bytes, so a short block lists its leading
        // fields and leaves out the rest without reading past the buffer.
        if (offset + width > bytes.size())
            break;
        line(indent + QLatin1String(field.label) + fieldValue(field.show, bytes.data() + offset));
        offset += width;
    }
}

void ReportBuilder::decodeBlock(const QString &indent, int64_t declared, const char *start, const char *end,
                                std::span<const Field> fields, size_t size)
{
    // A failed read prints nothing here, titles included; walk reports the unexpected end.
    const std::optional<std::vector<uint8_t>> bytes = readBlock(size, declared);
    if (!bytes)
        return;
    blank();
    title(start);
    listFields(indent, fields, *bytes);
    title(end);
    blank();
}

void ReportBuilder::decodeStreamHeader(const QString &indent, int64_t declared)
{
    const std::optional<std::vector<uint8_t>> bytes = readBlock(StreamHeader::kSize, declared);
    if (!bytes)
        return;
    // A block shorter than 4 bytes has no type and counts as unknown.
    const FourCC type = bytes->size() >= 4 ? readLE32(bytes->data()) : 0;
    const char *typeTitle = "(Unknown)";
    // Reset on every strh, so a strf after an unknown stream is not decoded with an earlier
    // stream's kind.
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
    blank();
    title({}, QStringLiteral(" "), QLatin1String(typeTitle));
    title("Start of AVI Stream Header");
    listFields(indent, kStreamHeaderFields, *bytes);
    title("End of AVI Stream Header");
    blank();
}

void ReportBuilder::decodeStreamFormat(const QString &indent, int64_t declared)
{
    switch (lastStream_) {
    case StreamKind::Video: {
        blank();
        title("Start of Stream Format Header");
        const std::optional<std::vector<uint8_t>> bitmap = readBlock(BitmapInfoHeader::kSize, declared);
        if (!bitmap)
            return;
        listFields(indent, kBitmapFields, *bitmap);
        // lowerFourCC makes the match ignore case, so "DVSD" matches as "dvsd". A bitmap too short
        // to hold the field gives 0, which matches no DV code.
        const FourCC compression = bitmap->size() >= kCompressionOffset + 4
                                       ? lowerFourCC(readLE32(bitmap->data() + kCompressionOffset))
                                       : 0;
        // declared now holds what the chunk has left after the bitmap header. More than 31 means
        // the whole 32-byte DV block is declared after it.
        if (declared > 31 && std::ranges::find(kDvCompressions, compression) != kDvCompressions.end()) {
            title("Start of DVInfo");
            const std::optional<std::vector<uint8_t>> dv = readBlock(kDvFields.size() * 4, declared);
            if (!dv)
                return;
            listFields(indent, kDvFields, *dv);
            title("End of DVINfo");
        }
        title("End of AVI Stream Format");
        blank();
        return;
    }
    case StreamKind::Audio:
        decodeBlock(indent, declared, "Start of Stream Format Header", "End of AVI Stream Format", kWaveFields,
                    WaveFormat::kSize);
        return;
    case StreamKind::Interleaved:
        // An interleaved stream's format chunk is read as the DV block alone.
        decodeBlock(indent, declared, "Start of DVInfo", "End of DVINfo", kDvFields, kDvFields.size() * 4);
        return;
    case StreamKind::Other:
        return;
    }
}

}  // namespace

RiffReport buildRiffReport(const QString &path, DateTime analysedAt, const std::function<bool()> &canceled)
{
    RiffReport report;
    // Opened by the name's own bytes, and without waiting for a writer of a named pipe.
    const int fd = ::open(encodeFileName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // A missing file gets its own sentence; any other errno is described by openFailureText.
    if (fd < 0) {
        report.error = errno == ENOENT ? QCoreApplication::translate("RiffReport", "The file %1 does not exist.").arg(path)
                                       : QCoreApplication::translate("RiffReport", "The file %1 cannot be read: %2.").arg(path, openFailureText(errno));
        return report;
    }
    struct stat status {};
    // Only regular files are walked; a folder, named pipe or device gets a sentence naming what it
    // is. The descriptor is closed here because no QFile has taken it yet.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        report.error = QCoreApplication::translate("RiffReport", "The file %1 cannot be read: %2.")
                           .arg(path, S_ISDIR(status.st_mode)    ? QCoreApplication::translate("RiffReport", "it is a folder")
                                      : S_ISFIFO(status.st_mode) ? QCoreApplication::translate("RiffReport", "it is a named pipe, not a file")
                                                                 : QCoreApplication::translate("RiffReport", "it is a device, not a file"));
        return report;
    }
    QFile file;
    // With AutoCloseHandle, an open QFile takes the descriptor and closes it when the file is
    // closed.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        report.error = QCoreApplication::translate("RiffReport", "The file %1 cannot be read: %2.").arg(path, file.errorString());
        return report;
    }
    // The report's title shows the bare file name; its end shows the absolute path.
    const QFileInfo info(path);
    ReportBuilder(file, canceled).walk(info.absoluteFilePath(), info.fileName(), analysedAt, report);
    return report;
}

QString riffReportText(const RiffReport &report)
{
    return report.lines.join(u'\n');
}

QString riffReportPlainText(const RiffReport &report)
{
    return parseTaggedText(riffReportText(report)).shown;
}
