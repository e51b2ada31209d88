// The player's sound on a device: the feed between the sound renderer and the
// device (volume, silence when muted, late sound dropped, the media time heard),
// the clock the device gives, and the picture kept with the sound over 20 s of
// PAL and of NTSC on a device that plays 1 % fast.
#include "media/dvfiles.h"
#include "media/picturetestsupport.h"

#include "files/item/videoitem.h"
#include "formats/dv/dvprofile.h"
#include "media/picture/rgb24image.h"
#include "media/player/devicesoundoutput.h"
#include "media/player/player.h"
#include "support/eventwaits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace {

WaveFormatEx stereo(uint32_t rate)
{
    WaveFormatEx format;
    format.channels = 2;
    format.samplesPerSec = rate;
    format.bitsPerSample = 16;
    format.blockAlign = 4;
    format.avgBytesPerSec = rate * 4;
    return format;
}

std::vector<uint8_t> pcmBytes(std::initializer_list<int16_t> samples)
{
    std::vector<uint8_t> bytes(samples.size() * 2);
    std::memcpy(bytes.data(), std::data(samples), bytes.size());
    return bytes;
}

std::vector<int16_t> samplesOf(const std::vector<uint8_t> &bytes)
{
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

TEST(SoundFeed, GivesTheSoundInOrderAtTheVolumeAndSilenceWhenMuted)
{
    struct Case {
        int attenuation;
        std::vector<int16_t> heard;
    };
    const Case cases[] = {
        {0, {1000, -1000, 32767, -32768}},
        {-602, {500, -500, 16383, -16384}},  // -6.02 dB halves
        {-10000, {0, 0, 0, 0}},              // the mute of the volume law
        {-12000, {0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.attenuation);
        SoundFeed feed(stereo(48000));
        feed.setAttenuation(c.attenuation);
        const std::vector<uint8_t> pcm = pcmBytes({1000, -1000, 32767, -32768});
        feed.push(pcm, 0);
        std::vector<uint8_t> out(16, 0xAA);
        EXPECT_EQ(feed.pull(out), 8u);
        const std::vector<int16_t> samples = samplesOf(out);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(samples[i], c.heard[i], 1) << i;
        // Nothing queued: the device gets silence and keeps playing.
        for (size_t i = 4; i < 8; ++i)
            EXPECT_EQ(samples[i], 0) << i;
    }
}

TEST(SoundFeed, DropsSoundLateByMoreThanAChunkAndKnowsTheTimeHeard)
{
    SoundFeed feed(stereo(1000));  // 4000 bytes a second: a chunk of 40 ms is 160 bytes
    const std::vector<uint8_t> chunk(160, 1);
    const MediaTime chunkTime = 40 * kUnitsPerSecond / 1000;
    EXPECT_FALSE(feed.pulledTime());
    feed.push(chunk, 0);
    EXPECT_EQ(feed.pulledTime(), 0);
    std::vector<uint8_t> out(80);
    feed.pull(out);
    EXPECT_EQ(feed.pulledTime(), chunkTime / 2);
    // A device that stalled: three chunks come while it pulls nothing.
    feed.push(chunk, chunkTime);
    EXPECT_EQ(feed.dropped(), 0);
    feed.push(chunk, 2 * chunkTime);
    EXPECT_EQ(feed.dropped(), 80);
    feed.push(chunk, 3 * chunkTime);
    // What was queued beyond one chunk went, the oldest first.
    EXPECT_EQ(feed.queued(), 2 * chunk.size());
    EXPECT_EQ(feed.dropped(), 80 + 160);
    EXPECT_EQ(feed.pulledTime(), 2 * chunkTime);
    feed.discard();
    EXPECT_EQ(feed.queued(), 0u);
}

// A device that pulls 10 ms of sound at a time at its own pace (1.01: 1 % fast).
class PacedDevice final : public SoundDevice {
public:
    explicit PacedDevice(double pace) : pace_(pace) {}
    ~PacedDevice() override { stop(); }

    bool start(const WaveFormatEx &format, SoundFeed &feed) override
    {
        stop();
        format_ = format;
        running_ = true;
        thread_ = std::thread([this, &feed] { play(feed); });
        return true;
    }
    void stop() override
    {
        running_ = false;
        if (thread_.joinable())
            thread_.join();
        played_ = -1;
    }
    std::optional<MediaTime> playedTime() const override
    {
        const MediaTime played = played_;
        return played < 0 ? std::nullopt : std::optional(played);
    }
    // What it pulls is heard at once.
    MediaTime latency() const override { return 0; }
    // The media time of the sound being heard now.
    std::optional<MediaTime> heardTime() const
    {
        const MediaTime heard = heard_;
        return heard == kNone ? std::nullopt : std::optional(heard);
    }
    const WaveFormatEx &format() const { return format_; }
    // True once the device has been started `count` times; false after the time.
    bool waitForStarts(int64_t count) const
    {
        std::unique_lock lock(startsMutex_);
        return startsChanged_.wait_for(lock, std::chrono::seconds(30), [&] { return starts_ >= count; });
    }
    int64_t startCount() const { return starts_; }

private:
    static constexpr MediaTime kNone = INT64_MIN;
    static constexpr int kPeriodMs = 10;

    void play(SoundFeed &feed)
    {
        {
            const std::lock_guard lock(startsMutex_);
            ++starts_;
        }
        startsChanged_.notify_all();
        std::vector<uint8_t> period(format_.samplesPerSec * kPeriodMs / 1000 * format_.channels * 2);
        const auto start = std::chrono::steady_clock::now();
        const std::chrono::duration<double, std::milli> step(kPeriodMs / pace_);
        for (int64_t k = 0; running_; ++k) {
            std::this_thread::sleep_until(start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(step * k));
            played_ = k * kPeriodMs * (kUnitsPerSecond / 1000);
            heard_ = feed.pulledTime().value_or(kNone);
            feed.pull(period);
        }
    }

    const double pace_;
    WaveFormatEx format_;
    std::thread thread_;
    std::atomic<bool> running_{false};
    std::atomic<MediaTime> played_{-1};
    std::atomic<MediaTime> heard_{kNone};
    std::atomic<int64_t> starts_{0};
    mutable std::mutex startsMutex_;
    mutable std::condition_variable startsChanged_;
};

TEST(DeviceSoundOutput, KeepsTheDevicePlayingFromOneStreamToTheNextOfItsFormat)
{
    auto owned = std::make_unique<PacedDevice>(1.0);
    PacedDevice &device = *owned;
    DeviceSoundOutput sound(std::move(owned));
    {
        std::unique_ptr<PlayerSoundStream> stream = sound.openStream(stereo(48000));
        ASSERT_TRUE(stream);
        EXPECT_FALSE(sound.openStream(stereo(48000))) << "one stream at a time";
    }
    std::unique_ptr<PlayerSoundStream> again = sound.openStream(stereo(48000));
    ASSERT_TRUE(again);
    EXPECT_TRUE(device.waitForStarts(1));
    EXPECT_EQ(device.startCount(), 1);
    // Another format starts the device anew.
    again.reset();
    std::unique_ptr<PlayerSoundStream> other = sound.openStream(stereo(32000));
    ASSERT_TRUE(other);
    EXPECT_TRUE(device.waitForStarts(2));
    EXPECT_EQ(device.startCount(), 2);
    EXPECT_EQ(device.format().samplesPerSec, 32000u);
}

TEST(SoundDeviceClock, FollowsTheDeviceAndRunsOnTheSystemClockWithoutIt)
{
    struct ScriptedDevice final : SoundDevice {
        bool start(const WaveFormatEx &, SoundFeed &) override { return true; }
        void stop() override {}
        std::optional<MediaTime> playedTime() const override { return played; }
        MediaTime latency() const override { return 0; }
        std::optional<MediaTime> played;
    } device;
    SoundDeviceClock clock(device);
    const MediaTime t0 = clock.currentDateTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const MediaTime t1 = clock.currentDateTime();
    EXPECT_GE(t1 - t0, 20 * kUnitsPerSecond / 1000) << "no device: the system clock";

    // The device starts: the clock goes on from where it stood, at the device's pace.
    device.played = 0;
    const MediaTime t2 = clock.currentDateTime();
    EXPECT_GE(t2, t1);
    device.played = 5 * kUnitsPerSecond;
    const MediaTime t3 = clock.currentDateTime();
    EXPECT_GE(t3 - t2, 5 * kUnitsPerSecond);
    EXPECT_LT(t3 - t2, 5 * kUnitsPerSecond + kUnitsPerSecond / 10);
    // Between two reports the clock runs on, but no further than the device could have played.
    device.played = 5 * kUnitsPerSecond + kUnitsPerSecond / 20;
    const MediaTime t3b = clock.currentDateTime();
    EXPECT_GE(t3b - t3, kUnitsPerSecond / 20);
    // A report that goes back (a restart) never takes the clock back.
    device.played = 0;
    const MediaTime t4 = clock.currentDateTime();
    EXPECT_GE(t4, t3);
    // A device whose time stands still (starting, stalled) leaves the clock to the system.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_GE(clock.currentDateTime() - t4, 250 * kUnitsPerSecond / 1000);
}

// A video output that notes, for each picture, its frame number and the device's
// times at that moment.
class RecordingOutput final : public PlayerVideoOutput {
public:
    struct Shown {
        int frame;
        MediaTime played;
        std::optional<MediaTime> heard;
    };
    explicit RecordingOutput(const PacedDevice &device) : device_(device) {}

    void present(const QImage &picture) override
    {
        const std::optional<MediaTime> played = device_.playedTime();
        const std::optional<MediaTime> heard = device_.heardTime();
        Rgb24Picture copy(picture.width(), picture.height());
        copyImageToBottomUp(picture, copy.bytes);
        {
            std::lock_guard lock(mutex_);
            if (recording_ && played)
                shown_.push_back({frameNumberOf(copy), *played, heard});
            last_ = frameNumberOf(copy);
        }
        testsupport::wakeMainThread();
    }
    void clear() override {}

    void startRecording()
    {
        std::lock_guard lock(mutex_);
        recording_ = true;
    }
    std::vector<Shown> recorded() const
    {
        std::lock_guard lock(mutex_);
        return shown_;
    }
    int last() const
    {
        std::lock_guard lock(mutex_);
        return last_;
    }

private:
    const PacedDevice &device_;
    mutable std::mutex mutex_;
    bool recording_ = false;
    std::vector<Shown> shown_;
    int last_ = -1;
};

MediaTime median(std::vector<MediaTime> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Plays the file on a sound device running 1 % fast and says how the pictures shown drifted from
// it, or nothing when they kept in step.
std::optional<std::string> playAndMeasureDrift(const QString &path, const DvProfile &profile, int frames)
{
    auto owned = std::make_unique<PacedDevice>(1.01);
    PacedDevice &device = *owned;
    DeviceSoundOutput sound(std::move(owned));
    RecordingOutput video(device);
    Player player(video, sound);
    VideoItem item(path);
    if (!player.loadFile(item.forPlayer()) || !player.soundPlayed())
        return "the file did not load with its sound";
    if (player.filterGraph().syncSource() != sound.clock())
        return "the sound device's clock is not the graph's";
    if (device.format().samplesPerSec != 48000u)
        return "the device was not opened at 48 kHz";

    video.startRecording();
    player.play();
    // The end of the file seeks back to the start: the last frame has been shown.
    if (!testsupport::serveEventsUntil([&] { return video.last() == 0 && video.recorded().size() >= 2; }, 120000))
        return "playback never reached the end";
    std::vector<RecordingOutput::Shown> shown = video.recorded();
    if (shown.size() <= static_cast<size_t>(frames / 2))
        return "only " + std::to_string(shown.size()) + " frames were shown";

    // Per second of the video, the median of how far the frame shown is from the
    // device's clock and from the sound being heard: a slow moment of the machine
    // shows a frame late, but no second may drift from the others.
    std::map<int, std::vector<MediaTime>> fromClock;
    std::map<int, std::vector<MediaTime>> fromSound;
    for (const RecordingOutput::Shown &each : shown) {
        if (each.frame <= 0)
            continue;
        const MediaTime frameTime = each.frame * profile.frameTime;
        const int second = static_cast<int>(frameTime / kUnitsPerSecond);
        fromClock[second].push_back(each.played - frameTime);
        if (each.heard)
            fromSound[second].push_back(frameTime - *each.heard);
    }
    if (fromClock.size() < 19u || fromSound.size() < 19u)
        return "pictures were shown in only " + std::to_string(fromClock.size()) + " seconds of the 20";
    std::vector<MediaTime> clockMedians;
    std::vector<MediaTime> soundMedians;
    for (const auto &[second, values] : fromClock)
        clockMedians.push_back(median(values));
    for (const auto &[second, values] : fromSound)
        soundMedians.push_back(median(values));
    const auto toMs = [](MediaTime t) { return std::to_string(t * 1000 / kUnitsPerSecond) + " ms"; };
    const auto [clockLow, clockHigh] = std::minmax_element(clockMedians.begin(), clockMedians.end());
    if (*clockHigh - *clockLow > profile.frameTime)
        return "the frames drifted " + toMs(*clockHigh - *clockLow) + " from the sound device's clock";
    const auto [soundLow, soundHigh] = std::minmax_element(soundMedians.begin(), soundMedians.end());
    if (*soundHigh - *soundLow > profile.frameTime)
        return "the frames drifted " + toMs(*soundHigh - *soundLow) + " from the sound heard";
    // The sound is heard as long after its picture as it waits in the queue: under two frames.
    if (std::abs(median(soundMedians)) >= 2 * profile.frameTime)
        return "the sound is heard " + toMs(median(soundMedians)) + " after its picture";
    return std::nullopt;
}

class PlayerSync : public ::testing::TestWithParam<bool> {};

TEST_P(PlayerSync, ThePictureKeepsWithTheSoundOfADeviceOnePercentFast)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "an instrumented build cannot play in real time: its pictures come late whatever the clock";
#endif
    const bool ntsc = GetParam();
    const DvProfile &profile = ntsc ? kDv525 : kDv625;
    const int frames = ntsc ? 600 : 500;  // 20 s
    QTemporaryDir dir;
    dvfiles::Options options;
    options.type = 1;
    options.ntsc = ntsc;
    options.plan = {QStringLiteral("--recording"), QStringLiteral("2021-06-05 14:30:00,00:10:00:00,%1").arg(frames)};
    const QString path = dvfiles::make(dir, QStringLiteral("sync.avi"), options);
    ASSERT_FALSE(path.isEmpty());

    // A drifting player drifts on every play (a device 1 % fast is 200 ms ahead after 20 s), while
    // a machine busy with other work delays the pictures of one play at random: up to three plays,
    // and the test fails only when none keeps in step.
    std::vector<std::string> faults;
    for (int play = 0; play < 3; ++play) {
        const std::optional<std::string> fault = playAndMeasureDrift(path, profile, frames);
        if (!fault)
            return;
        faults.push_back(*fault);
    }
    ADD_FAILURE() << "every play drifted: " << faults[0] << " / " << faults[1] << " / " << faults[2];
}

INSTANTIATE_TEST_SUITE_P(PalAndNtsc, PlayerSync, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Ntsc" : "Pal"; });

TEST(PlayerSound, TwelveBitSoundOfFourChannelsPlaysItsFirstPairAtItsRate)
{
    QTemporaryDir dir;
    dvfiles::Options options;
    options.type = 1;
    options.audio = QStringLiteral("32k12");
    options.plan = {QStringLiteral("--recording"), QStringLiteral("2021-06-05 14:30:00,00:10:00:00,75")};
    const QString path = dvfiles::make(dir, QStringLiteral("32k.avi"), options);
    ASSERT_FALSE(path.isEmpty());
    auto owned = std::make_unique<PacedDevice>(1.0);
    PacedDevice &device = *owned;
    DeviceSoundOutput sound(std::move(owned));
    RecordingOutput video(device);
    Player player(video, sound);
    VideoItem item(path);
    ASSERT_TRUE(player.loadFile(item.forPlayer()));
    EXPECT_EQ(device.format().samplesPerSec, 32000u);
    EXPECT_EQ(device.format().channels, 2);
    EXPECT_EQ(device.format().bitsPerSample, 16);
    video.startRecording();
    player.play();
    ASSERT_TRUE(testsupport::serveEventsUntil([&] { return !video.recorded().empty() && video.recorded().back().frame >= 50; }));
    // The sound heard keeps with the frames: the rate and channels are understood.
    const RecordingOutput::Shown last = video.recorded().back();
    ASSERT_TRUE(last.heard);
    EXPECT_NEAR(static_cast<double>(last.frame * kDv625.frameTime - *last.heard), 0.0, 2.0 * kDv625.frameTime);
}

}  // namespace
