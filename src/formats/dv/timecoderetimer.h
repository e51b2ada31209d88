// The timecode of the frames of a conversion to the other TV system. Copied as it
// is, a PAL source's timecode would repeat and never count past 24 in NTSC, and an
// NTSC source's would carry frame numbers 25 to 29 in PAL. Instead the new frames
// count on in their own system (drop-frame at 29.97) from the first source frame's
// time, and take the source's hours, minutes and seconds again wherever the source's
// timecode breaks, as at the start of a recording.
//
// A plain value, fed the frames in their output order on one thread.
#pragma once

#include "formats/dv/dvcodes.h"

#include <cstdint>
#include <optional>

class TimecodeRetimer {
public:
    // is525: the system of the frames made.
    explicit TimecodeRetimer(bool is525 = false) : is525_(is525) {}

    bool is525() const { return is525_; }
    // Forgets the frames seen, for a new run.
    void restart() { previous_.reset(); }

    // The timecode of the next frame made from a source frame with this timecode in
    // the other system; none while no source frame has had one.
    std::optional<TimecodeRec> next(const std::optional<TimecodeRec> &source, bool sourceIs525);

private:
    struct Counts {
        int64_t source = 0;  // the source frame's place in its own system
        int64_t output = 0;  // the frame made, in the target system
    };

    bool is525_;
    std::optional<Counts> previous_;
};
