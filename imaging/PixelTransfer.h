#pragma once

#include "imaging/PixelGraphic.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace quiv {

// Read access to the colours of a source image for the operations that move
// pixels between images. A true-colour source is read from its bytes; a
// paletted one through its colour table, so an index beyond the palette reads
// as the colour it is drawn with.
class SourcePixels {
public:
    explicit SourcePixels(const PixelGraphic& image);

    int width() const noexcept { return width_; }
    int height() const noexcept { return height_; }
    bool contains(std::int64_t x, std::int64_t y) const noexcept
    {
        return x >= 0 && x < width_ && y >= 0 && y < height_;
    }
    // The colour of a pixel inside the image.
    Color colorAt(int x, int y) const noexcept
    {
        if (trueColor_) {
            const std::uint8_t* p = bits_ + std::int64_t(height_ - 1 - y) * bytesPerLine_ + std::int64_t(x) * 3;
            return makeColor(p[2], p[1], p[0]);
        }
        return tableColors_[image_.GetPixelValue(x, y) & 0xFF];
    }
    // Row y as blue, green, red bytes; valid until the next call.
    const std::uint8_t* bgrRow(int y);

private:
    const PixelGraphic& image_;
    const std::uint8_t* bits_;
    int bytesPerLine_;
    int width_;
    int height_;
    bool trueColor_;
    std::array<Color, 256> tableColors_{};
    std::vector<std::uint8_t> indices_;
    std::vector<std::uint8_t> decoded_;
};

// Palette indices of row y of a paletted image, one byte per pixel.
void readRowIndices(const PixelGraphic& image, int y, std::uint8_t* indices);

// The conversion write of a computed colour into a target, with the dithering
// bracket around it: error diffusion runs while the object lives when the
// target is paletted and its Dither option is on. Rows must be started in the
// order they are converted; the pixels of a row visited in ascending x for even
// y and descending x for odd y.
class ConversionWriter {
public:
    explicit ConversionWriter(PixelGraphic& target);
    ~ConversionWriter();
    ConversionWriter(const ConversionWriter&) = delete;
    ConversionWriter& operator=(const ConversionWriter&) = delete;

    void startRow(int y);
    void write(int x, int y, int red, int green, int blue);
    void write(int x, int y, Color color)
    {
        write(x, y, colorRed(color), colorGreen(color), colorBlue(color));
    }

private:
    PixelGraphic& target_;
    bool trueColor_;
    bool dithering_;
    std::uint8_t* row_ = nullptr;
};

// A copy of image to read from while image itself is overwritten.
std::unique_ptr<PixelGraphic> separateCopy(const PixelGraphic& image);

// Visits x from first to last (inclusive), descending on odd rows.
template <typename Visit>
void forEachInRowOrder(int y, int first, int last, Visit&& visit)
{
    if (y % 2 == 0) {
        for (int x = first; x <= last; ++x)
            visit(x);
    } else {
        for (int x = last; x >= first; --x)
            visit(x);
    }
}

} // namespace quiv
