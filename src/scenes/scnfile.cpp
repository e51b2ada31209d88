#include "scenes/scnfile.h"

#include "base/fileio/atomicfile.h"
#include "base/fileio/filenames.h"
#include "base/paths.h"
#include "base/fileio/textfile.h"
#include "scenes/scenetitles.h"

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
constexpr int kMaxScenes = 0xFFFF;

// The reader takes the layout in blocks and does not check their constant bytes.
// Before the path: the header (24 bytes).
constexpr size_t kHeaderBytes = kHeaderStart.size() + kHeaderTag.size();
// After the path, one block holding the count and the first record's flags: the
// eight bytes, the count, the clip tag, its kind, the two flags, a zero byte and
// the first two bytes of the scene tag (26 bytes).
constexpr size_t kCountAt = kHeaderEnd.size();                                                  // 8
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
constexpr size_t kFurtherOpeningBytes = kFurtherPictureFlagAt + 1 + kFurtherKind.size();        // 8

// Single-byte strings of the reader's two older forms: at most 254, or 1023, bytes.
constexpr uint8_t kLongStringMark = 0xFF;
constexpr uint16_t kMaxSingleByteLong = 1023;
constexpr uint16_t kWideStringTag = 0xFFFE;

// ---- writing -----------------------------------------------------------------

void Append(QByteArray &out, ByteSpan bytes)
{
    out.append(reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

ByteSpan AsBytes(const QByteArray &bytes)
{
    return ByteSpan(reinterpret_cast<const uint8_t *>(bytes.constData()), static_cast<size_t>(bytes.size()));
}

void AppendTag(QByteArray &out, std::string_view tag)
{
    out.append(tag.data(), static_cast<qsizetype>(tag.size()));
}

void AppendLE16(QByteArray &out, uint16_t value)
{
    uint8_t bytes[2];
    WriteLE16(bytes, value);
    Append(out, bytes);
}

void AppendInt32(QByteArray &out, int32_t value)
{
    uint8_t bytes[4];
    WriteLE32(bytes, static_cast<uint32_t>(value));
    Append(out, bytes);
}

// The text as a string field: FF FE FF, n, n UTF-16LE characters. Longer texts
// are cut to what the length byte holds, never inside a surrogate pair.
void AppendWideString(QByteArray &out, const QString &text)
{
    qsizetype length = std::min<qsizetype>(text.size(), kMaxScnStringChars);
    if (length < text.size() && length > 0 && text[length - 1].isHighSurrogate())
        --length;
    Append(out, kWideStringMark);
    out.append(static_cast<char>(length));
    for (qsizetype i = 0; i < length; ++i)
        AppendLE16(out, text[i].unicode());
}

QByteArray ScnHeader(const QString &videoPath)
{
    QByteArray out;
    Append(out, kHeaderStart);
    AppendTag(out, kHeaderTag);
    AppendWideString(out, videoPath);
    Append(out, kHeaderEnd);
    return out;
}

uint8_t TitleFlag(const TSceneClass &scene)
{
    return scene.Title.isEmpty() && scene.Subtitle.isEmpty() ? 0 : kTitleFlag;
}

uint8_t PictureFlag(const TSceneClass &scene) { return scene.ThumbOffset == 0 ? 0 : kPictureFlag; }

void AppendOptionalFields(QByteArray &out, const TSceneClass &scene)
{
    if (PictureFlag(scene))
        AppendInt32(out, scene.ThumbOffset);
    if (TitleFlag(scene))
        AppendWideString(out, JoinTitles(scene.Title, scene.Subtitle));
}

QByteArray FirstRecord(const TSceneClass &scene, const QString &videoPath)
{
    QByteArray out;
    Append(out, kClipStart);
    AppendTag(out, kClipTag);
    out.append(static_cast<char>(kClipKind));
    out.append(static_cast<char>(TitleFlag(scene)));
    out.append(static_cast<char>(PictureFlag(scene)));
    out.append('\0');
    Append(out, kSceneStart);
    AppendTag(out, kSceneTag);
    AppendWideString(out, QString());
    AppendInt32(out, 0);
    AppendInt32(out, scene.EndFrame);
    Append(out, kFirstMiddle);
    AppendWideString(out, videoPath);
    AppendInt32(out, 0);
    AppendInt32(out, 0);
    AppendInt32(out, scene.EndFrame);
    AppendOptionalFields(out, scene);
    return out;
}

QByteArray FurtherRecord(const TSceneClass &scene)
{
    // Modular, like the file's 32-bit fields: begin + length gives the end back.
    const auto length = static_cast<int32_t>(static_cast<uint32_t>(scene.EndFrame)
                                             - static_cast<uint32_t>(scene.BeginFrame));
    QByteArray out;
    Append(out, kFurtherStart);
    out.append(static_cast<char>(TitleFlag(scene)));
    out.append(static_cast<char>(PictureFlag(scene)));
    Append(out, kFurtherKind);
    AppendWideString(out, QString());
    AppendInt32(out, scene.BeginFrame);
    AppendInt32(out, length);
    Append(out, kFurtherMiddle);
    AppendInt32(out, scene.BeginFrame);
    AppendInt32(out, length);
    AppendInt32(out, scene.BeginFrame);
    AppendOptionalFields(out, scene);
    return out;
}

// ---- reading -----------------------------------------------------------------

// Single-byte text in the system code page.
QString DecodeSystemBytes(ByteSpan bytes)
{
    return DecodeText(QByteArray(reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size())));
}

// Reads fields in order; a read fails when its field would run past the end,
// and the parse stops there.
class ScnCursor {
public:
    explicit ScnCursor(ByteSpan bytes) : bytes_(bytes) {}

    std::optional<ByteSpan> Take(size_t count)
    {
        if (count > bytes_.size() - pos_)
            return std::nullopt;
        const ByteSpan taken = bytes_.subspan(pos_, count);
        pos_ += count;
        return taken;
    }

    bool Skip(size_t count) { return Take(count).has_value(); }
    size_t Left() const { return bytes_.size() - pos_; }

    std::optional<uint8_t> Byte()
    {
        const auto taken = Take(1);
        return taken ? std::optional<uint8_t>((*taken)[0]) : std::nullopt;
    }

    std::optional<uint16_t> Word()
    {
        const auto taken = Take(2);
        return taken ? std::optional<uint16_t>(ReadLE16(taken->data())) : std::nullopt;
    }

    std::optional<int32_t> Int32()
    {
        const auto taken = Take(4);
        return taken ? std::optional<int32_t>(static_cast<int32_t>(ReadLE32(taken->data()))) : std::nullopt;
    }

    bool SkipInt32s(int count) { return Skip(4 * static_cast<size_t>(count)); }

    // A string field in any of its forms; see the writer for the one it writes.
    std::optional<QString> String()
    {
        const auto length = Byte();
        if (!length)
            return std::nullopt;
        if (*length != kLongStringMark)
            return SingleBytes(*length);
        const auto wide = Word();
        if (!wide)
            return std::nullopt;
        if (*wide <= kMaxSingleByteLong)
            return SingleBytes(*wide);
        if (*wide != kWideStringTag)
            return QString();  // an unknown form: nothing more belongs to it
        const auto chars = Byte();
        if (!chars)
            return std::nullopt;
        if (*chars > kMaxScnStringChars)
            return QString();
        const auto taken = Take(2 * size_t{*chars});
        if (!taken)
            return std::nullopt;
        QString text(*chars, Qt::Uninitialized);
        for (int i = 0; i < *chars; ++i)
            text[i] = QChar(ReadLE16(taken->data() + 2 * i));
        return text;
    }

private:
    std::optional<QString> SingleBytes(size_t count)
    {
        const auto taken = Take(count);
        return taken ? std::optional<QString>(DecodeSystemBytes(*taken)) : std::nullopt;
    }

    ByteSpan bytes_;
    size_t pos_ = 0;
};

// The bytes at offset of a block read are these fixed ones.
bool Holds(ByteSpan block, size_t offset, ByteSpan fixed)
{
    return offset <= block.size() && fixed.size() <= block.size() - offset
           && std::equal(fixed.begin(), fixed.end(), block.begin() + static_cast<std::ptrdiff_t>(offset));
}

bool Holds(ByteSpan block, size_t offset, std::string_view fixed)
{
    return Holds(block, offset, ByteSpan(reinterpret_cast<const uint8_t *>(fixed.data()), fixed.size()));
}

// The picture offset and the titles that follow a record when its flags say so.
bool ReadOptionalFields(ScnCursor &in, bool hasTitle, bool hasPicture, TSceneClass &scene)
{
    if (hasPicture) {
        const auto offset = in.Int32();
        if (!offset)
            return false;
        scene.ThumbOffset = *offset;
    }
    if (hasTitle) {
        const auto text = in.String();
        if (!text)
            return false;
        TSceneTitles titles = SplitTitles(*text);
        scene.Title = std::move(titles.Title);
        scene.Subtitle = std::move(titles.Subtitle);
    }
    return true;
}

void AppendEntry(TSceneList &list, std::unique_ptr<TSceneClass> scene)
{
    QString caption = SceneCaption(*scene);
    list.push_back({std::move(caption), std::move(scene)});
}

}  // namespace

QString ScnFilePath(const QString &videoPath)
{
    return ChangeFileExt(videoPath, QStringLiteral(".scn"));
}

TwriteScene::TwriteScene(const QString &videoPath)
    : videoPath_(videoPath), scnPath_(ScnFilePath(videoPath))
{
    file_ = AtomicFile::Create(scnPath_, &error_);
    if (!file_)
        return;
    const QByteArray header = ScnHeader(videoPath_);
    // The count follows the header: 36 + 2 x the path's length.
    countOffset_ = static_cast<uint64_t>(header.size());
    if (!file_->Append(AsBytes(header)))
        error_ = file_->Error();
}

TwriteScene::~TwriteScene()
{
    Close();
}

void TwriteScene::WriteScene(const TSceneClass &scene)
{
    if (!error_.isEmpty() || closed_ || scene.FrameCount() <= 0)
        return;
    if (count_ >= kMaxScenes) {
        tooMany_ = true;
        return;
    }
    QByteArray record;
    if (count_ == 0) {
        AppendLE16(record, 0);
        record += FirstRecord(scene, videoPath_);
    } else {
        record = FurtherRecord(scene);
    }
    ++count_;
    QByteArray count;
    AppendLE16(count, static_cast<uint16_t>(count_));
    if (!file_->Append(AsBytes(record)) || !file_->Patch(countOffset_, AsBytes(count)))
        error_ = file_->Error();
}

std::optional<QString> TwriteScene::Close()
{
    if (!closed_) {
        closed_ = true;
        if (error_.isEmpty() && !file_->Commit())
            error_ = file_->Error();
        file_.reset();
    }
    if (!error_.isEmpty())
        return error_;
    if (tooMany_)
        return QStringLiteral("A scene file holds at most %1 scenes: \"%2\" holds the first %1 only.")
            .arg(kMaxScenes)
            .arg(scnPath_);
    return std::nullopt;
}

TScnRead ParseScnFile(ByteSpan bytes, TSceneList &list, const SceneContext &context)
{
    list.clear();
    ScnCursor in(bytes);
    QString tooMany;  // when the count claims more scenes than the bytes can hold
    const auto cut = [&] {
        if (!tooMany.isEmpty())
            return TScnRead{false, false, tooMany};
        return TScnRead{false, false, list.empty() ? QStringLiteral("The scene file ends before its first scene is whole.")
                                            : QStringLiteral("The scene file ends inside scene %1.").arg(list.size() + 1)};
    };
    const auto damaged = [](int number) {
        return TScnRead{false, false, QStringLiteral("Scene %1 of the scene file is damaged: its record does not read as one.")
                                   .arg(number)};
    };
    const auto header = in.Take(kHeaderBytes);
    if (!header)
        return cut();
    if (!Holds(*header, 0, kHeaderStart) || !Holds(*header, kHeaderStart.size(), kHeaderTag))
        return {false, false, QStringLiteral("The file is no scene file: it does not begin as one.")};
    if (!in.String())
        return cut();
    const auto opening = in.Take(kFirstOpeningBytes);
    if (!opening && in.Left() == kHeaderEnd.size() && Holds(bytes, bytes.size() - kHeaderEnd.size(), kHeaderEnd))
        return {false, true, QStringLiteral("The scene file holds no scene.")};
    if (!opening)
        return cut();
    const ByteSpan open = *opening;
    if (!Holds(open, 0, kHeaderEnd) || !Holds(open, kCountAt + 2, kClipStart)
        || !Holds(open, kCountAt + 2 + kClipStart.size(), kClipTag) || open[kFirstTitleFlagAt - 1] != kClipKind
        || !Holds(open, kFirstOpeningBytes - 2, std::span(kSceneStart).first(2)))
        return damaged(1);
    const int count = ReadLE16(open.data() + kCountAt);
    bool hasTitle = (open[kFirstTitleFlagAt] & kTitleFlag) != 0;
    bool hasPicture = (open[kFirstPictureFlagAt] & kPictureFlag) != 0;

    const auto sceneTag = in.Take(kFirstSceneTagRestBytes);
    if (!sceneTag)
        return cut();
    if (!Holds(*sceneTag, 0, std::span(kSceneStart).subspan(2)) || !Holds(*sceneTag, kSceneStart.size() - 2, kSceneTag))
        return damaged(1);
    if (!in.String() || !in.SkipInt32s(1))
        return cut();
    const auto end = in.Int32();
    if (!end)
        return cut();
    if (*end < 0)
        return {false, false, QStringLiteral("Scene 1 of the scene file ends at frame %1, before the video begins.").arg(*end)};
    auto first = std::make_unique<TSceneClass>(0, *end, context);
    first->Number = 1;
    const auto middle = in.Take(kMiddleBytes);
    if (!middle)
        return cut();
    if (!Holds(*middle, 0, kFirstMiddle))
        return damaged(1);
    if (!in.String() || !in.SkipInt32s(3) || !ReadOptionalFields(in, hasTitle, hasPicture, *first))
        return cut();
    AppendEntry(list, std::move(first));

    // Every further record takes at least its fixed bytes, an empty string and five
    // int32; the reading stops at the end of the bytes, and then says which was wrong.
    const size_t leastFurther = kFurtherOpeningBytes + 1 + 4 * 2 + kMiddleBytes + 4 * 3;
    if (count > 1 && (static_cast<size_t>(count) - 1) * leastFurther > in.Left())
        tooMany = QStringLiteral("The scene file claims %1 scenes, where its %2 bytes hold at most %3.")
                      .arg(count)
                      .arg(bytes.size())
                      .arg(in.Left() / leastFurther + 1);
    int32_t previousEnd = *end;
    for (int number = 2; number <= count; ++number) {
        const auto further = in.Take(kFurtherOpeningBytes);
        if (!further)
            return cut();
        if (!Holds(*further, 0, kFurtherStart) || !Holds(*further, kFurtherPictureFlagAt + 1, kFurtherKind))
            return damaged(number);
        hasTitle = ((*further)[kFurtherTitleFlagAt] & kTitleFlag) != 0;
        hasPicture = ((*further)[kFurtherPictureFlagAt] & kPictureFlag) != 0;
        if (!in.String())
            return cut();
        const auto begin = in.Int32();
        const auto length = begin ? in.Int32() : std::nullopt;
        if (!length)
            return cut();
        if (*length < 0 || *begin < previousEnd || *begin > INT32_MAX - *length)
            return {false, false, QStringLiteral("Scene %1 of the scene file runs from frame %2 for %3 frames, where the scenes "
                                          "before it end at frame %4: the scenes are out of order.")
                               .arg(number)
                               .arg(*begin)
                               .arg(*length)
                               .arg(previousEnd)};
        auto scene = std::make_unique<TSceneClass>(*begin, *begin + *length, context);
        scene->Number = number;
        const auto furtherMiddle = in.Take(kMiddleBytes);
        if (!furtherMiddle)
            return cut();
        if (!Holds(*furtherMiddle, 0, kFurtherMiddle))
            return damaged(number);
        if (!in.SkipInt32s(3) || !ReadOptionalFields(in, hasTitle, hasPicture, *scene))
            return cut();
        previousEnd = scene->EndFrame;
        AppendEntry(list, std::move(scene));
    }
    return {true, false, {}};
}

TScnRead ReadScnFile(const QString &scnPath, TSceneList &list, const SceneContext &context)
{
    list.clear();
    // Opened by the name's own bytes; without O_NONBLOCK a named pipe would hold the
    // opening until someone writes into it.
    const int fd = ::open(EncodeFileName(scnPath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {false, false, QStringLiteral("Cannot open the scene file \"%1\": %2").arg(scnPath, qt_error_string(errno))};
    struct stat info {};
    QByteArray bytes;
    QString problem;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        problem = QStringLiteral("The scene file \"%1\" is not a file.").arg(scnPath);
    else if (info.st_size > kMaxScnFileBytes)
        problem = QStringLiteral("The scene file \"%1\" is too large to be one.").arg(scnPath);
    else
        bytes.resize(static_cast<qsizetype>(info.st_size));
    qsizetype done = 0;
    while (problem.isEmpty() && done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            problem = QStringLiteral("Cannot read the scene file \"%1\": %2")
                          .arg(scnPath, n < 0 ? qt_error_string(errno) : QStringLiteral("it is shorter than it was"));
        else
            done += n;
    }
    ::close(fd);
    if (!problem.isEmpty())
        return {false, false, problem};
    const ByteSpan span(reinterpret_cast<const uint8_t *>(bytes.constData()), static_cast<size_t>(bytes.size()));
    return ParseScnFile(span, list, context);
}

std::optional<QString> ScenesOutsideVideo(const TSceneList &list, int64_t frames)
{
    for (const TSceneEntry &entry : list) {
        if (entry.Scene && entry.Scene->EndFrame > frames)
            return QStringLiteral("Scene %1 of the scene file ends at frame %2, past the end of the video, which has "
                                  "%3 frames.")
                .arg(entry.Scene->Number)
                .arg(entry.Scene->EndFrame)
                .arg(frames);
    }
    return std::nullopt;
}
