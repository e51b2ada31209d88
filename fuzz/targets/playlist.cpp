// Playlists: whether a file reads as one, and the names its lines give.
#include "base/fileio/textfile.h"
#include "files/list/playlist.h"
#include "support/fuzzinput.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::InputFile file(data, size);
    isPlaylistFile(file.path());
    const TextFileRead read = readTextFile(file.path());
    if (read.text)
        playlistEntries(*read.text, QDir(QStringLiteral("/videos")));
    return 0;
}
