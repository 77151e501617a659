// Playing metafiles whose drawing sits behind thousands of clip records: a
// 140 KB Windows metafile of 10,000 excluded rectangles and one filled
// rectangle, read by the library and by wmf2gd (libwmf) from the same file in
// the same run, and an enhanced metafile of 2,000 clip records.
#include "BenchMain.h"

#include "imaging/ImageLibrary.h"
#include "imaging/PixelGraphic.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

namespace {

using namespace quiv;

// Both sizes must fit the signed 16-bit coordinates of a Windows metafile.
constexpr int PictureWidth = 2000;
constexpr int PictureHeight = 1500;

void appendU16(QByteArray& out, unsigned value)
{
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}

// Low word first, and each word low byte first, so 0x9AC6CDD7 is stored as D7 CD C6 9A.
void appendU32(QByteArray& out, std::uint32_t value)
{
    appendU16(out, value & 0xFFFF);
    appendU16(out, value >> 16);
}

// Small rectangles scattered over the picture, as a drawing's many clipped
// pieces leave them: left, top, right, bottom.
struct Box {
    int left, top, right, bottom;
};

std::vector<Box> scatteredBoxes(int count)
{
    // A fixed seed gives the same boxes on each run. Left is at most 1960 and a side at most 40,
    // so no box passes the right edge at 2000, and the same holds for the height. A side of at
    // least 2 keeps each box from being empty.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> x(0, PictureWidth - 40);
    std::uniform_int_distribution<int> y(0, PictureHeight - 40);
    std::uniform_int_distribution<int> side(2, 40);
    std::vector<Box> boxes;
    for (int i = 0; i < count; ++i) {
        const int left = x(random);
        const int top = y(random);
        boxes.push_back({left, top, left + side(random), top + side(random)});
    }
    return boxes;
}

// The size field counts 16-bit words and includes itself (two words) and the function (one), so a
// rectangle record has 3 + 4 = 7 words, or 14 bytes.
void appendWindowsRecord(QByteArray& out, unsigned function, std::initializer_list<int> words)
{
    appendU32(out, static_cast<std::uint32_t>(3 + words.size()));
    appendU16(out, function);
    for (const int word : words)
        appendU16(out, static_cast<unsigned>(word) & 0xFFFF);
}

QByteArray clipRecordWindowsFile()
{
    QByteArray records;
    // Windows metafiles store these parameters in reverse order, bottom first and left last.
    for (const Box& box : scatteredBoxes(10000))
        appendWindowsRecord(records, 0x0415, {box.bottom, box.right, box.top, box.left});
    appendWindowsRecord(records, 0x02FC, {0, 0x00FF, 0x0000, 0}); // a red brush
    // The brush is the first object created and so has index 0, which this record selects for the
    // rectangle that follows.
    appendWindowsRecord(records, 0x012D, {0});
    appendWindowsRecord(records, 0x041B, {PictureHeight, PictureWidth, 0, 0});
    appendWindowsRecord(records, 0x0000, {});

    QByteArray file;
    const int placeable[] = {0, 0, PictureWidth, PictureHeight, 96};
    appendU32(file, 0x9AC6CDD7);
    appendU16(file, 0);
    for (const int word : placeable)
        appendU16(file, static_cast<unsigned>(word));
    appendU32(file, 0);
    unsigned checksum = 0;
    // The checksum is the XOR of the ten words written so far, so it must be computed after those
    // 20 bytes and before anything else is appended.
    for (int i = 0; i < 10; ++i)
        checksum ^= static_cast<std::uint8_t>(file[2 * i]) | (static_cast<std::uint8_t>(file[2 * i + 1]) << 8);
    appendU16(file, checksum);
    appendU16(file, 1);
    appendU16(file, 9);
    appendU16(file, 0x0300);
    // The size is in words and covers the 18-byte header and the records, but not the 22 placeable
    // bytes before them: (18 + 140042) / 2 = 70030.
    appendU32(file, static_cast<std::uint32_t>((18 + records.size()) / 2));
    appendU16(file, 1);
    // The largest record in words, which is that of a rectangle. It has to grow if a longer record
    // is added.
    appendU32(file, 7);
    appendU16(file, 0);
    return file + records;
}

// Unlike the Windows records, the size here is in bytes and includes the 8 bytes of type and size:
// four values give 24.
void appendEnhancedRecord(QByteArray& records, std::uint32_t type, std::initializer_list<std::int64_t> values)
{
    appendU32(records, type);
    appendU32(records, static_cast<std::uint32_t>(8 + 4 * values.size()));
    for (const std::int64_t value : values)
        appendU32(records, static_cast<std::uint32_t>(value));
}

// Excluded and intersected rectangles in turn, then a red rectangle.
QByteArray clipRecordEnhancedFile()
{
    QByteArray records;
    const std::vector<Box> boxes = scatteredBoxes(2000);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Box& box = boxes[i];
        if (i % 2 == 0)
            appendEnhancedRecord(records, 29, {box.left, box.top, box.right, box.bottom});
        else
            appendEnhancedRecord(records, 30, {0, 0, PictureWidth - static_cast<int>(i / 4), PictureHeight});
    }
    // The brush gets handle 1, since handle 0 stands for the metafile itself; the next record
    // selects it by that number.
    appendEnhancedRecord(records, 39, {1, 0, 0x0000FF, 0});
    appendEnhancedRecord(records, 37, {1});
    appendEnhancedRecord(records, 43, {0, 0, PictureWidth, PictureHeight});
    // The final 20 repeats this record's own size, 8 + 3 * 4 bytes.
    appendEnhancedRecord(records, 14, {0, 16, 20});

    QByteArray header;
    // Pixels at 96 per inch become hundredths of a millimetre, rounded down: 2000 gives 52916 and
    // 1500 gives 39687.
    const auto hundredths = [](int pixels) { return static_cast<std::int64_t>(pixels) * 2540 / 96; };
    // The header is itself the first record and has to fill the 88 bytes it states: 14 values
    // here, two words and seven more values make 56 + 4 + 28. The total of 2005 records is this
    // header, the 2000 clip records and the four after them, so it must follow any change to the
    // records above.
    for (const std::int64_t value : {std::int64_t{1}, std::int64_t{88}, std::int64_t{0}, std::int64_t{0},
                                     std::int64_t{PictureWidth}, std::int64_t{PictureHeight}, std::int64_t{0},
                                     std::int64_t{0}, hundredths(PictureWidth), hundredths(PictureHeight),
                                     std::int64_t{0x464D4520}, std::int64_t{0x10000},
                                     std::int64_t{88 + records.size()}, std::int64_t{2 + 2000 + 3}})
        appendU32(header, static_cast<std::uint32_t>(value));
    appendU16(header, 4);
    appendU16(header, 0);
    // The reference screen agrees with the 96 pixels per inch used above: 1920 pixels are 508 mm
    // and 1080 are about 286 mm.
    for (const std::int64_t value : {0, 0, 0, 1920, 1080, 508, 286})
        appendU32(header, static_cast<std::uint32_t>(value));
    return header + records;
}

class BenchFiles {
public:
    BenchFiles()
    {
        write(windows, clipRecordWindowsFile());
        write(enhanced, clipRecordEnhancedFile());
    }

    // Must stay declared before the two paths, whose initializers call it. The directory and the
    // files in it are removed when this object is destroyed.
    QTemporaryDir folder;
    const QString windows = folder.filePath(QStringLiteral("clip-records.wmf"));
    const QString enhanced = folder.filePath(QStringLiteral("clip-records.emf"));

private:
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
};

// The files are written on the first call and then shared by the benches, each of which calls this
// before its timed loop.
const BenchFiles& files()
{
    static const BenchFiles made;
    return made;
}

// Each iteration loads into a new image, so opening and reading the file are timed along with the
// drawing.
void readMetafile(benchmark::State& state, const QString& path)
{
    for (auto _ : state) {
        PixelGraphic image;
        image.LoadFromFile(path);
        benchmark::DoNotOptimize(image.GetPixelColor(0, 0));
    }
}

void libraryWindowsClipRecords(benchmark::State& state)
{
    readMetafile(state, files().windows);
}
BENCHMARK(libraryWindowsClipRecords)->Unit(benchmark::kMillisecond);

void wmf2gdWindowsClipRecords(benchmark::State& state)
{
    const QString output = files().folder.filePath(QStringLiteral("clip-records.png"));
    // The time includes starting the process and writing the PNG, which the library's figure for
    // the same file does not.
    for (auto _ : state) {
        QProcess wmf2gd;
        wmf2gd.start(QStringLiteral("wmf2gd"), {QStringLiteral("-t"), QStringLiteral("png"),
                                                QStringLiteral("-o"), output, files().windows});
        // The wait ends after five minutes at most and also fails when the program cannot be
        // started. SkipWithError does not leave a running loop by itself, hence the return.
        if (!wmf2gd.waitForFinished(300000) || wmf2gd.exitCode() != 0) {
            state.SkipWithError("wmf2gd is not available");
            return;
        }
    }
}
BENCHMARK(wmf2gdWindowsClipRecords)->Unit(benchmark::kMillisecond);

void libraryEnhancedClipRecords(benchmark::State& state)
{
    readMetafile(state, files().enhanced);
}
BENCHMARK(libraryEnhancedClipRecords)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return quiv::bench::runBenchmarks<QGuiApplication>(argc, argv);
}
