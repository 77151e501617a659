#pragma once

#include <cstdint>

namespace quiv::tiff {

// The tags the TIFF codec reads or writes.
enum Tag : std::uint16_t {
    NewSubfileType = 254,
    ImageWidth = 256,
    ImageLength = 257,
    BitsPerSample = 258,
    Compression = 259,
    PhotometricInterpretation = 262,
    FillOrder = 266,
    StripOffsets = 273,
    SamplesPerPixel = 277,
    RowsPerStrip = 278,
    StripByteCounts = 279,
    XResolution = 282,
    YResolution = 283,
    PlanarConfiguration = 284,
    ResolutionUnit = 296,
    ColorMap = 320,
};

enum FieldType : std::uint16_t { Byte = 1, Short = 3, Long = 4, Rational = 5 };

enum CompressionScheme : std::uint32_t { NoCompression = 1, PackBits = 32773 };

// FillOrder 2: the first pixel of a byte is in its lowest bit.
constexpr std::uint32_t LowBitFirst = 2;

enum Photometric : std::uint32_t {
    WhiteIsZero = 0,
    BlackIsZero = 1,
    RGB = 2,
    Palette = 3,
    CMYK = 5,
};

constexpr std::int64_t HeaderSize = 8;
constexpr std::int64_t EntrySize = 12;

} // namespace quiv::tiff
