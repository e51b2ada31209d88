// WavWriterFilter: turns a stream of uncompressed sound into the bytes of a WAV file.
// It passes the sound on unchanged, with each sample's times set to the byte range
// it takes in the file, so the File writer after it puts the data right after the
// header's place; at every stop of streaming, also after an abort, it writes the
// header with the data size reached, through the writer's FileStream, so the file
// is always a valid WAV file. Given the sound's origin, the header also dates the
// sound for archive and broadcast tools: a Broadcast Wave 'bext' chunk and a
// LIST/INFO 'ICRD' date, both before the data, where every ordinary reader skips them.
//
// One instance lives for the program's run. Transform and Receive run on the
// streaming thread, startStreaming and stopStreaming on it too, one at a time.
#pragma once

#include "base/datetime.h"
#include "media/graph/transformfilter.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// Where the sound comes from, for the header to say.
struct WavOrigin {
    QString description;   // names the source; cut to the 256 bytes the chunk holds
    DateTime recorded = 0;  // the datecode of the first frame
};

class WavWriterFilter final : public TransformFilter {
public:
    WavWriterFilter();

    static constexpr const char *kGraphName = "dv_WaveDest";
    // "RIFF" size "WAVE" "fmt " size, then the format block, then "data" size.
    static constexpr uint32_t kHeaderOverhead = 28;
    // With an origin: "bext" size and its fixed fields (no coding history), then
    // "LIST" size "INFO" "ICRD" size and "yyyy-mm-dd" with its NUL and pad byte.
    static constexpr uint32_t kBextSize = 602;
    static constexpr uint32_t kOriginOverhead = 8 + kBextSize + 8 + 4 + 8 + 12;

    // Set by the graph's builder before the graph runs; none for a file that is not dated.
    void setOrigin(std::optional<WavOrigin> origin) { origin_ = std::move(origin); }

    uint32_t dataSize() const { return dataSize_; }
    uint32_t headerSize() const { return headerSize_; }

    // The header for a format block and a data size, as written at the stop.
    static QByteArray buildHeader(const QByteArray &formatBlock, uint32_t dataSize,
                                  const std::optional<WavOrigin> &origin = std::nullopt);

protected:
    bool checkInputType(const MediaType &type) const override;
    std::optional<MediaType> getMediaType(int position) const override;
    StreamResult transform(const MediaSample &input, MediaSample &output) override;
    StreamResult receive(InputPin &pin, MediaSample &sample) override;
    StreamResult startStreaming() override;
    StreamResult stopStreaming(RunEnd end) override;

private:
    uint32_t dataSize_ = 0;
    uint32_t headerSize_ = kHeaderOverhead;
    std::optional<WavOrigin> origin_;
};
