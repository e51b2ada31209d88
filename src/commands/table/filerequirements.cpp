/*
 * Predicates that decide whether a command may act on a list item, each with the same (item,
 * preferences) signature. Most cast the item to a TaviFichier through the Video helper and test
 * one of its properties, so a null or non-video item fails them. HasFrameRateInHeader and
 * IsWritable instead accept any non-null item unless it matches their excluded case. Only
 * PelnixFound uses the preferences, and it ignores the item.
 */
#include "commands/table/filerequirements.h"

#include "commands/work/nametemplates.h"
#include "files/item/avifichier.h"

#include <QFileInfo>

namespace {

const QString kDvsd = QStringLiteral("dvsd");

// Null for a null item or any item that is not a TaviFichier.
const TaviFichier *VideoOf(const TAbstractListFichier *item)
{
    return dynamic_cast<const TaviFichier *>(item);
}

// The test over a video; any other item fails it.
template <typename Test>
bool Video(const TAbstractListFichier *item, Test test)
{
    const TaviFichier *video = VideoOf(item);
    // A null video short-circuits, so the test is never called on it.
    return video && test(*video);
}

}  // namespace

namespace requirement {

bool IsDv(const TAbstractListFichier *item, const TPreferences &)
{
    return Video(item, [](const TaviFichier &v) { return v.dvInfo; });
}

bool IsNotDv(const TAbstractListFichier *item, const TPreferences &)
{
    return Video(item, [](const TaviFichier &v) { return !v.dvInfo; });
}

bool IsType1(const TAbstractListFichier *item, const TPreferences &)
{
    return Video(item, [](const TaviFichier &v) { return v.TypeNumber() == 1; });
}

bool IsType2(const TAbstractListFichier *item, const TPreferences &)
{
    return Video(item, [](const TaviFichier &v) { return v.TypeNumber() == 2; });
}

// Tests the stored DV type directly rather than TypeNumber, so only the interleaved form of type 2
// passes.
bool IsInterleavedType2(const TAbstractListFichier *item, const TPreferences &)
{
    return Video(item, [](const TaviFichier &v) { return v.dvType == AviDvType::Type2Interleaved; });
}

bool IsPal(const TAbstractListFichier *item, const TPreferences &)
{
    return Video(item, [](const TaviFichier &v) { return v.system == TvSystem::Pal; });
}

bool IsNtsc(const TAbstractListFichier *item, const TPreferences &)
{
    return Video(item, [](const TaviFichier &v) { return v.system == TvSystem::Ntsc; });
}

bool IsType2OrDvsd(const TAbstractListFichier *item, const TPreferences &)
{
    // The codec must equal "dvsd" exactly, letter case included.
    return Video(item, [](const TaviFichier &v) { return v.TypeNumber() == 2 || v.codec == kDvsd; });
}

bool IsWide(const TAbstractListFichier *item, const TPreferences &)
{
    return Video(item, [](const TaviFichier &v) { return v.wide; });
}

bool IsNotWide(const TAbstractListFichier *item, const TPreferences &)
{
    return Video(item, [](const TaviFichier &v) { return !v.wide; });
}

bool HasPicture(const TAbstractListFichier *item, const TPreferences &)
{
    return Video(item, [](const TaviFichier &v) { return v.hasVideo; });
}

bool HasSound(const TAbstractListFichier *item, const TPreferences &)
{
    return Video(item, [](const TaviFichier &v) { return v.hasAudio; });
}

bool HasScn(const TAbstractListFichier *item, const TPreferences &)
{
    return Video(item, [](const TaviFichier &v) { return v.hasScn; });
}

bool HasSrt(const TAbstractListFichier *item, const TPreferences &)
{
    return Video(item, [](const TaviFichier &v) { return v.hasSrt; });
}

bool HasDatecode(const TAbstractListFichier *item, const TPreferences &)
{
    // A datecode of zero counts as absent.
    return Video(item, [](const TaviFichier &v) { return v.datecode != 0; });
}

bool HasTimecode(const TAbstractListFichier *item, const TPreferences &)
{
    return Video(item, [](const TaviFichier &v) { return v.timecode.has_value(); });
}

bool CanBeShortened(const TAbstractListFichier *item, const TPreferences &)
{
    // Passes only when the path can be shortened and shortening actually changes it.
    return Video(item, [](const TaviFichier &v) { return CanShortenName(v.path) && ShortenedName(v.path) != v.path; });
}

bool HasFrameRateInHeader(const TAbstractListFichier *item, const TPreferences &)
{
    const TaviFichier *video = VideoOf(item);
    // Any non-null item passes, non-video items included, except a DV video of type 1.
    return item && !(video && video->dvInfo && video->TypeNumber() == 1);
}

bool HasSeparableSound(const TAbstractListFichier *item, const TPreferences &)
{
    // Fails only DV type-1 videos whose codec is not "dvsd"; non-video items fail through Video.
    return Video(item, [](const TaviFichier &v) { return !(v.dvInfo && v.TypeNumber() == 1 && v.codec != kDvsd); });
}

bool IsWritable(const TAbstractListFichier *item, const TPreferences &)
{
    const auto *searched = dynamic_cast<const TSRFichier *>(item);
    // Any non-null item passes unless it is a TSRFichier flagged read-only.
    return item && !(searched && searched->readOnly);
}

bool PelnixFound(const TAbstractListFichier *, const TPreferences &preferences)
{
    // An empty path fails without touching the file system; otherwise the path must name an
    // existing regular file.
    return !preferences.pelnixFile.isEmpty() && QFileInfo(preferences.pelnixFile).isFile();
}

}  // namespace requirement
