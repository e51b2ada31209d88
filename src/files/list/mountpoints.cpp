/*
 * Finds the fixed drives: mountinfo text is parsed into entries, each entry's source goes through
 * a probe, and one mount point is kept per device number. The probe is a parameter, so the choice
 * among mounts can run on any given entries; the default probe reads /sys.
 */
#include "files/list/mountpoints.h"

#include <QFile>
#include <QFileInfo>

#include <map>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// Fields of a mountinfo line before the "-" separator, and after it.
constexpr int kRootField = 3;
constexpr int kMountPointField = 4;
constexpr int kFirstOptionalField = 6;
constexpr int kFsTypeAfterSeparator = 1;
constexpr int kSourceAfterSeparator = 2;

// Block devices that hold no disk of their own.
const QStringList kVirtualDevicePrefixes = {QStringLiteral("loop"), QStringLiteral("ram"), QStringLiteral("zram"),
                                            QStringLiteral("nbd")};

// Turns a backslash and three octal digits into one character, so "\040" becomes a space; a
// backslash without a valid code below 256 is copied as it is.
QString unescape(const QString &field)
{
    QString text;
    text.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == QLatin1Char('\\') && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok && code < 256) {
                text += QChar(code);
                i += 3;
                continue;
            }
        }
        text += field[i];
    }
    return text;
}

QString readSysText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.read(64)).trimmed();
}

// Gives the device number only for a /dev path that stat finds to be a block device, whose kernel
// name has none of the virtual prefixes and whose disk is not flagged removable.
std::optional<uint64_t> probeFixedDisk(const QString &source)
{
    if (!source.startsWith(QLatin1String("/dev/")))
        return std::nullopt;
    struct stat st{};
    if (stat(QFile::encodeName(source).constData(), &st) != 0 || !S_ISBLK(st.st_mode))
        return std::nullopt;
    const QString sys = QStringLiteral("/sys/dev/block/%1:%2").arg(major(st.st_rdev)).arg(minor(st.st_rdev));
    const QString name = QFileInfo(QFileInfo(sys).canonicalFilePath()).fileName();
    for (const QString &prefix : kVirtualDevicePrefixes)
        if (name.startsWith(prefix))
            return std::nullopt;
    // A partition says nothing of removal itself; its disk is the folder above.
    const QString disk = QFileInfo::exists(sys + QStringLiteral("/partition")) ? sys + QStringLiteral("/..") : sys;
    // Only the text "1" rules a disk out; a flag that cannot be read gives empty text and the disk
    // counts as fixed.
    if (readSysText(disk + QStringLiteral("/removable")) == QLatin1String("1"))
        return std::nullopt;
    return static_cast<uint64_t>(st.st_rdev);
}

}  // namespace

std::vector<MountEntry> parseMountInfo(const QString &text)
{
    std::vector<MountEntry> mounts;
    for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const qsizetype separator = fields.indexOf(QStringLiteral("-"), kFirstOptionalField);
        // The separator is sought from the first optional field on, and two fields must follow it;
        // a line lacking either is skipped.
        if (separator < kFirstOptionalField || separator + kSourceAfterSeparator >= fields.size())
            continue;
        mounts.push_back({unescape(fields[kRootField]), unescape(fields[kMountPointField]),
                          fields[separator + kFsTypeAfterSeparator],
                          unescape(fields[separator + kSourceAfterSeparator])});
    }
    return mounts;
}

QStringList fixedDriveRoots(const std::vector<MountEntry> &mounts, const FixedDiskProbe &probe)
{
    std::map<uint64_t, const MountEntry *> byDevice;
    for (const MountEntry &mount : mounts) {
        const auto device = probe(mount.source);
        if (!device)
            continue;
        // A device mounted more than once keeps its first mount, unless that one mounts only part
        // of the file system and a later one mounts its root "/".
        const auto [place, inserted] = byDevice.emplace(*device, &mount);
        if (!inserted && place->second->root != QLatin1String("/") && mount.root == QLatin1String("/"))
            place->second = &mount;
    }
    QStringList roots;
    for (const auto &[device, mount] : byDevice)
        roots << mount->mountPoint;
    // The map yields roots by device number; sorting puts them in path order.
    roots.sort();
    return roots;
}

QStringList fixedDriveRoots()
{
    QFile file(QStringLiteral("/proc/self/mountinfo"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return fixedDriveRoots(parseMountInfo(QString::fromUtf8(file.readAll())), probeFixedDisk);
}
