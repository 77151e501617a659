#pragma once

#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include <gtest/gtest.h>

namespace quiv {
class PixelGraphic;
}

// JPEG files made and decoded by libjpeg itself, as the reference the codec is
// compared with.
namespace quiv::test {

// Interleaved samples, rows from the top.
struct RawImage {
    int width = 0;
    int height = 0;
    int components = 0;
    std::vector<std::uint8_t> samples;

    const std::uint8_t* pixel(int x, int y) const
    {
        return samples.data() + (static_cast<std::size_t>(y) * width + x) * components;
    }
};

// Smooth gradients with some sharp edges, so that every transform and
// upsampling choice shows in the result.
RawImage testPattern(int width, int height, int components);

struct JpegEncoding {
    J_COLOR_SPACE inputSpace = JCS_RGB;
    J_COLOR_SPACE fileSpace = JCS_UNKNOWN; // JCS_UNKNOWN: the library's default for the input
    bool progressive = false;
    bool adobeMarker = false;
    int quality = 85;
    J_DCT_METHOD dctMethod = JDCT_ISLOW;
};

QByteArray encodeJpeg(const RawImage& image, const JpegEncoding& encoding);

struct JpegDecoding {
    unsigned int scaleDenominator = 1;
    J_DCT_METHOD dctMethod = JDCT_ISLOW;
    bool fancyUpsampling = true;
};

// libjpeg's own decode: RGB for colour files, grey for grey files.
RawImage decodeJpeg(const QByteArray& file, const JpegDecoding& decoding = {});

// Same size, layout and samples; the first difference is named.
::testing::AssertionResult sameImage(const RawImage& actual, const RawImage& expected);

// The image's pixels as top-down interleaved samples in the library's order
// (red, green, blue; or the grey level of an 8-bit image).
RawImage samplesOf(const PixelGraphic& graphic);
// The reverse: three components give a 24-bit image, one an 8-bit image with the 256-grey palette.
void fillGraphic(PixelGraphic& graphic, const RawImage& image);

} // namespace quiv::test
