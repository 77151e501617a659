#pragma once

#include "imaging/Color.h"

#include <cstdint>
#include <vector>

namespace quiv {

class SeekableInput;

// One icon of a Windows icon file, rebuilt in memory as the image of a
// single-icon file: icon directory (6 bytes), one directory entry (16), the
// 40-byte bitmap information header, the colour table (4 bytes a colour), the
// XOR bitmap and the AND mask (rows bottom-up). Sizes from 8 to 64 and 1, 4
// or 8 bits per pixel are supported. Offsets count from the start of the input.
class IconHandler {
public:
    // A valid directory gives its icon count and type (1 icon, 2 cursor);
    // otherwise both are 0. Valid means reserved 0, type 1 or 2, a count above 0,
    // and every entry present with its image inside the input.
    void ReadIconDirectory(SeekableInput& input, int& count, int& type);
    // Width, height and bit count from the header of icon index; zeros when it
    // has none.
    void GetIconImageInfo(SeekableInput& input, int& bitCount, int& height, int& width, int index);
    // Whether the image of icon index is a PNG stream rather than a bitmap.
    bool IsPNGIcon(SeekableInput& input, int index);
    // Loads icon index; on any failure the buffer is freed and the answer is false.
    bool LoadIconImage(SeekableInput& input, int index);
    bool PrepareIcon(int width, int height, int type, int bitCount);
    static bool ValidIconSize(int width, int height) noexcept;
    void FreeIcon() noexcept;

    bool HasIcon() const noexcept { return !buffer_.empty(); }
    int Width() const noexcept { return width_; }
    int Height() const noexcept { return height_; }
    int BitCount() const noexcept { return bitCount_; }
    int ColorCount() const noexcept { return colorCount_; }

    // The value of masked (transparent) pixels.
    void SetMaskedColor(Color color) noexcept { maskedColor_ = color; }

    // Pixel access; rows count from the top.
    Color IconPaletteColor(int index) const noexcept;
    std::uint32_t GetIconPixelIndex(int x, int y) const noexcept;
    Color GetIconPixelColor(int x, int y) const noexcept;
    // Puts the colour table into colour-value order (red, green, blue, 0) when
    // set, or into the file's order (blue, green, red, 0).
    void SetRGBOrder(bool colorValueOrder) noexcept;

private:
    struct Entry {
        std::int64_t bytesInResource = 0;
        std::int64_t imageOffset = 0;
    };
    bool readEntry(SeekableInput& input, int index, Entry& entry);
    void writeFileHeaders();
    const std::uint8_t* xorRow(int y) const noexcept;
    const std::uint8_t* andRow(int y) const noexcept;

    std::vector<std::uint8_t> buffer_;
    int count_ = 0;
    int type_ = 0;
    int width_ = 0;
    int height_ = 0;
    int bitCount_ = 0;
    int colorCount_ = 0;
    int xorStride_ = 0;
    int andStride_ = 0;
    std::size_t xorOffset_ = 0;
    std::size_t andOffset_ = 0;
    Color maskedColor_ = clWhite;
    bool colorValueOrder_ = false;
};

} // namespace quiv
