#pragma once

#include "imaging/FileFormat.h"

namespace quiv {

// GIF87a and GIF89a files: one image of the file by index, at its own size
// (composing animation frames is the caller's business). Each call keeps its
// parse state to itself, so that several threads may use the one reader.
class GifFileReader : public FileFormatReader {
public:
    GifFileReader();

    bool CheckSignature(const Header& header) const noexcept override;
    void Read(QIODevice& stream, PixelGraphic& graphic, int index) const override;
    // SubFormat is the version ("87a" or "89a"), Details "Interlaced" when any
    // image is interlaced, ImageCount the number of images.
    void ReadInfo(QIODevice& stream, int index, ImageInfo& info) const override;
};

} // namespace quiv
