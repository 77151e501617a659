#pragma once

#include "imaging/PixelGraphic.h"

#include <functional>
#include <vector>

namespace quiv::test {

// A true-colour image whose pixel (x, y) is color(x, y).
inline void fillTrueColor(PixelGraphic& image, int width, int height,
                          const std::function<Color(int, int)>& color)
{
    image.SetSize(width, height, ColorResolution::Bits24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixelValue(x, y, color(x, y));
}

// A colour that tells every pixel of an image up to 4096 × 4096 apart.
inline Color positionColor(int x, int y)
{
    return makeColor(x & 0xFF, y & 0xFF, ((x >> 8) & 0x0F) | (((y >> 8) & 0x0F) << 4));
}

// Raw values row by row.
inline std::vector<std::uint32_t> rawValues(const PixelGraphic& image)
{
    std::vector<std::uint32_t> values;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            values.push_back(image.GetPixelValue(x, y));
    return values;
}

// A paletted image of the given palette, every pixel index 0.
inline void makePaletted(PixelGraphic& image, int width, int height, ColorResolution resolution,
                         const std::vector<Color>& palette)
{
    image.SetSize(width, height, resolution);
    image.SetPaletteCount(static_cast<int>(palette.size()));
    for (std::size_t i = 0; i < palette.size(); ++i)
        image.SetPaletteColor(static_cast<int>(i), palette[i]);
    image.DetectPaletteIdent();
}

// Counts the events an image raises.
struct EventLog {
    int changes = 0;
    int starts = 0;
    int ends = 0;
    std::vector<std::pair<int, int>> steps;
    int abortAtCall = -1;

    explicit EventLog(PixelGraphic& image)
    {
        image.SetOnChange([this](const void*) { ++changes; });
        image.SetOnProgressStart([this](const void*) { ++starts; });
        image.SetOnProgressEnd([this](const void*) { ++ends; });
        image.SetOnProgress([this](const void*, int step, int max, bool& abort) {
            steps.emplace_back(step, max);
            if (static_cast<int>(steps.size()) - 1 == abortAtCall)
                abort = true;
        });
    }
};

} // namespace quiv::test
