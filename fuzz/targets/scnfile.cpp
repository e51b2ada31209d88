// The scene-file reader, alone and for a video of a given length.
#include "scenes/scnfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    SceneList list;
    parseScnFile(ByteSpan(data, size), list);
    SceneContext context;
    context.videoOpen = true;
    context.fps = 25;
    context.pictureWidth = 720;
    context.pictureHeight = 576;
    parseScnFile(ByteSpan(data, size), list, context);
    return 0;
}
