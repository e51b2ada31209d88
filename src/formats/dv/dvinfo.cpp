/*
 * Builds, reads and writes the 32-byte DV information block. readDvInfo and writeDvInfo copy its
 * eight little-endian words at offsets 0 to 28 in one fixed order. dvInfoFromFrame fills the same
 * fields by searching a raw frame: the AAUX packs of each half of its sequences and the VAUX packs
 * of all of them.
 */
#include "formats/dv/dvinfo.h"

#include "formats/dv/dvcodes.h"
#include "formats/dv/dvprofile.h"

namespace {

// The byte after the pack id is PC1, so the four data bytes come back with PC1 in the low byte.
uint32_t packData(const uint8_t *pack) { return readLE32(pack + 1); }

// The AAUX pack of an audio block sits right after its 3-byte block id.
uint32_t findAauxPack(ByteSpan frame, int firstSequence, int endSequence, uint8_t packId)
{
    for (int s = firstSequence; s < endSequence; ++s) {
        for (int k = 0; k < dvlayout::kAudioBlocksPerSequence; ++k) {
            // Sequences are scanned in order, and the nine audio blocks of each, so the first
            // match wins. An empty range gives kNoPack.
            const uint8_t *pack = frame.data() + s * dvlayout::kSequenceSize + dvlayout::audioBlockOffset(k) + 3;
            if (pack[0] == packId)
                return packData(pack);
        }
    }
    return DvInfo::kNoPack;
}

uint32_t findVauxPack(ByteSpan frame, int sequences, uint8_t packId)
{
    for (int s = 0; s < sequences; ++s) {
        for (int b = 0; b < dvlayout::kVauxBlocks; ++b) {
            // Fifteen packs of five bytes in each of blocks 3, 4 and 5.
            for (size_t k = 0; k < dvlayout::kVauxPacksPerBlock; ++k) {
                const uint8_t *pack = frame.data() + s * dvlayout::kSequenceSize
                                    + dvlayout::vauxPackOffset(dvlayout::kFirstVauxBlock + b, static_cast<int>(k));
                if (pack[0] == packId)
                    return packData(pack);
            }
        }
    }
    return DvInfo::kNoPack;
}

}  // namespace

std::optional<DvInfo> readDvInfo(ByteSpan bytes)
{
    // A longer buffer is accepted; only its first 32 bytes are read.
    if (bytes.size() < DvInfo::kSize)
        return std::nullopt;
    const uint8_t *p = bytes.data();
    DvInfo info;
    info.aauxSrc = readLE32(p + 0);
    info.aauxCtl = readLE32(p + 4);
    info.aauxSrc1 = readLE32(p + 8);
    info.aauxCtl1 = readLE32(p + 12);
    info.vauxSrc = readLE32(p + 16);
    info.vauxCtl = readLE32(p + 20);
    info.reserved[0] = readLE32(p + 24);
    info.reserved[1] = readLE32(p + 28);
    return info;
}

void writeDvInfo(const DvInfo &info, MutableByteSpan out)
{
    // out's size is not checked, so it must hold at least DvInfo::kSize bytes.
    uint8_t *p = out.data();
    writeLE32(p + 0, info.aauxSrc);
    writeLE32(p + 4, info.aauxCtl);
    writeLE32(p + 8, info.aauxSrc1);
    writeLE32(p + 12, info.aauxCtl1);
    writeLE32(p + 16, info.vauxSrc);
    writeLE32(p + 20, info.vauxCtl);
    writeLE32(p + 24, info.reserved[0]);
    writeLE32(p + 28, info.reserved[1]);
}

std::optional<DvInfo> dvInfoFromFrame(ByteSpan frame)
{
    const int sequences = dvSequencesForFrameSize(frame.size());
    if (sequences == 0)
        return std::nullopt;
    // Channels 1/2 are recorded in the first half of the sequences, 3/4 in the second.
    const int half = sequences / 2;
    DvInfo info;
    info.aauxSrc = findAauxPack(frame, 0, half, kPackAudioSource);
    info.aauxCtl = findAauxPack(frame, 0, half, kPackAudioControl);
    info.aauxSrc1 = findAauxPack(frame, half, sequences, kPackAudioSource);
    info.aauxCtl1 = findAauxPack(frame, half, sequences, kPackAudioControl);
    info.vauxSrc = findVauxPack(frame, sequences, kPackVideoSource);
    info.vauxCtl = findVauxPack(frame, sequences, kPackVideoControl);
    // reserved stays zero, and any pack not found stays kNoPack.
    return info;
}
