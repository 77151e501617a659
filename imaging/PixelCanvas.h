#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class QImage;
class QPainter;

namespace quiv {

class PixelGraphic;

// Draws into an image's own pixels at every depth through a QPainter. The
// painter works on an upright 32-bit surface made from the pixels when the
// drawing context is created; pending drawing is written back into the pixels
// (as the nearest palette entry below 24 bits) whenever the image's pixels are
// used directly, and when the context is released. Only pixels whose colour the
// drawing changed are written back, so untouched palette indices stay as they are.
class PixelCanvas {
public:
    explicit PixelCanvas(PixelGraphic& owner);
    ~PixelCanvas();
    PixelCanvas(const PixelCanvas&) = delete;
    PixelCanvas& operator=(const PixelCanvas&) = delete;

    // The painter, creating the drawing context on first use. Take it through
    // PixelGraphic::GetCanvas() again after changing pixels directly.
    QPainter& painter();
    bool hasContext() const noexcept { return painter_ != nullptr; }
    PixelGraphic& owner() const noexcept { return owner_; }

    // Ends the painter, writes pending drawing back and drops the context.
    void releaseContext();

private:
    friend class PixelGraphic;

    void createContext();
    void refreshSurface();
    bool writeBack() const;

    PixelGraphic& owner_;
    std::vector<std::uint32_t> pixels_;
    std::unique_ptr<QImage> surface_;
    std::unique_ptr<QPainter> painter_;
    mutable bool surfaceStale_ = false;
    mutable bool drewSomething_ = false;
};

// Releases the drawing context of every canvas that holds one.
void releaseCanvasContexts();

} // namespace quiv
