// The GIF animation of the image pane: its timer, the frame index and the composed frames.
#pragma once

#include "browser/display/GifComposer.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>

namespace quiv {

class GifAnimation : public QObject {
    Q_OBJECT
public:
    explicit GifAnimation(QObject* parent = nullptr);

    // Reads the frame table of `file` with `frameCount` frames and gives
    // frame 0 composed on its logical screen; nullptr when it cannot be read.
    std::unique_ptr<PixelGraphic> prepare(const QString& file, int frameCount, Color background);
    // The next frame composed (after the last, frame 0 again); nullptr when
    // it cannot be read.
    std::unique_ptr<PixelGraphic> nextFrame();

    void start(int interval);
    void stop() { timer_.stop(); }
    bool running() const { return timer_.isActive(); }
    int interval() const { return timer_.interval(); }
    void setInterval(int milliseconds) { timer_.setInterval(milliseconds); }
    QString file() const { return file_; }
    int frameIndex() const { return frameIndex_; }
    int frameCount() const { return frameCount_; }
    QTimer& frameTimer() { return timer_; }

signals:
    void tick();

private:
    QTimer timer_;
    QString file_;
    int frameCount_ = 0;
    int frameIndex_ = 0;
    std::optional<GifComposer> composer_;
};

} // namespace quiv
