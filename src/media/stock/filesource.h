// The graph's file source: names the file that the splitter after it reads. It
// delivers no samples itself; its one output, "Output", offers the file as a byte
// stream of subtype AVI, and the splitter connected to it opens the file by name.
// Load and fileName on the controlling thread while the graph is stopped.
#pragma once

#include "media/graph/filter.h"

#include <QString>

struct FileLoadResult {
    bool ok = false;
    QString error;  // a sentence for the user when not ok
};

class FileSourceFilter final : public Filter {
public:
    FileSourceFilter();

    OutputPin &outputPin() const { return output_; }

    // Checks that the path names a regular file that can be read; on failure the
    // previous file is forgotten and the output proposes nothing.
    FileLoadResult load(const QString &path);
    // Empty until a load succeeds.
    const QString &fileName() const { return fileName_; }

protected:
    bool acceptInputType(const InputPin &pin, const MediaType &type) const override;
    std::vector<MediaType> outputTypes(const OutputPin &pin) const override;
    StreamResult receive(InputPin &pin, MediaSample &sample) override;

private:
    OutputPin &output_;
    QString fileName_;
};
