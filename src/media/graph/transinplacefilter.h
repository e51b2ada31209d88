// Base of the filters that pass each sample on as it came, possibly changing its
// data in place: one input "In", one output "Out" of the input's type. An own filter
// writes checkInputType and Transform. Hooks on the graph's threads as for Filter.
#pragma once

#include "media/graph/filter.h"

class InPlaceTransformFilter : public Filter {
public:
    explicit InPlaceTransformFilter(QString friendlyName);

    InputPin &inputPin() const { return input_; }
    OutputPin &outputPin() const { return output_; }

protected:
    virtual bool checkInputType(const MediaType &type) const = 0;
    // Works on the sample before it is delivered; a result other than Ok is returned
    // upstream instead of delivering.
    virtual StreamResult transform(MediaSample &sample) = 0;
    // True for a filter whose Transform marks on the sample's picture source just
    // what it changed (MediaSample::markPictureChanged); any other counts as having
    // changed the whole picture.
    virtual bool marksItsChanges() const { return false; }

    StreamResult receive(InputPin &pin, MediaSample &sample) override;

private:
    bool acceptInputType(const InputPin &pin, const MediaType &type) const final;
    std::vector<MediaType> outputTypes(const OutputPin &pin) const final;

    InputPin &input_;
    OutputPin &output_;
};
