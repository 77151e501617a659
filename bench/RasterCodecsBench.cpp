// Decoding of large Targa, PCX and PBM/PGM/PPM files held in memory: a
// run-length Targa file, a 24-bit PCX file, and 6000 × 4000 P6 and P3 files.
#include "imaging/FileFormat.h"
#include "imaging/FormatRegistry.h"
#include "imaging/ImagingSettings.h"
#include "imaging/PixelGraphic.h"
#include "imaging/formats/Formats.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

using namespace quiv;

// A picture with smooth areas and noisy ones, so that the run-length files hold
// both long runs and literal stretches.
std::vector<std::uint8_t> bgrPicture(int width, int height)
{
    // The fixed seed gives the same pixels on each call of the same size, so the files of all
    // formats hold the same picture from run to run.
    std::mt19937 random(7);
    std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(height) * 3);
    std::size_t i = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Tiles of 64 × 64 pixels alternate like a chessboard: x = 70, y = 10 gives 1 + 0,
            // which is odd and so noisy. In a smooth tile the second byte still changes every 16
            // pixels, so no run of equal pixels there is longer than 16.
            const bool smooth = (x / 64 + y / 64) % 2 == 0;
            const unsigned noise = smooth ? 0 : random() % 16;
            pixels[i++] = static_cast<std::uint8_t>(y / 16 + noise);
            pixels[i++] = static_cast<std::uint8_t>(x / 16 + noise);
            pixels[i++] = static_cast<std::uint8_t>((x + y) / 32);
        }
    }
    return pixels;
}

void appendLe16(QByteArray& out, int value)
{
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>(value >> 8));
}

// Targa type 10, top-down rows of Targa packets (runs of two pixels or more).
QByteArray rleTarga(int width, int height)
{
    const std::vector<std::uint8_t> pixels = bgrPicture(width, height);
    QByteArray out;
    out.append("\0\0\x0a\0\0\0\0\0\0\0\0\0", 12);
    appendLe16(out, width);
    appendLe16(out, height);
    out.append('\x18');
    out.append('\x20');
    const auto pixel = [&](std::size_t x, std::size_t y) { return &pixels[(y * std::size_t(width) + x) * 3]; };
    // Looks at the pixel to the right, so callers first check that x + 1 lies in the row; at the
    // end of the last row it would read past the vector.
    const auto same = [&](std::size_t x, std::size_t y) { return std::equal(pixel(x, y), pixel(x, y) + 3, pixel(x + 1, y)); };
    for (std::size_t y = 0; y < std::size_t(height); ++y) {
        std::size_t x = 0;
        while (x < std::size_t(width)) {
            std::size_t n = 1;
            if (x + 1 < std::size_t(width) && same(x, y)) {
                while (n < 128 && x + n < std::size_t(width) && same(x + n - 1, y))
                    ++n;
                // 0x80 marks a run and the low seven bits hold its length less one, hence the
                // limit of 128: five equal pixels give 0x84 and one pixel.
                out.append(static_cast<char>(0x80 | (n - 1)));
                out.append(reinterpret_cast<const char*>(pixel(x, y)), 3);
            } else {
                // A literal packet stops before a pixel that equals its right neighbour, so that
                // the next packet can be a run: A B C C gives a literal of two, then a run of two.
                while (n < 128 && x + n < std::size_t(width) && !(x + n + 1 < std::size_t(width) && same(x + n, y)))
                    ++n;
                out.append(static_cast<char>(n - 1));
                out.append(reinterpret_cast<const char*>(pixel(x, y)), static_cast<qsizetype>(3 * n));
            }
            x += n;
        }
    }
    return out;
}

// PCX version 5, 8 bits in three planes, each plane run-length coded.
QByteArray planarPcx(int width, int height)
{
    const std::vector<std::uint8_t> pixels = bgrPicture(width, height);
    QByteArray out;
    out.append("\x0a\x05\x01\x08", 4);
    appendLe16(out, 0);
    appendLe16(out, 0);
    appendLe16(out, width - 1);
    appendLe16(out, height - 1);
    out.append(QByteArray(4 + 48 + 1, '\0'));
    out.append('\x03');
    appendLe16(out, width);
    appendLe16(out, 1);
    // These zeros fill the header to the 128 bytes after which the PCX data starts: 12 + 53 + 1 +
    // 4 + 58.
    out.append(QByteArray(58, '\0'));
    std::vector<std::uint8_t> plane(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        // The pixels are stored blue first, while PCX wants the red plane first.
        for (const int channel : {2, 1, 0}) {
            for (int x = 0; x < width; ++x)
                plane[std::size_t(x)] = pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3 + std::size_t(channel)];
            for (std::size_t x = 0; x < plane.size();) {
                std::size_t n = 1;
                while (n < 63 && x + n < plane.size() && plane[x + n] == plane[x])
                    ++n;
                // A byte of 0xC0 or more would be read as a count, so it gets one even when alone:
                // 0xC5 becomes 0xC1 0xC5, while a lone 0x20 is written as it is.
                if (n > 1 || plane[x] >= 0xC0)
                    out.append(static_cast<char>(0xC0 | n));
                out.append(static_cast<char>(plane[x]));
                x += n;
            }
        }
    }
    return out;
}

QByteArray netpbm(int width, int height, bool binary)
{
    const std::vector<std::uint8_t> pixels = bgrPicture(width, height);
    PixelGraphic image;
    image.SetSize(width, height, ColorResolution::Bits24);
    for (int y = 0; y < height; ++y)
        std::copy_n(&pixels[std::size_t(y) * std::size_t(width) * 3], std::size_t(width) * 3, image.ScanLine(y));
    FormatRegistry registry;
    registerPxmFormat(registry);
    // The switch between P6 and P3 is a global, so its old value is kept and put back after the
    // write.
    const bool previous = PGPxMWriteBinary;
    PGPxMWriteBinary = binary;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    registry.findWriter(QStringLiteral("ppm"))->Write(buffer, image);
    PGPxMWriteBinary = previous;
    return buffer.data();
}

void decode(benchmark::State& state, void (*registerFormat)(FormatRegistry&), const char* ext,
            const QByteArray& file)
{
    FormatRegistry registry;
    registerFormat(registry);
    // The registry owns the reader and must therefore outlive the loop. The extension has to match
    // one that registerFormat registers, since without a match the pointer stays null.
    const FileFormatReader* reader = nullptr;
    for (const auto& r : registry.readers())
        if (r->Extension() == QLatin1String(ext))
            reader = r.get();
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(file);
        buffer.open(QIODevice::ReadOnly);
        PixelGraphic image;
        reader->Read(buffer, image, 0);
        benchmark::DoNotOptimize(image.GetBits());
    }
    // The rate counts the bytes of the encoded file, not the 72 MB of decoded pixels.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * file.size());
    state.counters["file MB"] = static_cast<double>(file.size()) / 1e6;
}

void BM_DecodeRleTarga6000x4000(benchmark::State& state)
{
    // Built once and outside the timed loop: the library may call this function several times
    // while it looks for a fitting number of iterations.
    static const QByteArray file = rleTarga(6000, 4000);
    decode(state, registerTgaFormat, "tga", file);
}

void BM_DecodePcx24Bit6000x4000(benchmark::State& state)
{
    static const QByteArray file = planarPcx(6000, 4000);
    decode(state, registerPcxFormat, "pcx", file);
}

void BM_DecodeP6_6000x4000(benchmark::State& state)
{
    static const QByteArray file = netpbm(6000, 4000, true);
    decode(state, registerPxmFormat, "ppm", file);
}

void BM_DecodeP3_6000x4000(benchmark::State& state)
{
    static const QByteArray file = netpbm(6000, 4000, false);
    decode(state, registerPxmFormat, "ppm", file);
}

BENCHMARK(BM_DecodeRleTarga6000x4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodePcx24Bit6000x4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeP6_6000x4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeP3_6000x4000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
