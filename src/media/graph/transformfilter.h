// Base of the filters that make a new output sample from each input sample (a
// decoder, the inlay, the WAV writer): one input "In", one output "Out". Receive
// takes the output pin's buffer, copies the input's times and flags into it, calls
// Transform and delivers the result. An own filter writes checkInputType,
// getMediaType and Transform. Hooks on the graph's threads as for Filter.
#pragma once

#include "media/graph/filter.h"

#include <cstddef>
#include <optional>

class TransformFilter : public Filter {
public:
    explicit TransformFilter(QString friendlyName);

    InputPin &inputPin() const { return input_; }
    OutputPin &outputPin() const { return output_; }

protected:
    virtual bool checkInputType(const MediaType &type) const = 0;
    // The output types proposed once the input is connected, best first, one per
    // position from 0; empty past the last.
    virtual std::optional<MediaType> getMediaType(int position) const = 0;
    // Bytes of the output buffer for this input: by default the output type's fixed
    // sample size, else the input's length.
    virtual size_t decideBufferSize(const MediaSample &input) const;
    // Fills the output (its actual length starts at the buffer size). A result other
    // than Ok is returned upstream instead of delivering.
    virtual StreamResult transform(const MediaSample &input, MediaSample &output) = 0;

    StreamResult receive(InputPin &pin, MediaSample &sample) override;

private:
    bool acceptInputType(const InputPin &pin, const MediaType &type) const final;
    std::vector<MediaType> outputTypes(const OutputPin &pin) const final;

    InputPin &input_;
    OutputPin &output_;
};
