/*
 * Keeps a sample's actual length within its buffer, grows the buffer without ever shrinking it,
 * and copies or clears the properties while the storage is reused.
 */
#include "media/graph/mediasample.h"

#include <algorithm>

bool MediaSample::setActualLength(size_t length)
{
    if (length > buffer_.size())
        return false;
    length_ = length;
    return true;
}

void MediaSample::reserve(size_t capacity)
{
    if (capacity > buffer_.size())
        buffer_.resize(capacity);
}

void MediaSample::copyPropertiesFrom(const MediaSample &other)
{
    time_ = other.time_;
    mediaTimes_ = other.mediaTimes_;
    syncPoint_ = other.syncPoint_;
    discontinuity_ = other.discontinuity_;
    preroll_ = other.preroll_;
    typeChange_ = other.typeChange_;
}

void MediaSample::copyFrom(const MediaSample &other)
{
    // Growing first makes the buffer large enough for copy_n. Only the other sample's actual bytes
    // are copied, not its whole capacity.
    reserve(other.length_);
    std::copy_n(other.buffer_.data(), other.length_, buffer_.data());
    length_ = other.length_;
    copyPropertiesFrom(other);
    // The picture source is copied here, unlike in copyPropertiesFrom.
    source_ = other.source_;
}

void MediaSample::resetProperties()
{
    length_ = 0;
    time_.reset();
    mediaTimes_.reset();
    syncPoint_ = false;
    discontinuity_ = false;
    preroll_ = false;
    typeChange_.reset();
    source_.reset();
}
