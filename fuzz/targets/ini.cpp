// The preferences' INI file: the input as the file of the normal store, read
// through every key the program knows, each to its type.
#include "prefs/savepreferences.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

const QTemporaryDir &scratchFolder()
{
    static const QTemporaryDir dir(QStringLiteral("/dev/shm/morvik-fuzz-ini-XXXXXX"));
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const PreferencesPlaces places{scratchFolder().filePath(QStringLiteral("bin/morvik")), scratchFolder().filePath(QStringLiteral("config"))};
    const QString file = preferencesFile(kPreferencesKeyPath, StorageMode::kRegistry, places);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    out.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    out.close();
    loadPreferences(places, QSize(1920, 1080));
    return 0;
}
