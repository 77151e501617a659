// Cost of the BMP road on photographs of realistic size: decoding a
// 24-megapixel 24-bit file and a 24-megapixel RLE8 file from memory, and saving
// a 24-megapixel true-colour picture through a writer that stores only 256
// colours (optimised palette and dithering on the way).

#include "imaging/FormatRegistry.h"
#include "imaging/ImageLibrary.h"
#include "imaging/PixelGraphic.h"
#include "imaging/formats/BmpCodec.h"

#include <QBuffer>
#include <QByteArray>

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

using namespace quiv;

// The picture is 6000 × 4000 = 24,000,000 pixels. At three bytes each a row takes 18,000 bytes, a
// multiple of four, so a 24-bit BMP row needs no padding.
constexpr int Width = 6000;
constexpr int Height = 4000;

// Two slow gradients and one fast pattern: x * 255 / Width climbs from 0 to 254 across a row,
// while the low bit of x ^ y flips at each step, so no pixel equals its left neighbour.
void fillPicture(PixelGraphic& image)
{
    image.SetSize(Width, Height, ColorResolution::Bits24);
    for (int y = 0; y < Height; ++y) {
        // The row pointer is fetched anew for each y, so the fill depends neither on the order in
        // which rows lie in memory nor on padding between them.
        std::uint8_t* p = image.ScanLine(y);
        for (int x = 0; x < Width; ++x, p += 3) {
            p[0] = static_cast<std::uint8_t>(x * 255 / Width);
            p[1] = static_cast<std::uint8_t>(y * 255 / Height);
            p[2] = static_cast<std::uint8_t>((x ^ y) & 0xFF);
        }
    }
}

// Filled on the first call and shared by the benches afterwards. Callers fetch it before their
// timed loops, so the cost of the fill stays out of the figures, and the const reference keeps one
// bench from altering another's input.
const PixelGraphic& picture()
{
    static PixelGraphic image;
    if (image.GetEmpty())
        fillPicture(image);
    return image;
}

QByteArray trueColorFile()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    BmpFileWriter().Write(buffer, picture());
    return buffer.data();
}

// Appends the value low byte first, as BMP headers need it on any host: 1078 (0x436) becomes 36 04
// 00 00.
void appendU32(QByteArray& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Each row: half of it runs of 16 equal pixels, half absolute runs of 64
// changing pixels, then an end of line; an end of bitmap at the end.
QByteArray rle8File()
{
    // The pixel data is built before the headers because two header fields hold its length.
    QByteArray data;
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width / 2; x += 16) {
            data.append(char(16));
            // An encoded run is a count and one palette index. The index moves on by one per run
            // and per eight rows: x = 16, y = 8 gives 1 + 1 = 2.
            data.append(static_cast<char>((x / 16 + y / 8) % 252));
        }
        for (int x = Width / 2; x < Width; x += 64) {
            // A zero followed by a count of three or more opens an absolute run of literal
            // indices. Such runs are padded to an even length; 64 is even, so no padding byte
            // follows.
            data.append(char(0));
            data.append(char(64));
            for (int i = 0; i < 64; ++i)
                data.append(static_cast<char>((x + i * 7 + y) % 252));
        }
        data.append(char(0));
        data.append(char(0));
    }
    data.append(char(0));
    data.append(char(1));
    QByteArray file("BM");
    // 14 bytes of file header, 40 of info header and 1024 of palette (256 entries of 4 bytes)
    // precede the pixels, which therefore start at offset 1078.
    appendU32(file, static_cast<std::uint32_t>(14 + 40 + 1024 + data.size()));
    appendU32(file, 0);
    appendU32(file, 14 + 40 + 1024);
    // Ten 32-bit fields make up the 40-byte info header. The fourth packs two 16-bit fields: 1
    // plane in the low half and 8 bits per pixel in the high half. The 1 after it selects RLE8
    // compression.
    for (const std::uint32_t field : {40u, std::uint32_t(Width), std::uint32_t(Height), 1u | (8u << 16), 1u,
                                      std::uint32_t(data.size()), 0u, 0u, 256u, 0u})
        appendU32(file, field);
    // A grey ramp whose fourth byte stays zero: entry 5 is written as 05 05 05 00.
    for (int i = 0; i < 256; ++i)
        appendU32(file, static_cast<std::uint32_t>(i * 0x010101));
    return file + data;
}

void decode(benchmark::State& state, const QByteArray& file)
{
    InitializeImageLibrary();
    PixelGraphic image;
    for (auto _ : state) {
        // A fresh buffer starts each pass at position 0. setData has to come before open, since an
        // open QBuffer refuses it, and it shares the bytes instead of copying them.
        QBuffer buffer;
        buffer.setData(file);
        buffer.open(QIODevice::ReadOnly);
        image.LoadFromStream(buffer);
        benchmark::DoNotOptimize(image.GetBits());
    }
    // Counts bytes of the encoded file, so the rates of the two decode benches are per file byte
    // and do not compare as pixel rates.
    state.SetBytesProcessed(state.iterations() * file.size());
}

void decodeTrueColor24MP(benchmark::State& state)
{
    // The library may call this function several times while it looks for an iteration count; the
    // static builds the file only once.
    static const QByteArray file = trueColorFile();
    decode(state, file);
}
BENCHMARK(decodeTrueColor24MP)->Unit(benchmark::kMillisecond);

void decodeRLE8_24MP(benchmark::State& state)
{
    static const QByteArray file = rle8File();
    decode(state, file);
}
BENCHMARK(decodeRLE8_24MP)->Unit(benchmark::kMillisecond);

// A bitmap writer that stores 256 colours only.
class PalettedOnlyWriter : public FileFormatWriter {
public:
    // The extension p8 is what saveTrueColorTo256Colours24MP passes when saving, so the two must
    // stay the same.
    PalettedOnlyWriter()
        : FileFormatWriter(QStringLiteral("TPalettedOnlyWriter"), QStringLiteral("p8"), QStringLiteral("256 colours"),
                            true, SaveColorResolutions{1u << 6})
    {
    }
    // Does no colour reduction itself; it passes on the picture it is given.
    void Write(QIODevice& stream, const PixelGraphic& graphic) const override { bitmap_.Write(stream, graphic); }

private:
    BmpFileWriter bitmap_;
};

// Replaces the contents of the process-wide registry, so that the only writer added here is the
// paletted one, and finalises the library at the end.
void saveTrueColorTo256Colours24MP(benchmark::State& state)
{
    InitializeImageLibrary();
    FormatRegistry& registry = fileFormatRegistry();
    registry.clear();
    registry.addWriter(std::make_unique<PalettedOnlyWriter>());
    registry.seal();
    PixelGraphic image;
    // Works on its own picture, because the save setting below cannot be applied to the const one
    // that picture() returns.
    image.Assign(&picture());
    image.SetSaveColorResWarningAction(pgwaIgnore);
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        image.SaveToStreamExt(buffer, QStringLiteral("p8"));
        benchmark::DoNotOptimize(buffer.data().size());
    }
    FinalizeImageLibrary();
}
// A fixed count of three skips the search for an iteration count, which would repeat the whole
// set-up.
BENCHMARK(saveTrueColorTo256Colours24MP)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
