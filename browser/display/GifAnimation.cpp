// Steps through the frames of an animated GIF, composing each on the screen.

#include "browser/display/GifAnimation.h"

#include <exception>

namespace quiv {

GifAnimation::GifAnimation(QObject* parent) : QObject(parent)
{
    timer_.setObjectName(QStringLiteral("GIfTimer"));
    // The timer only passes its timeout on as tick; the frame index moves when nextFrame is
    // called.
    connect(&timer_, &QTimer::timeout, this, &GifAnimation::tick);
}

std::unique_ptr<PixelGraphic> GifAnimation::prepare(const QString& file, int frameCount, Color background)
{
    timer_.stop();
    file_ = file;
    frameCount_ = frameCount;
    frameIndex_ = 0;
    composer_.emplace(readGifFrameTableFromFile(file), background);
    try {
        PixelGraphic frame;
        frame.LoadFromFileIndex(file, 0);
        composer_->compose(0, frame);
        return composer_->screenCopy();
    } catch (const std::exception&) {
        // Without a composer nextFrame returns nullptr, so a file whose first frame failed cannot
        // be stepped through.
        composer_.reset();
        return nullptr;
    }
}

std::unique_ptr<PixelGraphic> GifAnimation::nextFrame()
{
    if (!composer_ || frameCount_ < 1)
        return nullptr;
    // With 3 frames the index runs 0, 1, 2 and back to 0, where compose starts on a fresh screen.
    // It advances before the frame is read, so after a failure the next call tries the following
    // frame.
    frameIndex_ = frameIndex_ + 1 > frameCount_ - 1 ? 0 : frameIndex_ + 1;
    try {
        PixelGraphic frame;
        frame.LoadFromFileIndex(file_, frameIndex_);
        composer_->compose(frameIndex_, frame);
        return composer_->screenCopy();
    } catch (const std::exception&) {
        return nullptr;
    }
}

void GifAnimation::start(int interval)
{
    timer_.start(interval);
}

} // namespace quiv
