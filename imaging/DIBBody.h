#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

class QIODevice;

namespace quiv {

class ByteReader;
class TPixelGraphic;

// Compression codes of the information header.
inline constexpr std::uint32_t DIBCompressionNone = 0;
inline constexpr std::uint32_t DIBCompressionRLE8 = 1;
inline constexpr std::uint32_t DIBCompressionRLE4 = 2;
inline constexpr std::uint32_t DIBCompressionBitFields = 3;

inline constexpr int DIBCoreHeaderSize = 12;
inline constexpr int DIBInfoHeaderSize = 40;

// The fields of a device-independent bitmap header that the readers use.
struct TDIBHeader {
    bool core = false;
    std::int64_t width = 0;
    // Negative when the rows are stored top-down.
    std::int64_t height = 0;
    int bitCount = 0;
    std::uint32_t compression = DIBCompressionNone;
    std::uint32_t imageSize = 0;
    std::uint32_t colorsUsed = 0;
};

// Raises EPGBMPFileFormatReader with "BMP: " and "%S1 invalid" for field.
[[noreturn]] void raiseBMPFieldInvalid(const QString& field);
// The short-read error of the BMP readers ("BMP: Unexpected end of file").
[[noreturn]] void raiseBMPUnexpectedEnd();

// Reads a 12-byte core header or a 40-byte information header (its size field
// is not consulted) and refuses planes, bit counts and compressions that the
// reader cannot decode.
TDIBHeader readDIBHeader(ByteReader& reader, bool coreHeader);

// Reads a header of the given kind, the colour table and the pixels from the
// stream's position into image, with progress. pixelDataOffset, counted from the
// header's first byte, is where the file says the pixels start; it is used when
// it lies at or after the end of the colour table and inside the stream (always,
// past the table, for a sequential stream, whose length is unknown).
void readDIB(QIODevice& stream, TPixelGraphic& image, bool coreHeader,
             std::optional<std::int64_t> pixelDataOffset = std::nullopt);

// Writes the information header, the palette and the pixel memory (bottom-up
// rows) of image. A paletted image without palette entries is refused.
void writeDIB(QIODevice& stream, const TPixelGraphic& image);

// Refuses (EPGNoPalette) to write a paletted image that has no palette entries:
// every reader would take the file's colours from a table that is not there.
void checkWritablePalette(const TPixelGraphic& image);

// Little-endian fields of the headers written.
void appendU16le(QByteArray& out, std::uint32_t value);
void appendU32le(QByteArray& out, std::uint32_t value);

// Writes all size bytes or raises the stream write error.
void writeAllBytes(QIODevice& stream, const char* data, std::int64_t size);

} // namespace quiv
