#include "media/dvfilters/datecodescenes.h"

#include "media/syntheticdv.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace syntheticdv;

namespace {

struct Subtitle {
    int frame;
    QString line1;
    QString line2;
    bool operator==(const Subtitle &) const = default;
};

// Lets gtest print a Subtitle in failure messages; it is found by argument-dependent lookup in
// this namespace.
void PrintTo(const Subtitle &s, std::ostream *os)
{
    *os << "{" << s.frame << ", \"" << s.line1.toStdString() << "\", \"" << s.line2.toStdString() << "\"}";
}

const DateTime kTen = at(2003, 7, 14, 10, 0, 0);

// With a duration of 5 seconds the display time is 125 frames at 25 frames a second; %D1 formats
// the date with format1 and %D2 the time with format2.
InlayRecord settings(InlayWhen when, const QString &template1 = QStringLiteral("%D1"),
                     const QString &template2 = QString())
{
    InlayRecord rec;
    rec.when = when;
    rec.template1 = template1;
    rec.template2 = template2;
    rec.format1 = QStringLiteral("dd/mm/yyyy");
    rec.format2 = QStringLiteral("hh:nn:ss");
    rec.duration = 5;
    return rec;
}

struct LinesRun {
    std::vector<Subtitle> subtitles;
    std::vector<bool> shown;  // per frame: line 1 not empty
};

// Settings are applied before startStreaming, and endOfStream is never called, so every subtitle
// comes from frame processing.
LinesRun lines(const InlayRecord &rec, int frames, const std::function<FrameSpec(int)> &frameSpec,
          std::optional<int64_t> frameDuration = kDv625.frameTime)
{
    SceneDetectCore detector;
    LinesRun run;
    detector.setSubtitleCallback([&](const FrameInfo &current, const QString &l1, const QString &l2) {
        run.subtitles.push_back({current.frame, l1, l2});
    });
    detector.setInlaySettings(rec);
    detector.startStreaming(frameDuration);
    for (int i = 0; i < frames; ++i) {
        detector.processSample(makeFrame(frameSpec(i)));
        // Read after each frame, so shown[i] reflects the lines once frame i is processed.
        run.shown.push_back(!detector.line1().isEmpty());
    }
    return run;
}

FrameSpec dated(DateTime datecode)
{
    FrameSpec frameSpec;
    frameSpec.datecode = datecode;
    return frameSpec;
}

// The frames where the lines show, as [first, end) ranges.
std::vector<std::pair<int, int>> shownRanges(const std::vector<bool> &shown)
{
    std::vector<std::pair<int, int>> ranges;
    for (int i = 0; i < static_cast<int>(shown.size()); ++i) {
        if (!shown[static_cast<size_t>(i)])
            continue;
        // A new range starts unless the last one ends right at i: flags F,T,T,F,T give [1, 3) and
        // [4, 5).
        if (ranges.empty() || ranges.back().second != i)
            ranges.emplace_back(i, i + 1);
        else
            ranges.back().second = i + 1;
    }
    return ranges;
}

const QString kDay = QStringLiteral("14/07/2003");

}  // namespace

TEST(SceneDetectLines, OnceShowsTheLinesFromTheStartForTheDisplayTime)
{
    const LinesRun run = lines(settings(InlayWhen::kOnce), 300, [](int i) { return dated(kTen + seconds(i / 25)); });
    EXPECT_EQ(run.subtitles, (std::vector<Subtitle>{{0, kDay, QString()}, {123, QString(), QString()}}));
    EXPECT_EQ(shownRanges(run.shown), (std::vector<std::pair<int, int>>{{0, 123}}));
}

TEST(SceneDetectLines, EachNewSceneShowsAfterAStepOfMoreThanTwoSecondsOrBackwards)
{
    struct Case {
        const char *what;
        double step;  // seconds from frame 199 to frame 200
        bool shows;
    } cases[] = {
        {"one second on", 1, false},
        {"two seconds on", 2, false},
        {"three seconds on", 3, true},
        {"one second back", -1, true},
        {"another day", 86400 * 3, true},
    };
    for (const Case &c : cases) {
        const auto datecode = [&](int i) {
            const DateTime before = kTen + seconds(i / 25);
            // For a 3-second step, frame 199 reads 10:00:07 and frame 200 reads 10:00:07 + 3 s =
            // 10:00:10. The (i - 199) / 25 term keeps counting seconds from there.
            return i < 200 ? before : kTen + seconds(199 / 25) + seconds(c.step) + seconds((i - 199) / 25);
        };
        const LinesRun run = lines(settings(InlayWhen::kEachNewScene, QStringLiteral("%D2")), 400,
                              [&](int i) { return dated(datecode(i)); });
        // In this mode the first scene shows for the full 125 frames.
        std::vector<std::pair<int, int>> expected = {{0, 125}};
        if (c.shows)
            expected.emplace_back(200, 325);
        EXPECT_EQ(shownRanges(run.shown), expected) << c.what;
        // The last subtitle is the clearing one at the end of the last display.
        EXPECT_EQ(run.subtitles.back(), (Subtitle{c.shows ? 325 : 125, QString(), QString()})) << c.what;
    }
}

TEST(SceneDetectLines, EachNewDayShowsAtMidnightAndAfterMoreThanADay)
{
    struct Case {
        const char *what;
        DateTime first;  // datecode of frames 0..249
        DateTime then;   // datecode from frame 250 on
        bool shows;
    } cases[] = {
        {"past midnight", at(2003, 12, 31, 23, 59, 50), at(2004, 1, 1, 0, 0, 0), true},
        {"the same day of the next month", at(2003, 7, 14, 10, 0, 0), at(2003, 8, 14, 10, 0, 0), true},
        {"five hours later the same day", at(2003, 7, 14, 10, 0, 0), at(2003, 7, 14, 15, 0, 0), false},
        {"an hour back the same day", at(2003, 7, 14, 10, 0, 0), at(2003, 7, 14, 9, 0, 0), false},
    };
    for (const Case &c : cases) {
        const LinesRun run = lines(settings(InlayWhen::kEachNewDay), 500, [&](int i) {
            return dated(i < 250 ? c.first + seconds(i / 25) : c.then + seconds((i - 250) / 25));
        });
        std::vector<std::pair<int, int>> expected = {{0, 125}};
        if (c.shows)
            expected.emplace_back(250, 375);
        EXPECT_EQ(shownRanges(run.shown), expected) << c.what;
    }
}

TEST(SceneDetectLines, PermanentLinesFollowEveryChange)
{
    // %d2 shows the time like %D2, and %t shows the timecode.
    InlayRecord rec = settings(InlayWhen::kPermanently, QStringLiteral("%D1 %d2"), QStringLiteral("%t"));
    const LinesRun run = lines(rec, 60, [](int i) {
        FrameSpec frameSpec;
        if (i < 50)
            frameSpec.datecode = kTen + seconds(i / 25);
        frameSpec.timecode = TimecodeRec{1, 2, 3, static_cast<uint8_t>(i % 25)};
        return frameSpec;
    });
    // The timecode's frame field changes on every frame, so all 60 frames produce a subtitle.
    ASSERT_EQ(run.subtitles.size(), 60u);
    EXPECT_EQ(run.subtitles[0], (Subtitle{0, QStringLiteral("14/07/2003 10:00:00"), QStringLiteral("1:02:03:00")}));
    // Frame 27 is one second in (27 / 25 = 1) and its timecode frame is 27 mod 25 = 2.
    EXPECT_EQ(run.subtitles[27], (Subtitle{27, QStringLiteral("14/07/2003 10:00:01"), QStringLiteral("1:02:03:02")}));
    // Without a datecode its placeholders are empty, the rest of the template stays.
    EXPECT_EQ(run.subtitles[55], (Subtitle{55, QStringLiteral(" "), QStringLiteral("1:02:03:05")}));
}

TEST(SceneDetectLines, TheTimeOffsetIsAddedBeforeFormatting)
{
    InlayRecord rec = settings(InlayWhen::kPermanently, QStringLiteral("%D1"), QStringLiteral("%D2"));
    // 14/24 of a day is 14 hours: 10:00 plus 14 hours is midnight on the 15th.
    rec.timeDifference = 14.0 / 24;
    const LinesRun run = lines(rec, 1, [](int) { return dated(kTen); });
    EXPECT_EQ(run.subtitles, (std::vector<Subtitle>{{0, QStringLiteral("15/07/2003"), QStringLiteral("00:00:00")}}));
}

TEST(SceneDetectLines, DisplayFramesFollowTheFrameDuration)
{
    struct Case {
        const char *what;
        std::optional<int64_t> frameDuration;
        bool is525;
        int duration;
        // The display frames are the duration times the frames per second: 5 × 25 = 125, 5 × 30 =
        // 150, 2 × 25 = 50, and 0 for a zero duration.
        int displayFrames;
    } cases[] = {
        {"625/50 format", kDv625.frameTime, false, 5, 125},
        {"525/60 format", kDv525.frameTime, true, 5, 150},
        {"interleaved 625/50, from the frame size", std::nullopt, false, 5, 125},
        {"interleaved 525/60, from the frame size", std::nullopt, true, 5, 150},
        {"two seconds", kDv625.frameTime, false, 2, 50},
        {"no display time", kDv625.frameTime, false, 0, 0},
    };
    for (const Case &c : cases) {
        InlayRecord rec = settings(InlayWhen::kOnce);
        rec.duration = c.duration;
        // All frames share one datecode, so only the start shows.
        const LinesRun run = lines(rec, 400, [&](int) {
            FrameSpec frameSpec = dated(kTen);
            frameSpec.is525 = c.is525;
            return frameSpec;
        }, c.frameDuration);
        // "Once" shows from the start for two frames less than the display time.
        const std::vector<std::pair<int, int>> expected =
            c.displayFrames > 2 ? std::vector<std::pair<int, int>>{{0, c.displayFrames - 2}}
                                : std::vector<std::pair<int, int>>{};
        EXPECT_EQ(shownRanges(run.shown), expected) << c.what;
    }
}

TEST(SceneDetectLines, SettingsChangedWhileStreamingApplyFromTheNextFrame)
{
    SceneDetectCore detector;
    detector.setInlaySettings(settings(InlayWhen::kPermanently));
    detector.startStreaming(kDv625.frameTime);
    detector.processSample(makeFrame(dated(kTen)));
    EXPECT_EQ(detector.line1(), kDay);
    InlayRecord rec = settings(InlayWhen::kPermanently, QStringLiteral("at %D2"));
    rec.duration = 2;
    detector.setInlaySettings(rec);
    // The new settings do not touch the current lines until a frame is processed.
    EXPECT_EQ(detector.line1(), kDay);
    detector.processSample(makeFrame(dated(kTen)));
    EXPECT_EQ(detector.line1(), QStringLiteral("at 10:00:00"));
    // The new 2-second duration gives 50 frames at 25 frames a second.
    EXPECT_EQ(detector.displayFrames(), 50);
}

TEST(SceneDetectLines, ByDefaultTheDateAndTimeShowPermanently)
{
    SceneDetectCore detector;
    // No settings are applied, so the defaults are in force.
    detector.startStreaming(std::nullopt);
    detector.processSample(makeFrame(dated(kTen)));
    EXPECT_FALSE(detector.line1().isEmpty());
    EXPECT_FALSE(detector.line2().isEmpty());
    EXPECT_EQ(detector.displayFrames(), SceneDetectCore::kDefaultDisplayFrames);
}
