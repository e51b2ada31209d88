// The binary scene file ".scn" beside a video: its writer, which appends one
// scene at a time to a temporary file that replaces the scene file when closed
// (base/fileio/atomicfile.h), and its reader, a parser over the file's bytes that stops
// at the first field running past the end. A writer belongs to the one thread that
// writes with it; the reader functions may run on any thread.
#pragma once

#include "formats/bytes.h"
#include "scenes/scene.h"
#include "scenes/scenelist.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class AtomicFile;

// Scene files are small; larger ones are refused rather than read into memory.
inline constexpr qint64 kMaxScnFileBytes = 64 * 1024 * 1024;

// A string field holds at most this many UTF-16 characters; longer texts are cut.
inline constexpr int kMaxScnStringChars = 254;

// The video path with its extension replaced by ".scn" ("/v/a.avi" → "/v/a.scn").
QString scnFilePath(const QString &videoPath);

class ScnWriter {
public:
    // Starts a scene file for the video, holding no scene yet.
    explicit ScnWriter(const QString &videoPath);
    ScnWriter(const ScnWriter &) = delete;
    ScnWriter &operator=(const ScnWriter &) = delete;
    // Closes the file.
    ~ScnWriter();

    // Appends the scene's record, then counts it; a scene of no frame (a break
    // right after another, a stream without DV frames) and a scene past the
    // 65535th are not written. The first scene is stored as starting at frame 0.
    void writeScene(const Scene &scene);

    // Puts the scenes written so far in place of the video's scene file; the
    // reason when they could not be, the old file then being as it was, or when
    // scenes past the 65535th were left out. Later calls give the same answer.
    std::optional<QString> close();
    // Removes the scenes written, the video's scene file staying as it was: for a scan
    // that failed before the end of the video.
    void discard();

    // False once the file could not be created, a write failed or a scene was left out.
    bool ok() const { return error_.isEmpty() && !tooMany_; }

private:

    std::unique_ptr<AtomicFile> file_;
    QString videoPath_;
    QString scnPath_;
    QString error_;
    uint64_t countOffset_ = 0;
    int count_ = 0;
    bool tooMany_ = false;
    bool closed_ = false;
};

// How a scene file read: whole, or why not. The entries read before the damage stay in
// the list; it converts to the reader's boolean.
struct ScnReadResult {
    bool whole = false;
    // The file ends after its header, as written for a video without frames: not
    // whole, yet not damaged.
    bool noScene = false;
    QString problem;  // a sentence for the user when not whole
    operator bool() const { return whole; }
};

// Clears the list and appends one entry per scene record of the bytes, numbered
// from 1. Whole when every record was read; not when a field runs past the end, a
// fixed byte of the layout is not what it must be, the count claims more scenes
// than the bytes can hold, or a scene has a negative length or begins before the
// end of the one before it.
ScnReadResult parseScnFile(ByteSpan bytes, SceneList &list, const SceneContext &context = {});

// parseScnFile over the file's content; not whole, with the list empty, when the
// file cannot be read or is larger than kMaxScnFileBytes.
ScnReadResult readScnFile(const QString &scnPath, SceneList &list, const SceneContext &context = {});

// Why the scenes cannot be those of a video of that many frames: one ends past it.
std::optional<QString> scenesOutsideVideo(const SceneList &list, int64_t frames);
