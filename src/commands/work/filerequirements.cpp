/*
 * Implements the tests that the command table's requirements run over a list item, each returning
 * true when the item may take the command. Most tests go through the video helper, which casts the
 * item to a VideoItem and fails any other item, null included. isAvi, hasFrameRateInHeader and
 * isWritable instead pass any non-null item that is not of the kind they refuse. pelnixFound,
 * hasProgramF3 and hasProgramF4 ignore the item and read only the preferences. notAviRefusal
 * builds the refusal text that the header pairs with isAvi in kIsAvi.
 */
#include "commands/work/filerequirements.h"

#include "commands/work/nametemplates.h"
#include "files/item/videoitem.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// The codec name that isType2OrDvsd and hasSeparableSound single out.
const QString kDvsd = QStringLiteral("dvsd");

// dynamic_cast yields null both for a null item and for an item of any other class, so one null
// test covers both cases.
const VideoItem *videoOf(const ListItem *item)
{
    return dynamic_cast<const VideoItem *>(item);
}

// The test over a video; any other item fails it.
template <typename Test>
bool video(const ListItem *item, Test test)
{
    // The && short-circuits, so the test only ever runs on a real video and may read any of its
    // fields.
    const VideoItem *video = videoOf(item);
    return video && test(*video);
}

}  // namespace

namespace requirement {

bool isAvi(const ListItem *item, const Preferences &)
{
    // Only a video read as another container is refused: other items keep what they had.
    const VideoItem *video = videoOf(item);
    // Example: a non-video item gives true, a QuickTime video gives false, and a null item gives
    // false through the first test.
    return item && (!video || video->container == ContainerKind::Avi);
}

QString notAviRefusal(const ListItem &item)
{
    const VideoItem *video = videoOf(&item);
    // The generic wording covers a non-video item and an AVI video, where there is no other
    // container to name.
    if (!video || video->container == ContainerKind::Avi)
        return QCoreApplication::translate("FileRequirements", "it is not an AVI file");
    return QCoreApplication::translate("FileRequirements", "it is a %1 file, not an AVI file")
        .arg(containerName(video->container));
}

bool isDv(const ListItem *item, const Preferences &)
{
    return video(item, [](const VideoItem &v) { return v.dvInfo; });
}

bool isNotDv(const ListItem *item, const Preferences &)
{
    return video(item, [](const VideoItem &v) { return !v.dvInfo; });
}

bool isType1(const ListItem *item, const Preferences &)
{
    // A video whose typeNumber is neither 1 nor 2 fails both isType1 and isType2.
    return video(item, [](const VideoItem &v) { return v.typeNumber() == 1; });
}

bool isType2(const ListItem *item, const Preferences &)
{
    return video(item, [](const VideoItem &v) { return v.typeNumber() == 2; });
}

bool isInterleavedType2(const ListItem *item, const Preferences &)
{
    return video(item, [](const VideoItem &v) { return v.dvType == AviDvType::Type2Interleaved; });
}

bool isPal(const ListItem *item, const Preferences &)
{
    return video(item, [](const VideoItem &v) { return v.system == TvSystem::Pal; });
}

bool isNtsc(const ListItem *item, const Preferences &)
{
    return video(item, [](const VideoItem &v) { return v.system == TvSystem::Ntsc; });
}

bool isType2OrDvsd(const ListItem *item, const Preferences &)
{
    // Accepts a type 2 video of any codec, or a video of codec dvsd whatever its type.
    return video(item, [](const VideoItem &v) { return v.typeNumber() == 2 || v.codec == kDvsd; });
}

bool isWide(const ListItem *item, const Preferences &)
{
    return video(item, [](const VideoItem &v) { return v.wide; });
}

bool isNotWide(const ListItem *item, const Preferences &)
{
    return video(item, [](const VideoItem &v) { return !v.wide; });
}

bool hasPicture(const ListItem *item, const Preferences &)
{
    return video(item, [](const VideoItem &v) { return v.hasVideo; });
}

bool hasSound(const ListItem *item, const Preferences &)
{
    return video(item, [](const VideoItem &v) { return v.hasAudio; });
}

bool hasScn(const ListItem *item, const Preferences &)
{
    return video(item, [](const VideoItem &v) { return v.hasScn; });
}

bool hasSrt(const ListItem *item, const Preferences &)
{
    return video(item, [](const VideoItem &v) { return v.hasSrt; });
}

bool hasDatecode(const ListItem *item, const Preferences &)
{
    // A datecode of 0 counts as no datecode.
    return video(item, [](const VideoItem &v) { return v.datecode != 0; });
}

bool hasRecordingDate(const ListItem *item, const Preferences &)
{
    // Either source suffices: a nonzero datecode, or a metadata date that holds a value.
    return video(item, [](const VideoItem &v) { return v.datecode != 0 || v.metadataDate.has_value(); });
}

bool hasTimecode(const ListItem *item, const Preferences &)
{
    return video(item, [](const VideoItem &v) { return v.timecode.has_value(); });
}

bool canBeShortened(const ListItem *item, const Preferences &)
{
    // Both must hold, so a name that shortenedName leaves unchanged gives false even when
    // canShortenName accepts it.
    return video(item, [](const VideoItem &v) { return canShortenName(v.path) && shortenedName(v.path) != v.path; });
}

bool hasFrameRateInHeader(const ListItem *item, const Preferences &)
{
    const VideoItem *video = videoOf(item);
    // Refuses only a DV video of type 1: a non-video item or a video without DV info passes, and a
    // null item fails.
    return item && !(video && video->dvInfo && video->typeNumber() == 1);
}

bool hasSeparableSound(const ListItem *item, const Preferences &)
{
    // Unlike hasFrameRateInHeader this goes through video, so a non-video item fails, while a type
    // 1 DV file of codec dvsd passes.
    return video(item, [](const VideoItem &v) { return !(v.dvInfo && v.typeNumber() == 1 && v.codec != kDvsd); });
}

bool isWritable(const ListItem *item, const Preferences &)
{
    const auto *searched = dynamic_cast<const FileItem *>(item);
    // Any non-null item that is not a FileItem passes; a FileItem fails only when readOnly is set.
    return item && !(searched && searched->readOnly);
}

bool pelnixFound(const ListItem *, const Preferences &preferences)
{
    // An empty preference fails before QFileInfo is consulted; a path that names a folder fails
    // isFile.
    return !preferences.pelnixFile.isEmpty() && QFileInfo(preferences.pelnixFile).isFile();
}

bool hasProgramF3(const ListItem *, const Preferences &preferences)
{
    // trimmed() makes a value made only of spaces count as no program.
    return !preferences.fileF3.trimmed().isEmpty();
}

bool hasProgramF4(const ListItem *, const Preferences &preferences)
{
    return !preferences.fileF4.trimmed().isEmpty();
}

}  // namespace requirement
