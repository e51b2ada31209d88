/*
 * Produces the texts of the file information panel: the labels of one video item or the cleared
 * set, their captions, the rows of the copy menu and the text each copy command yields. It also
 * gives the font height that fits the name into its bevel. copyText reads the labels built by
 * fileInfoTexts, except for the commands about the file itself, which read the shown item.
 */
#include "files/item/fileinfotexts.h"

#include "base/datetimeformat.h"
#include "base/formatsettings.h"
#include "base/textformat.h"
#include "files/item/itemsettings.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

constexpr int kNameFontHeight = -13;
constexpr int kBevelMargin = 10;
constexpr int kSmallestNamePoints = 8;
constexpr int kPointsPerInch = 72;

const QString kCleared = QStringLiteral("---");

struct CopyCommandSource {
    CopyCommand command;
    const char *caption;
};

// The order of this table is the order of the rows in copyCommands; captions are only marked here
// and are translated there.
constexpr std::array<CopyCommandSource, 11> kCopyCommands = {{
    {CopyCommand::Datecode, QT_TRANSLATE_NOOP("FileInfoTexts", "Copy the datecode")},
    {CopyCommand::Timecode, QT_TRANSLATE_NOOP("FileInfoTexts", "Copy the timecode")},
    {CopyCommand::Codec, QT_TRANSLATE_NOOP("FileInfoTexts", "Copy the codec")},
    {CopyCommand::ImageSize, QT_TRANSLATE_NOOP("FileInfoTexts", "Copy the size of image")},
    {CopyCommand::Duration, QT_TRANSLATE_NOOP("FileInfoTexts", "Copy the duration")},
    {CopyCommand::Framerate, QT_TRANSLATE_NOOP("FileInfoTexts", "Copy the framerate")},
    {CopyCommand::Audio, QT_TRANSLATE_NOOP("FileInfoTexts", "Copy audio")},
    {CopyCommand::FullName, QT_TRANSLATE_NOOP("FileInfoTexts", "Copy the full name")},
    {CopyCommand::ShortName, QT_TRANSLATE_NOOP("FileInfoTexts", "Copy the short name")},
    {CopyCommand::FileDate, QT_TRANSLATE_NOOP("FileInfoTexts", "Copy the file date")},
    {CopyCommand::FileSize, QT_TRANSLATE_NOOP("FileInfoTexts", "Copy the size of file")},
}};

}  // namespace

QString generalNumberText(double value)
{
    // Up to 15 significant digits, with the point swapped for the user's decimal separator: 29.97
    // becomes "29,97" where that separator is a comma.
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
    // An unknown rate of 0 leaves the label empty.
    texts.fps = item.fps > 0 ? generalNumberText(item.fps) : QString();
    texts.audio = item.audioText;
    texts.audioCodec = item.audioCodecText;
    texts.hint = QCoreApplication::translate("FileInfoTexts", "File     : ") + item.path
                 + QCoreApplication::translate("FileInfoTexts", "Size     : ") + fileSizeText(item)
                 + QCoreApplication::translate("FileInfoTexts", "Modified : ")
                 + formatDateTime(datecodeDisplayFormat(), item.modified);
    return texts;
}

FileInfoTexts clearedFileInfoTexts()
{
    FileInfoTexts texts;
    // Every text label reads "---"; the scn and srt flags keep their defaults.
    for (QString *label : {&texts.name, &texts.datecode, &texts.timecode, &texts.codec, &texts.image,
                           &texts.duration, &texts.fps, &texts.audio, &texts.audioCodec})
        *label = kCleared;
    return texts;
}

QStringList fileInfoCaptions()
{
    // "scn" names the companion file by its extension.
    return {QCoreApplication::translate("FileInfoTexts", "Datecode"), QCoreApplication::translate("FileInfoTexts", "Timecode"),
            QCoreApplication::translate("FileInfoTexts", "codec"),    QCoreApplication::translate("FileInfoTexts", "Image"),
            QCoreApplication::translate("FileInfoTexts", "Duration"), QCoreApplication::translate("FileInfoTexts", "Fps"),
            QCoreApplication::translate("FileInfoTexts", "Audio"),    QStringLiteral("scn")};
}

int nameFontHeight(int textWidth, int bevelWidth, int dpi)
{
    const int room = bevelWidth - kBevelMargin;
    // The normal height holds while the text fits the bevel less its margin, or has no width.
    // Otherwise the result is the lower of the height scaled by room over width and the 8-point
    // height in pixels. For a width of 300 in a 210 bevel, the room is 200 and the scaled height
    // is -8; at 96 dpi the 8-point height is -(804/72) = -11, so the result is -11.
    if (textWidth <= room || textWidth <= 0)
        return kNameFontHeight;
    const int smallest = -((kSmallestNamePoints * dpi + kPointsPerInch / 2) / kPointsPerInch);
    return std::min(room * kNameFontHeight / textWidth, smallest);
}

std::array<CopyCommandRow, 11> copyCommands()
{
    std::array<CopyCommandRow, 11> rows;
    // Captions are translated on each call, so a change of language shows in the next menu built.
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = {kCopyCommands[i].command, QCoreApplication::translate("FileInfoTexts", kCopyCommands[i].caption)};
    return rows;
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
        // The sound and its codec are joined by a carriage return, character 13.
        return texts.audio + QChar(13) + texts.audioCodec;
    // As written: on Linux another case names another file.
    case CopyCommand::FullName:
        // Commands about the file read the shown item and give empty text when there is none.
        return shown ? shown->path : QString();
    case CopyCommand::ShortName:
        return shown ? shown->name : QString();
    case CopyCommand::FileDate:
        return shown ? formatDateTime(datecodeDisplayFormat(), shown->modified) : QString();
    case CopyCommand::FileSize:
        return shown ? fileSizeText(*shown) : QString();
    }
    // Reached only for a value outside the enumerators; gives empty text.
    return {};
}
