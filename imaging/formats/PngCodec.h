#pragma once

#include "imaging/FileFormat.h"

namespace quiv {

// PNG files through libpng: every colour type and depth mapped onto the four
// colour resolutions (2-bit samples widened to 4 bits, 16-bit samples stripped
// to 8), transparency composed on a background colour, the file's gamma handed
// to the load road.
class PngFileReader : public FileFormatReader {
public:
    PngFileReader();

    bool CheckSignature(const Header& header) const noexcept override;
    void Read(QIODevice& stream, PixelGraphic& graphic, int index) const override;
    void ReadInfo(QIODevice& stream, int index, ImageInfo& info) const override;
};

// Writes every colour resolution as it is, with PLTE for palette images and gAMA.
class PngFileWriter : public FileFormatWriter {
public:
    PngFileWriter();

    void Write(QIODevice& stream, const PixelGraphic& graphic) const override;
};

} // namespace quiv
