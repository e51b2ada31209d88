// QuickTime and Matroska files that other programs wrote from the DV frames of an AVI:
// FFmpeg's copy of its streams, GStreamer's muxers over its DV demuxer, and FFmpeg's copy
// with a sound track cut shorter than the picture. For the tests of every reader of frames
// that must find in them what they find in the AVI. Each program must be installed
// (haveTool) before it is asked.
#pragma once

#include <QString>

#include <vector>

namespace testsupport {

enum class ContainerWriter {
    FfmpegMov,         // ffmpeg -c copy into .mov: 'dvc '/'dvcp' and 'sowt' PCM
    FfmpegMkv,         // ffmpeg -c copy into .mkv
    GstreamerMov,      // filesrc ! dvdemux ! qtmux, from the raw frames
    GstreamerMkv,      // filesrc ! dvdemux ! matroskamux, from the raw frames
    FfmpegShortSound,  // ffmpeg -c copy into .mov, the sound track one second long
};

inline constexpr ContainerWriter kContainerWriters[] = {ContainerWriter::FfmpegMov, ContainerWriter::FfmpegMkv,
                                                        ContainerWriter::GstreamerMov, ContainerWriter::GstreamerMkv,
                                                        ContainerWriter::FfmpegShortSound};

// "ffmpeg .mov", "gst-launch-1.0 matroskamux"…
const char *containerWriterName(ContainerWriter writer);
// ".mov" or ".mkv".
QString containerWriterExtension(ContainerWriter writer);
// The program the writer runs: "ffmpeg" or "gst-launch-1.0".
QString containerWriterProgram(ContainerWriter writer);

// The DV frames (and sound) of the AVI at avi written to out by the writer; false, with a
// failure added to the test, when the program fails.
bool writeContainer(ContainerWriter writer, const QString &avi, const QString &out);

}  // namespace testsupport
