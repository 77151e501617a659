#pragma once

// Shared helpers of the Targa, PCX and PBM/PGM/PPM codec tests: the patterns of
// the fixture pictures (tests/fixtures/pnm/make-sources.py), codecs taken from a
// registry of their own, and reads of byte arrays through random-access and
// sequential streams.

#include "imaging/FileFormat.h"
#include "imaging/FormatRegistry.h"
#include "imaging/Color.h"
#include "imaging/ImagingErrors.h"
#include "imaging/PixelGraphic.h"

#include "common/TestSupport.h"
#include "imaging/SequentialStream.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>

namespace quiv::test {

inline constexpr int FixtureWidth = 13;
inline constexpr int FixtureHeight = 7;

inline Color trueColorPattern(int x, int y)
{
    return makeColor((x * 37 + y * 11) & 255, (y * 53 + 7) & 255, (x * y * 13 + 91) & 255);
}

inline Color sixteenColorPattern(int x, int y)
{
    static constexpr std::array<Color, 16> colors = {
        makeColor(0, 0, 0),       makeColor(128, 0, 0),   makeColor(0, 128, 0),   makeColor(128, 128, 0),
        makeColor(0, 0, 128),     makeColor(128, 0, 128), makeColor(0, 128, 128), makeColor(192, 192, 192),
        makeColor(128, 128, 128), makeColor(255, 0, 0),   makeColor(0, 255, 0),   makeColor(255, 255, 0),
        makeColor(0, 0, 255),     makeColor(255, 0, 255), makeColor(0, 255, 255), makeColor(255, 255, 255)};
    return colors[static_cast<std::size_t>((x + 3 * y) % 16)];
}

inline Color greyPattern(int x, int y)
{
    const int v = (x * 19 + y * 41) & 255;
    return makeColor(v, v, v);
}

inline Color blackWhitePattern(int x, int y)
{
    return (x + 2 * y) % 3 == 0 ? clBlack : clWhite;
}

using PixelPattern = std::function<Color(int x, int y)>;

// Every pixel's colour against the pattern, reporting the first difference.
inline ::testing::AssertionResult hasPattern(const PixelGraphic& graphic, int width, int height,
                                             const PixelPattern& pattern)
{
    if (graphic.GetWidth() != width || graphic.GetHeight() != height)
        return ::testing::AssertionFailure() << "size " << graphic.GetWidth() << "x" << graphic.GetHeight();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color got = graphic.GetPixelColor(x, y);
            if (got != pattern(x, y))
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is 0x" << std::hex
                                                     << got << ", wanted 0x" << pattern(x, y);
        }
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult hasFixturePattern(const PixelGraphic& graphic, const PixelPattern& pattern)
{
    return hasPattern(graphic, FixtureWidth, FixtureHeight, pattern);
}

// The codecs of one registration routine, in a registry of their own.
class CodecSet {
public:
    explicit CodecSet(void (*registerFormat)(FormatRegistry&)) { registerFormat(registry_); }

    const FileFormatReader& reader(const QString& ext) const
    {
        for (const auto& reader : registry_.readers())
            if (reader->Extension() == ext)
                return *reader;
        throw std::logic_error("no reader for " + ext.toStdString());
    }

    const FileFormatWriter& writer(const QString& ext) const
    {
        if (FileFormatWriter* writer = registry_.findWriter(ext))
            return *writer;
        throw std::logic_error("no writer for " + ext.toStdString());
    }

    const FormatRegistry& registry() const { return registry_; }

private:
    FormatRegistry registry_;
};

// Reads bytes into graphic; the message of the library exception it raised, if any.
inline std::optional<QString> readInto(const FileFormatReader& reader, const QByteArray& bytes,
                                       PixelGraphic& graphic, bool sequential = false, int index = 0)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    SequentialStream pipe(bytes);
    QIODevice& stream = sequential ? static_cast<QIODevice&>(pipe) : buffer;
    try {
        reader.Read(stream, graphic, index);
    } catch (const PixelGraphicError& e) {
        return e.message();
    }
    return std::nullopt;
}

inline std::optional<QString> infoOf(const FileFormatReader& reader, const QByteArray& bytes, ImageInfo& info,
                                     int index = 0)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        reader.ReadInfo(buffer, index, info);
    } catch (const PixelGraphicError& e) {
        return e.message();
    }
    return std::nullopt;
}

inline QByteArray written(const FileFormatWriter& writer, const PixelGraphic& graphic)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writer.Write(buffer, graphic);
    return buffer.data();
}

inline QByteArray fixture(const QString& relative)
{
    return readFile(fixturePath(relative));
}

// A fixture file with the pattern it shows and the resolution it is read at.
struct PatternFixture {
    const char* file;
    PixelPattern pattern;
    ColorResolution resolution;
};

// Reads each file of the fixture folder from random-access and sequential
// streams and compares resolution and pixels.
inline void expectFixturesRead(const FileFormatReader& reader, const QString& folder,
                               std::initializer_list<PatternFixture> fixtures)
{
    for (const PatternFixture& c : fixtures) {
        SCOPED_TRACE(c.file);
        const QByteArray bytes = fixture(folder + c.file);
        for (const bool sequential : {false, true}) {
            PixelGraphic graphic;
            ASSERT_EQ(readInto(reader, bytes, graphic, sequential), std::nullopt);
            EXPECT_EQ(graphic.GetColorResolution(), c.resolution);
            EXPECT_TRUE(hasFixturePattern(graphic, c.pattern));
        }
    }
}

// Every proper prefix of a file, from random-access and sequential streams:
// each read ends with the library's exception or an image, never a crash
// (the sanitizers watch the reads). Returns how many prefixes were refused.
inline int readEveryPrefix(const FileFormatReader& reader, const QByteArray& bytes)
{
    int refused = 0;
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        for (const bool sequential : {false, true}) {
            PixelGraphic graphic;
            if (readInto(reader, bytes.left(length), graphic, sequential))
                ++refused;
        }
    }
    return refused;
}

// The information of every step-th proper prefix of a file: each call ends
// with the library's exception or a description, never a crash.
inline void describeEveryPrefix(const FileFormatReader& reader, const QByteArray& bytes, qsizetype step = 1,
                                int index = 0)
{
    for (qsizetype length = 0; length < bytes.size(); length += step) {
        ImageInfo info;
        infoOf(reader, bytes.left(length), info, index);
    }
}

} // namespace quiv::test
