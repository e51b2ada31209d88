// The office exports of 200 scenes with their pictures against LibreOffice making a
// workbook of the text export of the same scenes (soffice --convert-to xlsx, its
// profile made beforehand): prints each format's time and "ratio office-export R",
// R = our slowest format / LibreOffice, best of a few.
#include "scenes/office/officedocument.h"
#include "scenes/scenetextwriter.h"

#include "benchsupport.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

// Each scene covers 250 frames, so scene n runs from (n-1)*250 to n*250; scene 200 ends at 50000.
constexpr int kScenes = 200;
constexpr int kRuns = 3;

// A picture like a camera's: soft gradients with some noise, so that PNG works as on a real frame.
QImage cameraLikePicture(int number)
{
    // The pictures have the thumbnail's largest size, and RGB888 stores three bytes a pixel, which
    // is why each pixel's channels start at 3 * x.
    QImage picture(kThumbnailMaxWidth, kThumbnailMaxHeight, QImage::Format_RGB888);
    // Seeding with the scene number gives every scene its own noise, the same in every run.
    QRandomGenerator noise(static_cast<quint32>(number));
    for (int y = 0; y < picture.height(); ++y) {
        uchar *line = picture.scanLine(y);
        for (int x = 0; x < picture.width(); ++x) {
            // bounded(9) gives 0 to 8, so the grain is -4 to +4.
            const int grain = static_cast<int>(noise.bounded(9)) - 4;
            // The red ramp wraps every 256 pixels and is shifted 7 a scene; clamp keeps the grain
            // inside a byte, so 0 with grain -3 stays 0 and does not wrap to 253.
            line[3 * x] = static_cast<uchar>(std::clamp((x + number * 7) % 256 + grain, 0, 255));
            line[3 * x + 1] = static_cast<uchar>(std::clamp((y * 2 + number * 3) % 256 + grain, 0, 255));
            // Blue starts at 160 and rises by one every 8 steps of x + y.
            line[3 * x + 2] = static_cast<uchar>(std::clamp(160 + (x + y) / 8 + grain, 0, 255));
        }
    }
    return picture;
}

std::vector<Scene> sampleScenes()
{
    std::vector<Scene> scenes;
    for (int number = 1; number <= kScenes; ++number) {
        Scene scene((number - 1) * 250, number * 250);
        scene.number = number;
        // The scene is marked as having its information loaded, with every text field filled
        // below.
        scene.infoLoaded = true;
        // Scene 7, for example, gets the start "0:07:00:00" and the end "0:07:09:24".
        scene.startText = QStringLiteral("0:%1:00:00").arg(number, 2, 10, QLatin1Char('0'));
        scene.endText = QStringLiteral("0:%1:09:24").arg(number, 2, 10, QLatin1Char('0'));
        scene.durationText = QStringLiteral("10.00");
        scene.datecodeText = QStringLiteral("14/07/2007 10:32:05");
        scene.timecodeText = QStringLiteral("01.12.30.05");
        scene.title = QStringLiteral("Scene %1 at the beach").arg(number);
        scene.subtitle = QStringLiteral("with the whole family");
        scene.thumbnail = cameraLikePicture(number);
        scenes.push_back(std::move(scene));
    }
    return scenes;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString video = dir.filePath(QStringLiteral("holiday.avi"));
    const std::vector<Scene> scenes = sampleScenes();
    {
        // The text writer's life ends with this block, before the first soffice run reads
        // scnTextFilePath(video).
        SceneTextWriter text(video);
        for (const Scene &scene : scenes)
            text.writeScene(scene);
    }
    // The profile lives in the temporary folder as a file URL, so LibreOffice neither reads nor
    // changes the user's own profile.
    const QString profile = QStringLiteral("-env:UserInstallation=") +
                            QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString();
    const QStringList convert = {profile,
                                 QStringLiteral("--headless"),
                                 QStringLiteral("--norestore"),
                                 QStringLiteral("--infilter=Text - txt - csv (StarCalc):44,34,76"),
                                 QStringLiteral("--convert-to"),
                                 QStringLiteral("xlsx"),
                                 QStringLiteral("--outdir"),
                                 dir.filePath(QStringLiteral("libreoffice")),
                                 scnTextFilePath(video)};
    // The first start makes the profile, which a user's LibreOffice already has.
    if (!bench::runProgram(QStringLiteral("soffice"), convert))
        return 1;

    // The order of the formats is the order in which the results print: xlsx, docx, ods and odt.
    constexpr std::array formats = {OfficeFormat::Excel, OfficeFormat::Word, OfficeFormat::Calc,
                                    OfficeFormat::Writer};
    std::array<double, formats.size()> ours;
    ours.fill(1e9);
    double libreOffice = 1e9;
    // The processor times add up over all runs, and the output divides them by kRuns; ours also
    // covers all four formats within each run.
    double oursCpu = 0;
    double libreOfficeCpu = 0;
    for (int run = 0; run < kRuns; ++run) {
        for (size_t i = 0; i < formats.size(); ++i) {
            const double cpuBefore = bench::processorSeconds();
            const auto start = std::chrono::steady_clock::now();
            // Each run overwrites the same output file of each format.
            const auto writer = makeOfficeWriter(formats[i], {video, 0},
                                                 dir.filePath(QStringLiteral("ours")) + officeExtension(formats[i]));
            for (const Scene &scene : scenes)
                writer->writeScene(scene);
            // finish returns a message only on failure; an empty optional means that the file is
            // complete.
            if (const std::optional<QString> failure = writer->finish()) {
                std::fprintf(stderr, "the export failed: %s\n", qPrintable(*failure));
                return 1;
            }
            // The time includes making the writer, writing all the scenes and finishing.
            ours[i] = std::min(ours[i], bench::secondsSince(start));
            oursCpu += bench::processorSeconds() - cpuBefore;
        }
        const double cpuBefore = bench::processorSeconds(RUSAGE_CHILDREN);
        const auto start = std::chrono::steady_clock::now();
        if (!bench::runProgram(QStringLiteral("soffice"), convert))
            return 1;
        libreOffice = std::min(libreOffice, bench::secondsSince(start));
        // LibreOffice runs as a child process, so its processor time is read with RUSAGE_CHILDREN.
        libreOfficeCpu += bench::processorSeconds(RUSAGE_CHILDREN) - cpuBefore;
    }
    // The ratio uses the slowest format: best times of 0.4, 0.6, 0.5 and 0.3 s against
    // LibreOffice's 1.2 s give 0.6 / 1.2 = 0.500.
    const double slowest = *std::max_element(ours.begin(), ours.end());
    std::printf("office-export of %d scenes with pictures: xlsx %.3f s, docx %.3f s, ods %.3f s, odt %.3f s; "
                "libreoffice text to xlsx %.3f s (processor: ours %.3f s, libreoffice %.3f s a run)\n",
                kScenes, ours[0], ours[1], ours[2], ours[3], libreOffice, oursCpu / kRuns, libreOfficeCpu / kRuns);
    std::printf("ratio office-export %.3f\n", slowest / libreOffice);
    return 0;
}
