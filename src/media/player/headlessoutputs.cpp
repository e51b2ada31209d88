/*
 * Outputs for playing without any device. The video output keeps a copy of the last picture and a
 * count of presented pictures. The sound output accepts PCM formats and discards every write.
 */
#include "media/player/headlessoutputs.h"

#include <algorithm>

void HeadlessVideoOutput::present(const QImage &picture)
{
    std::lock_guard lock(mutex_);
    // The renderer reuses its picture: keep a copy of our own.
    if (last_.size() != picture.size() || last_.format() != picture.format())
        last_ = picture.copy();
    else
        for (int y = 0; y < picture.height(); ++y)
            std::copy_n(picture.constScanLine(y), picture.bytesPerLine(), last_.scanLine(y));
    ++presented_;
}

void HeadlessVideoOutput::clear()
{
    std::lock_guard lock(mutex_);
    last_ = QImage();
}

QImage HeadlessVideoOutput::lastPicture() const
{
    std::lock_guard lock(mutex_);
    // A deep copy, so that the next present does not rewrite the caller's image.
    return last_.copy();
}

int64_t HeadlessVideoOutput::presentedCount() const
{
    std::lock_guard lock(mutex_);
    return presented_;
}

namespace {

class DiscardedStream final : public PlayerSoundStream {
public:
    void write(ByteSpan, std::optional<MediaTime>) override {}
};

}  // namespace

std::unique_ptr<PlayerSoundStream> HeadlessSoundOutput::openStream(const WaveFormatEx &format)
{
    // Any PCM layout with channels and a rate is accepted; the sample size is not checked.
    if (format.formatTag != 1 || format.channels == 0 || format.samplesPerSec == 0)
        return nullptr;
    return std::make_unique<DiscardedStream>();
}
