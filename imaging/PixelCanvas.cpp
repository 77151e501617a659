#include "imaging/PixelCanvas.h"

#include "imaging/PixelGraphic.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <mutex>
#include <vector>

namespace quiv {

namespace {

struct CanvasList {
    std::mutex mutex;
    std::vector<PixelCanvas*> canvases;
};

CanvasList& canvasList()
{
    static CanvasList list;
    return list;
}

void listCanvas(PixelCanvas* canvas)
{
    CanvasList& list = canvasList();
    const std::lock_guard lock(list.mutex);
    list.canvases.push_back(canvas);
}

void unlistCanvas(PixelCanvas* canvas)
{
    CanvasList& list = canvasList();
    const std::lock_guard lock(list.mutex);
    std::erase(list.canvases, canvas);
}

} // namespace

PixelCanvas::PixelCanvas(PixelGraphic& owner) : owner_(owner)
{
}

PixelCanvas::~PixelCanvas()
{
    if (painter_) {
        painter_->end();
        unlistCanvas(this);
    }
}

QPainter& PixelCanvas::painter()
{
    if (!painter_)
        createContext();
    return *painter_;
}

void PixelCanvas::createContext()
{
    const int width = owner_.width_;
    const int height = owner_.height_;
    painter_ = std::make_unique<QPainter>();
    if (owner_.bits_ && width > 0 && height > 0) {
        pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        surface_ = std::make_unique<QImage>(reinterpret_cast<uchar*>(pixels_.data()), width, height,
                                            width * 4, QImage::Format_RGB32);
        refreshSurface();
        painter_->begin(surface_.get());
    }
    listCanvas(this);
}

void PixelCanvas::refreshSurface()
{
    const int width = owner_.width_;
    for (int y = 0; y < owner_.height_; ++y) {
        std::uint32_t* row = pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x)
            row[x] = colorToRgb(owner_.canvasColorAt(x, y));
    }
    surfaceStale_ = false;
}

bool PixelCanvas::writeBack() const
{
    if (!surface_)
        return false;
    bool changed = false;
    const int width = owner_.width_;
    for (int y = 0; y < owner_.height_; ++y) {
        const std::uint32_t* row = pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x) {
            const Color drawn = rgbToColor(row[x]);
            if (drawn != owner_.canvasColorAt(x, y)) {
                owner_.canvasWrite(x, y, drawn);
                changed = true;
            }
        }
    }
    drewSomething_ = drewSomething_ || changed;
    return changed;
}

void PixelCanvas::releaseContext()
{
    if (!painter_)
        return;
    painter_->end();
    writeBack();
    painter_.reset();
    surface_.reset();
    pixels_.clear();
    pixels_.shrink_to_fit();
    surfaceStale_ = false;
    unlistCanvas(this);
}

void releaseCanvasContexts()
{
    for (;;) {
        PixelCanvas* canvas = nullptr;
        {
            CanvasList& list = canvasList();
            const std::lock_guard lock(list.mutex);
            if (list.canvases.empty())
                return;
            canvas = list.canvases.back();
        }
        canvas->owner().ReleaseCanvasContext();
    }
}

} // namespace quiv
