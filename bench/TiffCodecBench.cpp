// Writing and reading a 10000 × 10000 24-bit TIFF file, uncompressed and with
// PackBits, through a file on disk.
#include "imaging/ImagingSettings.h"
#include "imaging/PixelGraphic.h"
#include "imaging/formats/TiffCodec.h"

#include <QFile>
#include <QTemporaryFile>

#include <benchmark/benchmark.h>

namespace {

using namespace quiv;

// 10000 × 10000 pixels at 3 bytes each make 300,000,000 bytes of pixel data per image.
constexpr int Side = 10000;

// Flat squares (which PackBits shortens) beside gradients (which it cannot).
const PixelGraphic& largeImage()
{
    // Filled on the first call and kept for the whole run, so both compressions work on the same
    // pixels.
    static PixelGraphic image;
    if (image.GetEmpty()) {
        image.SetSize(Side, Side, ColorResolution::Bits24);
        for (int y = 0; y < Side; ++y) {
            std::uint8_t* line = image.ScanLine(y);
            for (int x = 0; x < Side; ++x) {
                // Squares are 256 pixels wide: at y = 0, x = 0 to 255 is flat, x = 256 gives 1 and
                // starts a gradient square.
                const bool flat = ((x / 256) + (y / 256)) % 2 == 0;
                // The divisors keep each gradient within a byte: 9999 / 40 and 19998 / 80 both
                // give 249.
                line[3 * x] = flat ? 230 : static_cast<std::uint8_t>(x / 40);
                line[3 * x + 1] = flat ? 230 : static_cast<std::uint8_t>(y / 40);
                line[3 * x + 2] = flat ? 230 : static_cast<std::uint8_t>((x + y) / 80);
            }
        }
    }
    return image;
}

QString tiffPath(std::int32_t compression)
{
    static QTemporaryFile none, packBits;
    QTemporaryFile& file = compression == 1 ? none : packBits;
    // The name stays empty until open() creates the file, so later calls reuse the same path.
    if (file.fileName().isEmpty())
        file.open();
    return file.fileName();
}

void writeTiff(std::int32_t compression)
{
    // Write takes no compression argument, so the global has to be set before it.
    PGTIFFCompression = compression;
    QFile file(tiffPath(compression));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    static const TifFileWriter writer;
    writer.Write(file, largeImage());
}

void writeLargeTiff(benchmark::State& state)
{
    const auto compression = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state)
        writeTiff(compression);
    // Counts decoded pixels, not file bytes, so the rates of the two compressions compare
    // directly.
    state.SetBytesProcessed(state.iterations() * std::int64_t(Side) * Side * 3);
    state.counters["file MB"] = double(QFile(tiffPath(compression)).size()) / 1e6;
}
BENCHMARK(writeLargeTiff)->Arg(1)->Arg(32773)->Unit(benchmark::kMillisecond)->Iterations(3);

void readLargeTiff(benchmark::State& state)
{
    const auto compression = static_cast<std::int32_t>(state.range(0));
    // Written outside the timed loop, so the file has this compression whichever benchmarks ran
    // before.
    writeTiff(compression);
    static const TifFileReader reader;
    PixelGraphic image;
    for (auto _ : state) {
        QFile file(tiffPath(compression));
        file.open(QIODevice::ReadOnly);
        reader.Read(file, image, 0);
        benchmark::DoNotOptimize(image.GetBits());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(Side) * Side * 3);
}
BENCHMARK(readLargeTiff)->Arg(1)->Arg(32773)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
