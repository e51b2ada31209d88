// The plain-text export of a video's scenes, "<video>_scn.txt" beside it: a comment
// header, one line per scene, a comment footer written when the writer is closed
// or goes away.
// One thread uses a writer.
#pragma once

#include "scenes/sceneclass.h"
#include "scenes/writefile.h"

#include <QString>

#include <cstdint>

// The video path with its extension replaced by "_scn.txt".
QString ScnTextFilePath(const QString &videoPath);

class TWriteScn_text : public TwriteFile {
public:
    // Writes the header.
    explicit TWriteScn_text(const QString &videoPath);
    // Closes the file.
    ~TWriteScn_text() override;

    // Writes the footer, with the present time, and puts the file in place.
    std::optional<QString> Close() override;

    // One line, numbered by the writer from 1, not by the scene's Number.
    void WriteScene(const TSceneClass &scene);

private:
    void WriteFooter();

    uint16_t counter_ = 0;
    bool footerWritten_ = false;
};
