// What the sample generator is asked to make: the file's format and the list of
// recordings and gaps, in order, parsed from its command line.
#pragma once

#include "base/datetime.h"
#include "formats/dv/dvcodes.h"
#include "formats/dv/dvdamage.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct PlanStretch {
    bool hasDatecode = true;   // false for a gap: frames that carry no datecode
    DateTime start = 0;       // datecode of the first frame
    TimecodeRec timecode;     // timecode of the first frame; gaps go on counting
    bool timecodeGiven = true;
    int frames = 0;
};

// Pcm32k12Four: two stereo pairs, as camcorders that dub music record them.
enum class PlanAudio { None, Pcm48k16, Pcm32k12, Pcm32k12Four };

// Damage written into one frame after it is made, as a worn tape or a capture leaves it:
// video blocks given a status, samples of a channel given the lost-sample code, or the
// packs of one kind removed.
struct PlanDamage {
    enum class Kind { BlockStatus, LostSamples, MissingPack };
    int64_t frame = 0;
    Kind kind = Kind::BlockStatus;
    VideoBlockStatus status = VideoBlockStatus::kNoError;
    int channel = 0;     // 0 .. 3
    uint8_t packId = 0;
    int count = 0;       // blocks (spread over the frame) or samples (from the first)
};

struct RecordingPlan {
    int type = 2;
    bool iavs = false;  // type 2 with its DV frames in an 'iavs' stream beside the 'auds' one
    bool ntsc = false;
    bool wide = false;
    PlanAudio audio = PlanAudio::Pcm48k16;
    QString output;
    std::vector<PlanStretch> stretches;
    std::vector<PlanDamage> damages;
    int64_t riffLimit = 0;  // 0: the writer's default
};

// Parses the arguments (without the program name); an error text on failure.
std::optional<QString> parsePlan(const QStringList &args, RecordingPlan &plan);
QString planUsage();
