// RawDvStreamFilter: turns DV frames (a 'vids' DV stream or an interleaved one) into the
// bytes of a raw DV file, the frames end to end as they come, byte for byte. Each sample
// leaves with the byte range it takes in the file, so the File writer after it writes the
// frames one after the other whatever times they came with.
//
// One instance lives for the program's run. Transform and Receive run on the streaming
// thread, startStreaming too, one at a time.
#pragma once

#include "media/graph/transformfilter.h"

#include <cstdint>

class RawDvStreamFilter final : public TransformFilter {
public:
    RawDvStreamFilter();

    static constexpr const char *kGraphName = "rawdv_stream";

    uint64_t bytesWritten() const { return written_; }

protected:
    bool checkInputType(const MediaType &type) const override;
    std::optional<MediaType> getMediaType(int position) const override;
    StreamResult transform(const MediaSample &input, MediaSample &output) override;
    StreamResult startStreaming() override;

private:
    uint64_t written_ = 0;
};
