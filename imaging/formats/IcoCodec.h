#pragma once

#include "imaging/FileFormat.h"
#include "imaging/Color.h"

namespace quiv {

// How icons load: as 24-bit images whose masked pixels carry
// PGIconTransparentColor (the default), or paletted at the icon's own depth
// with the mask ignored.
extern bool PGIconTrueColor;            // true
extern Color PGIconTransparentColor;   // 0xFFFFFF

// One icon of a Windows icon file by index. Each call works on its own icon
// handler, so that several threads may use the one reader.
class IcoFileReader : public FileFormatReader {
public:
    IcoFileReader();

    bool CheckSignature(const Header& header) const noexcept override;
    void Read(QIODevice& stream, PixelGraphic& graphic, int index) const override;
    // Width, Height and BitCount of the first icon; with several icons
    // SubFormat gives the range of sizes and Details that of colour counts.
    // PNG-compressed icons are left out of the description.
    void ReadInfo(QIODevice& stream, int index, ImageInfo& info) const override;
};

} // namespace quiv
