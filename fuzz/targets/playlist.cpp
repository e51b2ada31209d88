// Playlists: whether a file reads as one, and the names its lines give.
#include "base/fileio/textfile.h"
#include "files/list/playlist.h"
#include "support/fuzzinput.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::InputFile file(data, size);
    IsPlaylistFile(file.Path());
    const TextFileRead read = ReadTextFile(file.Path());
    if (read.text)
        PlaylistEntries(*read.text, QDir(QStringLiteral("/videos")));
    return 0;
}
