// The plain-text export of a video's scenes, "<video>_scn.txt" beside it: a comment
// header, one line per scene, a comment footer written when the writer is closed
// or goes away.
// One thread uses a writer.
#pragma once

#include "scenes/scene.h"
#include "scenes/scenefilewriter.h"

#include <QString>

#include <cstdint>

// The video path with its extension replaced by "_scn.txt".
QString scnTextFilePath(const QString &videoPath);

class SceneTextWriter : public SceneFileWriter {
public:
    // Writes the header.
    explicit SceneTextWriter(const QString &videoPath);
    // Closes the file.
    ~SceneTextWriter() override;

    // Writes the footer, with the present time, and puts the file in place.
    std::optional<QString> close() override;

    // One line, numbered by the writer from 1, not by the scene's Number.
    void writeScene(const Scene &scene);

private:
    void writeFooter();

    uint16_t counter_ = 0;
    bool footerWritten_ = false;
};
