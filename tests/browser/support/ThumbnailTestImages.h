#pragma once

#include "imaging/ImageLibrary.h"
#include "imaging/PixelGraphic.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>

namespace quiv::test {

// A 24-bit image with a colour gradient, saved by extension through the
// image library (".jpg", ".bmp", ".png", ...).
inline void writeGradientImage(const QString& path, int width, int height)
{
    InitializeImageLibrary();
    PixelGraphic image;
    image.SetSize(width, height, ColorResolution::Bits24);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = image.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            row[3 * x] = std::uint8_t(x * 255 / std::max(1, width - 1));
            row[3 * x + 1] = std::uint8_t(y * 255 / std::max(1, height - 1));
            row[3 * x + 2] = 0x80;
        }
    }
    image.SaveToFile(path);
}

// The file cut to its first `keep` bytes.
inline void truncateFile(const QString& path, qint64 keep)
{
    QFile file(path);
    file.resize(keep);
}

} // namespace quiv::test
