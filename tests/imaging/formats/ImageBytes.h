/*
 * Builds binary test files in memory and compares decoded pictures with stored renderings.
 * ByteWriter appends fields to one growing buffer, and its calls chain because they return the
 * writer; patch32 goes back to fill in a number that was not known earlier. On the checking side,
 * looksLike loads the wanted picture through loadPpm and compares it with a graphic, size first
 * and then pixel by pixel from the top.
 */
#pragma once

// Helpers of the codec tests: hand-made files built field by field, and the
// expected renderings (binary PPM files made by ImageMagick) that fixtures are
// compared with.

#include "imaging/Color.h"
#include "imaging/PixelGraphic.h"

#include "common/TestSupport.h"

#include <QByteArray>
#include <QList>

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace quiv::test {

// Only the low 8 bits of a value are kept, so 0x1FF becomes 0xFF.
inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

inline QByteArray le16(std::uint32_t value)
{
    return bytes({static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF)});
}

// The low half goes first: 0x12345678 becomes 78 56 34 12.
inline QByteArray le32(std::uint32_t value)
{
    return le16(value & 0xFFFF) + le16(value >> 16);
}

// Builds a file's bytes; numbers little-endian unless asked otherwise.
class ByteWriter {
public:
    explicit ByteWriter(bool bigEndian = false) : bigEndian_(bigEndian) {}

    // Keeps the low 8 bits, whatever the byte order; the wider numbers are built from this.
    ByteWriter& u8(unsigned value)
    {
        bytes_.append(static_cast<char>(value));
        return *this;
    }
    ByteWriter& u16(unsigned value) { return number(value, 2); }
    ByteWriter& u32(std::uint32_t value) { return number(value, 4); }
    ByteWriter& bytes(std::initializer_list<unsigned> values)
    {
        for (const unsigned v : values)
            u8(v);
        return *this;
    }
    ByteWriter& bytes(const QByteArray& data)
    {
        bytes_.append(data);
        return *this;
    }
    // Copies up to the terminating zero and does not write the zero itself; a format that needs
    // one must add it with zeros(1).
    ByteWriter& text(const char* latin1)
    {
        bytes_.append(latin1);
        return *this;
    }
    ByteWriter& zeros(qsizetype count)
    {
        bytes_.append(count, '\0');
        return *this;
    }
    // Overwrites a 32-bit number at an earlier offset.
    void patch32(qsizetype at, std::uint32_t value)
    {
        // The four bytes must have been written before, since this replaces and does not append.
        // The writer's own byte order applies: big-endian shifts by 24, 16, 8 and 0.
        for (int i = 0; i < 4; ++i) {
            const int shift = bigEndian_ ? 24 - 8 * i : 8 * i;
            bytes_[at + i] = static_cast<char>(value >> shift);
        }
    }

    qsizetype size() const { return bytes_.size(); }
    // Refers to the writer's own buffer, so it is valid only while the writer lives and changes
    // with later writes. Copy it to keep it.
    const QByteArray& data() const { return bytes_; }

private:
    ByteWriter& number(std::uint32_t value, int size)
    {
        for (int i = 0; i < size; ++i) {
            // For 0x1234 in two bytes, big-endian shifts by 8 and then 0 and gives 12 34;
            // little-endian gives 34 12.
            const int shift = bigEndian_ ? 8 * (size - 1 - i) : 8 * i;
            u8((value >> shift) & 0xFF);
        }
        return *this;
    }

    QByteArray bytes_;
    bool bigEndian_;
};

// A binary PPM with maxval 255, as ImageMagick writes it ("P6\nW H\n255\n").
struct ExpectedPicture {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels; // row by row from the top

    // Does no range check: x must be below width and y below height.
    Color at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

inline ExpectedPicture loadPpm(const QString& relative)
{
    const QByteArray bytes = readFile(fixturePath(relative));
    ExpectedPicture picture;
    // The first 32 bytes may already hold pixel data, which can contain line breaks too, so only
    // the first three pieces are used.
    const QList<QByteArray> header = bytes.left(32).split('\n');
    EXPECT_EQ(header.value(0), "P6") << relative.toStdString();
    const QList<QByteArray> size = header.value(1).split(' ');
    picture.width = size.value(0).toInt();
    picture.height = size.value(1).toInt();
    // The 3 stands for the line breaks after the header lines. For "P6", "16 16" and "255" the
    // pixels start at 2 + 5 + 3 + 3 = 13.
    const qsizetype start = header.value(0).size() + header.value(1).size() + header.value(2).size() + 3;
    for (qsizetype i = start; i + 2 < bytes.size(); i += 3)
        picture.pixels.push_back(makeColor(static_cast<std::uint8_t>(bytes[i]),
                                           static_cast<std::uint8_t>(bytes[i + 1]),
                                           static_cast<std::uint8_t>(bytes[i + 2])));
    // An incomplete last pixel is dropped by the loop, so a file cut short is noticed here.
    EXPECT_EQ(picture.pixels.size(), static_cast<std::size_t>(picture.width * picture.height));
    return picture;
}

// Every pixel's colour against the rendering, reporting the first difference.
inline ::testing::AssertionResult looksLike(const PixelGraphic& graphic, const QString& ppm)
{
    const ExpectedPicture expected = loadPpm(ppm);
    // Settles the size first, so that the loops below stay inside both pictures.
    if (graphic.GetWidth() != expected.width || graphic.GetHeight() != expected.height)
        return ::testing::AssertionFailure()
               << "size " << graphic.GetWidth() << "x" << graphic.GetHeight() << ", wanted "
               << expected.width << "x" << expected.height;
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            if (graphic.GetPixelColor(x, y) != expected.at(x, y))
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is 0x" << std::hex
                       << graphic.GetPixelColor(x, y) << ", wanted 0x" << expected.at(x, y);
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace quiv::test
