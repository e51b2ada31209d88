// Raw DV files written by other programs from the DV frames of an AVI: FFmpeg's copy of
// the packets, FFmpeg's DV muxer and dvgrab's capture from a raw file. For the tests of
// every reader of frames that must find in them what they find in the AVI. Each program
// must be installed (haveTool) before it is asked.
#pragma once

#include <QString>

#include <vector>

namespace testsupport {

enum class RawDvWriter {
    FfmpegCopy,  // ffmpeg -c copy -f rawvideo: the frames byte for byte
    FfmpegDv,    // ffmpeg -c copy -f dv: FFmpeg's DV muxer, which writes its own date packs
    Dvgrab,      // dvgrab -input -format raw, from FFmpeg's copy: the frames byte for byte
};

// The writers that keep the frames byte for byte: FFmpeg's copy and, for 625/50, dvgrab.
// dvgrab says "no DV" to the generator's 525/60 frames (a camera's pass, as the real NTSC
// sample shows), so it writes none of them here.
std::vector<RawDvWriter> byteForByteWriters(bool system525);

// "ffmpeg -f rawvideo", "ffmpeg -f dv", "dvgrab".
const char *rawDvWriterName(RawDvWriter writer);

// dvgrab's raw copy of the raw DV file raw, written as out (its input must be named .dv).
// false, said on the output but not added to the test, when dvgrab gave no whole copy:
// its reader now and then drops frames on a busy machine, which is no fault of ours.
bool copyRawDvWithDvgrab(const QString &raw, const QString &out);

// The DV frames of the AVI at avi end to end in out, as the program's own reader reads
// them, for tests that need a raw DV file and no peer program; false when it could not.
bool writeFramesAsRawDv(const QString &avi, const QString &out);

// The DV frames of the AVI at avi written to out by the writer; false, with a failure
// added to the test, when FFmpeg fails, or as copyRawDvWithDvgrab says for dvgrab.
bool writeRawDv(RawDvWriter writer, const QString &avi, const QString &out);

}  // namespace testsupport
