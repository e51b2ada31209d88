// The DV splitter: takes an interleaved DV stream on "Input" and, once connected,
// offers "DVVidOut0", a 'dvsd' video stream carrying every DV frame unchanged, and
// one 16-bit PCM stream per stereo pair that the first frame (or, when it cannot be
// read, the stream's DV information block) announces ("AudOut00", "AudOut01"), in
// that pin order after the input; or, as the sound outputs are set, the two pairs of
// four-channel sound as one four-channel stream on "AudOut00", or one stereo stream
// there of the pair being played. Each frame gives its sound the frame's sample times.
// Hooks on the graph's threads as for Filter; the played pairs from any thread.
#pragma once

#include "formats/dv/dvaudio.h"
#include "media/graph/filter.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

// What the splitter's sound outputs carry of frames with two stereo pairs.
enum class DvSoundOutputs : uint8_t {
    EachPair,      // one stereo stream per pair
    FourChannels,  // one four-channel stream, the first pair's channels first
    PlayedPairs,   // one stereo stream: the first pair, the second, or both mixed (setPlayedPairs)
};

class DvSplitter final : public Filter {
public:
    DvSplitter();

    InputPin &inputPin() const { return input_; }
    // Set before the input connects.
    void setSoundOutputs(DvSoundOutputs outputs) { soundOutputs_ = outputs; }
    // Also takes a 'dvsd' video stream (a type 2 file's), whose frames carry the sound as
    // an interleaved stream's do. Set before the input connects.
    void setTakesDvVideo(bool takes) { takesDvVideo_ = takes; }
    // The stereo pairs the connected stream's sound has: 0 (none), 1 or 2.
    int soundPairs() const { return soundPairs_; }
    // What a PlayedPairs output carries from the next frame on, while streaming too: Both
    // mixes the pairs. A frame with one pair gives it whatever is chosen.
    void setPlayedPairs(DvAudioPairs pairs) { playedPairs_.store(pairs, std::memory_order_relaxed); }
    DvAudioPairs playedPairs() const { return playedPairs_.load(std::memory_order_relaxed); }

protected:
    bool acceptInputType(const InputPin &pin, const MediaType &type) const override;
    std::vector<MediaType> outputTypes(const OutputPin &pin) const override;
    bool completeConnect(Pin &pin) override;
    void breakConnect(Pin &pin) override;
    StreamResult startStreaming() override;
    StreamResult receive(InputPin &pin, MediaSample &sample) override;

private:
    static constexpr size_t kMaxAudioOutputs = 2;  // the two stereo pairs of 12-bit sound

    struct AudioOutput {
        OutputPin *pin = nullptr;
        DvAudioPairs pair = DvAudioPairs::First;
    };

    std::optional<DvInfo> firstFrameInfo() const;
    void removeOutputs();
    MediaSample &fillSound(const AudioOutput &output, const MediaSample &frame);
    // The played pairs of a frame into pcm_ as stereo; the samples per channel.
    std::optional<int> extractPlayed(ByteSpan frame);

    InputPin &input_;
    OutputPin *video_ = nullptr;
    std::vector<AudioOutput> audio_;
    bool is525_ = false;
    int audioRate_ = 0;
    int64_t frames_ = 0;  // DV frames since streaming started, for the sound of a frame without any
    DvSoundOutputs soundOutputs_ = DvSoundOutputs::EachPair;
    bool takesDvVideo_ = false;
    int soundPairs_ = 0;
    std::atomic<DvAudioPairs> playedPairs_{DvAudioPairs::Both};
    std::array<int16_t, kDvMaxAudioSamples * 4> pcm_{};
};
