// Writes small GIF files for tests: a 4-colour global palette and frames
// placed on the logical screen with their disposal and transparent colour.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <vector>

namespace quiv::test {

struct GifTestFrame {
    int left = 0;
    int top = 0;
    int width = 1;
    int height = 1;
    std::vector<std::uint8_t> pixels; // palette indexes 0 to 3, row by row
    int disposal = 1;                 // 1 keep, 2 background, 3 previous
    int transparent = -1;
    int delay = 10;
};

// The palette of the written files: black, red, green, blue.
inline constexpr std::uint8_t kGifTestPalette[12] = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};

inline void appendU16(QByteArray& bytes, int value)
{
    bytes.append(char(value & 0xFF));
    bytes.append(char((value >> 8) & 0xFF));
}

// LZW codes of 3 bits for 2-bit pixels: a clear code before every two
// pixels keeps the code table, and so the code width, from growing.
inline QByteArray lzwPixels(const std::vector<std::uint8_t>& pixels)
{
    std::vector<unsigned> codes;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (i % 2 == 0)
            codes.push_back(4);
        codes.push_back(pixels[i] & 3);
    }
    codes.push_back(5);
    QByteArray packed;
    unsigned accumulator = 0;
    int bits = 0;
    for (unsigned code : codes) {
        accumulator |= code << bits;
        bits += 3;
        while (bits >= 8) {
            packed.append(char(accumulator & 0xFF));
            accumulator >>= 8;
            bits -= 8;
        }
    }
    if (bits > 0)
        packed.append(char(accumulator & 0xFF));
    QByteArray blocks;
    blocks.append(char(2)); // minimum code size
    for (qsizetype at = 0; at < packed.size(); at += 255) {
        const QByteArray chunk = packed.mid(at, 255);
        blocks.append(char(chunk.size()));
        blocks.append(chunk);
    }
    blocks.append(char(0));
    return blocks;
}

inline QByteArray gifBytes(int screenWidth, int screenHeight, const std::vector<GifTestFrame>& frames)
{
    QByteArray bytes("GIF89a");
    appendU16(bytes, screenWidth);
    appendU16(bytes, screenHeight);
    bytes.append(char(0x81)); // global table of 4 entries
    bytes.append(char(0));
    bytes.append(char(0));
    bytes.append(reinterpret_cast<const char*>(kGifTestPalette), 12);
    for (const GifTestFrame& frame : frames) {
        bytes.append("\x21\xF9\x04", 3);
        bytes.append(char((frame.disposal << 2) | (frame.transparent >= 0 ? 1 : 0)));
        appendU16(bytes, frame.delay);
        bytes.append(char(frame.transparent >= 0 ? frame.transparent : 0));
        bytes.append(char(0));
        bytes.append(char(0x2C));
        appendU16(bytes, frame.left);
        appendU16(bytes, frame.top);
        appendU16(bytes, frame.width);
        appendU16(bytes, frame.height);
        bytes.append(char(0));
        bytes.append(lzwPixels(frame.pixels));
    }
    bytes.append(char(0x3B));
    return bytes;
}

inline GifTestFrame solidFrame(int left, int top, int width, int height, std::uint8_t colour)
{
    GifTestFrame frame;
    frame.left = left;
    frame.top = top;
    frame.width = width;
    frame.height = height;
    frame.pixels.assign(std::size_t(width * height), colour);
    return frame;
}

inline bool writeGif(const QString& file, int screenWidth, int screenHeight, const std::vector<GifTestFrame>& frames)
{
    QFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(gifBytes(screenWidth, screenHeight, frames)) >= 0;
}

} // namespace quiv::test
