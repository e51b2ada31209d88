// The binary scene file ".scn" beside a video: its writer, which appends one
// scene at a time to a temporary file that replaces the scene file when closed
// (base/atomicfile.h), and its reader, a parser over the file's bytes that stops
// at the first field running past the end. A writer belongs to the one thread that
// writes with it; the reader functions may run on any thread.
#pragma once

#include "formats/bytes.h"
#include "scenes/sceneclass.h"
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
QString ScnFilePath(const QString &videoPath);

class TwriteScene {
public:
    // Starts a scene file for the video, holding no scene yet.
    explicit TwriteScene(const QString &videoPath);
    TwriteScene(const TwriteScene &) = delete;
    TwriteScene &operator=(const TwriteScene &) = delete;
    // Closes the file.
    ~TwriteScene();

    // Appends the scene's record, then counts it; a scene of no frame (a break
    // right after another, a stream without DV frames) and a scene past the
    // 65535th are not written. The first scene is stored as starting at frame 0.
    void WriteScene(const TSceneClass &scene);

    // Puts the scenes written so far in place of the video's scene file; the
    // reason when they could not be, the old file then being as it was, or when
    // scenes past the 65535th were left out. Later calls give the same answer.
    std::optional<QString> Close();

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

// Clears the list and appends one entry per scene record of the bytes, numbered
// from 1. True when every record was read; false when a field runs past the end,
// the entries appended before it staying in the list.
bool ParseScnFile(ByteSpan bytes, TSceneList &list, const SceneContext &context = {});

// ParseScnFile over the file's content; false, with the list empty, when the
// file cannot be read or is larger than kMaxScnFileBytes.
bool ReadScnFile(const QString &scnPath, TSceneList &list, const SceneContext &context = {});
