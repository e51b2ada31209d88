/*
 * Runs FFmpeg and ExifTool on test videos and cuts the raw DV they give back into frames and DIF
 * blocks for comparison. rawFrames slices FFmpeg's stream copy into frames of the size of the
 * system read from the first frame; withoutAudioBlocks and videoBlocks walk each whole sequence of
 * a frame through keptBlocks and keep the blocks that isAudioBlock and the VAUX bound allow.
 * recordedDates writes chosen frames to single files, reads them in one ExifTool run and matches
 * the JSON back by path.
 */
#include "commands/work/dvpeerviews.h"

#include "formats/dv/dvprofile.h"
#include "support/testsupport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace dvpeer {

std::vector<QByteArray> rawFrames(const QString &avi)
{
    // Writes the video stream's packets unchanged to standard output as raw data.
    const auto copied = testsupport::run(QStringLiteral("ffmpeg"), {"-v", "error", "-i", avi, "-map", "0:v", "-c",
                                                                    "copy", "-f", "rawvideo", "-"});
    if (copied.exitCode != 0 || copied.out.isEmpty())
        return {};
    // The first frame's header block says the system: bit 7 of its byte 3 is set for 625/50.
    const size_t frameSize = (copied.out[3] & 0x80) ? kDv625.frameSize : kDv525.frameSize;
    std::vector<QByteArray> frames;
    for (qsizetype at = 0; at + qsizetype(frameSize) <= copied.out.size(); at += qsizetype(frameSize))
        frames.push_back(copied.out.mid(at, qsizetype(frameSize)));
    // A leftover shorter than a frame becomes one extra, short element: 2.5 frames of data give
    // three elements, the last half a frame long.
    if (copied.out.size() % qsizetype(frameSize) != 0)
        frames.push_back(copied.out.mid(qsizetype(frames.size() * frameSize)));  // a broken tail shows
    return frames;
}

namespace {

// The blocks of every sequence of the frame that the predicate keeps, by block index.
template <typename KeepFn>
QByteArray keptBlocks(const QByteArray &frame, KeepFn keep)
{
    using namespace dvlayout;
    QByteArray kept;
    // Only whole sequences are walked; bytes after the last full sequence are dropped.
    for (qsizetype sequence = 0; sequence + qsizetype(kSequenceSize) <= frame.size();
         sequence += qsizetype(kSequenceSize))
        for (size_t block = 0; block < kBlocksPerSequence; ++block)
            if (keep(block))
                kept += frame.mid(sequence + qsizetype(block * kBlockSize), kBlockSize);
    return kept;
}

bool isAudioBlock(size_t block)
{
    // A block counts as audio when its byte offset equals the offset of one of the sequence's
    // audio blocks.
    for (int k = 0; k < dvlayout::kAudioBlocksPerSequence; ++k)
        if (block * dvlayout::kBlockSize == dvlayout::audioBlockOffset(k))
            return true;
    return false;
}

}  // namespace

QByteArray withoutAudioBlocks(const QByteArray &frame)
{
    return keptBlocks(frame, [](size_t block) { return !isAudioBlock(block); });
}

QByteArray videoBlocks(const QByteArray &frame)
{
    // Blocks before the end of the VAUX blocks, which holds the header and subcode blocks too, are
    // dropped along with the audio blocks.
    const size_t firstVideo = dvlayout::kFirstVauxBlock + dvlayout::kVauxBlocks;
    return keptBlocks(frame, [firstVideo](size_t block) { return block >= firstVideo && !isAudioBlock(block); });
}

QByteArray pcm(const QString &avi)
{
    const auto decoded = testsupport::run(QStringLiteral("ffmpeg"),
                                          {"-v", "error", "-i", avi, "-map", "0:a:0", "-f", "s16le", "-"});
    // A failed decode gives the same empty result as a file whose stream decodes to no samples.
    return decoded.exitCode == 0 ? decoded.out : QByteArray();
}

QStringList recordedDates(const std::vector<QByteArray> &frames, const std::vector<int> &which,
                          const QString &folder)
{
    QStringList files;
    for (const int n : which) {
        const QString file = QDir(folder).filePath(QStringLiteral("frame%1.dv").arg(n));
        // Any index outside frames, or any file that cannot be written, makes the whole result
        // empty rather than partial.
        if (n < 0 || size_t(n) >= frames.size() || !testsupport::writeWholeFile(file, frames[size_t(n)]))
            return {};
        files << file;
    }
    // One ExifTool run for all files; -j asks for a JSON array with one object per file.
    const auto read = testsupport::run(QStringLiteral("exiftool"), QStringList{"-j", "-DateTimeOriginal"} + files);
    const QJsonArray entries = QJsonDocument::fromJson(read.out).array();
    QStringList dates;
    for (const QString &file : files) {
        QString date = QStringLiteral("none");
        // Entries are matched by SourceFile equal to the written path; a missing entry or a
        // missing field leaves "none", and the dates follow the order of which.
        for (const auto entry : entries)
            if (entry.toObject()[QStringLiteral("SourceFile")].toString() == file)
                date = entry.toObject()[QStringLiteral("DateTimeOriginal")].toString(QStringLiteral("none"));
        dates << date;
    }
    return dates;
}

}  // namespace dvpeer
