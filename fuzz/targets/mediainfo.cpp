// What the file list reads from a video: the facts reader, then the item that
// turns the facts into the list's values and texts.
#include "files/item/videoitem.h"
#include "formats/mediainfo.h"
#include "support/fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::InputFile file(data, size);
    readMediaInfo(file.path());
    const VideoItem item(file.path());
    return 0;
}
