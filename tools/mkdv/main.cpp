// morvik-mkdv: writes DV AVI files of type 1 or 2 (also type 2 with an 'iavs'
// stream) made of recordings with known datecodes and timecodes, the fixtures of
// the tests and the bundled sample.
#include "formats/avi/aviwriter.h"
#include "framemaker.h"
#include "recordingplan.h"

#include <QCoreApplication>
#include <QTextStream>

#include <vector>

namespace {

// Writes the message after the tool's name and returns 1; main uses this for errors after the
// arguments were accepted, and argument errors return 2.
int fail(const QString &message)
{
    QTextStream(stderr) << "morvik-mkdv: " << message << '\n';
    return 1;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    // With no arguments, usage goes to stderr with exit code 2. When --help appears anywhere,
    // usage goes to stdout with exit code 0.
    if (args.isEmpty() || args.contains(QLatin1String("--help"))) {
        QTextStream(args.isEmpty() ? stderr : stdout) << planUsage();
        return args.isEmpty() ? 2 : 0;
    }
    RecordingPlan plan;
    if (auto error = parsePlan(args, plan)) {
        QTextStream(stderr) << "morvik-mkdv: " << *error << "\n\n" << planUsage();
        return 2;
    }

    FrameMaker maker(plan);
    if (auto error = maker.open())
        return fail(*error);

    AviWriterSettings settings;
    // Type 1 ignores the iavs flag; type 2 becomes interleaved only when iavs is set.
    settings.type = plan.type == 1 ? AviDvType::Type1 : plan.iavs ? AviDvType::Type2Interleaved : AviDvType::Type2;
    settings.ntsc = plan.ntsc;
    // Only type 2 files get a separate audio stream, with two channels matching pcm's interleaved
    // stereo.
    if (plan.type == 2 && maker.audioRate())
        settings.audio.push_back(AviAudioFormat{static_cast<uint32_t>(maker.audioRate()), 2});
    settings.info.push_back(AviInfoEntry{makeFourCC("ISFT"), QStringLiteral("morvik-mkdv")});
    // Without --riff-limit the writer's own limits stay; with it, the first RIFF and the later
    // ones share one limit.
    if (plan.riffLimit > 0)
        settings.firstRiffLimit = settings.riffLimit = static_cast<uint64_t>(plan.riffLimit);

    AviCreateResult created = AviWriter::create(plan.output, settings);
    if (!created.writer)
        return fail(created.error);
    AviWriter &writer = *created.writer;

    // One buffer of the encoder's frame size is reused, and next overwrites it for every frame.
    std::vector<uint8_t> frame(maker.frameSize());
    std::vector<int16_t> pcm;
    const int64_t total = maker.totalFrames();
    for (int64_t i = 0; i < total; ++i) {
        if (auto error = maker.next(frame, pcm)) {
            // On any failure the writer is discarded rather than closed.
            writer.discard();
            return fail(*error);
        }
        // pcm is viewed as raw bytes; it is empty when the plan has no sound.
        const ByteSpan sound(reinterpret_cast<const uint8_t *>(pcm.data()), pcm.size() * sizeof(int16_t));
        // Without an audio stream only the DV frame is written; otherwise the frame's sound goes
        // to the single audio stream.
        const AviWriteResult written = settings.audio.empty()
                                           ? writer.writeFrame(frame)
                                           : writer.writeFrame(frame, std::span<const ByteSpan>(&sound, 1));
        if (!written.ok) {
            writer.discard();
            return fail(written.error);
        }
    }
    const AviWriteResult closed = writer.close();
    if (!closed.ok)
        return fail(closed.error);
    return 0;
}
