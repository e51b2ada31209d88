/*
 * Reads and writes the binary scene file beside a video. ScnWriter writes a header holding the
 * video path, then one record per scene through an AtomicFile, patching the 16-bit scene count
 * after the header each time and committing only on close. readScnFile loads the whole file after
 * checking it is a regular file of bounded size; parseScnFile walks the bytes with ScnCursor,
 * comparing the constant bytes of fixed-size blocks, reading length-prefixed strings and appending
 * a Scene per record. The first record has its own layout; later records share a second one.
 */
#include "scenes/scnfile.h"

#include "base/fileio/atomicfile.h"
#include "base/fileio/filenames.h"
#include "base/paths.h"
#include "base/fileio/textfile.h"
#include "scenes/scenetitles.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Fixed parts of the layout.
constexpr std::array<uint8_t, 14> kHeaderStart = {0x63, 0x26, 0x01, 0x00, 0x04, 0x00, 0x00, 0x00,
                                                  0xFF, 0xFF, 0x03, 0x00, 0x0A, 0x00};
constexpr std::string_view kHeaderTag = "SourceTape";
constexpr std::array<uint8_t, 8> kHeaderEnd = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x00};
constexpr std::array<uint8_t, 6> kClipStart = {0xFF, 0xFF, 0x01, 0x00, 0x04, 0x00};
constexpr std::string_view kClipTag = "Clip";
constexpr uint8_t kClipKind = 0x50;
constexpr std::array<uint8_t, 6> kSceneStart = {0xFF, 0xFF, 0x01, 0x00, 0x05, 0x00};
constexpr std::string_view kSceneTag = "Scene";
constexpr std::array<uint8_t, 6> kFirstMiddle = {0x00, 0x00, 0x00, 0x00, 0x01, 0x80};
constexpr std::array<uint8_t, 3> kFurtherStart = {0x03, 0x80, 0xF0};
constexpr std::array<uint8_t, 3> kFurtherKind = {0x00, 0x05, 0x80};
constexpr std::array<uint8_t, 6> kFurtherMiddle = {0x00, 0x00, 0x00, 0x00, 0x07, 0x00};
constexpr std::array<uint8_t, 3> kWideStringMark = {0xFF, 0xFE, 0xFF};

constexpr uint8_t kTitleFlag = 0x80;
constexpr uint8_t kPictureFlag = 0x40;
// The most the 16-bit count after the header can hold; ScnWriter refuses scenes beyond it.
constexpr int kMaxScenes = 0xFFFF;

// The reader takes the layout in blocks and does not check their constant bytes.
// Before the path: the header (24 bytes).
constexpr size_t kHeaderBytes = kHeaderStart.size() + kHeaderTag.size();
// After the path, one block holding the count and the first record's flags: the
// eight bytes, the count, the clip tag, its kind, the two flags, a zero byte and
// the first two bytes of the scene tag (26 bytes).
constexpr size_t kCountAt = kHeaderEnd.size();                                                  // 8
// Worked offsets in the opening block: the count at 8 and 9, kClipStart at 10 to 15, the clip tag
// at 16 to 19 and the kind at 20, so the title flag lands at 21.
constexpr size_t kFirstTitleFlagAt = kCountAt + 2 + kClipStart.size() + kClipTag.size() + 1;    // 21
constexpr size_t kFirstPictureFlagAt = kFirstTitleFlagAt + 1;                                   // 22
constexpr size_t kFirstOpeningBytes = kFirstPictureFlagAt + 1 + 1 + 2;                          // 26
// The rest of the scene tag (9 bytes).
constexpr size_t kFirstSceneTagRestBytes = kSceneStart.size() - 2 + kSceneTag.size();
// The six constant bytes between a record's frames and its repeated frames.
constexpr size_t kMiddleBytes = kFirstMiddle.size();
// A further record's opening with its flags (8 bytes).
constexpr size_t kFurtherTitleFlagAt = kFurtherStart.size();                                    // 3
constexpr size_t kFurtherPictureFlagAt = kFurtherTitleFlagAt + 1;                               // 4
// kFurtherStart at 0 to 2, title flag at 3, picture flag at 4, kFurtherKind at 5 to 7: 8 bytes.
constexpr size_t kFurtherOpeningBytes = kFurtherPictureFlagAt + 1 + kFurtherKind.size();        // 8

// Single-byte strings of the reader's two older forms: at most 254, or 1023, bytes.
constexpr uint8_t kLongStringMark = 0xFF;
// After kLongStringMark a 16-bit length up to this value selects the single-byte form;
// kWideStringTag instead selects UTF-16 with a one-byte count.
constexpr uint16_t kMaxSingleByteLong = 1023;
constexpr uint16_t kWideStringTag = 0xFFFE;

// ---- writing -----------------------------------------------------------------

void append(QByteArray &out, ByteSpan bytes)
{
    out.append(reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

ByteSpan asBytes(const QByteArray &bytes)
{
    return ByteSpan(reinterpret_cast<const uint8_t *>(bytes.constData()), static_cast<size_t>(bytes.size()));
}

void appendTag(QByteArray &out, std::string_view tag)
{
    out.append(tag.data(), static_cast<qsizetype>(tag.size()));
}

void appendLE16(QByteArray &out, uint16_t value)
{
    uint8_t bytes[2];
    writeLE16(bytes, value);
    append(out, bytes);
}

void appendInt32(QByteArray &out, int32_t value)
{
    uint8_t bytes[4];
    // A negative value is stored as its 32-bit two's-complement pattern, which int32() reads back
    // as the same value.
    writeLE32(bytes, static_cast<uint32_t>(value));
    append(out, bytes);
}

// The text as a string field: FF FE FF, n, n UTF-16LE characters. Longer texts
// are cut to what the length byte holds, never inside a surrogate pair.
void appendWideString(QByteArray &out, const QString &text)
{
    // The count is written as the single byte after the mark, so the text is cut to
    // kMaxScnStringChars UTF-16 units.
    qsizetype length = std::min<qsizetype>(text.size(), kMaxScnStringChars);
    // When the cut falls just after a high surrogate that half is dropped too, so the stored text
    // never ends with half a pair.
    if (length < text.size() && length > 0 && text[length - 1].isHighSurrogate())
        --length;
    // On reading, the first mark byte is taken as kLongStringMark and the next two as the
    // little-endian kWideStringTag, after which string() reads the count and the units.
    append(out, kWideStringMark);
    out.append(static_cast<char>(length));
    for (qsizetype i = 0; i < length; ++i)
        appendLE16(out, text[i].unicode());
}

QByteArray scnHeader(const QString &videoPath)
{
    QByteArray out;
    append(out, kHeaderStart);
    appendTag(out, kHeaderTag);
    appendWideString(out, videoPath);
    // These eight closing bytes are the ones parseScnFile checks at offset 0 of the block it takes
    // after the path.
    append(out, kHeaderEnd);
    return out;
}

uint8_t titleFlag(const Scene &scene)
{
    // Set when either line is non-empty; both then go into one string joined by CR LF.
    return scene.title.isEmpty() && scene.subtitle.isEmpty() ? 0 : kTitleFlag;
}

// An offset of 0 is never stored; on reading, a record without the flag leaves thumbOffset as the
// Scene was built.
uint8_t pictureFlag(const Scene &scene) { return scene.thumbOffset == 0 ? 0 : kPictureFlag; }

void appendOptionalFields(QByteArray &out, const Scene &scene)
{
    if (pictureFlag(scene))
        appendInt32(out, scene.thumbOffset);
    if (titleFlag(scene))
        appendWideString(out, joinTitles(scene.title, scene.subtitle));
}

// The first record stores its begin as 0 and its end as the scene's endFrame whatever beginFrame
// is; the reader builds scene 1 from frame 0.
QByteArray firstRecord(const Scene &scene, const QString &videoPath)
{
    QByteArray out;
    append(out, kClipStart);
    appendTag(out, kClipTag);
    out.append(static_cast<char>(kClipKind));
    // With the count that writeScene puts before this record, these two flag bytes sit at offsets
    // 21 and 22 of the reader's opening block.
    out.append(static_cast<char>(titleFlag(scene)));
    out.append(static_cast<char>(pictureFlag(scene)));
    out.append('\0');
    append(out, kSceneStart);
    appendTag(out, kSceneTag);
    appendWideString(out, QString());
    // The frame pair 0 and end; the reader skips the 0 and keeps only the end.
    appendInt32(out, 0);
    appendInt32(out, scene.endFrame);
    append(out, kFirstMiddle);
    appendWideString(out, videoPath);
    appendInt32(out, 0);
    appendInt32(out, 0);
    appendInt32(out, scene.endFrame);
    appendOptionalFields(out, scene);
    return out;
}

QByteArray furtherRecord(const Scene &scene)
{
    // Modular, like the file's 32-bit fields: begin + length gives the end back.
    const auto length = static_cast<int32_t>(static_cast<uint32_t>(scene.endFrame)
                                             - static_cast<uint32_t>(scene.beginFrame));
    QByteArray out;
    append(out, kFurtherStart);
    out.append(static_cast<char>(titleFlag(scene)));
    out.append(static_cast<char>(pictureFlag(scene)));
    append(out, kFurtherKind);
    appendWideString(out, QString());
    // Begin and length; e.g. frames 100 to 250 give 100 and 150, which the reader adds back to
    // 250. The repeated pair after kFurtherMiddle and the final begin are skipped on reading.
    appendInt32(out, scene.beginFrame);
    appendInt32(out, length);
    append(out, kFurtherMiddle);
    appendInt32(out, scene.beginFrame);
    appendInt32(out, length);
    appendInt32(out, scene.beginFrame);
    appendOptionalFields(out, scene);
    return out;
}

// ---- reading -----------------------------------------------------------------

// Single-byte text in the system code page.
QString decodeSystemBytes(ByteSpan bytes)
{
    return decodeText(QByteArray(reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size())));
}

// Reads fields in order; a read fails when its field would run past the end,
// and the parse stops there.
class ScnCursor {
public:
    explicit ScnCursor(ByteSpan bytes) : bytes_(bytes) {}

    std::optional<ByteSpan> take(size_t count)
    {
        // Comparing with the bytes left instead of adding count to pos_ cannot overflow; pos_
        // never passes the end, so the subtraction never wraps.
        if (count > bytes_.size() - pos_)
            return std::nullopt;
        const ByteSpan taken = bytes_.subspan(pos_, count);
        pos_ += count;
        return taken;
    }

    bool skip(size_t count) { return take(count).has_value(); }
    size_t left() const { return bytes_.size() - pos_; }

    std::optional<uint8_t> byte()
    {
        const auto taken = take(1);
        return taken ? std::optional<uint8_t>((*taken)[0]) : std::nullopt;
    }

    std::optional<uint16_t> word()
    {
        const auto taken = take(2);
        return taken ? std::optional<uint16_t>(readLE16(taken->data())) : std::nullopt;
    }

    std::optional<int32_t> int32()
    {
        const auto taken = take(4);
        // The little-endian bits are taken as signed, so a stored end or length can read as
        // negative, which the parse checks.
        return taken ? std::optional<int32_t>(static_cast<int32_t>(readLE32(taken->data()))) : std::nullopt;
    }

    bool skipInt32s(int count) { return skip(4 * static_cast<size_t>(count)); }

    // A string field in any of its forms; see the writer for the one it writes.
    std::optional<QString> string()
    {
        const auto length = byte();
        if (!length)
            return std::nullopt;
        // A first byte below 0xFF is itself the count, 0 to 254, of single-byte characters.
        if (*length != kLongStringMark)
            return singleBytes(*length);
        const auto wide = word();
        if (!wide)
            return std::nullopt;
        // A 16-bit length up to 1023 after the mark is the longer single-byte form.
        if (*wide <= kMaxSingleByteLong)
            return singleBytes(*wide);
        // Any other 16-bit value reads as an empty text with the cursor right after it, so the
        // next field is read from there.
        if (*wide != kWideStringTag)
            return QString();  // an unknown form: nothing more belongs to it
        const auto chars = byte();
        if (!chars)
            return std::nullopt;
        if (*chars > kMaxScnStringChars)
            return QString();
        const auto taken = take(2 * size_t{*chars});
        if (!taken)
            return std::nullopt;
        QString text(*chars, Qt::Uninitialized);
        for (int i = 0; i < *chars; ++i)
            text[i] = QChar(readLE16(taken->data() + 2 * i));
        return text;
    }

private:
    std::optional<QString> singleBytes(size_t count)
    {
        const auto taken = take(count);
        return taken ? std::optional<QString>(decodeSystemBytes(*taken)) : std::nullopt;
    }

    ByteSpan bytes_;
    size_t pos_ = 0;
};

// The bytes at offset of a block read are these fixed ones.
bool holds(ByteSpan block, size_t offset, ByteSpan fixed)
{
    return offset <= block.size() && fixed.size() <= block.size() - offset
           && std::equal(fixed.begin(), fixed.end(), block.begin() + static_cast<std::ptrdiff_t>(offset));
}

bool holds(ByteSpan block, size_t offset, std::string_view fixed)
{
    return holds(block, offset, ByteSpan(reinterpret_cast<const uint8_t *>(fixed.data()), fixed.size()));
}

// The picture offset and the titles that follow a record when its flags say so.
bool readOptionalFields(ScnCursor &in, bool hasTitle, bool hasPicture, Scene &scene)
{
    // Fields whose flag is clear are not read, and the scene keeps its earlier values for them.
    if (hasPicture) {
        const auto offset = in.int32();
        if (!offset)
            return false;
        scene.thumbOffset = *offset;
    }
    if (hasTitle) {
        const auto text = in.string();
        if (!text)
            return false;
        // Only the first two lines are kept; the writer stores exactly two joined by CR LF.
        SceneTitles titles = splitTitles(*text);
        scene.title = std::move(titles.title);
        scene.subtitle = std::move(titles.subtitle);
    }
    return true;
}

void appendEntry(SceneList &list, std::unique_ptr<Scene> scene)
{
    QString caption = sceneCaption(*scene);
    list.push_back({std::move(caption), std::move(scene)});
}

}  // namespace

QString scnFilePath(const QString &videoPath)
{
    return changeFileExt(videoPath, QStringLiteral(".scn"));
}

ScnWriter::ScnWriter(const QString &videoPath)
    : videoPath_(videoPath), scnPath_(scnFilePath(videoPath))
{
    // AtomicFile::create reports a failure through error_, which writeScene and close check before
    // they use file_.
    file_ = AtomicFile::create(scnPath_, &error_);
    if (!file_)
        return;
    const QByteArray header = scnHeader(videoPath_);
    // The count follows the header: 36 + 2 x the path's length.
    countOffset_ = static_cast<uint64_t>(header.size());
    if (!file_->append(asBytes(header)))
        error_ = file_->error();
}

ScnWriter::~ScnWriter()
{
    close();
}

void ScnWriter::writeScene(const Scene &scene)
{
    // Nothing is written after an error or close, and a scene whose frameCount() is not positive
    // is skipped without taking a number.
    if (!error_.isEmpty() || closed_ || scene.frameCount() <= 0)
        return;
    // The 65536th and later scenes are dropped; close turns tooMany_ into its message.
    if (count_ >= kMaxScenes) {
        tooMany_ = true;
        return;
    }
    QByteArray record;
    if (count_ == 0) {
        // A zero count goes in front of the first record, so the count sits right after the header
        // at countOffset_.
        appendLE16(record, 0);
        record += firstRecord(scene, videoPath_);
    } else {
        record = furtherRecord(scene);
    }
    ++count_;
    QByteArray count;
    // The count is rewritten after every record, e.g. 3 after the third, so it matches the records
    // appended so far.
    appendLE16(count, static_cast<uint16_t>(count_));
    // A failed append or patch stores the file's error, which stops every later write and the
    // commit.
    if (!file_->append(asBytes(record)) || !file_->patch(countOffset_, asBytes(count)))
        error_ = file_->error();
}

void ScnWriter::discard()
{
    // The temporary file goes with its writer, uncommitted.
    closed_ = true;
    file_.reset();
}

std::optional<QString> ScnWriter::close()
{
    if (!closed_) {
        closed_ = true;
        if (error_.isEmpty() && !file_->commit())
            error_ = file_->error();
        file_.reset();
    }
    if (!error_.isEmpty())
        return error_;
    if (tooMany_)
        return QCoreApplication::translate("ScnFile",
                                           "A scene file holds at most %1 scenes: \"%2\" holds the first %1 only.")
            .arg(kMaxScenes)
            .arg(scnPath_);
    return std::nullopt;
}

ScnReadResult parseScnFile(ByteSpan bytes, SceneList &list, const SceneContext &context)
{
    // Entries are appended as each record is read, so a failing parse leaves the list with the
    // scenes before the failure.
    list.clear();
    ScnCursor in(bytes);
    QString tooMany;  // when the count claims more scenes than the bytes can hold
    // The message for bytes that end too soon: the count claim when one was recorded, else which
    // record was unfinished, numbered list.size() + 1.
    const auto cut = [&] {
        if (!tooMany.isEmpty())
            return ScnReadResult{false, false, tooMany};
        if (list.empty())
            return ScnReadResult{false, false,
                                 QCoreApplication::translate("ScnFile", "The scene file ends before its first scene is whole.")};
        return ScnReadResult{
            false, false, QCoreApplication::translate("ScnFile", "The scene file ends inside scene %1.").arg(list.size() + 1)};
    };
    const auto damaged = [](int number) {
        return ScnReadResult{false, false,
                             QCoreApplication::translate(
                                 "ScnFile", "Scene %1 of the scene file is damaged: its record does not read as one.")
                                 .arg(number)};
    };
    // The 24 header bytes must hold kHeaderStart and then the tag, or the bytes are not a scene
    // file.
    const auto header = in.take(kHeaderBytes);
    if (!header)
        return cut();
    if (!holds(*header, 0, kHeaderStart) || !holds(*header, kHeaderStart.size(), kHeaderTag))
        return {false, false, QCoreApplication::translate("ScnFile", "The file is no scene file: it does not begin as one.")};
    if (!in.string())
        return cut();
    const auto opening = in.take(kFirstOpeningBytes);
    // A header followed by just the eight closing bytes is what a ScnWriter closed without any
    // scene writes; the second flag of the result marks this as an empty list, not damage.
    if (!opening && in.left() == kHeaderEnd.size() && holds(bytes, bytes.size() - kHeaderEnd.size(), kHeaderEnd))
        return {false, true, QCoreApplication::translate("ScnFile", "The scene file holds no scene.")};
    if (!opening)
        return cut();
    const ByteSpan open = *opening;
    // The constant bytes of the opening block: kHeaderEnd at 0, kClipStart at 10, the clip tag at
    // 16, the kind at 20 and the first two scene-start bytes at 24.
    if (!holds(open, 0, kHeaderEnd) || !holds(open, kCountAt + 2, kClipStart)
        || !holds(open, kCountAt + 2 + kClipStart.size(), kClipTag) || open[kFirstTitleFlagAt - 1] != kClipKind
        || !holds(open, kFirstOpeningBytes - 2, std::span(kSceneStart).first(2)))
        return damaged(1);
    const int count = readLE16(open.data() + kCountAt);
    bool hasTitle = (open[kFirstTitleFlagAt] & kTitleFlag) != 0;
    bool hasPicture = (open[kFirstPictureFlagAt] & kPictureFlag) != 0;

    const auto sceneTag = in.take(kFirstSceneTagRestBytes);
    if (!sceneTag)
        return cut();
    if (!holds(*sceneTag, 0, std::span(kSceneStart).subspan(2)) || !holds(*sceneTag, kSceneStart.size() - 2, kSceneTag))
        return damaged(1);
    // The empty string and the stored begin are passed over: scene 1 always begins at frame 0.
    if (!in.string() || !in.skipInt32s(1))
        return cut();
    const auto end = in.int32();
    if (!end)
        return cut();
    // A negative end is refused; an end of 0 gives a scene with no frames, which dropEmptyScenes
    // can remove.
    if (*end < 0)
        return {false, false,
                QCoreApplication::translate("ScnFile", "Scene 1 of the scene file ends at frame %1, before the video begins.")
                    .arg(*end)};
    auto first = std::make_unique<Scene>(0, *end, context);
    first->number = 1;
    const auto middle = in.take(kMiddleBytes);
    if (!middle)
        return cut();
    if (!holds(*middle, 0, kFirstMiddle))
        return damaged(1);
    if (!in.string() || !in.skipInt32s(3) || !readOptionalFields(in, hasTitle, hasPicture, *first))
        return cut();
    appendEntry(list, std::move(first));

    // Every further record takes at least its fixed bytes, an empty string and five
    // int32; the reading stops at the end of the bytes, and then says which was wrong.
    const size_t leastFurther = kFurtherOpeningBytes + 1 + 4 * 2 + kMiddleBytes + 4 * 3;
    // Worked check: leastFurther is 8 + 1 + 8 + 6 + 12 = 35; a count of 10 with 100 bytes left
    // needs 9 x 35 = 315, so the message says at most 100 / 35 + 1 = 3. Parsing goes on, and the
    // message is given only if the bytes run out.
    if (count > 1 && (static_cast<size_t>(count) - 1) * leastFurther > in.left())
        tooMany = QCoreApplication::translate("ScnFile",
                                              "The scene file claims %1 scenes, where its %2 bytes hold at most %3.")
                      .arg(count)
                      .arg(bytes.size())
                      .arg(in.left() / leastFurther + 1);
    // Each scene must begin at or after the end of the one before, so scenes ascend without
    // overlap; gaps are allowed.
    int32_t previousEnd = *end;
    for (int number = 2; number <= count; ++number) {
        const auto further = in.take(kFurtherOpeningBytes);
        if (!further)
            return cut();
        if (!holds(*further, 0, kFurtherStart) || !holds(*further, kFurtherPictureFlagAt + 1, kFurtherKind))
            return damaged(number);
        hasTitle = ((*further)[kFurtherTitleFlagAt] & kTitleFlag) != 0;
        hasPicture = ((*further)[kFurtherPictureFlagAt] & kPictureFlag) != 0;
        if (!in.string())
            return cut();
        const auto begin = in.int32();
        const auto length = begin ? in.int32() : std::nullopt;
        if (!length)
            return cut();
        // length is known to be non-negative before begin is tested against INT32_MAX - length, so
        // the sum on the next line cannot overflow; e.g. begin INT32_MAX - 5 with length 10 is
        // refused.
        if (*length < 0 || *begin < previousEnd || *begin > INT32_MAX - *length)
            return {false, false,
                    QCoreApplication::translate("ScnFile",
                                                "Scene %1 of the scene file runs from frame %2 for %3 frames, where "
                                                "the scenes before it end at frame %4: the scenes are out of order.")
                               .arg(number)
                               .arg(*begin)
                               .arg(*length)
                               .arg(previousEnd)};
        auto scene = std::make_unique<Scene>(*begin, *begin + *length, context);
        scene->number = number;
        const auto furtherMiddle = in.take(kMiddleBytes);
        if (!furtherMiddle)
            return cut();
        if (!holds(*furtherMiddle, 0, kFurtherMiddle))
            return damaged(number);
        // The repeated begin, length and begin are passed over; only the first pair counts.
        if (!in.skipInt32s(3) || !readOptionalFields(in, hasTitle, hasPicture, *scene))
            return cut();
        previousEnd = scene->endFrame;
        appendEntry(list, std::move(scene));
    }
    return {true, false, {}};
}

ScnReadResult readScnFile(const QString &scnPath, SceneList &list, const SceneContext &context)
{
    // Cleared first, so an open or read failure leaves the list empty.
    list.clear();
    // Opened by the name's own bytes; without O_NONBLOCK a named pipe would hold the
    // opening until someone writes into it.
    const int fd = ::open(encodeFileName(scnPath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const QString reason = openFailureText(errno);  // before anything else may change errno
        return {false, false,
                QCoreApplication::translate("ScnFile", "Cannot open the scene file \"%1\": %2").arg(scnPath, reason)};
    }
    struct stat info {};
    QByteArray bytes;
    QString problem;
    // Directories, pipes and devices are refused before any read, and the fstat size, capped by
    // kMaxScnFileBytes, fixes how much is read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        problem = QCoreApplication::translate("ScnFile", "The scene file \"%1\" is not a file.").arg(scnPath);
    else if (info.st_size > kMaxScnFileBytes)
        problem = QCoreApplication::translate("ScnFile", "The scene file \"%1\" is too large to be one.").arg(scnPath);
    else
        bytes.resize(static_cast<qsizetype>(info.st_size));
    qsizetype done = 0;
    // Short reads continue where they stopped and EINTR retries; a read of 0 before the fstat size
    // means the file shrank since fstat.
    while (problem.isEmpty() && done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const QString reason =
                n < 0 ? openFailureText(errno) : QCoreApplication::translate("ScnFile", "it is shorter than it was");
            problem =
                QCoreApplication::translate("ScnFile", "Cannot read the scene file \"%1\": %2").arg(scnPath, reason);
        } else {
            done += n;
        }
    }
    ::close(fd);
    if (!problem.isEmpty())
        return {false, false, problem};
    const ByteSpan span(reinterpret_cast<const uint8_t *>(bytes.constData()), static_cast<size_t>(bytes.size()));
    return parseScnFile(span, list, context);
}

// An end equal to frames reaches exactly the video's end, as the single scene loadScenes makes
// from frameCount does; only the first scene past the end is named.
std::optional<QString> scenesOutsideVideo(const SceneList &list, int64_t frames)
{
    for (const SceneEntry &entry : list) {
        if (entry.scene && entry.scene->endFrame > frames)
            return QCoreApplication::translate("ScnFile",
                                               "Scene %1 of the scene file ends at frame %2, past the end of the video, "
                                               "which has %3 frames.")
                .arg(entry.scene->number)
                .arg(entry.scene->endFrame)
                .arg(frames);
    }
    return std::nullopt;
}
