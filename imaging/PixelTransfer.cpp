/*
 * Reads image rows as blue, green, red bytes or as palette indices, and writes computed colours
 * into a target image. SourcePixels decodes paletted rows through a colour table captured when it
 * is built. ConversionWriter decides at construction between direct bytes, error diffusion and
 * SetPixelColor, so the target's resolution and Dither option must not change while it lives. In
 * the true-colour case startRow has to precede the writes of a row, because it supplies the row
 * pointer.
 */
#include "imaging/PixelTransfer.h"

namespace quiv {

SourcePixels::SourcePixels(const PixelGraphic& image)
    : image_(image), bits_(image.GetBits()), bytesPerLine_(image.GetBytesPerLine()),
      width_(image.GetEmpty() ? 0 : image.GetWidth()),
      height_(image.GetEmpty() ? 0 : image.GetHeight()),
      trueColor_(image.GetColorResolution() == ColorResolution::Bits24)
{
    const std::span<const std::uint32_t> table = image.GetColorTable();
    // Entries past the end of a short table keep the zero-initialised colour, so a byte index can
    // be looked up without a range check.
    for (std::size_t i = 0; i < table.size() && i < tableColors_.size(); ++i)
        tableColors_[i] = rgbToColor(table[i]);
    if (!trueColor_) {
        indices_.resize(static_cast<std::size_t>(width_));
        decoded_.resize(static_cast<std::size_t>(width_) * 3);
    }
}

const std::uint8_t* SourcePixels::bgrRow(int y)
{
    if (trueColor_)
        return image_.ScanLine(y);
    readRowIndices(image_, y, indices_.data());
    std::uint8_t* out = decoded_.data();
    for (std::uint8_t index : indices_) {
        const Color c = tableColors_[index];
        *out++ = static_cast<std::uint8_t>(colorBlue(c));
        *out++ = static_cast<std::uint8_t>(colorGreen(c));
        *out++ = static_cast<std::uint8_t>(colorRed(c));
    }
    return decoded_.data();
}

void readRowIndices(const PixelGraphic& image, int y, std::uint8_t* indices)
{
    const std::uint8_t* line = image.ScanLine(y);
    const int width = image.GetWidth();
    switch (image.GetColorResolution()) {
    case ColorResolution::Bits1:
        // The leftmost pixel sits in the highest bit: x = 10 reads byte 1 shifted right by 5.
        for (int x = 0; x < width; ++x)
            indices[x] = static_cast<std::uint8_t>((line[x / 8] >> (7 - x % 8)) & 1);
        break;
    case ColorResolution::Bits4:
        // Even x takes the high half of the byte: x = 5 reads the low half of byte 2.
        for (int x = 0; x < width; ++x)
            indices[x] = static_cast<std::uint8_t>(x % 2 == 0 ? line[x / 2] >> 4 : line[x / 2] & 0x0F);
        break;
    case ColorResolution::Bits8:
        std::copy(line, line + width, indices);
        break;
    // A true-colour row has no indices; the output buffer stays untouched.
    case ColorResolution::Bits24:
        break;
    }
}

std::unique_ptr<PixelGraphic> separateCopy(const PixelGraphic& image)
{
    auto copy = std::make_unique<PixelGraphic>();
    copy->Assign(&image);
    return copy;
}

ConversionWriter::ConversionWriter(PixelGraphic& target)
    : target_(target), trueColor_(target.GetColorResolution() == ColorResolution::Bits24),
      dithering_(!trueColor_ && target.GetDither())
{
    if (dithering_)
        target_.InitDither();
    else
        target_.FreeDither();
}

ConversionWriter::~ConversionWriter()
{
    // Ends the dithering even when an exception leaves the conversion loop.
    target_.FreeDither();
}

void ConversionWriter::startRow(int y)
{
    if (dithering_)
        target_.NextDitherRow();
    if (trueColor_)
        row_ = target_.ScanLine(y);
}

void ConversionWriter::write(int x, int y, int red, int green, int blue)
{
    if (trueColor_) {
        // The casts keep the low 8 bits, so channels must already lie in 0 to 255.
        std::uint8_t* p = row_ + std::int64_t(x) * 3;
        p[0] = static_cast<std::uint8_t>(blue);
        p[1] = static_cast<std::uint8_t>(green);
        p[2] = static_cast<std::uint8_t>(red);
    } else if (dithering_) {
        target_.DitherPixel(x, y, red, green, blue);
    } else {
        target_.SetPixelColor(x, y, makeColor(red, green, blue));
    }
}

} // namespace quiv
