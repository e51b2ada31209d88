/*
 * Tests the inlay filter, which draws two lines of text from DV frame data onto RGB pictures.
 * runInlay builds a chain of a sample source, a DetectorFeeder and the inlay into a keeping sink.
 * The feeder hands the shared SceneDetectCore DV frame n just before picture n reaches the inlay,
 * so the inlay reads that frame's datecode and timecode. The tests cover when text is shown in
 * each timing mode, how templates are filled, where and in what colours lines land, deinterlacing
 * and the frame-drawn sign, font sizing, and runs behind a real DV decoder. Those decoder runs
 * include one that works ahead and one whose pictures are only partly decoded, supplied by
 * CornerDecoded.
 */
#include "formats/dv/dvprofile.h"
#include "media/picturetestsupport.h"
#include "media/syntheticdv.h"
#include "media/testfilters.h"

#include "base/datetimeformat.h"
#include "media/dvfilters/deinterlacefilter.h"
#include "media/dvfilters/datecodescenefilter.h"
#include "media/dvfilters/inlayfilter.h"
#include "media/codecs/dvdecoder.h"
#include "media/graph/mediatype.h"
#include "media/picture/picturescaler.h"
#include "media/graph/transinplacefilter.h"

#include <QFontMetrics>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The background of every generated picture. Any byte other than this value counts as drawn.
constexpr uint8_t kGrey = 128;

// Feeds the detector DV frame n before picture n goes on, as the detector before
// the decoder does in a real graph.
class DetectorFeeder final : public InPlaceTransformFilter {
public:
    DetectorFeeder(SceneDetectCore &core, std::vector<syntheticdv::Frame> frames)
        : InPlaceTransformFilter(QStringLiteral("feeder")), core_(core), frames_(std::move(frames))
    {
    }

protected:
    bool checkInputType(const MediaType &) const override { return true; }
    // The core is restarted with the DV frame time, and the index goes back to 0, so each run
    // starts at the first DV frame.
    StreamResult startStreaming() override
    {
        core_.startStreaming(kDv625.frameTime);
        next_ = 0;
        return StreamResult::ok();
    }
    // The picture itself is left unchanged. at() throws if more pictures arrive than DV frames
    // were given.
    StreamResult transform(MediaSample &) override
    {
        core_.processSample(frames_.at(next_++));
        return StreamResult::ok();
    }

private:
    SceneDetectCore &core_;
    std::vector<syntheticdv::Frame> frames_;
    size_t next_ = 0;
};

struct InlayRun {
    std::vector<Rgb24Picture> pictures;
    QString error;
};

// Grey pictures through feeder and inlay, one per DV frame.
InlayRun runInlay(InlayFilter &inlay, SceneDetectCore &core, std::vector<syntheticdv::Frame> frames,
                      int width, int height, const Bytes *picture = nullptr)
{
    Rgb24Picture grey(width, height);
    grey.fill(kGrey, kGrey, kGrey);
    std::vector<Bytes> samples(frames.size(), picture ? *picture : grey.bytes);
    SampleListSource source(makeRgb24VideoType(width, height, kDv625.frameTime), std::move(samples));
    DetectorFeeder feeder(core, std::move(frames));
    KeepingSink sink;
    InlayRun run;
    run.error = runChain(source, {&feeder, &inlay}, sink);
    // The sink's samples are moved into pictures of the run's size, keeping their order.
    for (Bytes &bytes : sink.samples)
        run.pictures.emplace_back(width, height, std::move(bytes));
    return run;
}

// The pictures of these tests have rows of a multiple of 4 bytes: every byte is a pixel's.
bool drawn(const Rgb24Picture &picture)
{
    return std::any_of(picture.bytes.begin(), picture.bytes.end(), [](uint8_t b) { return b != kGrey; });
}

// A DV frame whose only set field is the datecode.
syntheticdv::Frame datedFrame(DateTime datecode)
{
    syntheticdv::FrameSpec frameSpec;
    frameSpec.datecode = datecode;
    return syntheticdv::makeFrame(frameSpec);
}

InlayRecord literalText(const QString &line1, const QString &line2)
{
    InlayRecord rec;
    rec.template1 = line1;
    rec.template2 = line2;
    return rec;
}

// Hands on pictures decoded only in their top-left corner, as a decoder told a
// wrong area would: the source frame, and nothing of its picture elsewhere.
class CornerDecoded final : public InPlaceTransformFilter {
public:
    // Each frame is copied once into a shared buffer, so every sample's source refers to it
    // without a further copy.
    explicit CornerDecoded(const std::vector<Bytes> &frames) : InPlaceTransformFilter(QStringLiteral("corner"))
    {
        for (const Bytes &frame : frames)
            frames_.push_back(std::make_shared<const std::vector<uint8_t>>(frame));
    }

protected:
    bool checkInputType(const MediaType &) const override { return true; }
    // The picture is zeroed and given the source DV frame with only a 16 × 16 top-left area, so
    // nothing of the real picture reaches the inlay.
    StreamResult transform(MediaSample &sample) override
    {
        std::fill(sample.data().begin(), sample.data().end(), uint8_t{0});
        sample.setSource(PictureSource{frames_.at(next_++), QRect(), QRect(0, 0, 16, 16)});
        return StreamResult::ok();
    }

private:
    std::vector<std::shared_ptr<const std::vector<uint8_t>>> frames_;
    size_t next_ = 0;
};

}  // namespace

// One second of inlay (25 frames): which frames carry the text in each timing mode.
TEST(InlayFilter, ShowsTheTextAsTheTimingModeSays)
{
    using syntheticdv::at;
    using syntheticdv::seconds;
    const DateTime evening = at(2004, 7, 14, 15, 30, 12);
    const DateTime midnight = at(2004, 7, 14, 23, 59, 58);
    // Frame n is dated start plus n / 25 whole seconds, by integer division, so the second changes
    // every 25 frames. From jumpAt on, jumpSeconds more are added; jumpAt 99 means no jump within
    // these lengths.
    const auto dates = [](DateTime start, int frames, int jumpAt, double jumpSeconds) {
        std::vector<syntheticdv::Frame> result;
        for (int n = 0; n < frames; ++n)
            result.push_back(datedFrame(start + seconds(n / 25 + (n >= jumpAt ? jumpSeconds : 0))));
        return result;
    };
    // Each pair marks the half-open range [from, to) of frames that must show text.
    const auto ranges = [](std::initializer_list<std::pair<int, int>> shown, int frames) {
        std::vector<bool> result(static_cast<size_t>(frames), false);
        for (const auto &[from, to] : shown)
            for (int n = from; n < to; ++n)
                result[static_cast<size_t>(n)] = true;
        return result;
    };
    const struct {
        const char *name;
        InlayWhen when;
        std::vector<syntheticdv::Frame> frames;
        std::vector<bool> shown;
    } cases[] = {
        {"permanently", InlayWhen::kPermanently, dates(evening, 40, 99, 0), ranges({{0, 40}}, 40)},
        {"once", InlayWhen::kOnce, dates(evening, 40, 99, 0), ranges({{0, 23}}, 40)},
        // A one-second step is no new scene; a jump of three seconds is.
        {"each new scene", InlayWhen::kEachNewScene, dates(evening, 80, 60, 3), ranges({{0, 25}, {60, 80}}, 80)},
        {"each new day", InlayWhen::kEachNewDay, dates(midnight, 70, 99, 0), ranges({{0, 25}, {50, 70}}, 70)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SceneDetectCore core;
        InlayFilter inlay(core);
        InlayRecord rec = literalText(QStringLiteral("X"), QStringLiteral("Y"));
        // A duration of 1 second gives 25 frames at the DV frame rate, checked by durationFrames.
        rec.duration = 1;
        rec.when = c.when;
        inlay.setInlaySettings(rec);
        inlay.setPosition(500, 900, InlayAlignment::kCentred);
        const InlayRun run = runInlay(inlay, core, c.frames, 96, 64);
        ASSERT_EQ(run.error, QString());
        ASSERT_EQ(run.pictures.size(), c.shown.size());
        EXPECT_EQ(inlay.durationFrames(), 25);
        // frameCount counts every frame that passed, shown or not.
        EXPECT_EQ(inlay.frameCount(), static_cast<int32_t>(c.frames.size()));
        for (size_t n = 0; n < c.shown.size(); ++n)
            EXPECT_EQ(drawn(run.pictures[n]), c.shown[n]) << "frame " << n;
    }
}

TEST(InlayFilter, FillsTheTemplatesFromTheFrame)
{
    const DateTime recorded = syntheticdv::at(2004, 7, 14, 15, 30, 12);
    syntheticdv::FrameSpec full;
    full.datecode = recorded;
    full.timecode = TimecodeRec{1, 2, 3, 4};
    const struct {
        const char *name;
        syntheticdv::FrameSpec frameSpec;
        QString template1;
        QString template2;
        QString line1;
        QString line2;
    } cases[] = {
        {"datecode shifted by an hour", full, "%D1", "%d2", formatDateTime("ddddd", recorded + 1.0 / 24),
         formatDateTime("tt", recorded + 1.0 / 24)},
        {"timecode", full, "", "%T", "", "1:02:03:04"},
        {"nothing valid", syntheticdv::FrameSpec{}, "[%D1]", "[%T]", "[]", "[]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SceneDetectCore core;
        InlayFilter inlay(core);
        InlayRecord rec = literalText(c.template1, c.template2);
        rec.when = InlayWhen::kPermanently;
        inlay.setInlaySettings(rec);
        // A time difference of 1/24 day moves the datecode one hour before the date and time
        // templates are filled.
        inlay.setTimeDifference(1.0 / 24);
        ASSERT_EQ(runInlay(inlay, core, {syntheticdv::makeFrame(c.frameSpec)}, 96, 64).error, QString());
        EXPECT_EQ(inlay.line1(), c.line1);
        EXPECT_EQ(inlay.line2(), c.line2);
    }
    // The recorded 15:30:12 becomes 16:30:12 under "tt", so the first case really checks the
    // shifted hour.
    EXPECT_TRUE(formatDateTime("tt", recorded + 1.0 / 24).contains(QStringLiteral("16:30:12")));
}

// Pixels change only inside the box of each line, placed as the alignment says, and
// they are text colour surrounded by outline colour.
TEST(InlayFilter, DrawsWhereTheAlignmentSays)
{
    constexpr int kW = 720;
    constexpr int kH = 576;
    const QString line1 = QStringLiteral("Wide first line");
    const QString line2 = QStringLiteral("short");
    const struct {
        const char *name;
        InlayAlignment alignment;
        int posX;
        int border;
        bool drawn;
    } cases[] = {
        {"left", InlayAlignment::kLeft, 500, 2, true},
        {"centred", InlayAlignment::kCentred, 500, 2, true},
        {"right", InlayAlignment::kRight, 500, 2, true},
        {"subtitle ignores x", InlayAlignment::kSubtitle, 100, 2, true},
        {"no border", InlayAlignment::kRight, 500, 0, true},
        {"unknown alignment", static_cast<InlayAlignment>(7), 500, 2, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SceneDetectCore core;
        InlayFilter inlay(core);
        InlayRecord rec = literalText(line1, line2);
        rec.when = InlayWhen::kPermanently;
        rec.borderSize = c.border;
        inlay.setInlaySettings(rec);
        inlay.setPosition(c.posX, 800, c.alignment);
        const InlayRun run = runInlay(inlay, core, {syntheticdv::makeFrame({})}, kW, kH);
        ASSERT_EQ(run.error, QString());
        ASSERT_EQ(run.pictures.size(), size_t{1});
        const Rgb24Picture &picture = run.pictures[0];

        const QFont font = inlay.font();
        EXPECT_EQ(font.pixelSize(), 21);
        const QFontMetrics metrics(font);
        const int h = font.pixelSize();
        const int w1 = metrics.horizontalAdvance(line1);
        const int w2 = metrics.horizontalAdvance(line2);
        // Positions are in thousandths of the picture. For centred text with posX 500 and 800, cx
        // = 720 × 500 / 1000 = 360 and by = 576 × 800 / 1000 = 460, by integer division.
        const int cx = kW * c.posX / 1000;
        const int by = kH * 800 / 1000;
        // Left aligns both lines' left edges with the second line centred on cx. Centred puts each
        // line on cx. Subtitle centres on the picture and ignores cx. Any other alignment aligns
        // right edges at cx + w2 / 2.
        const std::pair<int, int> xs = c.alignment == InlayAlignment::kLeft      ? std::pair(cx - w2 / 2, cx - w2 / 2)
                                     : c.alignment == InlayAlignment::kCentred   ? std::pair(cx - w1 / 2, cx - w2 / 2)
                                     : c.alignment == InlayAlignment::kSubtitle ? std::pair((kW - w1) / 2, (kW - w2) / 2)
                                                                                   : std::pair(cx - w1 + w2 / 2, cx - w2 / 2);
        const int b = c.border;
        const QRect box1(xs.first - b - 2, by - 2 * h - b, w1 + 2 * b + 4, metrics.height() + 2 * b);
        const QRect box2(xs.second - b - 2, by - h - b, w2 + 2 * b + 4, metrics.height() + 2 * b);
        int inBox1 = 0;
        int inBox2 = 0;
        int outline = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const uint8_t *p = picture.at(x, y);
                if (p[0] == kGrey && p[1] == kGrey && p[2] == kGrey)
                    continue;
                ASSERT_TRUE(box1.contains(x, y) || box2.contains(x, y)) << x << "," << y;
                inBox1 += box1.contains(x, y);
                inBox2 += box2.contains(x, y);
                const bool white = p[0] == 255 && p[1] == 255 && p[2] == 255;
                const bool black = p[0] == 0 && p[1] == 0 && p[2] == 0;
                ASSERT_TRUE(white || black) << x << "," << y;
                outline += black;
                if (!white)
                    continue;
                // Every white text pixel must have non-grey pixels throughout its (2b + 1)-pixel
                // square, which shows the outline surrounds the text. With no border only the
                // pixel itself is checked.
                for (int j = -b; j <= b; ++j)
                    for (int i = -b; i <= b; ++i)
                        ASSERT_NE(picture.at(x + i, y + j)[0], kGrey) << "outline missing at " << x + i << "," << y + j;
            }
        EXPECT_EQ(inBox1 > 0, c.drawn);
        EXPECT_EQ(inBox2 > 0, c.drawn);
        // Black pixels appear only where a border was asked for. The unknown alignment draws
        // nothing at all.
        EXPECT_EQ(outline > 0, c.drawn && b > 0);
    }
}

TEST(InlayFilter, KeepsTheStillDeinterlacedAndSaysAFrameWasDrawn)
{
    constexpr int kW = 64;
    constexpr int kH = 32;
    Rgb24Picture interlaced(kW, kH);
    interlaced.fill(20, 30, 40);
    // Bright odd rows over a dark even background make a combed band between x 16 and 47, which
    // deinterlacing must change, as asserted below.
    for (int y = 1; y < kH; y += 2)
        for (int x = 16; x < 48; ++x)
            interlaced.at(x, y)[0] = interlaced.at(x, y)[1] = interlaced.at(x, y)[2] = 230;
    QImage expected(kW, kH, QImage::Format_BGR888);
    for (int y = 0; y < kH; ++y)
        std::copy_n(interlaced.at(0, y), kW * 3, expected.scanLine(y));
    QImage source = expected.copy();
    QImage comb(kW, kH, QImage::Format_Grayscale8);
    QImage keep(kW, kH, QImage::Format_Grayscale8);
    ASSERT_TRUE(deinterlacePicture(source, expected, comb, keep));
    ASSERT_NE(expected, source);

    for (const bool deinterlace : {false, true}) {
        SCOPED_TRACE(deinterlace ? "deinterlaced output" : "output as drawn");
        SceneDetectCore core;
        InlayFilter inlay(core);
        // With the inlay disabled no text is drawn, yet pictures pass through and the frame-drawn
        // sign is still set.
        inlay.setEnabled(false);
        inlay.setDeinterlace(deinterlace);
        int signs = 0;
        inlay.setFrameDrawnHandler([&] { ++signs; });
        EXPECT_FALSE(inlay.frameDrawn());
        const InlayRun run =
            runInlay(inlay, core, {syntheticdv::makeFrame({}), syntheticdv::makeFrame({})}, kW, kH, &interlaced.bytes);
        ASSERT_EQ(run.error, QString());
        EXPECT_TRUE(inlay.frameDrawn());
        // Two frames pass but the handler runs only once.
        EXPECT_EQ(signs, 1) << "told once, when the sign is set";
        ASSERT_EQ(run.pictures.size(), size_t{2});
        for (int y = 0; y < kH; ++y)
            ASSERT_TRUE(std::equal(run.pictures[1].at(0, y), run.pictures[1].at(0, y) + kW * 3,
                                   (deinterlace ? expected : source).constScanLine(y)))
                << "row " << y;
        QImage still(kW, kH, QImage::Format_BGR888);
        // The kept still is deinterlaced either way.
        inlay.drawStill(still);
        EXPECT_EQ(still, expected);
        QImage half(kW / 2, kH / 2, QImage::Format_BGR888);
        inlay.deinterlaceStill(half);
        // The half-size still maps pixel (16, 8) to pixel (32, 16) of the full deinterlaced still.
        EXPECT_EQ(half.pixelColor(16, 8), expected.pixelColor(32, 16));
    }
}

// The player waits for its own filter's sign: a frame that another inlay filter (a
// conversion's) draws leaves it as it is.
TEST(InlayFilter, EachFilterHasAFrameDrawnSignOfItsOwn)
{
    SceneDetectCore playerCore;
    InlayFilter player(playerCore);
    SceneDetectCore conversionCore;
    InlayFilter conversion(conversionCore);
    ASSERT_EQ(runInlay(player, playerCore, {syntheticdv::makeFrame({})}, 64, 32).error, QString());
    EXPECT_TRUE(player.frameDrawn());
    // The sign stays until cleared, so it is cleared here before the other filter's run.
    player.clearFrameDrawn();
    ASSERT_EQ(runInlay(conversion, conversionCore, {syntheticdv::makeFrame({})}, 64, 32).error, QString());
    EXPECT_TRUE(conversion.frameDrawn());
    EXPECT_FALSE(player.frameDrawn()) << "another filter's frame set the player's sign";
    // The sign stays after the run; the next run starts without it and sets it anew.
    int signs = 0;
    conversion.setFrameDrawnHandler([&] { ++signs; });
    ASSERT_EQ(runInlay(conversion, conversionCore, {syntheticdv::makeFrame({})}, 64, 32).error, QString());
    EXPECT_EQ(signs, 1);
}

TEST(InlayFilter, SizesTheFontFromPointsOrFromThePictureWidth)
{
    SceneDetectCore core;
    InlayFilter inlay(core);
    // The default font is 21 pixels high.
    EXPECT_EQ(inlay.font().pixelSize(), 21);
    InlayRecord rec;
    rec.font.size = 12;
    rec.font.italic = true;
    inlay.setInlaySettings(rec);
    // 12 points give 16 pixels (12 × 4/3). The italic flag is carried over and bold stays off.
    EXPECT_EQ(inlay.font().pixelSize(), 16);
    EXPECT_TRUE(inlay.font().italic());
    EXPECT_FALSE(inlay.font().bold());
    rec.autoSize = true;
    inlay.setInlaySettings(rec);
    ASSERT_EQ(runInlay(inlay, core, {syntheticdv::makeFrame({})}, 360, 64).error, QString());
    // With autoSize the size follows the picture width: 360 × 21 / 720 = 10 pixels.
    EXPECT_EQ(inlay.font().pixelSize(), 360 * 21 / 720);
    // A change of settings while the size follows the picture keeps following it.
    rec.font.color = Qt::yellow;
    inlay.setInlaySettings(rec);
    EXPECT_EQ(inlay.font().pixelSize(), 360 * 21 / 720);
}

// A decoder that works ahead hands the inlay its frames one behind the datecode
// detector; the inlay still draws each frame's own date and time: the pictures are
// those of a decoder that does not, and the second's change lands on its frame.
TEST(InlayFilter, DrawsEachFramesOwnDateAfterADecoderThatWorksAhead)
{
    QTemporaryDir dir;
    constexpr int kFrames = 30;  // 15:30:12 and, from frame 25, 15:30:13
    const std::vector<Bytes> frames = generatedDvFrames(dir.filePath(QStringLiteral("pal.avi")), false, kFrames);
    ASSERT_EQ(frames.size(), size_t{kFrames});
    VideoInfoHeader header;
    header.avgTimePerFrame = kDv625.frameTime;
    header.bmiHeader.width = 720;
    header.bmiHeader.height = 576;
    header.bmiHeader.compression = kSubtypeDvsd;
    std::vector<Bytes> drawn[2];
    for (const bool ahead : {false, true}) {
        SCOPED_TRACE(ahead ? "ahead" : "in step");
        SampleListSource source(makeVideoType(kSubtypeDvsd, header), frames);
        DatecodeSceneFilter detector;
        DvDecoder decoder;
        // Only the decoder's working ahead differs between the two runs; both must give the same
        // pictures.
        decoder.setDecodesAhead(ahead);
        InlayFilter inlay(detector.core());
        InlayRecord rec;
        rec.when = InlayWhen::kPermanently;
        inlay.setInlaySettings(rec);
        KeepingSink sink;
        ASSERT_EQ(runChain(source, {&detector, &decoder, &inlay}, sink), QString());
        drawn[ahead] = std::move(sink.samples);
        ASSERT_EQ(drawn[ahead].size(), size_t{kFrames});
    }
    EXPECT_TRUE(drawn[0] == drawn[1]);
    const auto textOf = [](const Bytes &picture) {
        // The first quarter of the bytes holds the bottom rows, which is where the lines are drawn
        // in this bottom-up picture.
        return Bytes(picture.begin(), picture.begin() + static_cast<std::ptrdiff_t>(picture.size() / 4));
    };
    // The lines are at the bottom, which comes first in a bottom-up picture.
    EXPECT_NE(textOf(drawn[1][24]), textOf(drawn[1][25]));
    EXPECT_EQ(textOf(drawn[1][25]), textOf(drawn[1][26]));
}

// Without a still to keep, the inlay learns where it draws, the lines with a
// margin; a picture decoded for less than the lines cover is decoded whole again,
// so the result is that of a picture decoded whole.
TEST(InlayFilter, LearnsWhereItDrawsAndCompletesPicturesDecodedInPart)
{
    QTemporaryDir dir;
    constexpr int kFrames = 4;
    const std::vector<Bytes> frames = generatedDvFrames(dir.filePath(QStringLiteral("pal.avi")), false, kFrames);
    ASSERT_EQ(frames.size(), size_t{kFrames});
    InlayRecord rec;
    rec.when = InlayWhen::kPermanently;
    std::vector<Bytes> drawn[2];
    std::optional<QRect> learnt[2];
    std::vector<std::optional<PictureSource>> sources;
    for (const bool inPart : {false, true}) {
        SCOPED_TRACE(inPart ? "decoded in part" : "decoded whole");
        SampleListSource source(testVideoType(), frames);
        DatecodeSceneFilter detector;
        DvDecoder decoder;
        CornerDecoded corner(frames);
        InlayFilter inlay(detector.core());
        inlay.setInlaySettings(rec);
        // Keeping a still makes the whole picture count as used, so only the partly decoded run
        // learns an area.
        inlay.setKeepsStill(!inPart);
        KeepingSink sink;
        std::vector<Filter *> chain{&detector, &decoder, &inlay};
        // The corner filter goes between decoder and inlay, so the inlay gets only a 16 × 16
        // decoded corner.
        if (inPart)
            chain.insert(chain.begin() + 2, &corner);
        ASSERT_EQ(runChain(source, chain, sink), QString());
        drawn[inPart] = std::move(sink.samples);
        learnt[inPart] = inlay.usedArea().known();
        if (inPart)
            sources = sink.sources;
    }
    ASSERT_EQ(drawn[1].size(), size_t{kFrames});
    EXPECT_TRUE(drawn[0] == drawn[1]);
    // The still kept, the whole picture is in use and nothing is learnt.
    EXPECT_FALSE(learnt[0]);
    ASSERT_TRUE(learnt[1]);
    // The lines sit bottom right by default.
    EXPECT_TRUE(QRect(0, 0, 720, 576).contains(*learnt[1]));
    EXPECT_GT(learnt[1]->center().x(), 360);
    EXPECT_GT(learnt[1]->center().y(), 288);
    for (const auto &source : sources) {
        ASSERT_TRUE(source);
        // Every picture the inlay passed on has been marked as decoded whole, because the corner
        // did not cover the lines.
        EXPECT_EQ(source->decoded, PictureSource::wholePicture());
    }
}
