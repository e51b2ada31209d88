#include "files/item/fileinfotexts.h"

#include "base/datetimeformat.h"
#include "base/formatsettings.h"
#include "base/textformat.h"
#include "files/item/itemsettings.h"

#include <algorithm>

namespace {

constexpr int kNameFontHeight = -13;
constexpr int kBevelMargin = 10;
constexpr int kSmallestNamePoints = 8;
constexpr int kPointsPerInch = 72;

const QString kCleared = QStringLiteral("---");

const std::array<CopyCommandRow, 11> kCopyCommands = {{
    {CopyCommand::Datecode, QStringLiteral("Copy the datecode")},
    {CopyCommand::Timecode, QStringLiteral("Copy the timecode")},
    {CopyCommand::Codec, QStringLiteral("Copy the codec")},
    {CopyCommand::ImageSize, QStringLiteral("Copy the size of image")},
    {CopyCommand::Duration, QStringLiteral("Copy the duration")},
    {CopyCommand::Framerate, QStringLiteral("Copy the framerate")},
    {CopyCommand::Audio, QStringLiteral("Copy audio")},
    {CopyCommand::FullName, QStringLiteral("Copy the full name")},
    {CopyCommand::ShortName, QStringLiteral("Copy the short name")},
    {CopyCommand::FileDate, QStringLiteral("Copy the file date")},
    {CopyCommand::FileSize, QStringLiteral("Copy the size of file")},
}};

}  // namespace

QString generalNumberText(double value)
{
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('.'), currentFormatSettings().decimalSeparator);
    return text;
}

QString fileSizeText(const FileItem &item)
{
    return formatText(QStringLiteral("%.0n"), {static_cast<double>(item.size())});
}

FileInfoTexts fileInfoTexts(const VideoItem &item)
{
    FileInfoTexts texts;
    texts.name = item.name;
    texts.datecode = shownDatecode(item);
    texts.scnVisible = item.hasScn;
    texts.srtVisible = item.hasSrt;
    texts.timecode = item.timecodeText;
    texts.codec = codecWithType(item);
    texts.image = item.imageText + item.aspectText;
    texts.duration = durationWithAudio(item);
    texts.fps = item.fps > 0 ? generalNumberText(item.fps) : QString();
    texts.audio = item.audioText;
    texts.audioCodec = item.audioCodecText;
    texts.hint = QStringLiteral("File     : ") + item.path + QStringLiteral("Size     : ") + fileSizeText(item)
                 + QStringLiteral("Modified : ") + formatDateTime(datecodeDisplayFormat(), item.modified);
    return texts;
}

FileInfoTexts clearedFileInfoTexts()
{
    FileInfoTexts texts;
    for (QString *label : {&texts.name, &texts.datecode, &texts.timecode, &texts.codec, &texts.image,
                           &texts.duration, &texts.fps, &texts.audio, &texts.audioCodec})
        *label = kCleared;
    return texts;
}

QStringList fileInfoCaptions()
{
    return {QStringLiteral("Datecode"), QStringLiteral("Timecode"), QStringLiteral("codec"),
            QStringLiteral("Image"),    QStringLiteral("Duration"), QStringLiteral("Fps"),
            QStringLiteral("Audio"),    QStringLiteral("scn")};
}

int nameFontHeight(int textWidth, int bevelWidth, int dpi)
{
    const int room = bevelWidth - kBevelMargin;
    if (textWidth <= room || textWidth <= 0)
        return kNameFontHeight;
    const int smallest = -((kSmallestNamePoints * dpi + kPointsPerInch / 2) / kPointsPerInch);
    return std::min(room * kNameFontHeight / textWidth, smallest);
}

const std::array<CopyCommandRow, 11> &copyCommands()
{
    return kCopyCommands;
}

QString copyText(CopyCommand command, const FileInfoTexts &texts, const VideoItem *shown)
{
    switch (command) {
    case CopyCommand::Datecode:
        return texts.datecode;
    case CopyCommand::Timecode:
        return texts.timecode;
    case CopyCommand::Codec:
        return texts.codec;
    case CopyCommand::ImageSize:
        return texts.image;
    case CopyCommand::Duration:
        return texts.duration;
    case CopyCommand::Framerate:
        return texts.fps;
    case CopyCommand::Audio:
        return texts.audio + QChar(13) + texts.audioCodec;
    // As written: on Linux another case names another file.
    case CopyCommand::FullName:
        return shown ? shown->path : QString();
    case CopyCommand::ShortName:
        return shown ? shown->name : QString();
    case CopyCommand::FileDate:
        return shown ? formatDateTime(datecodeDisplayFormat(), shown->modified) : QString();
    case CopyCommand::FileSize:
        return shown ? fileSizeText(*shown) : QString();
    }
    return {};
}
