// What an export reads from a DV AVI file, through the program's own AVI reader:
// the DV frames one by one, and the sound that goes with each frame, from the file's
// PCM sound stream when it has one (type 2, as players play it), else from the DV
// frames themselves (the first stereo pair, 12-bit sound expanded), and the second
// pair of four-channel sound from the frames whatever the file. A frame or a block
// of sound that the file's index promised and the file no longer holds (it became
// shorter while it was read) is a failure with its reason, never a gap to fill.
//
// Owned by one export run and used on its thread only; it owns the reader and the
// buffers the spans it returns point into (valid until the next call).
#pragma once

#include "media/containers/videofileopen.h"
#include "formats/bytes.h"
#include "formats/dv/dvaudio.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class ShareSource {
public:
    // The file's DV stream; empty with *error set when the file cannot be read or
    // carries no DV.
    static std::unique_ptr<ShareSource> open(const QString &path, QString *error);

    // Narrows the source to `count` frames from frame `first` of the file (both kept
    // inside it), which become its frames 0, 1 ...: the sound starts with that frame.
    // Before any frame or sound is asked for.
    void keepFrames(int64_t first, int64_t count);

    // Chunks of the DV stream: each is one frame of the export.
    int64_t frames() const { return frames_; }
    // Frame n: its bytes when its chunk is a whole DV frame, empty for a damaged or
    // dropped one; or why the file no longer gives it, naming the file.
    struct Frame {
        ByteSpan bytes;
        std::optional<QString> failure;
    };
    Frame frame(int64_t n);

    // Whether any sound goes with the frames: a PCM stream, or the sound of DV frames.
    bool hasPcmStream() const { return pcmStream_ >= 0; }

    // The sound of frame n (frames asked in order from 0), given the frame's bytes as
    // Frame returned them: 16-bit stereo, interleaved, at `rate`. A frame without
    // sound gives its time in silence at the rate of the sound before it.
    // A failure says why the file no longer gives the sound its index promised.
    struct Sound {
        std::span<const int16_t> stereo;
        int rate = 0;
        std::optional<QString> failure;
    };
    Sound soundOf(int64_t n, ByteSpan frame, bool is525);
    // The second stereo pair of four-channel sound in frame n, as soundOf gives the first;
    // a frame without one gives its time in silence.
    Sound secondPairOf(int64_t n, ByteSpan frame, bool is525);

private:
    ShareSource(std::unique_ptr<ContainerReader> reader, QString fileName, int dvStream);
    void choosePcmStream();
    // One pair of the frame's own sound into its buffer; lastRate is the pair's rate so far.
    struct PairSound {
        DvAudioPairs pair;
        std::vector<int16_t> samples;
        int lastRate = 48000;
    };
    Sound frameSound(int64_t n, ByteSpan frame, bool is525, PairSound &into);
    Sound pcmSound(int64_t n, bool is525);
    // Reads the PCM stream's chunks into pending_ until it holds that many stereo samples or the stream ends.
    // Reads the PCM stream until `samples` wait or it ends; why the file no longer gives
    // a chunk it promised, as of frame n of the export.
    std::optional<QString> readPcmUntil(int64_t samples, int64_t n);

    std::unique_ptr<ContainerReader> reader_;
    QString fileName_;
    int dvStream_ = -1;
    int64_t first_ = 0;  // the file's frame that is frame 0
    int64_t frames_ = 0;
    std::vector<uint8_t> frame_;

    int pcmStream_ = -1;  // a 'auds' stream of 8- or 16-bit PCM, -1 when none
    int pcmRate_ = 0;
    int pcmChannels_ = 0;
    int pcmBytesPerSample_ = 0;
    size_t pcmChunk_ = 0;         // the next chunk to read
    int64_t pcmDelivered_ = 0;    // samples per channel handed out
    std::vector<uint8_t> chunk_;
    std::vector<int16_t> pending_;  // stereo samples read but not yet handed out
    bool pcmStarted_ = false;       // the samples before the first frame are dropped

    std::vector<int16_t> sound_;  // the PCM stream's sound of a frame
    PairSound firstPair_{DvAudioPairs::First, {}};
    PairSound secondPair_{DvAudioPairs::Second, {}};
};
