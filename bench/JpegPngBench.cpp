// JPEG and PNG decoding and encoding on camera-sized pictures: a 24-megapixel
// baseline JPEG (exact and fast transform, the 1/8 thumbnail decode, quality
// 80 encoding) and a 12-megapixel 8-bit RGB PNG, plain and interlaced.
#include "imaging/JpegScaledDecode.h"
#include "imaging/ImagingSettings.h"
#include "imaging/PixelGraphic.h"
#include "imaging/formats/JpegCodec.h"
#include "imaging/formats/PngCodec.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

#include <cmath>
#include <algorithm>
#include <random>

#include <png.h>

namespace {

using namespace quiv;

// A picture with smooth shading, edges and grain, so that the codecs see
// something like a photograph.
void paintPhoto(PixelGraphic& image, int width, int height)
{
    image.SetSize(width, height, ColorResolution::Bits24);
    // The fixed seed repeats the same grain on every run, so that timings and file sizes can be
    // compared.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> grain(-6, 6);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = image.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            const double shade = 0.5 + 0.5 * std::sin(x * 0.004) * std::cos(y * 0.003);
            // Tiles of 97 by 61 pixels are brightened by 60 when their column and row numbers add
            // up to a multiple of five, as at x = 97, y = 244, where 1 + 4 = 5. This gives hard
            // edges along the tile borders.
            const int edge = ((x / 97) + (y / 61)) % 5 == 0 ? 60 : 0;
            for (int c = 0; c < 3; ++c) {
                const int value = static_cast<int>(shade * (160 + 30 * c)) + edge + grain(random);
                // The sum can leave the byte range: full shade in the last channel gives 220 + 60
                // + 6 = 286, which would wrap to 30 without the clamp.
                row[3 * x + c] = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
            }
        }
    }
}

QByteArray writeWith(const FileFormatWriter& writer, const PixelGraphic& image)
{
    // The bytes are returned by value, so they outlive this local buffer.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writer.Write(buffer, image);
    return buffer.data();
}

const PixelGraphic& photo24()
{
    static PixelGraphic image;
    // Painted on the first call and shared afterwards; callers fetch it before their timed loop,
    // so the painting is not measured.
    if (image.GetEmpty())
        paintPhoto(image, 6000, 4000);
    return image;
}

const QByteArray& jpeg24()
{
    static const QByteArray file = [] {
        // The quality is a global that keeps its value after this call. The lambda runs once, so a
        // later change of the setting does not alter the cached file.
        PGJPEGQuality = 90;
        return writeWith(JpgFileWriter(), photo24());
    }();
    return file;
}

const PixelGraphic& photo12()
{
    static PixelGraphic image;
    if (image.GetEmpty())
        paintPhoto(image, 4000, 3000);
    return image;
}

// Called by libpng for each piece of output; the io pointer is the QByteArray handed to
// png_set_write_fn, which must live until writing has ended.
void appendToBuffer(png_structp png, png_bytep data, std::size_t length)
{
    static_cast<QByteArray*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data),
                                                          static_cast<qsizetype>(length));
}

// The codec writes no interlaced files, so this one is made by libpng directly.
QByteArray interlacedPng(const PixelGraphic& image)
{
    QByteArray file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &file, appendToBuffer, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.GetWidth()), static_cast<png_uint_32>(image.GetHeight()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The rows hold blue first while PNG stores red first, so libpng swaps the two as it writes.
    png_set_bgr(png);
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass) {
        // Adam7 takes seven passes, and libpng wants all the rows in each of them; it picks the
        // pixels that belong to the current pass itself.
        for (int y = 0; y < image.GetHeight(); ++y)
            png_write_row(png, image.ScanLine(y));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return file;
}

// Shared loop of the full-size decoding benches. Buffer and image are new in each iteration, so no
// decode starts from an image that is already filled, and their setup is part of the time.
void decode(benchmark::State& state, const FileFormatReader& reader, const QByteArray& file, bool fastLoad)
{
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(file);
        buffer.open(QIODevice::ReadOnly);
        PixelGraphic image;
        // The flag belongs to the image, not to the reader, so it has to be set before Read().
        image.SetFastLoad(fastLoad);
        reader.Read(buffer, image, 0);
        benchmark::DoNotOptimize(image.GetBits());
    }
    // The rate counts bytes of the compressed file, not of the decoded pixels.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * file.size());
}

void BM_JpegDecode24MpIslow(benchmark::State& state)
{
    // The file is an argument, so it is made before decode() starts its timed loop.
    decode(state, JpgFileReader(), jpeg24(), false);
}
BENCHMARK(BM_JpegDecode24MpIslow)->Unit(benchmark::kMillisecond);

void BM_JpegDecode24MpIfast(benchmark::State& state)
{
    decode(state, JpgFileReader(), jpeg24(), true);
}
BENCHMARK(BM_JpegDecode24MpIfast)->Unit(benchmark::kMillisecond);

void BM_JpegScaledDecode24MpEighth(benchmark::State& state)
{
    const QByteArray& file = jpeg24();
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(file);
        buffer.open(QIODevice::ReadOnly);
        PixelGraphic image;
        // An eighth of 6000 by 4000 is 750 by 500 pixels.
        decodeJpegScaled(buffer, image, {.reduction = JpegReduction::Eighth, .bestSpeed = true});
        benchmark::DoNotOptimize(image.GetBits());
    }
}
BENCHMARK(BM_JpegScaledDecode24MpEighth)->Unit(benchmark::kMillisecond);

void BM_JpegEncode24MpQuality80(benchmark::State& state)
{
    const PixelGraphic& image = photo24();
    // Set here because jpeg24() leaves the global at 90 when it has run earlier.
    PGJPEGQuality = 80;
    const JpgFileWriter writer;
    for (auto _ : state)
        benchmark::DoNotOptimize(writeWith(writer, image));
}
BENCHMARK(BM_JpegEncode24MpQuality80)->Unit(benchmark::kMillisecond);

void BM_PngDecode12MpRgb(benchmark::State& state)
{
    // The benchmark library may call this function several times while it settles the iteration
    // count; the static keeps the encoding to one run.
    static const QByteArray file = writeWith(PngFileWriter(), photo12());
    decode(state, PngFileReader(), file, false);
}
BENCHMARK(BM_PngDecode12MpRgb)->Unit(benchmark::kMillisecond);

void BM_PngDecode12MpRgbInterlaced(benchmark::State& state)
{
    // Made from the same picture as the plain file, so the two results differ by the file's layout
    // and not by its content.
    static const QByteArray file = interlacedPng(photo12());
    decode(state, PngFileReader(), file, false);
}
BENCHMARK(BM_PngDecode12MpRgbInterlaced)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
