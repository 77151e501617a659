#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

class QIODevice;

namespace quiv {

class ByteReader;
class PixelGraphic;

// Compression codes of the information header.
inline constexpr std::uint32_t DIBCompressionNone = 0;
inline constexpr std::uint32_t DIBCompressionRLE8 = 1;
inline constexpr std::uint32_t DIBCompressionRLE4 = 2;
inline constexpr std::uint32_t DIBCompressionBitFields = 3;

// The header sizes read: the OS/2 core header, the Windows information header
// and its two later versions, which extend it.
inline constexpr int DIBCoreHeaderSize = 12;
inline constexpr int DIBInfoHeaderSize = 40;
inline constexpr int DIBV4HeaderSize = 108;
inline constexpr int DIBV5HeaderSize = 124;

bool isReadableDIBHeaderSize(std::uint32_t size);

// The fields of a device-independent bitmap header that the readers use.
struct DIBHeader {
    bool core = false;
    std::int64_t width = 0;
    // Negative when the rows are stored top-down.
    std::int64_t height = 0;
    int bitCount = 0;
    std::uint32_t compression = DIBCompressionNone;
    std::uint32_t imageSize = 0;
    std::uint32_t colorsUsed = 0;
    // Red, green and blue masks of a V4 or V5 header with colour masks; a
    // 40-byte header's masks follow it and are read with the body.
    std::optional<std::array<std::uint32_t, 3>> headerMasks;
};

// Raises BmpReadError with "BMP: " and "%S1 invalid" for field.
[[noreturn]] void raiseBMPFieldInvalid(const QString& field);
// The short-read error of the BMP readers ("BMP: Unexpected end of file").
[[noreturn]] void raiseBMPUnexpectedEnd();

// Reads a header of one of the readable sizes (its own size field is not
// consulted) and refuses planes, bit counts and compressions that the reader
// cannot decode. A V4 or V5 header is read as the information header followed
// by its masks; its colour-space, gamma, intent and profile fields are skipped.
DIBHeader readDIBHeader(ByteReader& reader, int headerSize);

// Reads a header of the given size, the colour table and the pixels from the
// stream's position into image, with progress. pixelDataOffset, counted from the
// header's first byte, is where the file says the pixels start; it is used when
// it lies at or after the end of the colour table and inside the stream (always,
// past the table, for a sequential stream, whose length is unknown).
void readDIB(QIODevice& stream, PixelGraphic& image, int headerSize,
             std::optional<std::int64_t> pixelDataOffset = std::nullopt);

// Writes the information header, the palette and the pixel memory (bottom-up
// rows) of image. A paletted image without palette entries is refused.
void writeDIB(QIODevice& stream, const PixelGraphic& image);

// Refuses (NoPaletteError) to write a paletted image that has no palette entries:
// every reader would take the file's colours from a table that is not there.
void checkWritablePalette(const PixelGraphic& image);

// Little-endian fields of the headers written.
void appendU16le(QByteArray& out, std::uint32_t value);
void appendU32le(QByteArray& out, std::uint32_t value);

// Writes all size bytes or raises the stream write error.
void writeAllBytes(QIODevice& stream, const char* data, std::int64_t size);

} // namespace quiv
