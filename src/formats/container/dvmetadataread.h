// The reading of a DV frame for a pass that wants only its metadata packs (the datecode
// scan, the subtitles, the catalogue of recordings): the first few kilobytes of the
// frame, where a camcorder puts one copy of every pack, and the whole frame only when
// they miss one. A whole frame is 120,000 or 144,000 bytes; its first 4,400 hold the
// date, the timecode and the format of nearly every frame, so such a pass reads a
// thirtieth of the file.
//
// A frame's last byte is read with its first blocks and the last frame of the stream is
// read whole, so that a file that has become shorter since it was opened fails at the
// same frame as with whole frames. Any thread that owns the reader.
#pragma once

#include "formats/container/containerreader.h"

// Reads frame n of the DV stream into frame (chunkSize bytes): whole, or only its first
// kDvMetadataHeadSize bytes (and its last) when these hold every metadata pack, the rest
// of the buffer then left as it was. read.size is the frame's size either way.
ChunkRead readDvFrameMetadata(const ContainerReader &reader, int stream, size_t n, MutableByteSpan frame);
