#pragma once

// Hand-made device-independent bitmaps and BMP files for the DIB body, BMP codec
// and load/save tests, and a scoped registry of test codecs.

#include "imaging/FormatRegistry.h"
#include "imaging/formats/Formats.h"

#include "imaging/formats/ImageBytes.h"

#include <QByteArray>

#include <cstdint>
#include <functional>

namespace quiv::test {

// The fields of a 40-byte information header.
struct InfoHeader {
    std::int32_t width = 0;
    std::int32_t height = 0;
    int bitCount = 24;
    std::uint32_t compression = 0;
    std::uint32_t imageSize = 0;
    std::uint32_t colorsUsed = 0;
    int planes = 1;
};

inline QByteArray infoHeader(const InfoHeader& h)
{
    return le32(40) + le32(static_cast<std::uint32_t>(h.width)) + le32(static_cast<std::uint32_t>(h.height))
           + le16(static_cast<std::uint32_t>(h.planes)) + le16(static_cast<std::uint32_t>(h.bitCount))
           + le32(h.compression) + le32(h.imageSize) + le32(2835) + le32(2835) + le32(h.colorsUsed) + le32(0);
}

// A 12-byte OS/2 core header.
inline QByteArray coreHeader(int width, int height, int bitCount, int planes = 1)
{
    return le32(12) + le16(static_cast<std::uint32_t>(width)) + le16(static_cast<std::uint32_t>(height))
           + le16(static_cast<std::uint32_t>(planes)) + le16(static_cast<std::uint32_t>(bitCount));
}

// Colour-table entries blue, green, red, 0 for colours given as 0xRRGGBB.
inline QByteArray quads(std::initializer_list<std::uint32_t> rgb)
{
    QByteArray out;
    for (std::uint32_t c : rgb)
        out += bytes({static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                      static_cast<int>((c >> 16) & 0xFF), 0});
    return out;
}

// A whole BMP file around a DIB; the data offset defaults to the DIB's own
// end of colour table, given as headerAndTableSize (bytes from the DIB's start).
inline QByteArray bmpFile(const QByteArray& dib, std::uint32_t headerAndTableSize)
{
    return QByteArray("BM") + le32(static_cast<std::uint32_t>(14 + dib.size())) + le32(0)
           + le32(14 + headerAndTableSize) + dib;
}

// The library's registry holds other codecs for the guard's lifetime, and the
// library's own codecs again afterwards.
class ScopedFormatRegistry {
public:
    explicit ScopedFormatRegistry(const std::function<void(FormatRegistry&)>& fill)
    {
        FormatRegistry& registry = fileFormatRegistry();
        registry.clear();
        fill(registry);
        registry.seal();
    }
    ~ScopedFormatRegistry()
    {
        FormatRegistry& registry = fileFormatRegistry();
        registry.clear();
        registerAllFormats(registry);
        registry.seal();
    }
    ScopedFormatRegistry(const ScopedFormatRegistry&) = delete;
    ScopedFormatRegistry& operator=(const ScopedFormatRegistry&) = delete;
};

} // namespace quiv::test
