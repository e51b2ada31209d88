// The readers of a whole tape and what they write: the frame report (text, JSON, CSV),
// the catalogue of recordings and the tape's health, over a raw DV file of a few frames
// built from the input. Every JSON line written must read back as one JSON object.
#include "files/tape/framereport.h"
#include "files/tape/recordingcatalogue.h"
#include "files/tape/tapehealth.h"
#include "support/fuzzinput.h"

#include <QJsonDocument>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void expectJsonObject(const std::string &line)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        std::fprintf(stderr, "not one JSON object: %s\n", line.c_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte: how many frames (one to four); the rest shared out among them.
    const size_t frameCount = 1 + data[0] % 4;
    const uint8_t *rest = data + 1;
    const size_t restSize = size - 1;
    const size_t share = restSize / frameCount;
    std::vector<uint8_t> file;
    for (size_t n = 0; n < frameCount; ++n) {
        const size_t length = n + 1 == frameCount ? restSize - n * share : share;
        const std::vector<uint8_t> frame = fuzz::dvFrameFromInput(rest + n * share, length);
        file.insert(file.end(), frame.begin(), frame.end());
    }
    const fuzz::InputFile input(file.data(), file.size());

    TapeHealthScan health;
    std::optional<FrameShortfall> cutShort;
    readFrameRecords(
        input.path(),
        [&](const FrameRecord &record) {
            health.add(record);
            frameReportLine(record, FrameReportFormat::kText);
            frameReportLine(record, FrameReportFormat::kCsv);
            expectJsonObject(frameReportLine(record, FrameReportFormat::kJson));
        },
        &cutShort);
    tapeHealthText(health.health());
    QJsonDocument(tapeHealthJson(health.health())).toJson();

    readRecordings(input.path(), [&](const Recording &recording) {
        catalogueLine(input.path(), recording, CatalogueFormat::kText);
        catalogueLine(input.path(), recording, CatalogueFormat::kCsv);
        expectJsonObject(catalogueLine(input.path(), recording, CatalogueFormat::kJson));
    });
    return 0;
}
