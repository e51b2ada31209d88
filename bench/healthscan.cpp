// What reading each frame's damage (its 1,350 video block statuses, its sound's error
// codes and its packs) adds to the datecode scan of the command "Create a scn file by
// datecode" reading whole frames (the damage is spread over the whole frame, so a pass
// that reads it reads every byte): the scan of a minute of PAL type 2 with a few
// damaged frames, and the same scan with the damage of every frame read just before the
// detector sees it. Prints "ratio health-scan R", R = the scan with damage / the
// scan without (it should stay at 1.2 or below), best of a few.
#include "benchsupport.h"
#include "datecodescan.h"

#include "formats/dv/dvdamage.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRuns = 5;

class DamageReader final : public InPlaceTransformFilter {
public:
    DamageReader() : InPlaceTransformFilter(QStringLiteral("damage reader")) {}
    int damaged = 0;

protected:
    bool checkInputType(const MediaType &) const override { return true; }
    StreamResult transform(MediaSample &sample) override
    {
        if (const std::optional<DvDamage> damage = dvReadDamage(sample.data()); damage && damage->damaged())
            ++damaged;
        return StreamResult::ok();
    }
};

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tape.avi"));
    if (!bench::runProgram(bench::ourProgram(QStringLiteral("morvik-mkdv")),
                           {"--type", "2", "--out", path, "--recording", "2021-06-05 10:00:00,00:00:00:00,1500",
                            "--damage", "100,previous,40", "--damage", "700,lost1,200", "--damage", "1200,no-timecode"}))
        return 1;

    double without = 1e9;
    double with = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        int scenes = 0;
        const std::optional<double> plain = bench::scanDatecode(path, scenes, nullptr, bench::FrameReading::kWhole);
        if (!plain || scenes != 1) {
            std::fprintf(stderr, "the scan failed (%d scenes)\n", scenes);
            return 1;
        }
        without = std::min(without, *plain);
        DamageReader reader;
        const std::optional<double> withDamage = bench::scanDatecode(path, scenes, &reader, bench::FrameReading::kWhole);
        if (!withDamage || scenes != 1 || reader.damaged != 3) {
            std::fprintf(stderr, "the scan with damage failed (%d scenes, %d damaged)\n", scenes, reader.damaged);
            return 1;
        }
        with = std::min(with, *withDamage);
    }
    std::printf("health-scan: with damage %.4f s, without %.4f s\n", with, without);
    std::printf("ratio health-scan %.3f\n", with / without);
    return 0;
}
