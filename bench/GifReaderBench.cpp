// Decoding GIF files: one large image, and every frame of a 300-frame
// animation read in order as the animation does (each frame re-reads the file).
#include "imaging/PixelGraphic.h"
#include "imaging/formats/GifCodec.h"

#include <QBuffer>
#include <QByteArray>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace quiv;

// A GIF LZW encoder (the library has no GIF writer): codes widen as the
// decoder expects, and a clear code follows once the table is full.
class LzwEncoder {
public:
    explicit LzwEncoder(int minimumCodeSize)
        : size_(minimumCodeSize), clear_(1u << minimumCodeSize), table_(4096 * 256, 0)
    {
        // reset() has to run first: put() shifts by width_, which stays 0 until reset() sets it.
        // With a minimum size of 8 the clear code is 256, the end code 257, the first free code
        // 258 and the starting width 9 bits.
        reset();
        put(clear_);
    }

    // Greedy matching: prefix is the code of the longest string seen so far, and a pair of prefix
    // and next byte is looked up as one key. Pixels 5, 5, 5 emit 5 and store the pair as 258, then
    // the last two pixels match it, so 258 follows and then the end code. The opening clear code
    // comes from the constructor and the output accumulates in bytes_, so each encoder serves one
    // image.
    QByteArray encode(const std::vector<std::uint8_t>& pixels)
    {
        int prefix = pixels.empty() ? -1 : pixels[0];
        for (std::size_t i = 1; i < pixels.size(); ++i) {
            const std::size_t key = std::size_t(prefix) * 256 + pixels[i];
            if (stamp_[key] == generation_) {
                prefix = table_[key];
                continue;
            }
            emitCode(static_cast<unsigned>(prefix));
            if (next_ < 4096) {
                table_[key] = static_cast<std::uint16_t>(next_++);
                stamp_[key] = generation_;
            }
            if (next_ == 4096) {
                // The clear code must leave at the old width of 12 bits, before reset() takes the
                // width back to 9, because a decoder narrows only after reading it.
                put(clear_);
                reset();
            }
            prefix = pixels[i];
        }
        if (prefix >= 0)
            emitCode(static_cast<unsigned>(prefix));
        put(clear_ + 1);
        // Fewer than eight bits can remain here; they go out as a last byte whose upper bits are
        // zero.
        if (bitCount_ > 0)
            bytes_.append(static_cast<char>(bits_));
        return bytes_;
    }

private:
    void reset()
    {
        // A new generation empties the table at once, without rewriting its 1,048,576 entries.
        ++generation_;
        width_ = size_ + 1;
        next_ = clear_ + 2;
    }
    void emitCode(unsigned code)
    {
        put(code);
        // This runs before encode() stores the next entry, since the decoder's table lags one
        // entry behind. When next_ is 512 the code just written still had 9 bits, and the
        // following one gets 10. Codes stop growing at 12 bits.
        if (next_ >= (1u << width_) && width_ < 12)
            ++width_;
    }
    void put(unsigned code)
    {
        // Codes are packed from the lowest bit up. After 256 in 9 bits, one byte 0x00 is out and a
        // single 1 bit waits; code 5 then gives 5 * 2 + 1, the byte 0x0B. At most 7 waiting bits
        // plus 12 new ones fit easily in 32.
        bits_ |= code << bitCount_;
        bitCount_ += width_;
        while (bitCount_ >= 8) {
            bytes_.append(static_cast<char>(bits_ & 0xFF));
            bits_ >>= 8;
            bitCount_ -= 8;
        }
    }

    int size_;
    unsigned clear_;
    std::vector<std::uint16_t> table_;
    // An entry is in the table only when its stamp is the current generation.
    std::vector<std::uint32_t> stamp_ = std::vector<std::uint32_t>(4096 * 256, 0);
    // Stamps start at 0 as well, but the constructor's reset() raises this to 1 before the first
    // lookup, so untouched entries count as absent.
    std::uint32_t generation_ = 0;
    int width_ = 0;
    unsigned next_ = 0;
    std::uint32_t bits_ = 0;
    int bitCount_ = 0;
    QByteArray bytes_;
};

// Low byte first: 4000, which is 0x0FA0, becomes A0 0F.
void appendU16(QByteArray& out, unsigned value)
{
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>(value >> 8));
}

// A photo-like picture: smooth gradients with some texture.
std::vector<std::uint8_t> picture(int width, int height, int frame)
{
    // The pixels depend on nothing but the arguments, which lets decodesBack() rebuild the
    // expected picture instead of keeping it.
    std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
                static_cast<std::uint8_t>((x / 3 + y / 5 + frame * 4 + ((x * y) >> 9) % 7) & 0xFF);
    return pixels;
}

QByteArray gifFile(int width, int height, int frames)
{
    QByteArray file("GIF89a");
    appendU16(file, static_cast<unsigned>(width));
    appendU16(file, static_cast<unsigned>(height));
    file.append(static_cast<char>(0xF7)).append('\0').append('\0');
    for (int i = 0; i < 256; ++i)
        file.append(static_cast<char>(i)).append(static_cast<char>(255 - i)).append(static_cast<char>(i / 2));
    for (int frame = 0; frame < frames; ++frame) {
        file.append(QByteArray::fromHex("21f904000a000000"));
        file.append(',');
        appendU16(file, 0);
        appendU16(file, 0);
        appendU16(file, static_cast<unsigned>(width));
        appendU16(file, static_cast<unsigned>(height));
        // The 8 is the minimum code size announced to the decoder and must agree with the argument
        // of LzwEncoder below.
        file.append('\0').append(static_cast<char>(8));
        const QByteArray codes = LzwEncoder(8).encode(picture(width, height, frame));
        // A block's length is stored in one byte, so the codes are cut into pieces of at most 255:
        // 600 bytes become 255, 255 and 90. The zero byte after the loop ends the sequence.
        for (qsizetype at = 0; at < codes.size(); at += 255) {
            const QByteArray block = codes.mid(at, 255);
            file.append(static_cast<char>(block.size())).append(block);
        }
        file.append('\0');
    }
    return file.append(';');
}

void readFrame(const QByteArray& file, PixelGraphic& graphic, int index)
{
    static const GifFileReader reader;
    QBuffer buffer;
    // The data must be set before opening, as QBuffer ignores setData() while open. A new buffer
    // per call also means that each read starts at the first byte.
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    reader.Read(buffer, graphic, index);
}

// Whether the decoded frame is the encoded picture.
bool decodesBack(const QByteArray& file, int width, int height, int frame)
{
    PixelGraphic graphic;
    readFrame(file, graphic, frame);
    const std::vector<std::uint8_t> pixels = picture(width, height, frame);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (graphic.GetPixelValue(x, y) != pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)])
                return false;
    return true;
}

void decodeLargeGif(benchmark::State& state)
{
    static const QByteArray file = gifFile(4000, 3000, 1);
    // The check stays outside the timed loop, and after SkipWithError the loop body does not run.
    if (!decodesBack(file, 4000, 3000, 0))
        state.SkipWithError("the decoded picture differs from the encoded one");
    PixelGraphic graphic;
    for (auto _ : state) {
        readFrame(file, graphic, 0);
        benchmark::DoNotOptimize(graphic.GetBits());
    }
    // Items are pixels here, 12 million per iteration; the 64-bit iteration count comes first so
    // that the product does not overflow an int.
    state.SetItemsProcessed(state.iterations() * 4000 * 3000);
    state.SetBytesProcessed(state.iterations() * file.size());
    state.counters["file MB"] = double(file.size()) / 1e6;
}
BENCHMARK(decodeLargeGif)->Unit(benchmark::kMillisecond);

void decodeEveryFrameOf300(benchmark::State& state)
{
    static const QByteArray file = gifFile(320, 240, 300);
    // The last frame is checked, as it has all the others before it in the file.
    if (!decodesBack(file, 320, 240, 299))
        state.SkipWithError("the decoded picture differs from the encoded one");
    PixelGraphic graphic;
    for (auto _ : state) {
        for (int frame = 0; frame < 300; ++frame) {
            readFrame(file, graphic, frame);
            benchmark::DoNotOptimize(graphic.GetBits());
        }
    }
    // Items are frames here, so the rate reads as frames per second.
    state.SetItemsProcessed(state.iterations() * 300);
    state.counters["file MB"] = double(file.size()) / 1e6;
}
BENCHMARK(decodeEveryFrameOf300)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
