#include "formats/dv/dvaudio.h"

#include "formats/dv/dvprofile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <numeric>

#include <emmintrin.h>

namespace {

constexpr uint8_t kAauxSource = 0x50;
constexpr uint8_t kAauxControl = 0x51;
constexpr uint8_t kPackEmpty = 0xFF;

// Inside an audio block: the AAUX pack at byte 3 (id, PC1..PC4), the samples from byte 8.
constexpr size_t kAauxPackStart = 3;
constexpr size_t kSampleStart = 8;
constexpr size_t kSampleBytes = dvlayout::kBlockSize - kSampleStart;  // 72

constexpr uint8_t kAudioModeNoSound = 0x0F;  // PC2 low nibble: this half carries no sound
constexpr uint16_t kError16 = 0x8000;        // sample codes that mark a sample as lost
constexpr uint16_t kError12 = 0x800;

// The samples a frame holds at each rate are the system's (dvprofile.h).
struct RateRow {
    int rate;
    uint8_t code;  // PC4 bits 5..3
    bool takes12Bit;
};

constexpr RateRow kRates[] = {
    {48000, 0, false},
    {44100, 1, false},
    {32000, 2, true},
};

struct QuantRow {
    int bits;
    uint8_t code;       // PC4 bits 2..0
    int bytesPerSlot;   // one sample of one channel (16-bit), or one sample of both (12-bit)
    uint8_t pc2;        // SM, CHN, PA as recorders write them; the audio mode is added
};

constexpr QuantRow kQuants[] = {
    {16, 0, 2, 0x00},  // one channel per block: left in the first half, right in the other
    {12, 1, 3, 0x30},  // two channels per block, each half an independent pair
};

const RateRow *rateByValue(int rate)
{
    const auto row = std::ranges::find(kRates, rate, &RateRow::rate);
    return row == std::end(kRates) ? nullptr : &*row;
}

const RateRow *rateByCode(uint8_t code)
{
    const auto row = std::ranges::find(kRates, code, &RateRow::code);
    return row == std::end(kRates) ? nullptr : &*row;
}

const QuantRow *quantByBits(int bits)
{
    const auto row = std::ranges::find(kQuants, bits, &QuantRow::bits);
    return row == std::end(kQuants) ? nullptr : &*row;
}

const QuantRow *quantByCode(uint8_t code)
{
    const auto row = std::ranges::find(kQuants, code, &QuantRow::code);
    return row == std::end(kQuants) ? nullptr : &*row;
}

struct FrameLayout {
    const DvProfile *profile;
    int sequences;
    int half;  // sequences of one half: 5 or 6
    bool is525;
};

FrameLayout layoutOf(const DvProfile &profile)
{
    return FrameLayout{&profile, profile.sequences, profile.sequences / 2, profile.isSystem525()};
}

std::optional<FrameLayout> layoutOf(size_t frameSize)
{
    const DvProfile *profile = dvProfileForFrameSize(frameSize);
    if (!profile)
        return std::nullopt;
    return layoutOf(*profile);
}

const DvAudioSamples &samplesOf(const RateRow &rate, const FrameLayout &layout)
{
    return *dvAudioSamplesOf(*layout.profile, rate.rate);
}

int minSamples(const RateRow &rate, const FrameLayout &layout) { return samplesOf(rate, layout).min; }

// Samples per channel the audio blocks of one half can hold.
int capacity(const QuantRow &quant, const FrameLayout &layout)
{
    const int slotsPerBlock = static_cast<int>(kSampleBytes) / quant.bytesPerSlot;
    return slotsPerBlock * dvlayout::kAudioBlocksPerSequence * layout.half;
}

int maxSamples(const RateRow &rate, const QuantRow &quant, const FrameLayout &layout)
{
    return std::min(samplesOf(rate, layout).max, capacity(quant, layout));
}

constexpr size_t audioBlockStart(int sequence, int block)
{
    return static_cast<size_t>(sequence) * dvlayout::kSequenceSize + dvlayout::audioBlockOffset(block);
}

// The shuffle: sample n of a channel lies in sequence (n/3 + 2(n%3)) mod half of its half,
// audio block 3(n%3) + (n mod 9·half) / 3·half, at slot n / 9·half of that block.
struct SamplePlace {
    int sequence;
    int block;
    int slot;
};

constexpr SamplePlace placeOfSample(int n, int half)
{
    return {(n / 3 + 2 * (n % 3)) % half, 3 * (n % 3) + n % (9 * half) / (3 * half), n / (9 * half)};
}

// Where sample n of a channel lies in the first half of the frame, for every sample a half
// can hold; in the second half it lies half x kSequenceSize bytes further. Worked out once,
// as the shuffle costs divisions for every sample.
template <int Half, int BytesPerSlot>
constexpr auto makeSampleOffsets()
{
    constexpr int kCount = static_cast<int>(kSampleBytes) / BytesPerSlot * dvlayout::kAudioBlocksPerSequence * Half;
    std::array<uint32_t, kCount> offsets{};
    for (int n = 0; n < kCount; ++n) {
        const SamplePlace place = placeOfSample(n, Half);
        offsets[static_cast<size_t>(n)] = static_cast<uint32_t>(
            audioBlockStart(place.sequence, place.block) + kSampleStart + static_cast<size_t>(place.slot * BytesPerSlot));
    }
    return offsets;
}

constexpr auto kOffsets525At16 = makeSampleOffsets<5, 2>();
constexpr auto kOffsets625At16 = makeSampleOffsets<6, 2>();
constexpr auto kOffsets525At12 = makeSampleOffsets<5, 3>();
constexpr auto kOffsets625At12 = makeSampleOffsets<6, 3>();

std::span<const uint32_t> sampleOffsets(const FrameLayout &layout, const QuantRow &quant)
{
    if (quant.bits == 16)
        return layout.is525 ? std::span<const uint32_t>(kOffsets525At16) : std::span<const uint32_t>(kOffsets625At16);
    return layout.is525 ? std::span<const uint32_t>(kOffsets525At12) : std::span<const uint32_t>(kOffsets625At12);
}

size_t bytesOfHalf(const FrameLayout &layout) { return static_cast<size_t>(layout.half) * dvlayout::kSequenceSize; }

// Source packs stand in audio block 3 of even sequences and block 0 of odd ones, the
// source control pack in the block after.
constexpr int sourcePackBlock(int sequence) { return sequence % 2 == 0 ? 3 : 0; }

// The first AAUX source pack in sequences [first, end), or nullptr.
const uint8_t *findSourcePack(ByteSpan frame, int first, int end)
{
    for (int s = first; s < end; ++s)
        for (int k = 0; k < dvlayout::kAudioBlocksPerSequence; ++k) {
            const uint8_t *pack = frame.data() + audioBlockStart(s, k) + kAauxPackStart;
            if (pack[0] == kAauxSource)
                return pack;
        }
    return nullptr;
}

struct FrameSound {
    DvAudioInfo info;
    FrameLayout layout;
    const QuantRow *quant;
};

std::optional<FrameSound> readFrameSound(ByteSpan frame)
{
    const auto layout = layoutOf(frame.size());
    if (!layout)
        return std::nullopt;
    const uint8_t *pack = findSourcePack(frame, 0, layout->sequences);
    if (!pack)
        return std::nullopt;
    // PC1: LF (1 = unlocked), reserved, AF_SIZE (samples above the minimum).
    // PC4: emphasis flags, SMP (rate), QU (sample size).
    const RateRow *rate = rateByCode((pack[4] >> 3) & 0x07);
    const QuantRow *quant = quantByCode(pack[4] & 0x07);
    if (!rate || !quant)
        return std::nullopt;

    DvAudioInfo info;
    info.rate = rate->rate;
    info.bits = quant->bits;
    info.samples = std::min(minSamples(*rate, *layout) + (pack[1] & 0x3F), maxSamples(*rate, *quant, *layout));
    info.locked = (pack[1] & 0x80) == 0;
    info.pairs = 1;
    if (quant->bits == 12) {
        const uint8_t *second = findSourcePack(frame, layout->half, layout->sequences);
        if (second && (second[2] & 0x0F) != kAudioModeNoSound)
            info.pairs = 2;
    }
    return FrameSound{info, *layout, quant};
}

int16_t read16(const uint8_t *p)
{
    const uint16_t code = static_cast<uint16_t>(p[0] << 8 | p[1]);  // big-endian
    return code == kError16 ? 0 : static_cast<int16_t>(code);
}

int16_t decode12(uint16_t code)
{
    if (code == kError12)
        return 0;
    return dvExpand12(code >= 0x800 ? code - 0x1000 : code);
}

// Both channels of a pair share three bytes: the high eight bits of each, then a byte
// of their low four bits (left in the high nibble).
void read12(const uint8_t *p, int16_t &left, int16_t &right)
{
    left = decode12(static_cast<uint16_t>(p[0] << 4 | p[2] >> 4));
    right = decode12(static_cast<uint16_t>(p[1] << 4 | (p[2] & 0x0F)));
}

void write16(uint8_t *p, int16_t value)
{
    // The lowest value is the lost-sample code; one step up is what can be recorded.
    const uint16_t code = static_cast<uint16_t>(std::max<int16_t>(value, -32767));
    p[0] = static_cast<uint8_t>(code >> 8);
    p[1] = static_cast<uint8_t>(code);
}

void write12(uint8_t *p, int16_t left, int16_t right)
{
    const unsigned l = static_cast<unsigned>(dvCompress12(left)) & 0xFFF;
    const unsigned r = static_cast<unsigned>(dvCompress12(right)) & 0xFFF;
    p[0] = static_cast<uint8_t>(l >> 4);
    p[1] = static_cast<uint8_t>(r >> 4);
    p[2] = static_cast<uint8_t>((l & 0x0F) << 4 | (r & 0x0F));
}

void writePack(uint8_t *pack, uint8_t id, uint8_t pc1, uint8_t pc2, uint8_t pc3, uint8_t pc4)
{
    pack[0] = id;
    pack[1] = pc1;
    pack[2] = pc2;
    pack[3] = pc3;
    pack[4] = pc4;
}

struct PackValues {
    const RateRow &rate;
    const QuantRow &quant;
    const FrameLayout &layout;
    int samples;
    bool secondPair;
};

void writeAauxPacks(MutableByteSpan frame, const PackValues &v)
{
    const uint8_t pc1 = static_cast<uint8_t>(0x40 | (v.samples - minSamples(v.rate, v.layout)));  // locked
    const uint8_t pc3 = static_cast<uint8_t>(0xC0 | (v.layout.is525 ? 0x00 : 0x20));  // 50/60 flag, STYPE 0
    const uint8_t pc4 = static_cast<uint8_t>(0xC0 | v.rate.code << 3 | v.quant.code);  // no emphasis
    for (int s = 0; s < v.layout.sequences; ++s) {
        const int halfIndex = s / v.layout.half;
        // 16-bit: audio mode 0 is the left channel, 1 the right; 12-bit: 0 is a stereo pair.
        const bool silent = v.quant.bits == 12 && halfIndex == 1 && !v.secondPair;
        const uint8_t mode = silent ? kAudioModeNoSound : v.quant.bits == 16 ? static_cast<uint8_t>(halfIndex) : 0;
        for (int k = 0; k < dvlayout::kAudioBlocksPerSequence; ++k) {
            uint8_t *pack = frame.data() + audioBlockStart(s, k) + kAauxPackStart;
            if (k == sourcePackBlock(s))
                writePack(pack, kAauxSource, pc1, static_cast<uint8_t>(v.quant.pc2 | mode), pc3, pc4);
            else if (k == sourcePackBlock(s) + 1)
                // Copy free, sources unknown; original recording, or none in a silent half; normal speed.
                writePack(pack, kAauxControl, 0x3F, silent ? 0xFF : 0xCF, 0xA0, 0xFF);
            else if (pack[0] == kAauxSource || pack[0] == kAauxControl)
                std::fill_n(pack, dvlayout::kPackSize, kPackEmpty);  // a stray copy would contradict the new ones
        }
    }
}

}  // namespace

int16_t dvExpand12(int code)
{
    code = std::clamp(code, -2048, 2047);
    if (code < 0)
        return static_cast<int16_t>(-dvExpand12(-code - 1) - 1);  // the scale is symmetric in one's complement
    const int segment = code >> 8;
    if (segment < 2)
        return static_cast<int16_t>(code);
    const int shift = segment - 1;
    return static_cast<int16_t>((code - 256 * shift) << shift);
}

int dvCompress12(int16_t value)
{
    if (value < 0)
        return std::max(-dvCompress12(static_cast<int16_t>(-value - 1)) - 1, -2047);
    if (value < 512)
        return value;
    const int shift = std::bit_width(static_cast<unsigned>(value)) - 9;  // 1..6: step 2^shift
    int code = (value >> shift) + 256 * shift;
    const int rest = value & ((1 << shift) - 1);
    if (2 * rest >= (1 << shift) && code < 2047)
        ++code;
    return code;
}

std::optional<DvAudioInfo> dvGetAudioInfo(ByteSpan frame)
{
    const auto sound = readFrameSound(frame);
    if (!sound)
        return std::nullopt;
    return sound->info;
}

std::optional<DvAudioInfo> dvAudioInfoFromDvInfo(const DvInfo &info)
{
    // PC1 is the low byte of each word.
    const auto pc = [](uint32_t word, int n) { return static_cast<uint8_t>(word >> (8 * (n - 1))); };
    const uint32_t source = info.aauxSrc;
    const RateRow *rate = rateByCode((pc(source, 4) >> 3) & 0x07);
    const QuantRow *quant = quantByCode(pc(source, 4) & 0x07);
    if (source == DvInfo::kNoPack || !rate || !quant)
        return std::nullopt;
    const bool is525 = (pc(source, 3) & 0x20) == 0;  // PC3: the 50/60 flag
    const FrameLayout layout = layoutOf(is525 ? kDv525 : kDv625);

    DvAudioInfo audio;
    audio.rate = rate->rate;
    audio.bits = quant->bits;
    audio.samples = std::min(minSamples(*rate, layout) + (pc(source, 1) & 0x3F), maxSamples(*rate, *quant, layout));
    audio.locked = (pc(source, 1) & 0x80) == 0;
    const bool secondPair = quant->bits == 12 && info.aauxSrc1 != DvInfo::kNoPack
                         && (pc(info.aauxSrc1, 2) & 0x0F) != kAudioModeNoSound;
    audio.pairs = secondPair ? 2 : 1;
    return audio;
}

std::optional<int> dvExtractAudio(ByteSpan frame, DvAudioPairs pairs, std::span<int16_t> pcm)
{
    const auto sound = readFrameSound(frame);
    if (!sound || (sound->quant->bits == 16 && pairs != DvAudioPairs::First))
        return std::nullopt;
    const int channels = pairs == DvAudioPairs::Both ? 4 : 2;
    const int samples = sound->info.samples;
    if (pcm.size() < static_cast<size_t>(samples * channels))
        return std::nullopt;

    const FrameLayout &layout = sound->layout;
    const QuantRow &quant = *sound->quant;
    const std::span<const uint32_t> offsets = sampleOffsets(layout, quant);
    const size_t halfBytes = bytesOfHalf(layout);
    int16_t *out = pcm.data();
    if (quant.bits == 16) {
        // One channel in each half.
        for (int n = 0; n < samples; ++n, out += 2) {
            const uint8_t *left = frame.data() + offsets[static_cast<size_t>(n)];
            out[0] = read16(left);
            out[1] = read16(left + halfBytes);
        }
        return samples;
    }
    const uint8_t *first = frame.data() + (pairs == DvAudioPairs::Second ? halfBytes : 0);
    for (int n = 0; n < samples; ++n, out += channels) {
        const uint8_t *pair = first + offsets[static_cast<size_t>(n)];
        read12(pair, out[0], out[1]);
        if (channels == 4)
            read12(pair + halfBytes, out[2], out[3]);
    }
    return samples;
}

namespace {

// The byte of sample n of a channel, and for 12 bits whether it is the pair's left one.
struct SampleAt {
    size_t offset;
    bool left;
};

SampleAt sampleAt(const FrameSound &sound, int channel, int n)
{
    const size_t base = sampleOffsets(sound.layout, *sound.quant)[static_cast<size_t>(n)];
    const size_t halfBytes = bytesOfHalf(sound.layout);
    if (sound.quant->bits == 16)  // one channel in each half
        return {base + (channel == 1 ? halfBytes : 0), true};
    return {base + (channel >= 2 ? halfBytes : 0), channel % 2 == 0};
}

}  // namespace

namespace {

// Payload offsets of the five 16-byte loads that cover a block's 72 bytes of samples (the
// last overlaps the fourth), each even so that 16-bit samples stay whole in the lanes.
constexpr size_t kLoadOffsets[] = {0, 16, 32, 48, 56};

// For 12-bit samples, three bytes per pair (left high, right high, both low nibbles): the
// lanes of a load at payload offset o that hold a high byte are those where (o + lane) % 3
// is 0 or 1.
constexpr std::array<std::array<uint8_t, 16>, 3> kHighByteLanes = [] {
    std::array<std::array<uint8_t, 16>, 3> lanes{};
    for (size_t phase = 0; phase < 3; ++phase)
        for (size_t lane = 0; lane < 16; ++lane)
            lanes[phase][lane] = (phase + lane) % 3 == 2 ? 0x00 : 0xFF;
    return lanes;
}();

// Whether any sample place of the frame's audio blocks, used or not, may hold the
// lost-sample code: a pass over the blocks in the file's order that lets a frame with
// none (nearly every one) skip the lookup of its samples one by one. 16-bit: a big-endian
// 0x8000; 12-bit: a high byte of 0x80, whatever its low nibble.
bool mayHoldLostSamples(const uint8_t *frame, int sequences, int bits)
{
    const __m128i code16 = _mm_set1_epi16(static_cast<short>(0x0080));  // 0x80 0x00 in memory
    const __m128i high12 = _mm_set1_epi8(static_cast<char>(0x80));
    __m128i found = _mm_setzero_si128();
    for (int s = 0; s < sequences; ++s) {
        for (int k = 0; k < dvlayout::kAudioBlocksPerSequence; ++k) {
            const uint8_t *samples = frame + dvlayout::kSequenceSize * static_cast<size_t>(s) + dvlayout::audioBlockOffset(k)
                                     + kSampleStart;
            for (size_t offset : kLoadOffsets) {
                const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(samples + offset));
                if (bits == 16) {
                    found = _mm_or_si128(found, _mm_cmpeq_epi16(bytes, code16));
                } else {
                    const __m128i lanes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(kHighByteLanes[offset % 3].data()));
                    found = _mm_or_si128(found, _mm_and_si128(_mm_cmpeq_epi8(bytes, high12), lanes));
                }
            }
        }
    }
    return _mm_movemask_epi8(found) != 0;
}

}  // namespace

std::optional<DvLostSamples> dvCountLostSamples(ByteSpan frame)
{
    const auto sound = readFrameSound(frame);
    if (!sound)
        return std::nullopt;
    DvLostSamples lost;
    lost.channels = 2 * sound->info.pairs;
    lost.samples = sound->info.samples;
    if (!mayHoldLostSamples(frame.data(), sound->layout.sequences, sound->quant->bits))
        return lost;
    // Read for every frame of a scan: the offsets are looked up once, the samples compared in place.
    const std::span<const uint32_t> offsets = sampleOffsets(sound->layout, *sound->quant);
    const size_t halfBytes = bytesOfHalf(sound->layout);
    const uint8_t *data = frame.data();
    const auto count = [&](size_t half, auto lostAt) {
        int found = 0;
        for (int n = 0; n < lost.samples; ++n)
            found += lostAt(data + half + offsets[static_cast<size_t>(n)]) ? 1 : 0;
        return found;
    };
    if (sound->quant->bits == 16) {
        // One channel in each half.
        const auto lost16 = [](const uint8_t *p) { return (p[0] << 8 | p[1]) == kError16; };
        lost.perChannel[0] = count(0, lost16);
        lost.perChannel[1] = count(halfBytes, lost16);
        return lost;
    }
    const auto left12 = [](const uint8_t *p) { return (p[0] << 4 | p[2] >> 4) == kError12; };
    const auto right12 = [](const uint8_t *p) { return (p[1] << 4 | (p[2] & 0x0F)) == kError12; };
    for (int pair = 0; pair < sound->info.pairs; ++pair) {
        const size_t half = pair == 0 ? 0 : halfBytes;
        lost.perChannel[static_cast<size_t>(2 * pair)] = count(half, left12);
        lost.perChannel[static_cast<size_t>(2 * pair + 1)] = count(half, right12);
    }
    return lost;
}

bool dvMarkSamplesLost(MutableByteSpan frame, int channel, int first, int count)
{
    const auto sound = readFrameSound(frame);
    if (!sound || channel < 0 || channel >= 2 * sound->info.pairs || first < 0 || count < 0
        || first + count > sound->info.samples)
        return false;
    for (int n = first; n < first + count; ++n) {
        const SampleAt at = sampleAt(*sound, channel, n);
        uint8_t *p = frame.data() + at.offset;
        if (sound->quant->bits == 16) {
            p[0] = static_cast<uint8_t>(kError16 >> 8);
            p[1] = static_cast<uint8_t>(kError16 & 0xFF);
        } else if (at.left) {
            p[0] = static_cast<uint8_t>(kError12 >> 4);
            p[2] = static_cast<uint8_t>((p[2] & 0x0F) | (kError12 & 0x0F) << 4);
        } else {
            p[1] = static_cast<uint8_t>(kError12 >> 4);
            p[2] = static_cast<uint8_t>((p[2] & 0xF0) | (kError12 & 0x0F));
        }
    }
    return true;
}

int dvAudioSamplesForFrame(bool is525, int rate, int64_t frameIndex)
{
    const DvProfile &profile = is525 ? kDv525 : kDv625;
    const DvAudioSamples *row = dvAudioSamplesOf(profile, rate);
    if (!row)
        return 0;
    const auto wrap = [frameIndex](int64_t cycle) { return (frameIndex % cycle + cycle) % cycle; };
    if (!row->lockedCycle.empty())
        return row->lockedCycle[static_cast<size_t>(wrap(static_cast<int64_t>(row->lockedCycle.size())))];
    // Frame k ends at sample round(k x rate / frame rate); the pattern repeats once that is whole.
    const int64_t perFrameNumerator = int64_t{rate} * profile.frameRate.den;
    const int64_t perFrameDenominator = profile.frameRate.num;
    const int64_t k = wrap(perFrameDenominator / std::gcd(perFrameNumerator, perFrameDenominator));
    const auto end = [&](int64_t frames) {
        return (2 * frames * perFrameNumerator + perFrameDenominator) / (2 * perFrameDenominator);
    };
    return static_cast<int>(end(k + 1) - end(k));
}

std::optional<int> dvInsertAudio(MutableByteSpan frame, int rate, int bits, int64_t frameIndex,
                                 std::span<const int16_t> pair1, std::span<const int16_t> pair2)
{
    const auto layout = layoutOf(frame.size());
    const RateRow *rateRow = rateByValue(rate);
    const QuantRow *quant = quantByBits(bits);
    if (!layout || !rateRow || !quant || (bits == 12 && !rateRow->takes12Bit) || (bits == 16 && !pair2.empty()))
        return std::nullopt;
    const int samples = dvAudioSamplesForFrame(layout->is525, rate, frameIndex);
    const size_t values = static_cast<size_t>(samples) * 2;
    if (pair1.size() < values || (!pair2.empty() && pair2.size() < values))
        return std::nullopt;

    const bool secondPair = !pair2.empty();
    writeAauxPacks(frame, PackValues{*rateRow, *quant, *layout, samples, secondPair});
    // Slots past this frame's samples stay silent rather than keep older sound.
    for (int s = 0; s < layout->sequences; ++s)
        for (int k = 0; k < dvlayout::kAudioBlocksPerSequence; ++k)
            std::fill_n(frame.data() + audioBlockStart(s, k) + kSampleStart, kSampleBytes, uint8_t{0});

    const std::span<const uint32_t> offsets = sampleOffsets(*layout, *quant);
    const size_t halfBytes = bytesOfHalf(*layout);
    for (int n = 0; n < samples; ++n) {
        uint8_t *place = frame.data() + offsets[static_cast<size_t>(n)];
        const size_t i = static_cast<size_t>(n) * 2;
        if (bits == 16) {
            write16(place, pair1[i]);
            write16(place + halfBytes, pair1[i + 1]);
            continue;
        }
        write12(place, pair1[i], pair1[i + 1]);
        if (secondPair)
            write12(place + halfBytes, pair2[i], pair2[i + 1]);
    }
    return samples;
}
