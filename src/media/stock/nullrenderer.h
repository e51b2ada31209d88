// The stock sink that accepts any stream and throws the samples away, counting
// them; its position (lastSampleTime) is the time of the last sample it received.
// Keeps a conversion's streams flowing to their end. Counters readable from any thread.
#pragma once

#include "media/graph/rendererfilter.h"

#include <atomic>
#include <cstdint>

class NullRenderer final : public RendererFilter {
public:
    NullRenderer();

    // Samples rendered since streaming last started (the one held in pause included).
    int64_t sampleCount() const { return samples_.load(std::memory_order_relaxed); }

protected:
    bool checkInputType(const MediaType &type) const override;
    StreamResult render(const MediaSample &sample) override;
    StreamResult startStreaming() override;

private:
    std::atomic<int64_t> samples_{0};
};
