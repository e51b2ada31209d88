/*
 * Names the five container writers and runs them. The FFmpeg writers copy the AVI's streams
 * straight into .mov or .mkv. The GStreamer writers first get a raw DV copy from writeRawDv, then
 * feed it to dvdemux and a muxer. Each run's exit code goes through succeeded, which also records
 * a test failure with the program's error output, so callers only see true or false.
 */
#include "support/containerfiles.h"

#include "support/rawdvfiles.h"
#include "support/testsupport.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace testsupport {

const char *containerWriterName(ContainerWriter writer)
{
    switch (writer) {
    case ContainerWriter::FfmpegMov:
        return "ffmpeg .mov";
    case ContainerWriter::FfmpegMkv:
        return "ffmpeg .mkv";
    case ContainerWriter::GstreamerMov:
        return "gst-launch-1.0 qtmux";
    case ContainerWriter::GstreamerMkv:
        return "gst-launch-1.0 matroskamux";
    case ContainerWriter::FfmpegShortSound:
        return "ffmpeg .mov with a short sound track";
    }
    // Reached only for a value outside the enumeration, since the switch names every writer.
    return "";
}

QString containerWriterExtension(ContainerWriter writer)
{
    // Only the two Matroska writers give .mkv; every other writer, the short-sound one included,
    // writes QuickTime.
    return writer == ContainerWriter::FfmpegMkv || writer == ContainerWriter::GstreamerMkv ? QStringLiteral(".mkv")
                                                                                            : QStringLiteral(".mov");
}

QString containerWriterProgram(ContainerWriter writer)
{
    return writer == ContainerWriter::GstreamerMov || writer == ContainerWriter::GstreamerMkv ? QStringLiteral("gst-launch-1.0")
                                                                                              : QStringLiteral("ffmpeg");
}

namespace {

// Adds a non-fatal failure carrying the error output when the exit code is not 0, and returns the
// same verdict so the caller can stop.
bool succeeded(const ProcessResult &made)
{
    EXPECT_EQ(made.exitCode, 0) << made.err.constData();
    return made.exitCode == 0;
}

// GStreamer's pipeline over the raw DV frames: dvdemux gives the picture's frames as they
// are and the sound it decodes from them.
bool gstreamer(const QString &avi, const QString &out, const char *muxer)
{
    const QFileInfo outInfo(out);
    // The raw copy goes beside out, so /t/a.mov uses /t/a-source.dv; it is removed once
    // gst-launch-1.0 has run, whatever that returned.
    const QString raw = outInfo.dir().filePath(outInfo.completeBaseName() + QStringLiteral("-source.dv"));
    if (!writeRawDv(RawDvWriter::FfmpegCopy, avi, raw))
        return false;
    const QString pipeline = QStringLiteral("filesrc location=\"%1\" ! dvdemux name=d d.video ! queue ! m.video_0 d.audio ! queue ! "
                                            "audioconvert ! m.audio_0 %2 name=m ! filesink location=\"%3\"")
                                 .arg(raw, QString::fromLatin1(muxer), out);
    // Paths must hold no space, because the pipeline is split on every space into separate
    // arguments; the run may take up to 60 seconds.
    const bool made = succeeded(run(QStringLiteral("gst-launch-1.0"), QStringList{"-q", "-e"} + pipeline.split(u' '), 60000));
    QFile::remove(raw);
    return made;
}

}  // namespace

bool writeContainer(ContainerWriter writer, const QString &avi, const QString &out)
{
    const QString ffmpeg = QStringLiteral("ffmpeg");
    switch (writer) {
    case ContainerWriter::FfmpegMov:
    case ContainerWriter::FfmpegMkv:
        // The trailing ? in 0:a? makes the sound optional, so an AVI without an audio stream still
        // gives a file holding only its picture.
        return succeeded(run(ffmpeg, {"-v", "error", "-y", "-i", avi, "-map", "0:v", "-map", "0:a?", "-c", "copy", out}));
    case ContainerWriter::FfmpegShortSound:
        // The AVI is opened twice; -t 1 before the second -i limits that input to one second, and
        // only its audio is mapped, so the sound track ends well before the picture.
        return succeeded(run(ffmpeg, {"-v", "error", "-y", "-i", avi, "-t", "1", "-i", avi, "-map", "0:v", "-map", "1:a",
                                      "-c", "copy", out}));
    case ContainerWriter::GstreamerMov:
        return gstreamer(avi, out, "qtmux");
    case ContainerWriter::GstreamerMkv:
        return gstreamer(avi, out, "matroskamux");
    }
    return false;
}

}  // namespace testsupport
