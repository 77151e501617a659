/*
 * Makes JPEG bytes from raw samples and decodes them again with plain libjpeg calls, and moves
 * samples between RawImage and PixelGraphic. A test typically takes testPattern, passes it to
 * encodeJpeg, loads the bytes through the code under test, and compares samplesOf that image with
 * decodeJpeg of the same bytes in sameImage. Samples are tightly packed from the top row down, so
 * each function finds a row or pixel by width and component count alone.
 */
#include "JpegTestFiles.h"

#include "imaging/PixelGraphic.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace quiv::test {

// The same arguments give the same samples on every run. Values depend only on position and
// component, so a shifted row or swapped channel shows up in a comparison.
RawImage testPattern(int width, int height, int components)
{
    RawImage image{width, height, components, {}};
    image.samples.resize(static_cast<std::size_t>(width) * height * components);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.samples.data() + (static_cast<std::size_t>(y) * width + x) * components;
            // Blocks of 5 by 3 pixels, one in four along each direction, hold the flat value 255 -
            // 40 * c. At (0, 0) three components are 255, 215, 175; at (6, 0) the gradient gives
            // 42, 102, 162.
            const bool edge = ((x / 5) + (y / 3)) % 4 == 0;
            for (int c = 0; c < components; ++c)
                p[c] = static_cast<std::uint8_t>(edge ? 255 - 40 * c : (x * 7 + y * 3 + c * 60) % 256);
        }
    }
    return image;
}

QByteArray encodeJpeg(const RawImage& image, const JpegEncoding& encoding)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The standard handler ends the process on a fatal libjpeg error, so no error path is needed
    // after the calls below.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // A null buffer and a size of zero make jpeg_mem_dest allocate with malloc and grow the memory
    // as needed.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = image.components;
    info.in_color_space = encoding.inputSpace;
    // The defaults are chosen from in_color_space, so that must be set first, and every own choice
    // must come after this call or be overwritten.
    jpeg_set_defaults(&info);
    if (encoding.fileSpace != JCS_UNKNOWN)
        jpeg_set_colorspace(&info, encoding.fileSpace);
    // Comes after jpeg_set_colorspace, which sets this flag itself.
    if (encoding.adobeMarker)
        info.write_Adobe_marker = TRUE;
    // The scan script depends on the file's colour space and component count, so both must be
    // settled by now.
    if (encoding.progressive)
        jpeg_simple_progression(&info);
    jpeg_set_quality(&info, encoding.quality, TRUE);
    info.dct_method = encoding.dctMethod;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg takes rows as non-const pointers but only reads them when compressing.
        JSAMPROW row = const_cast<JSAMPROW>(image.pixel(0, static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The buffer pointer and size are final only after jpeg_finish_compress. The bytes are copied
    // here because destroying the compressor leaves the malloc memory to the caller.
    QByteArray file(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    return file;
}

RawImage decodeJpeg(const QByteArray& file, const JpegDecoding& decoding)
{
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    // The source reads straight from the array without copying, so file must stay alive until
    // decoding ends.
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(file.constData()),
                 static_cast<unsigned long>(file.size()));
    jpeg_read_header(&info, TRUE);
    // jpeg_read_header fills in default decoding parameters, so the choices go between it and
    // jpeg_start_decompress.
    info.scale_num = 1;
    info.scale_denom = decoding.scaleDenominator;
    info.dct_method = decoding.dctMethod;
    info.do_fancy_upsampling = decoding.fancyUpsampling ? TRUE : FALSE;
    jpeg_start_decompress(&info);
    // The output size already includes scaling, rounded up: 20 pixels at a denominator of 8 give
    // 3.
    RawImage image{static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                   info.output_components, {}};
    image.samples.resize(static_cast<std::size_t>(image.width) * image.height * image.components);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.samples.data()
                       + static_cast<std::size_t>(info.output_scanline) * image.width * image.components;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return image;
}

::testing::AssertionResult sameImage(const RawImage& actual, const RawImage& expected)
{
    if (actual.width != expected.width || actual.height != expected.height || actual.components != expected.components)
        return ::testing::AssertionFailure() << actual.width << "x" << actual.height << "x" << actual.components
                                             << " instead of " << expected.width << "x" << expected.height << "x"
                                             << expected.components;
    // Equal dimensions were checked first, so one index serves both vectors, provided each holds
    // width * height * components samples.
    for (std::size_t i = 0; i < actual.samples.size(); ++i) {
        if (actual.samples[i] != expected.samples[i]) {
            // With 3 components and a width of 20, index 187 is pixel 62, reported as (2, 3),
            // sample 1.
            const auto pixel = static_cast<int>(i / static_cast<std::size_t>(actual.components));
            return ::testing::AssertionFailure()
                   << "pixel (" << pixel % actual.width << ", " << pixel / actual.width << ") sample "
                   << i % static_cast<std::size_t>(actual.components) << " is " << int(actual.samples[i])
                   << " instead of " << int(expected.samples[i]);
        }
    }
    return ::testing::AssertionSuccess();
}

RawImage samplesOf(const PixelGraphic& graphic)
{
    const bool grey = graphic.GetBitCount() == 8;
    EXPECT_TRUE(grey || graphic.GetBitCount() == 24);
    RawImage image{graphic.GetWidth(), graphic.GetHeight(), grey ? 1 : 3, {}};
    image.samples.reserve(static_cast<std::size_t>(image.width) * image.height * image.components);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = graphic.ScanLine(y);
        for (int x = 0; x < image.width; ++x) {
            if (grey) {
                // The palette index is taken as the grey level, which holds for the 256-grey
                // palette.
                image.samples.push_back(row[x]);
            } else {
                // Scan lines hold blue, green, red, so the order is turned round here and turned
                // back in fillGraphic.
                const std::uint8_t* bgr = row + 3 * x;
                image.samples.insert(image.samples.end(), {bgr[2], bgr[1], bgr[0]});
            }
        }
    }
    return image;
}

void fillGraphic(PixelGraphic& graphic, const RawImage& image)
{
    // Any count other than one is read as colour, so such an image needs at least three
    // components.
    const bool grey = image.components == 1;
    if (grey)
        graphic.SetPaletteIdent(pGray256);
    graphic.SetSize(image.width, image.height, grey ? ColorResolution::Bits8 : ColorResolution::Bits24);
    for (int y = 0; y < image.height; ++y) {
        std::uint8_t* row = graphic.ScanLine(y);
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.pixel(x, y);
            if (grey) {
                row[x] = p[0];
            } else {
                row[3 * x] = p[2];
                row[3 * x + 1] = p[1];
                row[3 * x + 2] = p[0];
            }
        }
    }
}

} // namespace quiv::test
